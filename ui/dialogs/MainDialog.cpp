#include "ui/dialogs/MainDialog.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "model/FileNameFormat.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "settings/Settings.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/platform/ButtonST.h"
#include "ui/platform/DataExchange.h"
#include "ui/dialogs/DeveloperKeyValidator.h"
#include "ui/platform/DialogUnits.h"
#include "ui/platform/Icons.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModelText.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/SpinButtonCtrl.h"
#include "ui/platform/SystemMenu.h"

namespace quorvel {
namespace {

// The desktop's fixed-pitch font at the size of the dialog's font, so that
// the preview grows with the rest of the dialog.
QFont MakePreviewFont(const QFont& dialogFont) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  if (dialogFont.pointSizeF() > 0) {
    font.setPointSizeF(dialogFont.pointSizeF());
  } else {
    font.setPixelSize(dialogFont.pixelSize());
  }
  return font;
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
    : CDialog(kMainTemplate, owner),
      appIcon(LoadIcon(kIconProgram)),
      previewFont(MakePreviewFont(font())) {}

// The window still hides after this body has run; its focus change must
// not reach the value field's handler any more.
CMainDialog::~CMainDialog() { disconnect(valueFocusConnection); }

void CMainDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(kMainPagesSpin, pagesSpin);
  dx.Control(kMainJumpList, jumpList);
  dx.Control(kMainEditButton, editButton);
  dx.Control(kMainDeleteButton, deleteButton);
  dx.Control(kMainAddButton, addButton);
  dx.Control(kMainFlagCombo, flagCombo);
  dx.Control(kMainValueCombo, valueCombo);
  dx.Control(kMainPreviewEdit, previewEdit);
  dx.Text(kMainPreviewEdit, previewText);
  dx.Text(kMainPagesEdit, pagesShown);
  dx.MinMaxUInt(pagesShown, kMinPages, kMaxPages);
  dx.Text(kMainNameEdit, appName);
  dx.MaxChars(appName, kMaxNameChars);
  dx.Text(kMainKeyEdit, developerKey);
  dx.MaxChars(developerKey, kMaxKeyDigits);
  dx.ComboIndex(kMainFieldList, fieldIndex);
  dx.ComboIndex(kMainFlagCombo, flagIndex);
  dx.ComboText(kMainValueCombo, valueText);
  dx.Check(kMainAsTextCheck, displayAsText);
}

bool CMainDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  AddOpenEntry();
  AddPreferencesEntry();
  AddAboutEntry();
  setWindowIcon(appIcon);
  ConfigureJumpButtons();
  auto* keyEdit = Item<QLineEdit>(kMainKeyEdit);
  keyEdit->setValidator(new DeveloperKeyValidator(kMaxKeyDigits, keyEdit));
  jumpAreaHeight = MeasureJumpArea();
  MoveBottomEdge(-jumpAreaHeight);
  windowGrown = false;
  ReadSettings();
  previewEdit->setFont(previewFont);
  std::string rendered;
  model.RenderPreview(rendered, displayAsText != 0);
  previewText = FromModelText(rendered);
  jumpList->setColumnCount(2);
  jumpList->setHeaderLabels({QString(), QString()});
  jumpList->headerItem()->setTextAlignment(1, Qt::AlignRight);
  SizeJumpColumns();
  pagesSpin->SetRange(static_cast<int>(kMinPages), static_cast<int>(kMaxPages));
  ConnectControls();
  setAcceptDrops(true);
  KeepSavedSource();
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
  Connect(Item<QLineEdit>(kMainNameEdit), &QLineEdit::textChanged, &CMainDialog::OnChangeName);
  Connect(Item<QLineEdit>(kMainKeyEdit), &QLineEdit::textChanged,
          &CMainDialog::OnChangeDeveloperKey);
  Connect(Item<QPushButton>(kMainSaveButton), &QPushButton::clicked, &CMainDialog::OnSave);
  // Ctrl+S is a click on "&Save...": the focus moves to the button first, as
  // the button's own mnemonic moves it, so that a value being typed commits.
  auto* saveButton = Item<QPushButton>(kMainSaveButton);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, saveButton,
          [saveButton] {
            saveButton->setFocus(Qt::ShortcutFocusReason);
            saveButton->click();
          });
  Connect(Item<QCheckBox>(kMainAsTextCheck), &QCheckBox::clicked, &CMainDialog::OnDisplayAsText);

  // activated: only the user's choices, never the editor's own changes.
  Connect(Item<QComboBox>(kMainFieldList), &QComboBox::activated,
          &CMainDialog::OnSelChangeField);
  Connect(flagCombo, &QComboBox::activated, &CMainDialog::OnSelChangeFlag);
  valueFocusConnection =
      Connect(qApp, &QApplication::focusChanged, &CMainDialog::OnFocusChangedValue);
  Connect(Item<QPushButton>(kMainDateButton), &QPushButton::clicked, &CMainDialog::OnDate);
}

// Into the context menu, after the Open entry and before the About entry.
void CMainDialog::AddPreferencesEntry() {
  auto* action = new QAction(tr("&Preferences..."), this);
  connect(action, &QAction::triggered, this, [this] {
    if (!InExchange()) OnPreferences();
  });
  addAction(action);
}

// The entry goes into the window's system menu where the platform lets a
// program extend it (Windows), and everywhere into the dialog's context menu
// and on F1.
void CMainDialog::AddAboutEntry() {
  const char* entry = FindString(kIdsAboutBox);
  if (*entry == '\0') return;
  aboutText = QCoreApplication::translate(kStringTableContext, entry);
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

// The stored key is already in the Developer Key edit's form, so that the
// field, the model and the next "LastDevKey" agree.
void CMainDialog::ReadSettings() {
  const Settings stored = quorvel::ReadSettings();
  developerKey = FromModelText(stored.lastDevKey);
  model.SetDeveloperKey(stored.lastDevKey);
  ApplyPreferences(stored, model);
  preferences = stored;
  if (!stored.ignored.empty()) {
    // Over the window, once it is shown.
    QTimer::singleShot(0, this, [this, ignored = stored.ignored] { WarnOfIgnoredSettings(ignored); });
  }
}

void CMainDialog::WarnOfIgnoredSettings(const std::vector<IgnoredSetting>& ignored) {
  // The keys are the settings file's own, and the reasons the settings'
  // (English, as quorvel-cli gives them).
  QString text =
      tr("These stored settings are not used; their defaults apply:") + QStringLiteral("\n\n");
  for (const IgnoredSetting& setting : ignored) {
    text += QStringLiteral("    %1: %2\n")
                .arg(QString::fromLatin1(setting.key), FromModelText(setting.reason));
  }
  text += u'\n' + tr("Preferences... (right-click on the window) shows them and stores the "
                     "values you choose.");
  ShowMessageBox(this, text, tr("Settings"), MessageIcon::Warning);
}

// A value the user left as it was is not handed on again, so that a header
// opened from a file keeps the include file and jump-table name it was read
// with. The model takes the values even when the store cannot be written;
// they then hold until the program ends.
void CMainDialog::OnPreferences() {
  UpdateData(true);
  const Settings stored = quorvel::ReadSettings();
  CPreferencesDialog dialog(this, model);
  dialog.values = stored;
  dialog.ignored = stored.ignored;
  if (dialog.DoModal() != kIdOk) return;
  const bool written = WriteChangedPreferences(stored, dialog.values);
  ApplyChangedPreferences(preferences, dialog.values, model);
  preferences = dialog.values;
  RefreshPreview();
  if (!written) {
    ShowMessageBox(this,
                   tr("The preferences could not be stored; they hold until Quorvel is closed."),
                   tr("Preferences"), MessageIcon::Warning);
  }
}

// The area begins at the template's kJumpAreaHeight above its bottom, or at
// its group box's title where that needs room above the area, so that none
// of it shows while the window is short.
int CMainDialog::MeasureJumpArea() const {
  const int bottom = Units().ToPixelsY(Template()->cy);
  int top = bottom - Units().ToPixelsY(kJumpAreaHeight);
  for (const QGroupBox* group : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (group->geometry().bottom() >= top) top = std::min(top, group->y());
  }
  return bottom - top;
}

// The smallest height moves with the edge. A maximised or full-screen
// window keeps its size; the preview then gives or takes the room.
void CMainDialog::MoveBottomEdge(int dy) {
  const int oldHeight = height();
  setMinimumHeight(minimumHeight() + dy);
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    resize(width(), oldHeight + dy);
  }
  LayOutControls();
}

void CMainDialog::resizeEvent(QResizeEvent* event) {
  CDialog::resizeEvent(event);
  if (jumpList) SizeJumpColumns();
}

void CMainDialog::RefreshPreview() {
  std::string rendered;
  model.RenderPreview(rendered, displayAsText != 0);
  previewText = FromModelText(rendered);
  UpdateData(false);
}

void CMainDialog::OnDeltaPosPages(int pos, int delta, bool& refuse) {
  const auto count = static_cast<std::uint32_t>(pos + delta);
  if (count < kMinPages || count > kMaxPages) {
    refuse = true;
    return;
  }
  ShowPageCount(count);
  model.SetField(kFieldPages, count, 1);
  RefreshPreview();
  refuse = false;
}

void CMainDialog::ShowPageCount(std::uint32_t count) {
  if (count == 1 && windowGrown) {
    MoveBottomEdge(-jumpAreaHeight);
    windowGrown = false;
  } else if (count > 1 && !windowGrown) {
    MoveBottomEdge(jumpAreaHeight);
    windowGrown = true;
  }
  pageCount = static_cast<int>(count);
  pagesShown = count;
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
  UpdateData(true);
  RefreshPreview();
}

void CMainDialog::OnOK() {
  // Written before the checks and whatever they find, as the close button promises.
  WriteLastDevKey(ToModelText(developerKey));
  //: Completes "Save the changes to %1 %2?".
  if (MayDiscardChanges(tr("before closing"))) CDialog::OnOK();
}

void CMainDialog::OnCancel() {
  //: Completes "Save the changes to %1 %2?".
  if (MayDiscardChanges(tr("before closing"))) CDialog::OnCancel();
}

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
