#pragma once

// CMainDialog: the program's one window (kMainTemplate). It shows the open
// header (a HeaderDocument, which holds the model, its file and the undo
// stack) in every control that edits it, with a live preview of the header
// source or its summary, and asks the user what the document cannot decide.
//
// Every handler follows one pattern: pull (UpdateData(true)), one model
// operation on a copy of the model, pushed onto the document's undo stack
// (PushChange), whose first redo makes the copy the model; the document's
// ModelShown then runs RefreshPreview() (render into previewText, then
// push). Undo and redo show the model they give back in every control.
//
// Its parts: the optional-field editor (OptionalFieldEditor.h), the jump
// table (JumpTableEditor.h) and the menus (MainMenu.h) are objects of their
// own; the file commands (Open, Save, a dropped file, the questions before
// changes are lost and before a save) are in FileCommands.cpp. Handlers are
// connected in ConnectControls() with CDialog::Connect so that they never
// run during an exchange; bindings go into DoDataExchange in the order
// listed there.

#include <cstdint>
#include <memory>

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

#include "ui/dialogs/EditorHost.h"
#include "ui/document/HeaderDocument.h"
#include "ui/platform/Dialog.h"

class QContextMenuEvent;
class QLabel;
class QPlainTextEdit;

namespace quorvel {

class BottomEdge;
class CSpinButtonCtrl;
class FileSystem;
class JumpTableEditor;
class MainMenu;
class OptionalFieldEditor;
class PreviewPane;

// How a save ends when it has saved: with a message box, or with a report in
// the status line (and a message box only for warnings).
enum class SaveReport { MessageBox, StatusLine };

class CMainDialog : public CDialog, private EditorHost {
  Q_OBJECT

 public:
  // Height of the jump table area at the template's bottom, in dialog units
  // (117 pixels with Tahoma 8 at 96 dpi); jumpAreaHeight holds it in pixels.
  static constexpr int kJumpAreaHeight = 72;
  // Command of the About entry.
  static constexpr int kAboutCommand = 0x0010;
  // Lines of the preview that the window keeps when it is made smaller than
  // its template, the only control that gives up room.
  static constexpr int kMinPreviewLines = 4;
  // How long the preview marks the lines a change touched, in milliseconds.
  static constexpr int kChangeMarkMs = 1500;

  // files: the file layer that opening and saving go through; it must
  // outlive the dialog.
  explicit CMainDialog(FileSystem& files, QWidget* owner = nullptr);
  ~CMainDialog() override;

  // The window's system-menu commands; kAboutCommand opens the About box.
  void OnSysCommand(int command);

  // Opens the header source at path, as "&Open...", a recent file, a
  // dropped file and the command line do: when another Quorvel window shows
  // it, that window comes to the front instead. A file that does not read
  // is refused with a message, and nothing changes; otherwise, once any
  // unsaved changes are saved or given up, what the file holds then is the
  // model, shown in every control. True when the file was opened.
  bool OpenFile(const QString& path);
  // Shows text in the status line ("" clears it), cut short with an ellipsis
  // where the line is too short for it, as at a narrow window; the whole
  // text is then the line's tooltip. Assistive technology is told of each
  // message, not of its clearing.
  void ShowStatus(const QString& text) override;

  // The header shown, with its file and undo stack; its model.
  HeaderDocument& Document() const { return *document; }
  const HeaderModel& Model() const override { return document->Model(); }
  // The menu bar's and the context menu's actions (after Create()).
  const MainMenu& Menu() const { return *menu; }

  // Exchanged with the controls; only the handlers change them.
  QString previewText;                   // kMainPreviewEdit, CR LF line ends
  std::uint32_t pagesShown = 1;          // kMainPagesEdit
  QString appName = QStringLiteral("MYAPP");       // kMainNameEdit
  QString developerKey = QString::fromLatin1(kDefaultDeveloperKey);  // kMainKeyEdit
  int displayAsText = 0;                 // kMainAsTextCheck: 1 summary, 0 header source

  // The window's state, for tests to read.
  int pageCount = 1;                     // page count last accepted by the spin
  int jumpAreaHeight = 0;                // pixels the bottom edge moves to show or hide it
  PreviewPane* preview = nullptr;        // the preview's view: its marks, its longest line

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
  // The user's other windows learn where this one is.
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The first paint after the window grew unframed fits it again.
  // Back in front: a file changed on disk is noticed.
  void changeEvent(QEvent* event) override;
  // With the jump table shown, the jump list takes half the height beyond
  // the template's; below it only the preview gives up room.
  void LayOutControls() override;
  // The jump table's buttons are CButtonST.
  QWidget* CreateControl(const ControlTemplate& control) override;
  // Takes a file dragged onto any part of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The About entry of the Windows system menu.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void ConnectControls();
  void ConnectActions();
  // Undo and Redo, named after what they would do now.
  void UpdateEditActions();
  void OnFocusChanged(QWidget* old, QWidget* now);
  void OnUndo();
  void OnRedo();

  void OnModelShown(HeaderDocument::Shown how);
  // The title names path and marks a change with '*'.
  void SetCurrentFile(const QString& path);
  // The title names the file, and where another window shows a file of the
  // same name, its folder too.
  void UpdateTitle();
  // A window about to show where another of the user's windows lies moves
  // aside.
  void PlaceApartFromOtherWindows();
  void ShowModified(bool modified);
  // The model in every control: as at start-up, or after undo or redo
  // (restored) with the field and the jump entry chosen still chosen.
  void ShowModel(bool restored);
  void PushChange(const QString& text, int mergeId, const HeaderModel& changed) override;
  void RefreshPreview() override;

  void ReadSettings();
  void WarnOfIgnoredSettings(const std::vector<IgnoredSetting>& ignored);
  // The jump table area, shown for two pages or more.
  int MeasureJumpArea() const;
  void MoveBottomEdge(int dy);
  // Makes the window wanted (its geometry without the frame), or as much
  // of it as keeps the frame within the screen's free area.
  void SetMinimumWindowSize();
  void ShowPageCount(std::uint32_t count);
  void ShowJumpAreaControls();

  void OnDeltaPosPages(int pos, int delta, bool& refuse);
  void OnChangeName();
  void OnChangeDeveloperKey();
  void OnDisplayAsText();
  void OnPreferences();

  // The file commands and their questions (FileCommands.cpp).
  void OnNew();
  void OnOpen();
  void OnOpenRecent(const QString& path);
  void OnSave();
  bool OnSaveFile();
  bool OnSaveAs();
  // Each true when every file was saved.
  bool SaveHeader(SaveReport report);
  bool WriteHeader(const QString& path, SaveReport report, bool chosen);
  bool SaveCurrentFile(SaveReport report);
  bool ReadForOpening(const QString& path, HeaderModel& read, HeaderOrigin& origin);
  void CheckFileOnDisk();
  void OnChangedOnDisk();
  // True when the caller may go on: no changes, or saved or given up.
  bool MayDiscardChanges(const QString& before);
  bool MayClose();

  HeaderDocument* document;  // a child of the window
  std::unique_ptr<OptionalFieldEditor> fields;
  std::unique_ptr<JumpTableEditor> jumpTable;
  std::unique_ptr<MainMenu> menu;
  CSpinButtonCtrl* pagesSpin = nullptr;   // kMainPagesSpin
  QPlainTextEdit* previewEdit = nullptr;  // kMainPreviewEdit
  QLabel* statusLabel = nullptr;          // kMainStatusLabel, what File > Save and Delete did
  QString aboutText;     // string kIdsAboutBox; empty: no About entry
  QIcon appIcon;         // kIconProgram, every size
  QFont previewFont;     // the desktop's fixed-pitch font, the dialog's size
  bool windowGrown = false;  // tall enough to show the jump table area
  BottomEdge* bottomEdge = nullptr;  // grows and shrinks the window by the jump table area
  QMetaObject::Connection valueFocusConnection;  // the application's focus changes
  int editSession = 0;       // changes with every move of the focus; typing merges within one
  bool checkingDisk = false; // the question of OnChangedOnDisk is open
  bool placedApart = false;  // moved off the other windows' places, when shown first
};

}  // namespace quorvel
