/*
 * Runs the main window, in which edits change a header model and the preview shows what is
 * rendered from it. OnInitDialog shrinks the window, loads the settings into the model and
 * connects the controls. After that a handler of typed text reads the controls with
 * UpdateData(true), changes the model and ends in RefreshPreview, which renders it and writes the
 * members back. OnSave turns the model into a plan and writes its files, asking once before
 * foreign ones are replaced. The page count also decides the window's height, which windowGrown
 * tracks.
 */
#include "ui/MainDialog.h"

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "model/FileNameFormat.h"
#include "output/FileOutput.h"
#include "output/SavePlan.h"
#include "res/StringTable.h"
#include "ui/AboutDialog.h"
#include "ui/ButtonST.h"
#include "ui/DataExchange.h"
#include "ui/DialogUnits.h"
#include "ui/Icons.h"
#include "ui/MessageBox.h"
#include "ui/ModelText.h"
#include "ui/SaveFileDialog.h"
#include "ui/SettingsStore.h"
#include "ui/SpinButtonCtrl.h"
#include "ui/SystemMenu.h"

namespace quorvel {
namespace {

const QString kSection = QStringLiteral("Settings");
constexpr int kMaxNameChars = 8;
constexpr int kMaxKeyChars = 5;
constexpr std::uint32_t kMaxPages = 16;

// "Courier New" 9 pt where the font system has it, else the system's
// fixed-width font at the same size.
QFont MakePreviewFont() {
  QFont font = DialogUnits::TemplateFont("Courier New", 9);
  font.setStyleHint(QFont::TypeWriter);
  // A QFont keeps the family asked for even where it is not installed; QFontInfo names the one the
  // system really uses, so it can tell whether to fall back.
  if (QFontInfo(font).family().compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) {
    return font;
  }
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(font.pixelSize());
  return fixed;
}

// An edit: a single- or multi-line edit or an editable combo box's edit field.
bool IsEdit(QObject* receiver) {
  if (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver) ||
      qobject_cast<QTextEdit*>(receiver)) {
    return true;
  }
  auto* combo = qobject_cast<QComboBox*>(receiver);
  return combo && combo->isEditable();
}

}  // namespace

CMainDialog::CMainDialog(QWidget* owner)
    : CDialog(102, owner), appIcon(LoadIcon(kIconProgram)), previewFont(MakePreviewFont()) {}

// The window still hides after this body has run; its focus change must
// not reach the value field's handler any more.
CMainDialog::~CMainDialog() { disconnect(valueFocusConnection); }

void CMainDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(1014, pagesSpin);
  dx.Control(1019, jumpList);
  dx.Control(1022, editButton);
  dx.Control(1021, deleteButton);
  dx.Control(1020, addButton);
  dx.Control(1016, flagCombo);
  dx.Control(1003, valueCombo);
  dx.Control(1004, previewEdit);
  dx.Text(1004, previewText);
  dx.Text(1013, pagesShown);
  dx.MinMaxUInt(pagesShown, 1, kMaxPages);
  dx.Text(1011, appName);
  dx.MaxChars(appName, kMaxNameChars);
  dx.Text(1012, developerKey);
  dx.MaxChars(developerKey, kMaxKeyChars);
  dx.ComboIndex(1000, fieldIndex);
  dx.ComboIndex(1016, flagIndex);
  dx.ComboText(1003, valueText);
  dx.Check(1009, displayAsText);
}

bool CMainDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  AddAboutEntry();
  setWindowIcon(appIcon);
  ConfigureJumpButtons();
  // The window opens without the jump area's height; windowGrown must say so, or OnDeltaPosPages
  // would not add it back at two pages.
  MoveBottomEdge(-Units().ToPixelsY(kJumpAreaHeight));
  windowGrown = false;
  ReadSettings();
  previewEdit->setFont(previewFont);
  std::string rendered;
  model.RenderPreview(rendered, displayAsText != 0);
  previewText = FromModelText(rendered);
  jumpList->setColumnCount(2);
  jumpList->setHeaderLabels({QString(), QString()});
  jumpList->headerItem()->setTextAlignment(1, Qt::AlignRight);
  jumpList->setColumnWidth(0, 100);
  jumpList->setColumnWidth(1, 50);
  pagesSpin->SetRange(1, static_cast<int>(kMaxPages));
  ConnectControls();
  UpdateData(false);
  return true;
}

void CMainDialog::ConnectControls() {
  // The jump table
  Connect(addButton, &QPushButton::clicked, &CMainDialog::OnAddJumpEntry);
  Connect(deleteButton, &QPushButton::clicked, &CMainDialog::OnDeleteJumpEntry);
  Connect(editButton, &QPushButton::clicked, &CMainDialog::OnEditJumpEntry);
  ConnectJumpList();

  Connect(pagesSpin, &CSpinButtonCtrl::DeltaPos, &CMainDialog::OnDeltaPosPages);
  Connect(Item<QLineEdit>(1011), &QLineEdit::textChanged, &CMainDialog::OnChangeName);
  Connect(Item<QLineEdit>(1012), &QLineEdit::textChanged, &CMainDialog::OnChangeDeveloperKey);
  Connect(Item<QPushButton>(1006), &QPushButton::clicked, &CMainDialog::OnSave);
  Connect(Item<QCheckBox>(1009), &QCheckBox::clicked, &CMainDialog::OnDisplayAsText);

  // activated: only the user's choices, never the editor's own changes.
  Connect(Item<QComboBox>(1000), &QComboBox::activated, &CMainDialog::OnSelChangeField);
  Connect(flagCombo, &QComboBox::activated, &CMainDialog::OnSelChangeFlag);
  // The application object outlives the dialog, so the connection is kept for the destructor to
  // cut.
  valueFocusConnection =
      Connect(qApp, &QApplication::focusChanged, &CMainDialog::OnFocusChangedValue);
  Connect(Item<QPushButton>(1018), &QPushButton::clicked, &CMainDialog::OnDate);
}

// The entry goes into the window's system menu where the platform lets a
// program extend it (Windows), and everywhere into the dialog's context menu
// and on F1.
void CMainDialog::AddAboutEntry() {
  aboutText = QString::fromLatin1(FindString(kIdsAboutBox));
  if (aboutText.isEmpty()) return;
  AppendSystemMenuEntry(this, kAboutCommand, aboutText);
  auto* about = new QAction(aboutText, this);
  about->setShortcut(QKeySequence(Qt::Key_F1));
  about->setShortcutContext(Qt::WindowShortcut);
  connect(about, &QAction::triggered, this, [this] { OnSysCommand(kAboutCommand); });
  addAction(about);
}

void CMainDialog::contextMenuEvent(QContextMenuEvent* event) {
  if (actions().isEmpty()) {
    CDialog::contextMenuEvent(event);
    return;
  }
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(event->globalPos());
}

void CMainDialog::OnSysCommand(int command) {
  // Windows uses the low four bits of a system command itself, so they are masked off before the
  // comparison: 0x0013 counts as 0x0010.
  if ((command & 0xFFF0) == kAboutCommand) {
    CAboutDialog about(nullptr);
    about.DoModal();
  }
}

bool CMainDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  int command = 0;
  // SystemMenuCommand fills command, so it must be called first; a command other than the About
  // entry goes on to the base class, which keeps the window's own commands working.
  if (SystemMenuCommand(message, command) && (command & 0xFFF0) == kAboutCommand) {
    OnSysCommand(command);
    *result = 0;
    return true;
  }
  return CDialog::nativeEvent(eventType, message, result);
}

// A stored key longer than the edit takes is cut to its first characters,
// so that the field, the model and the next "LastDevKey" agree.
void CMainDialog::ReadSettings() {
  // Each setting has a default, so a first run with nothing stored still gives the model a key, an
  // include file and both name formats.
  const QString includeFile =
      SettingsStore::GetProfileString(kSection, QStringLiteral("IncludeFile"),
                                      QStringLiteral("zentrix.inc"));
  const QString jumpTableFormat =
      SettingsStore::GetProfileString(kSection, QStringLiteral("MPIFormat"),
                                      QString::fromLatin1(kDefaultJumpTableFileFormat));
  const QString pageFormat = SettingsStore::GetProfileString(
      kSection, QStringLiteral("PageFormat"), QString::fromLatin1(kDefaultPageFileFormat));
  const QString storedKey = SettingsStore::GetProfileString(
      kSection, QStringLiteral("LastDevKey"), QStringLiteral("0104"));
  // For example, a stored ABCDEF becomes ABCDE.
  developerKey = storedKey.left(kMaxKeyChars);
  model.SetDeveloperKey(ToModelText(developerKey));
  model.SetIncludeFile(ToModelText(includeFile));
  model.SetJumpTableFileFormat(ToModelText(jumpTableFormat));
  model.SetPageFileFormat(ToModelText(pageFormat));
}

// Moves the bottom edge by dy pixels, up when dy is negative. setFixedHeight sets the minimum and
// maximum together, so the user cannot drag the height away from what windowGrown says.
void CMainDialog::MoveBottomEdge(int dy) { setFixedHeight(height() + dy); }

// Renders the model and writes the result out. UpdateData(false) sends every member in
// DoDataExchange to its control, not just the preview, so a handler for typed text must first read
// the controls with UpdateData(true), or the older member would overwrite the typing.
void CMainDialog::RefreshPreview() {
  std::string rendered;
  model.RenderPreview(rendered, displayAsText != 0);
  previewText = FromModelText(rendered);
  UpdateData(false);
}

void CMainDialog::OnDeltaPosPages(int pos, int delta, bool& refuse) {
  // The unsigned cast lets the upper check catch sums below zero too: 1 - 1 gives 0 and 16 + 1
  // gives 17, both refused, while 0 - 1 would wrap to 4294967295, far above 16.
  const auto count = static_cast<std::uint32_t>(pos + delta);
  if (count == 0 || count > kMaxPages) {
    refuse = true;
    return;
  }
  const int jumpArea = Units().ToPixelsY(kJumpAreaHeight);
  // The height changes only when the count crosses between one page and more: 1 to 2 adds the
  // area, 2 to 3 leaves it, 2 to 1 takes it off.
  if (count == 1 && windowGrown) {
    MoveBottomEdge(-jumpArea);
    windowGrown = false;
  } else if (count > 1 && !windowGrown) {
    MoveBottomEdge(jumpArea);
    windowGrown = true;
  }
  pageCount = static_cast<int>(count);
  pagesShown = count;
  model.SetField(kFieldPages, count, 1);
  RefreshPreview();
  refuse = false;
}

void CMainDialog::OnChangeName() {
  UpdateData(true);
  model.SetName(ToModelText(appName));
  RefreshPreview();
}

void CMainDialog::OnChangeDeveloperKey() {
  UpdateData(true);
  model.SetDeveloperKey(ToModelText(developerKey));
  RefreshPreview();
}

void CMainDialog::OnDisplayAsText() {
  // Only the rendering changes here: the model holds the same data, and displayAsText picks the
  // form RenderPreview gives it.
  UpdateData(true);
  RefreshPreview();
}

namespace {

// File names as saving gives them: the chosen path's bytes, or built ASCII names.
QString FromFileName(const std::string& name) {
  // decodeName undoes the encodeName in OnSave, so a name with accents reads in the message as the
  // user chose it.
  return QFile::decodeName(QByteArray::fromStdString(name));
}

// Asks before existing companion files that Quorvel did not write are replaced.
QString ForeignFilesQuestion(const std::vector<std::string>& names) {
  QString text = QStringLiteral("These files exist, but Quorvel did not write them:\n\n");
  for (const std::string& name : names) text += QStringLiteral("    ") + FromFileName(name) + u'\n';
  return text + QStringLiteral("\nReplacing them loses everything in them.");
}

// "cannot replace X: it is a folder" as "Cannot replace X: it is a folder."
QString AsSentence(const std::string& message) {
  QString text = FromFileName(message);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + u'.';
}

}  // namespace

// Saves in up to two passes over the same plan. The first may not replace foreign files and
// reports them instead; only after the user agrees does the second run with permission. Cancelling
// the file dialog or the question returns without a message.
void CMainDialog::OnSave() {
  const QString fileName = FromModelText(model.BuildFileName("%s.asm", 0));
  QString path;
  if (!RunSaveFileDialog(this, fileName, QStringLiteral("asm"),
                         {QStringLiteral("Assembly files (*.asm)"),
                          QStringLiteral("Include Files (*.inc)"), QStringLiteral("All Files (*)")},
                         path)) {
    return;
  }
  // The companion files go into the current directory, which is now the chosen file's folder.
  DiskFileOutput disk;
  const SavePlan plan = PlanSave(model, QFile::encodeName(path).toStdString(), std::string());
  SaveResult result = SavePlannedFiles(plan, disk, false);
  if (result.status == SaveStatus::kForeignFiles) {
    if (!AskMessageBox(this, ForeignFilesQuestion(result.foreignFiles), QStringLiteral("Quorvel"),
                       QStringLiteral("&Replace"))) {
      return;
    }
    result = SavePlannedFiles(plan, disk, true);
  }
  if (result.status == SaveStatus::kSaved) {
    ShowMessageBox(this, QStringLiteral("Header file(s) successfully created!"),
                   QStringLiteral("Quorvel"), MessageIcon::Information);
  } else {
    ShowMessageBox(this,
                   QStringLiteral("A problem occurred while saving the file!\n") +
                       AsSentence(result.message),
                   QStringLiteral("Error saving"), MessageIcon::Error);
  }
}

void CMainDialog::OnOK() {
  // Written before the checks and whatever they find, as the close button promises.
  SettingsStore::WriteProfileString(kSection, QStringLiteral("LastDevKey"), developerKey);
  CDialog::OnOK();
}

// Keeps Enter, on the main keys or the keypad, from pressing the default button while the user
// types in an edit: true ends the key's handling here. With no default button, or outside an edit,
// the key goes its usual way.
bool CMainDialog::PreTranslateMessage(QObject* receiver, QEvent* event) {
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
