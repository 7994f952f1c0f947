#pragma once

// CMainDialog: the program's one window (kMainTemplate). It owns the header
// model and every control that edits it, and shows a live preview of the
// header source or its summary.
//
// Every handler follows one pattern: pull (UpdateData(true)), one model
// operation on a copy of the model, pushed onto the undo stack as a
// ModelCommand (PushChange), whose first redo takes the copy as the model and
// runs RefreshPreview() (render into previewText, then push). Undo and redo
// show the model they give back in every control. The header counts as
// changed while the stack is away from its clean state (set at start, open and
// save) and saving would write another header source than the one last
// opened or saved.
//
// Extending it: handlers are members of this class, connected in
// ConnectControls() with CDialog::Connect so that they never run during an
// exchange; bindings go into DoDataExchange in the order listed there. The
// handlers of the optional-field editor (kMainFieldList, kMainValueCombo,
// kMainFlagCombo, kMainDateButton) live in OptionalFieldEditor.cpp, those of
// the jump table (kMainJumpList and its buttons) in JumpTableEditor.cpp, the
// file commands (Open, Save, a dropped file, the question before changes are
// lost) in FileCommands.cpp, the menu bar, the context menu and the actions
// they share in MainMenu.cpp.
//
// The platform's notifications and their Qt signals: a text change is
// QLineEdit::textChanged; a combo selection by the user is
// QComboBox::activated (currentIndexChanged also fires when a push or an
// added item moves the selection); a click is clicked; the value field's
// loss of focus is QApplication::focusChanged leaving the combo box and its
// edit field; a double click on empty list space needs an event filter
// (MouseButtonDblClick on the list's viewport). The jump buttons are
// CButtonST, made for their controls by CreateControl().

#include <cstdint>
#include <string>

#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QString>

#include "model/HeaderModel.h"
#include "settings/Settings.h"
#include "ui/dialogs/ModelCommand.h"
#include "ui/platform/Dialog.h"

class QAction;
class QComboBox;
class QContextMenuEvent;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QLabel;
class QTimer;
class QTreeWidget;
class QUndoStack;

namespace quorvel {

class CButtonST;
class CSpinButtonCtrl;
class FileClaim;
struct OptionalField;

class CMainDialog : public CDialog {
  Q_OBJECT

 public:
  // Height of the jump table area at the template's bottom, in dialog units
  // (117 pixels with Tahoma 8 at 96 dpi); jumpAreaHeight holds it in pixels.
  static constexpr int kJumpAreaHeight = 72;
  // Command of the About entry.
  static constexpr int kAboutCommand = 0x0010;
  // Widths of the jump list's label and page columns in pixels of the
  // template's font; they grow with the dialog's font, and the label column
  // takes more of a wider list only for a label that needs it.
  static constexpr int kLabelColumnWidth = 100;
  static constexpr int kPageColumnWidth = 50;
  // Lines of the preview that the window keeps when it is made smaller than
  // its template, the only control that gives up room.
  static constexpr int kMinPreviewLines = 4;
  // How long the preview marks the lines a change touched, in milliseconds.
  static constexpr int kChangeMarkMs = 1500;

  explicit CMainDialog(QWidget* owner = nullptr);
  ~CMainDialog() override;

  // The window's system-menu commands; kAboutCommand opens the About box.
  void OnSysCommand(int command);

  // Opens the header source at path, as "&Open...", a recent file, a
  // dropped file and the command line do: when another Quorvel window shows
  // it, that window comes to the front instead. Otherwise reads it into a new
  // model and only when it decodes, and any unsaved changes are saved or
  // given up, replaces the model and shows it in every control. Otherwise
  // shows why and changes nothing. True when the file was opened.
  bool OpenFile(const QString& path);
  // Shows text in the status line ("" clears it), cut short with an ellipsis
  // where the line is too short for it, as at a narrow window; the whole
  // text is then the line's tooltip.
  void ShowStatus(const QString& text);
  // True when saving would write another header source than the one last
  // opened or saved (at start: the one the dialog started with).
  bool HasUnsavedChanges() const;

  // The actions of the menu bar and the context menu, made once.
  struct Actions {
    QAction* newHeader = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* preferences = nullptr;
    QAction* about = nullptr;
    QAction* aboutQt = nullptr;
  };

  // Controls, bound by the first exchange. Data members are public so that
  // tests can read them; only the handlers change them.
  CSpinButtonCtrl* pagesSpin = nullptr;  // kMainPagesSpin
  QTreeWidget* jumpList = nullptr;       // kMainJumpList
  CButtonST* editButton = nullptr;       // kMainEditButton
  CButtonST* deleteButton = nullptr;     // kMainDeleteButton
  CButtonST* addButton = nullptr;        // kMainAddButton
  QComboBox* flagCombo = nullptr;        // kMainFlagCombo, True/False
  QComboBox* valueCombo = nullptr;       // kMainValueCombo, the value field
  QPlainTextEdit* previewEdit = nullptr; // kMainPreviewEdit

  QString previewText;                   // the preview, CR LF line ends
  std::uint32_t pagesShown = 1;          // kMainPagesEdit
  QString appName = QStringLiteral("MYAPP");       // kMainNameEdit
  QString developerKey = QString::fromLatin1(kDefaultDeveloperKey);  // kMainKeyEdit
  int fieldIndex = -1;                   // optional field chosen in kMainFieldList, -1 none
  int flagIndex = -1;                    // True/False chosen in kMainFlagCombo, -1 none
  QString valueText;                     // kMainValueCombo
  int displayAsText = 0;                 // kMainAsTextCheck: 1 summary, 0 header source
  bool windowGrown = false;              // tall enough to show the jump table area
  int jumpAreaHeight = 0;                // pixels the bottom edge moves to show or hide it
  int grownBy = 0;                       // pixels the window grew by to show it, 0 when short
  QIcon appIcon;                         // kIconProgram, every size
  int pageCount = 1;                     // page count last accepted by the spin
  QFont previewFont;                     // the desktop's fixed-pitch font, the dialog's size
  HeaderModel model;
  QString currentFile;                   // absolute path last opened or saved; "" for none
  std::string savedSource;               // the header source as last opened or saved
  QUndoStack* undoStack = nullptr;       // the model's changes; clean at start, open and save
  Actions actions;
  QMenu* recentMenu = nullptr;           // "Open &Recent", filled when it opens
  QMenuBar* menuBar = nullptr;
  QLabel* statusLabel = nullptr;         // kMainStatusLabel, what File > Save did
  QString statusText;                    // the status line's whole text
  QTimer* markTimer = nullptr;           // ends the preview's mark of the lines changed

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  // Escape and the close box: asks first when there are unsaved changes.
  void OnCancel() override;
  void DoDataExchange(DataExchange& dx) override;
  // Discards Enter in an edit while the dialog has a default button.
  bool PreTranslateMessage(QObject* receiver, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Back in front: a file changed on disk is noticed.
  void changeEvent(QEvent* event) override;
  // With the jump table shown, the jump list takes half the height beyond
  // the template's; below it only the preview gives up room.
  void LayOutControls() override;
  // The jump table's buttons are CButtonST.
  QWidget* CreateControl(const ControlTemplate& control) override;
  // Takes a file dragged onto any part of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Connects every control's signal to its handler.
  void ConnectControls();
  void ConfigureJumpButtons();

  // The menus (MainMenu.cpp).
  void CreateActions();
  void CreateMenus();
  // The actions' texts and states that follow the undo stack.
  void UpdateEditActions();
  // Fills "Open &Recent" from the stored list.
  void FillRecentMenu();
  // Shows the context menu at the global position at.
  void ShowContextMenu(const QPoint& at);
  void OnAbout();
  void OnAboutQt();
  // The smallest size: the template's width, and its height less all of
  // the preview but kMinPreviewLines lines.
  void SetMinimumWindowSize();

  // The undo stack. Pushes a command that makes changed the model, unless
  // it holds what the model holds; then only refreshes the preview.
  void PushChange(const QString& text, int mergeId, const HeaderModel& changed);
  // A command's model, shown as how says.
  void ShowCommandModel(const HeaderModel& shown, ModelCommand::Shown how);
  // The title's marker and the question before closing follow the stack.
  void UpdateModified();
  void OnUndo();
  void OnRedo();
  // Scrolls the lines that differ from before into view and marks them
  // until markTimer runs out.
  void MarkChangedLines(const QString& before);

  // Hands the stored settings to the key field and the model; stored values
  // that count as absent are named once the window shows.
  void ReadSettings();
  // Says which stored settings count as absent and why (settings/Settings.h).
  void WarnOfIgnoredSettings(const std::vector<IgnoredSetting>& ignored);
  // Pixels from the top of the jump table area, as built, to the template's bottom.
  int MeasureJumpArea() const;
  // Moves the bottom edge by dy pixels, within the screen; left and width stay.
  void MoveBottomEdge(int dy);
  // Renders the model into previewText and pushes.
  void RefreshPreview();
  // Sets the page count's members and grows or shrinks the window as the
  // count needs the jump table area; the model and the controls are the
  // caller's.
  void ShowPageCount(std::uint32_t count);

  // The jump table (JumpTableEditor.cpp). Rows show an entry's label and
  // page, newest first, each with its model index as Qt::UserRole data.
  void ConnectJumpList();
  // The columns' widths for the dialog's font and width.
  void SizeJumpColumns();
  // The first row, from the top, that is selected; -1 for none.
  int FindSelectedJumpRow() const;
  // Fills the list from the model's entries, as adding them in order does;
  // deleted entries get no row.
  void RebuildJumpList();
  void OnAddJumpEntry();
  void OnDeleteJumpEntry();
  void OnEditJumpEntry();
  // row: the row under the pointer, -1 for empty space.
  void OnDblClkJumpList(int row);

  void OnDeltaPosPages(int pos, int delta, bool& refuse);
  void OnChangeName();
  void OnChangeDeveloperKey();
  void OnSave();
  void OnDisplayAsText();

  // The file commands (FileCommands.cpp).
  void OnNew();
  void OnOpen();
  // A file of "Open &Recent"; one that is gone is dropped from the list.
  void OnOpenRecent(const QString& path);
  // File > Save: the current file without asking for a name, reported in
  // the status line; without a current file, Save As.
  bool OnSaveFile();
  // File > Save As: the save-file dialog, then the save, reported in the
  // status line.
  bool OnSaveAs();
  // How a save ends when it has saved.
  enum class Report { MessageBox, StatusLine };
  // The save-file dialog, then the save; true when every file was saved.
  bool SaveHeader(Report report = Report::MessageBox);
  // Saves the header at path with its companion files, asking first where a
  // file is open in another window, was changed on disk since it was opened
  // or saved, or would replace files Quorvel did not write; true when every
  // file was saved.
  bool WriteHeader(const QString& path, Report report);
  // The current file saved without asking for a name; without one, the
  // save-file dialog first.
  bool SaveCurrentFile(Report report);
  // Reads path into read, with the preferences the dialog was given; false
  // after showing why it cannot.
  bool ReadForOpening(const QString& path, HeaderModel& read);
  // Takes read as the model of path, as opened ("" for a new header): every
  // control shows it, the undo stack starts again, and the file is claimed
  // and listed as recent (a new header gives up the file claimed before).
  void TakeModel(const QString& path, const HeaderModel& read);
  // Asks whether to reload the current file when its header has changed on
  // disk since it was opened or saved, once for each change.
  void CheckFileOnDisk();
  // True when the current file on disk holds another header than the one
  // last opened or saved, or none; a change below the header only counts as
  // the file saved.
  bool HeaderChangedOnDisk();
  // The current file and the window's claim on it: listed first among the
  // recent files, its state on disk noted.
  void KeepCurrentFile(const QString& path);
  // Lets unsaved changes go: at once without any, else after asking whether
  // to save them before what the caller does ("before closing"): Save, which
  // must then succeed, Discard or Cancel. True when the caller may go on.
  bool MayDiscardChanges(const QString& before);
  // Shows path in the window's title and proposes it on the next save.
  void SetCurrentFile(const QString& path);
  // Shows the model in every control, as at start-up for a model just built.
  void ShowModel();
  // The same after undo or redo: the field chosen stays chosen and shows
  // its value now, the jump entry selected stays selected.
  void ShowRestoredModel();
  // The name, the key and the page count of the model, into their controls.
  void ShowModelTexts();
  // The model as it stands counts as saved from now on.
  void KeepSavedSource();
  // "&Preferences...": the Preferences dialog; OK stores the values changed.
  void OnPreferences();

  // The optional-field editor and the Date button (OptionalFieldEditor.cpp).
  void OnSelChangeField();
  // Puts the chosen field's current value into valueText and pushes.
  void ShowFieldValue();
  // The chosen field's value in valueText, or its state in flagIndex, as the
  // model holds it now; the push is the caller's.
  void ShowChosenField();
  void OnSelChangeFlag();
  // Parses valueText and stores or removes the chosen field; nothing for
  // no field or the splash-screen field.
  void CommitFieldValue();
  // The model with typed committed to field as CommitFieldValue commits it.
  HeaderModel WithFieldValue(const OptionalField& field, const QString& typed) const;
  // The name of the field whose value is being typed, when committing it
  // would change the model; else "".
  QString PendingValueChange() const;
  // Commits when the focus leaves the value field.
  void OnFocusChangedValue(QWidget* old, QWidget* now);
  // Commits the value field while it has the focus, as leaving it would.
  void CommitPendingValue();
  // Back to no field chosen, as at start-up; the push is the caller's.
  void ResetFieldEditor();
  void OnDate();

  // Closing by any way: the changes are saved or given up first, and the
  // window's size and place are stored. True when the window may close.
  bool MayClose();

  // The About entry of the Windows system menu.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  // What the disk says of a file, to notice that another program changed it.
  struct DiskState {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const DiskState&) const = default;
  };
  static DiskState DiskStateOf(const QString& path);

  QString aboutText;  // string kIdsAboutBox; empty: no About entry
  Preferences preferences;  // the values last handed to the model
  QMetaObject::Connection valueFocusConnection;  // the application's focus changes
  int editSession = 0;      // changes with every move of the focus; typing merges within one
  FileClaim* claim = nullptr;  // currentFile, as this window's
  DiskState savedState;     // currentFile when it was opened or saved
  DiskState askedState;     // currentFile when the user was last asked about it
  bool checkingDisk = false;  // CheckFileOnDisk is asking
  bool inContextMenu = false;  // the context menu is open
};

}  // namespace quorvel
