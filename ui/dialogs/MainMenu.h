#pragma once

// The main dialog's menus: the menu bar above the template's controls and
// the context menu of the window's background, which Shift+F10 and the Menu
// key open too. Both hold the same actions, made once with the platform's
// standard keys, which work in the window without a menu open; the context
// menu shows their keys as well. The window connects each action to its
// command; the texts are the main dialog's.
//
//   MainMenu menu(window, aboutText, [&] { return ...the recent files...; },
//                 [&](const QString& path) { ... open it ... });
//   window.SetMenuBar(menu.Bar());
//   connect(menu.actions.open, &QAction::triggered, ...);

#include <functional>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QUndoStack;
class QWidget;

namespace quorvel {

class MainMenu {
  Q_DECLARE_TR_FUNCTIONS(quorvel::CMainDialog)

 public:
  struct Actions {
    QAction* newHeader = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* preferences = nullptr;
    QAction* about = nullptr;  // hidden when aboutText is ""
    QAction* aboutQt = nullptr;
  };

  // The menus of window, which owns what they make; aboutText names the
  // About entry; "Open R&ecent" lists the files recentFiles gives, newest
  // first, and openRecent opens the one chosen.
  MainMenu(QWidget& window, const QString& aboutText, std::function<QStringList()> recentFiles,
           std::function<void(const QString& path)> openRecent);
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  QMenuBar* Bar() const { return menuBar; }
  QMenu* RecentMenu() const { return recentMenu; }
  // Fills "Open R&ecent" with the recent files.
  void FillRecentMenu();
  // Shows the context menu at the global position at.
  void ShowContextMenu(const QPoint& at);
  // The way to action through the menu bar as a text tells it, without
  // mnemonics: "Settings > Preferences..."; its own text alone where no
  // menu of the bar holds it.
  QString MenuPath(const QAction* action) const;
  // Undo and Redo as stack has them, unless a value is being typed: pending,
  // the name of its field, is then the change to undo.
  void ShowUndoState(const QUndoStack& stack, const QString& pending);

  Actions actions;

 private:
  void CreateActions(const QString& aboutText);
  void CreateMenus();

  QWidget& window;
  std::function<QStringList()> recentFiles;
  std::function<void(const QString&)> openRecent;
  QMenu* recentMenu = nullptr;  // "Open R&ecent", filled when it opens
  QMenuBar* menuBar = nullptr;
  bool inContextMenu = false;   // the context menu is open
};

}  // namespace quorvel
