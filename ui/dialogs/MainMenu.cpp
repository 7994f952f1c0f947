#include "ui/dialogs/MainMenu.h"

#include <utility>

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QWidget>


namespace quorvel {
namespace {

// A menu entry's text for path: its number as the mnemonic, then the path,
// shortened in the middle when it is long; '&' shown as it is.
QString RecentFileText(int number, const QString& path) {
  constexpr int kLongest = 60;
  QString shown = QDir::toNativeSeparators(path);
  if (shown.size() > kLongest) {
    shown = shown.left(kLongest / 2 - 1) + QChar(0x2026) + shown.right(kLongest / 2);
  }
  shown.replace(u'&', QStringLiteral("&&"));
  return number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown)
                     : QStringLiteral("%1 %2").arg(number).arg(shown);
}

// The platform's keys for key, the first of them shown, and always also
// usual: the one an editor on any desktop takes, where the platform's list
// lacks it (Windows has no key to quit or to save under another name, and
// redoes with Ctrl+Y).
QList<QKeySequence> Keys(QKeySequence::StandardKey key, const QKeySequence& usual = {}) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!usual.isEmpty() && !keys.contains(usual)) keys.append(usual);
  return keys;
}

// A menu text as it reads: "&&" is an ampersand, another '&' marks the
// mnemonic and is not shown.
QString WithoutMnemonic(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace

MainMenu::MainMenu(QWidget& window, const QString& aboutText,
                   std::function<QStringList()> recentFiles,
                   std::function<void(const QString& path)> openRecent)
    : window(window), recentFiles(std::move(recentFiles)), openRecent(std::move(openRecent)) {
  CreateActions(aboutText);
  CreateMenus();
}

void MainMenu::CreateActions(const QString& aboutText) {
  const auto make = [this](const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, &window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    window.addAction(action);  // its keys work without a menu open
    return action;
  };
  actions.newHeader = make(tr("&New"), Keys(QKeySequence::New));
  actions.open = make(tr("&Open..."), Keys(QKeySequence::Open));
  actions.save = make(tr("&Save"), Keys(QKeySequence::Save));
  actions.saveAs = make(tr("Sa&ve As..."),
                        Keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
  actions.quit = make(tr("&Quit"), Keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  actions.undo = make(tr("&Undo"), Keys(QKeySequence::Undo));
  actions.redo = make(tr("&Redo"),
                      Keys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  actions.preferences = make(tr("&Preferences..."), Keys(QKeySequence::Preferences));
  actions.about = make(aboutText, {QKeySequence(Qt::Key_F1)});
  actions.aboutQt = make(tr("About Q&t"), {});
  actions.about->setVisible(!actions.about->text().isEmpty());  // string kIdsAboutBox may be empty
  actions.about->setMenuRole(QAction::AboutRole);
  actions.aboutQt->setMenuRole(QAction::AboutQtRole);
  actions.quit->setMenuRole(QAction::QuitRole);
  actions.preferences->setMenuRole(QAction::PreferencesRole);

  recentMenu = new QMenu(tr("Open R&ecent"), &window);
  QObject::connect(recentMenu, &QMenu::aboutToShow, &window, [this] { FillRecentMenu(); });
}

// Se&ttings, as Alt+S is "&Save...".
void MainMenu::CreateMenus() {
  menuBar = new QMenuBar;
  QMenu* file = menuBar->addMenu(tr("&File"));
  // A disabled submenu never opens, so it is filled when its menu opens.
  QObject::connect(file, &QMenu::aboutToShow, &window, [this] { FillRecentMenu(); });
  file->addAction(actions.newHeader);
  file->addAction(actions.open);
  file->addMenu(recentMenu);
  file->addSeparator();
  file->addAction(actions.save);
  file->addAction(actions.saveAs);
  file->addSeparator();
  file->addAction(actions.quit);
  QMenu* edit = menuBar->addMenu(tr("&Edit"));
  edit->addAction(actions.undo);
  edit->addAction(actions.redo);
  menuBar->addMenu(tr("Se&ttings"))->addAction(actions.preferences);
  QMenu* help = menuBar->addMenu(tr("&Help"));
  help->addAction(actions.about);
  help->addAction(actions.aboutQt);
}

// A value being typed is the newest change, which committing it makes; then
// nothing is left to redo.
void MainMenu::ShowUndoState(const QUndoStack& stack, const QString& pending) {
  const QString undone = pending.isEmpty() ? stack.undoText() : pending;
  const bool canUndo = !pending.isEmpty() || stack.canUndo();
  const bool canRedo = pending.isEmpty() && stack.canRedo();
  actions.undo->setEnabled(canUndo);
  actions.redo->setEnabled(canRedo);
  actions.undo->setText(canUndo ? tr("&Undo %1").arg(undone) : tr("&Undo"));
  actions.redo->setText(canRedo ? tr("&Redo %1").arg(stack.redoText()) : tr("&Redo"));
}

// Filled each time the menu that holds it opens, so that it lists what
// other Quorvel windows opened and saved too.
void MainMenu::FillRecentMenu() {
  recentMenu->clear();
  const QStringList files = recentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    QAction* entry = recentMenu->addAction(RecentFileText(i + 1, path));
    entry->setToolTip(QDir::toNativeSeparators(path));
    QObject::connect(entry, &QAction::triggered, &window, [this, path] { openRecent(path); });
  }
  recentMenu->setEnabled(!files.isEmpty());
}

QString MainMenu::MenuPath(const QAction* action) const {
  for (const QAction* entry : menuBar->actions()) {
    const QMenu* menu = entry->menu();
    if (menu && menu->actions().contains(action)) {
      //: A way through the menu bar: %1 a menu's title, %2 an entry in it.
      return tr("%1 > %2").arg(WithoutMnemonic(menu->title()), WithoutMnemonic(action->text()));
    }
  }
  return WithoutMnemonic(action->text());
}

// One menu at a time: a platform may report the same key as its own
// context-menu event as well.
void MainMenu::ShowContextMenu(const QPoint& at) {
  if (inContextMenu) return;
  inContextMenu = true;
  FillRecentMenu();
  QMenu menu(&window);
  menu.addAction(actions.newHeader);
  menu.addAction(actions.open);
  menu.addMenu(recentMenu);
  menu.addAction(actions.save);
  menu.addAction(actions.saveAs);
  menu.addSeparator();
  menu.addAction(actions.undo);
  menu.addAction(actions.redo);
  menu.addSeparator();
  menu.addAction(actions.preferences);
  menu.addSeparator();
  menu.addAction(actions.about);
  menu.addAction(actions.aboutQt);
  menu.addSeparator();
  menu.addAction(actions.quit);
  menu.exec(at);
  inContextMenu = false;
}

}  // namespace quorvel
