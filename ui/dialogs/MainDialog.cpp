// CMainDialog's window: its controls, their handlers, the layout that grows
// and shrinks with the page count, undo and redo, and the preview.
//
// The platform's notifications and their Qt signals: a text change is
// QLineEdit::textChanged; a combo selection by the user is
// QComboBox::activated (currentIndexChanged also fires when a push or an
// added item moves the selection); a click is clicked; the value field's
// loss of focus is QApplication::focusChanged leaving the combo box and its
// edit field; a double click on empty list space needs an event filter
// (MouseButtonDblClick on the list's viewport).

#include "ui/dialogs/MainDialog.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>

#include "model/FileNameFormat.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "settings/Settings.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DeveloperKeyValidator.h"
#include "ui/dialogs/JumpTableEditor.h"
#include "ui/dialogs/MainMenu.h"
#include "ui/dialogs/OptionalFieldEditor.h"
#include "ui/dialogs/PreviewPane.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/DataExchange.h"
#include "ui/platform/BottomEdge.h"
#include "ui/platform/DialogUnits.h"
#include "ui/platform/FileClaim.h"
#include "ui/platform/Icons.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"
#include "ui/platform/SystemMenu.h"
#include "ui/platform/WindowGeometry.h"

namespace quorvel {
namespace {

// An edit: a single- or multi-line edit or an editable combo box's edit field.
bool IsEdit(QObject* receiver) {
  if (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver) ||
      qobject_cast<QTextEdit*>(receiver)) {
    return true;
  }
  auto* combo = qobject_cast<QComboBox*>(receiver);
  return combo && combo->isEditable();
}

// The commands that typing merges into one, each an edit's.
enum MergeId : int { kMergeName = 1, kMergeKey = 2 };

}  // namespace

CMainDialog::CMainDialog(FileSystem& files, QWidget* owner)
    : CDialog(kMainTemplate, owner),
      document(new HeaderDocument(files, *this)),
      appIcon(LoadIcon(kIconProgram)),
      previewFont(PreviewPane::MakeFont(font())) {}

// The window still hides after this body has run, and its parts go first:
// its focus change and the document must not reach them any more.
CMainDialog::~CMainDialog() {
  disconnect(valueFocusConnection);
  document->UndoStack().disconnect(this);
  document->WindowClaim().disconnect(this);
  document->disconnect(this);
}

void CMainDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(kMainPagesSpin, pagesSpin);
  dx.Control(kMainPreviewEdit, previewEdit);
  dx.Control(kMainStatusLabel, statusLabel);
  dx.Text(kMainPreviewEdit, previewText);
  dx.Text(kMainPagesEdit, pagesShown);
  dx.MinMaxUInt(pagesShown, kMinPages, kMaxPages);
  dx.Text(kMainNameEdit, appName);
  dx.MaxChars(appName, kMaxNameChars);
  dx.Text(kMainKeyEdit, developerKey);
  dx.MaxChars(developerKey, kMaxKeyDigits);
  fields->DoDataExchange(dx);
  dx.Check(kMainAsTextCheck, displayAsText);
}

// The parts first: the first exchange, in CDialog::OnInitDialog, exchanges
// the optional-field editor's members too.
bool CMainDialog::OnInitDialog() {
  EditorHost& host = *this;
  fields = std::make_unique<OptionalFieldEditor>(*this, host);
  jumpTable = std::make_unique<JumpTableEditor>(*this, host);
  CDialog::OnInitDialog();
  preview = new PreviewPane(*previewEdit, kChangeMarkMs);
  preview->setParent(this);
  bottomEdge = new BottomEdge(*this);
  aboutText = QCoreApplication::translate(kStringTableContext, FindString(kIdsAboutBox));
  menu = std::make_unique<MainMenu>(
      *this, aboutText, [this] { return document->RecentFiles(); },
      [this](const QString& path) {
        if (!InExchange()) OnOpenRecent(path);
      });
  SetMenuBar(menu->Bar());
  ConnectActions();
  UpdateEditActions();
  if (!aboutText.isEmpty()) AppendSystemMenuEntry(this, kAboutCommand, aboutText);
  setWindowIcon(appIcon);
  auto* keyEdit = Item<QLineEdit>(kMainKeyEdit);
  keyEdit->setValidator(new DeveloperKeyValidator(kMaxKeyDigits, keyEdit));
  jumpAreaHeight = MeasureJumpArea();
  MoveBottomEdge(-jumpAreaHeight);
  windowGrown = false;
  ShowJumpAreaControls();
  MakeStatusLine(statusLabel);
  SetMinimumWindowSize();
  ReadSettings();
  previewEdit->setFont(previewFont);
  previewText = FromModelText(document->RenderPreview(displayAsText != 0));
  pagesSpin->SetRange(static_cast<int>(kMinPages), static_cast<int>(kMaxPages));
  ConnectControls();
  setAcceptDrops(true);
  SetCurrentFile(QString());
  connect(&document->WindowClaim(), &FileClaim::PeersChanged, this, &CMainDialog::UpdateTitle);
  UpdateData(false);
  RestoreWindowGeometry(*this, ReadWindowGeometry());
  return true;
}

// Two windows restored from the one stored place, or both placed in the
// middle of the screen, would lie exactly on top of each other: the newer
// one moves down and right by a title bar. Places are compared without the
// frame, which a window not yet shown lacks.
void CMainDialog::PlaceApartFromOtherWindows() {
  std::vector<QPoint> taken;
  for (const FileClaim::Peer& peer : FileClaim::Peers(this)) {
    if (peer.place) taken.push_back(*peer.place);
  }
  if (taken.empty() || !screen()) return;
  const int step = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this),
                            fontMetrics().height());
  const QPoint place = geometry().topLeft();
  const QPoint apart = PlaceApart(place, size(), taken, step, screen()->availableGeometry());
  // The place without the frame, as restored: move() would place the frame.
  if (apart != place) setGeometry(QRect(apart, size()));
}

void CMainDialog::ConnectControls() {
  Connect(pagesSpin, &CSpinButtonCtrl::DeltaPos, &CMainDialog::OnDeltaPosPages);
  Connect(Item<QLineEdit>(kMainNameEdit), &QLineEdit::textChanged, &CMainDialog::OnChangeName);
  Connect(Item<QLineEdit>(kMainKeyEdit), &QLineEdit::textChanged,
          &CMainDialog::OnChangeDeveloperKey);
  Connect(Item<QPushButton>(kMainSaveButton), &QPushButton::clicked, &CMainDialog::OnSave);
  Connect(Item<QCheckBox>(kMainAsTextCheck), &QCheckBox::clicked, &CMainDialog::OnDisplayAsText);
  valueFocusConnection = Connect(qApp, &QApplication::focusChanged, &CMainDialog::OnFocusChanged);
  connect(&document->UndoStack(), &QUndoStack::indexChanged, this,
          &CMainDialog::UpdateEditActions);
  // A value being typed can be undone before it is committed.
  connect(Item<QComboBox>(kMainValueCombo), &QComboBox::editTextChanged, this,
          &CMainDialog::UpdateEditActions);
  connect(document, &HeaderDocument::ModelShown, this, &CMainDialog::OnModelShown);
  connect(document, &HeaderDocument::FileChanged, this, &CMainDialog::SetCurrentFile);
  connect(document, &HeaderDocument::ModifiedChanged, this, &CMainDialog::ShowModified);
  connect(document, &HeaderDocument::ChangedOnDisk, this, &CMainDialog::OnChangedOnDisk);
}

// Each action does nothing while an exchange runs, as the controls' handlers.
void CMainDialog::ConnectActions() {
  const MainMenu::Actions& actions = menu->actions;
  const std::pair<QAction*, std::function<void()>> commands[] = {
      {actions.newHeader, [this] { OnNew(); }},
      {actions.open, [this] { OnOpen(); }},
      {actions.save, [this] { OnSaveFile(); }},
      {actions.saveAs, [this] { OnSaveAs(); }},
      {actions.quit, [this] { close(); }},
      {actions.undo, [this] { OnUndo(); }},
      {actions.redo, [this] { OnRedo(); }},
      {actions.preferences, [this] { OnPreferences(); }},
      {actions.about, [this] { OnSysCommand(kAboutCommand); }},
      {actions.aboutQt, [] { QApplication::aboutQt(); }},
  };
  for (const auto& [action, command] : commands) {
    connect(action, &QAction::triggered, this, [this, command = command] {
      if (!InExchange()) command();
    });
  }
}

void CMainDialog::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  menu->ShowContextMenu(event->globalPos());
}

QWidget* CMainDialog::CreateControl(const ControlTemplate& control) {
  return JumpTableEditor::CreateControl(control);
}

void CMainDialog::OnSysCommand(int command) {
  if ((command & 0xFFF0) == kAboutCommand) {
    CAboutDialog about(nullptr);
    about.DoModal();
  }
}

bool CMainDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  int command = 0;
  if (SystemMenuCommand(message, command) && (command & 0xFFF0) == kAboutCommand) {
    OnSysCommand(command);
    *result = 0;
    return true;
  }
  return CDialog::nativeEvent(eventType, message, result);
}

// Hands the stored settings to the key field and the document; values that
// count as absent are named once the window shows. The stored key is
// already in the Developer Key edit's form, so that the field, the model and
// the next "LastDevKey" agree.
void CMainDialog::ReadSettings() {
  const Settings stored = quorvel::ReadSettings();
  developerKey = FromModelText(stored.lastDevKey);
  document->Start(stored);
  if (!stored.ignored.empty()) {
    // Over the window, once it is shown.
    QTimer::singleShot(0, this, [this, ignored = stored.ignored] { WarnOfIgnoredSettings(ignored); });
  }
}

// Says which stored settings count as absent and why (settings/Settings.h).
void CMainDialog::WarnOfIgnoredSettings(const std::vector<IgnoredSetting>& ignored) {
  // The keys are the settings file's own, and the reasons the settings'
  // (English, as quorvel-cli gives them).
  QString text =
      tr("These stored settings are not used; their defaults apply:") + QStringLiteral("\n\n");
  for (const IgnoredSetting& setting : ignored) {
    text += QStringLiteral("    %1: %2\n")
                .arg(QString::fromLatin1(setting.key), FromModelText(setting.reason));
  }
  //: %1 is the way to the command through the menus, "Settings > Preferences...".
  text += u'\n' + tr("%1 shows them and stores the values you choose.")
                      .arg(menu->MenuPath(menu->actions.preferences));
  ShowMessageBox(this, text, tr("Settings"), MessageIcon::Warning);
}

// "&Preferences...": the Preferences dialog; OK stores the values changed.
// A value the user left as it was is not handed on again, so that a header
// opened from a file keeps the include file and jump-table name it was read
// with. The model takes the values even when the store cannot be written;
// they then hold until the program ends. Undo takes them back from the
// header; the stored settings, the program's and not the header's, stay.
void CMainDialog::OnPreferences() {
  UpdateData(true);
  const Settings stored = quorvel::ReadSettings();
  CPreferencesDialog dialog(this, Model());
  dialog.values = stored;
  dialog.ignored = stored.ignored;
  if (dialog.DoModal() != kIdOk) return;
  const bool written = WriteChangedPreferences(stored, dialog.values);
  HeaderModel changed = Model();
  ApplyChangedPreferences(document->ModelPreferences(), dialog.values, changed);
  document->SetPreferences(dialog.values);
  PushChange(tr("Preferences"), -1, changed);
  if (!written) {
    ShowMessageBox(this,
                   tr("The preferences could not be stored; they hold until Quorvel is closed."),
                   tr("Preferences"), MessageIcon::Warning);
  }
}

// Pixels from the top of the jump table area, as built, to the template's
// bottom. The area begins at the template's kJumpAreaHeight above its
// bottom, or at its group box's title where that needs room above the area,
// so that none of it shows while the window is short.
int CMainDialog::MeasureJumpArea() const {
  const int bottom = ClientTop() + Units().ToPixelsY(Template()->cy);
  int top = bottom - Units().ToPixelsY(kJumpAreaHeight);
  for (const QGroupBox* group : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->geometry().bottom() >= top) top = std::min(top, group->y());
  }
  return bottom - top;
}

// Moves the bottom edge by dy pixels (BottomEdge::Move); the layout size and
// the smallest height move with the edge, and past the screen's height the
// preview gives up the rest. A maximised or full-screen window keeps its
// size; the preview then gives or takes the room.
void CMainDialog::MoveBottomEdge(int dy) {
  const int heightBefore = height();  // before a larger smallest height grows the window
  MoveLayoutBottom(dy);
  bottomEdge->Move(heightBefore, dy);
  LayOutControls();
}

// The smallest size: the template's width, and its height less all of the
// preview but kMinPreviewLines lines; the preview's frame and scroll bar stay.
void CMainDialog::SetMinimumWindowSize() {
  const int lineHeight = QFontMetrics(previewFont).lineSpacing();
  const int spare = previewEdit->height() - previewEdit->horizontalScrollBar()->sizeHint().height() -
                    2 * previewEdit->frameWidth() - kMinPreviewLines * lineHeight -
                    2 * static_cast<int>(previewEdit->document()->documentMargin());
  setMinimumSize(LayoutSize().width(), LayoutSize().height() - std::max(0, spare));
}

void CMainDialog::moveEvent(QMoveEvent* event) {
  CDialog::moveEvent(event);
  if (isVisible()) document->WindowClaim().SetPlace(geometry().topLeft());
}

// The preview's text is laid out as the window shows (a style's polish may
// lay it out anew). The first time, the window has its place by now (the
// one restored, or the middle of the screen) and is not on the screen yet.
void CMainDialog::showEvent(QShowEvent* event) {
  CDialog::showEvent(event);
  preview->LayOutLongestLine(previewText);
  if (!event->spontaneous() && !placedApart) {
    placedApart = true;
    PlaceApartFromOtherWindows();
  }
  document->WindowClaim().SetPlace(geometry().topLeft());
}

void CMainDialog::resizeEvent(QResizeEvent* event) {
  CDialog::resizeEvent(event);
  if (jumpTable) jumpTable->SizeJumpColumns();
}

// The line shortens its text again itself whenever its width changes.
void CMainDialog::ShowStatus(const QString& text) { ShowStatusLine(statusLabel, text); }

void CMainDialog::LayOutControls() {
  CDialog::LayOutControls();
  QWidget* jumpList = GetDlgItem(kMainJumpList);
  const int extra = height() - LayoutSize().height();
  if (!windowGrown || extra <= 0 || !jumpList) return;
  // The edge styles gave the preview all of it; the jump list takes half.
  const int share = extra / 2;
  QWidget* previewGroup = nullptr;
  QWidget* jumpGroup = nullptr;
  for (QGroupBox* group : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    (group->geometry().contains(previewEdit->geometry()) ? previewGroup : jumpGroup) = group;
  }
  for (QWidget* grows : {previewGroup, static_cast<QWidget*>(previewEdit)}) {
    if (grows) grows->resize(grows->width(), grows->height() - share);
  }
  for (int id : {kMainAsTextCheck, kMainAddButton, kMainDeleteButton, kMainEditButton}) {
    QWidget* moves = GetDlgItem(id);
    moves->move(moves->x(), moves->y() - share);
  }
  for (QWidget* takes : {jumpGroup, jumpList}) {
    if (takes) takes->setGeometry(takes->x(), takes->y() - share, takes->width(),
                                  takes->height() + share);
  }
}

void CMainDialog::RefreshPreview() {
  previewText = FromModelText(document->RenderPreview(displayAsText != 0));
  UpdateData(false);
  preview->LayOutLongestLine(previewText);
}

void CMainDialog::PushChange(const QString& text, int mergeId, const HeaderModel& changed) {
  if (!document->Change(text, mergeId, editSession, changed)) RefreshPreview();
}

// A header opened or started anew has no lines to mark: it is all new. One
// that Quorvel did not write says so in the status line.
void CMainDialog::OnModelShown(HeaderDocument::Shown how) {
  const QString before = previewText;
  if (how == HeaderDocument::Shown::Made) {
    RefreshPreview();
  } else {
    ShowModel(how == HeaderDocument::Shown::Restored);
  }
  const bool imported = how == HeaderDocument::Shown::Replaced && document->CurrentFileImported();
  ShowStatus(imported ? tr("Read a header that Quorvel did not write; saving writes it in "
                           "Quorvel's form.")
                      : QString());
  if (how != HeaderDocument::Shown::Replaced) preview->MarkChangedLines(before, previewText);
}

void CMainDialog::ShowModel(bool restored) {
  const HeaderModel& model = Model();
  const auto text = [&model](FieldKind kind) {
    const std::int32_t at = model.FindField(kind);
    return at < 0 ? QString() : FromModelText(model.fields[static_cast<std::size_t>(at)].text);
  };
  appName = text(kFieldName);
  developerKey = text(kFieldDeveloperKey);
  const auto pages = static_cast<std::uint32_t>(
      std::clamp<std::int32_t>(model.GetFieldValue(kFieldPages), kMinPages, kMaxPages));
  ShowPageCount(pages);
  pagesSpin->SetPos(static_cast<int>(pages));
  if (restored) {
    fields->ShowChosenField();
  } else {
    fields->ResetFieldEditor();
  }
  jumpTable->RebuildJumpList();
  RefreshPreview();
}

void CMainDialog::ShowModified(bool modified) {
  if (modified != isWindowModified()) setWindowModified(modified);  // each call retitles
}

void CMainDialog::UpdateEditActions() {
  menu->ShowUndoState(document->UndoStack(), fields->PendingValueChange());
}

// Typing elsewhere is another edit.
void CMainDialog::OnFocusChanged(QWidget* old, QWidget* now) {
  ++editSession;
  UpdateEditActions();
  fields->OnFocusChangedValue(old, now);
}

// A value being typed is committed first, so that undo takes back the
// newest change, and typing after it starts a command of its own.
void CMainDialog::OnUndo() {
  fields->CommitPendingValue();
  ++editSession;
  document->UndoStack().undo();
}

void CMainDialog::OnRedo() {
  fields->CommitPendingValue();
  ++editSession;
  document->UndoStack().redo();
}

void CMainDialog::OnDeltaPosPages(int pos, int delta, bool& refuse) {
  const auto count = static_cast<std::uint32_t>(pos + delta);
  if (count < kMinPages || count > kMaxPages) {
    refuse = true;
    return;
  }
  ShowPageCount(count);
  HeaderModel changed = Model();
  changed.SetField(kFieldPages, count, 1);
  PushChange(tr("Pages"), -1, changed);
  refuse = false;
}

// Sets the page count's members and grows or shrinks the window as the count
// needs the jump table area; the model and the controls are the caller's.
void CMainDialog::ShowPageCount(std::uint32_t count) {
  // The state first: the layout gives the jump list its share by it.
  if (count == 1 && windowGrown) {
    windowGrown = false;
    MoveBottomEdge(-jumpAreaHeight);
  } else if (count > 1 && !windowGrown) {
    windowGrown = true;
    MoveBottomEdge(jumpAreaHeight);
  }
  ShowJumpAreaControls();
  pageCount = static_cast<int>(count);
  pagesShown = count;
}

// The area's controls are hidden while the window is too short to show
// them: then they take no focus and assistive technology does not meet them.
void CMainDialog::ShowJumpAreaControls() {
  ShowControlsBelow(Template()->cy - kJumpAreaHeight, windowGrown);
}

void CMainDialog::OnChangeName() {
  UpdateData(true);
  HeaderModel changed = Model();
  changed.SetName(ToModelText(appName));
  PushChange(tr("Name"), kMergeName, changed);
}

void CMainDialog::OnChangeDeveloperKey() {
  UpdateData(true);
  HeaderModel changed = Model();
  changed.SetDeveloperKey(ToModelText(developerKey));
  PushChange(tr("Developer Key"), kMergeKey, changed);
}

// The other view is another text: it starts at its top and left, not where
// the one before was scrolled to.
void CMainDialog::OnDisplayAsText() {
  UpdateData(true);
  RefreshPreview();
  previewEdit->moveCursor(QTextCursor::Start);
  previewEdit->horizontalScrollBar()->setValue(0);
  previewEdit->verticalScrollBar()->setValue(0);
}

void CMainDialog::OnOK() {
  // Written before the checks and whatever they find, as the close button promises.
  WriteLastDevKey(ToModelText(developerKey));
  if (MayClose()) CDialog::OnOK();
}

void CMainDialog::OnCancel() {
  if (MayClose()) CDialog::OnCancel();
}

// Closing by any way: the changes are saved or given up first, and the
// window's size and place are stored, in the size it has with the jump table
// hidden, the size it starts in; a maximised window keeps the size it had
// before. True when the window may close.
bool CMainDialog::MayClose() {
  //: Completes "Save the changes to %1 %2?".
  if (!MayDiscardChanges(tr("before closing"))) return false;
  if (windowGrown) {
    windowGrown = false;
    MoveBottomEdge(-jumpAreaHeight);
  }
  WriteWindowGeometry(saveGeometry());
  return true;
}

bool CMainDialog::PreTranslateMessage(QObject* receiver, QEvent* event) {
  // Undo and redo are the window's in its edits too: an edit's own would
  // take back its text without the model; with nothing to undo the key does
  // nothing there either.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      IsEdit(receiver)) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    if (menu && (menu->actions.undo->shortcuts().contains(pressed) ||
                 menu->actions.redo->shortcuts().contains(pressed))) {
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (!IsEdit(receiver)) return false;
  for (const QPushButton* button : findChildren<QPushButton*>()) {
    if (button->isDefault()) return true;
  }
  return false;
}

}  // namespace quorvel
