#include "ui/dialogs/PreferencesDialog.h"

#include <array>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/FileNameFormat.h"
#include "model/HeaderModel.h"
#include "res/ResourceIds.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/DataExchange.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

// Each value's control, the note below it and the page of the file name it
// is shown with (-1: none).
struct ValueControl {
  int edit;
  int note;
  int page;
  std::string Preferences::*value;
};
const ValueControl kValueControls[] = {
    {kPreferencesIncludeCombo, kPreferencesIncludeNote, -1, &Preferences::includeFile},
    {kPreferencesJumpFormatEdit, kPreferencesJumpFormatNote, 0, &Preferences::jumpTableFileFormat},
    {kPreferencesPageFormatEdit, kPreferencesPageFormatNote, 1, &Preferences::pageFileFormat},
};
static_assert(std::size(kValueControls) == 3, "Texts() holds one text for each value");

// A setting's Latin-1 text exchanged with the edit id.
void ExchangeText(DataExchange& dx, int id, std::string& value) {
  QString text = FromModelText(value);
  dx.Text(id, text);
  if (dx.SaveAndValidate()) value = ToModelText(text);
}

}  // namespace

CPreferencesDialog::CPreferencesDialog(QWidget* owner, const HeaderModel& model)
    : CDialog(kPreferencesTemplate, owner), model_(model) {}

QString CPreferencesDialog::Refusal(int id, const QString& text) {
  if (id == kPreferencesIncludeCombo) {
    if (text.isEmpty()) return tr("Enter the name of the include file.");
    return IsSupportedIncludeFile(ToModelText(text))
               ? QString()
               : tr("The include line cannot hold a double quote or a control character.");
  }
  const std::string format = ToModelText(text);
  if (!IsSupportedFileNameFormat(format)) return tr("Not a supported format.");
  // Page files must not share a name: one page's code would overwrite another's.
  if (id == kPreferencesPageFormatEdit && !GivesEachPageItsOwnName(format))
    return tr("Gives every page the same name; add %d for the page number.");
  return QString();
}

// Text() rather than ComboText() for the include file: a push must show the
// text as it is, not the first list item that starts with it.
void CPreferencesDialog::DoDataExchange(DataExchange& dx) {
  for (const ValueControl& control : kValueControls) {
    ExchangeText(dx, control.edit, values.*control.value);
  }
}

bool CPreferencesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* includeFile = Item<QComboBox>(kPreferencesIncludeCombo);
  includeFile->addItem(FromModelText(Preferences().includeFile));
  UpdateData(false);  // adding the first item showed it in the edit field
  Connect(includeFile, &QComboBox::editTextChanged, &CPreferencesDialog::OnChangeValue);
  Connect(Item<QLineEdit>(kPreferencesJumpFormatEdit), &QLineEdit::textChanged,
          &CPreferencesDialog::OnChangeValue);
  Connect(Item<QLineEdit>(kPreferencesPageFormatEdit), &QLineEdit::textChanged,
          &CPreferencesDialog::OnChangeValue);
  initialTexts = Texts();
  OnChangeValue();
  return true;
}

// The values in the order of kValueControls.
std::array<QString, 3> CPreferencesDialog::Texts() const {
  std::array<QString, 3> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = FromModelText(values.*kValueControls[i].value);
  }
  return texts;
}

bool CPreferencesDialog::Storable() const {
  const auto texts = Texts();
  for (std::size_t i = 0; i < std::size(kValueControls); ++i) {
    if (!Refusal(kValueControls[i].edit, texts[i]).isEmpty()) return false;
  }
  return true;
}

void CPreferencesDialog::OnChangeValue() {
  UpdateData(true);
  const auto texts = Texts();
  for (std::size_t i = 0; i < std::size(kValueControls); ++i) {
    const ValueControl& control = kValueControls[i];
    QString note = Refusal(control.edit, texts[i]);
    for (const IgnoredSetting& setting : ignored) {
      if (setting.preference != control.value || texts[i] != initialTexts[i]) continue;
      //: %1 is the reason, in English as quorvel-cli gives it: "it is longer than ...".
      note = tr("Stored value not used: %1.").arg(FromModelText(setting.reason));
    }
    if (note.isEmpty() && control.page >= 0) {
      const QString name = FromModelText(model_.BuildFileName(ToModelText(texts[i]), control.page));
      //: %1 is the file name that the format gives.
      note = control.page == 0 ? tr("Gives %1").arg(name)
                               : tr("Gives %1 for page %2").arg(name).arg(control.page);
    }
    Item<QLabel>(control.note)->setText(note);
    // To assistive technology the note describes its field, and a refusal
    // says what it does to OK.
    const bool refused = !Refusal(control.edit, texts[i]).isEmpty();
    SetDescription(GetDlgItem(control.edit),
                   refused ? tr("%1 OK is unavailable until this is corrected.").arg(note) : note);
  }
  auto* ok = Item<QPushButton>(kPreferencesOkButton);
  ok->setEnabled(Storable());
  // A disabled OK says why, to the pointer and to assistive technology.
  QString why;
  for (std::size_t i = 0; i < std::size(kValueControls) && why.isEmpty(); ++i) {
    const QString refusal = Refusal(kValueControls[i].edit, texts[i]);
    //: %1 is the field's caption ("Page file names"), %2 why its value cannot be stored.
    if (!refusal.isEmpty()) {
      why = tr("OK is unavailable. %1: %2").arg(GetDlgItem(kValueControls[i].edit)->accessibleName(), refusal);
    }
  }
  ok->setToolTip(why);
  ok->setAccessibleDescription(why);
}

void CPreferencesDialog::OnOK() {
  UpdateData(true);
  if (Storable()) CDialog::OnOK();
}

}  // namespace quorvel
