// The main dialog's optional-field editor: list 1000 picks one of seven
// header fields, the editable value field 1003 or the True/False list 1016
// (lying over it) edits it, and the "&Date" button 1018 opens the Date
// Creator for the expiration date. A value reaches the model only when the
// focus leaves the value field.

#include "ui/MainDialog.h"

#include <string>

#include <QComboBox>
#include <QPushButton>

#include "model/ValueText.h"
#include "ui/DateDialog.h"
#include "ui/ModelText.h"

namespace quorvel {
namespace {

// List 1000's items, by index.
struct OptionalField {
  FieldKind kind;
  std::uint32_t width;  // value bytes
};

constexpr OptionalField kOptionalFields[] = {
    {kFieldRevision, 1},   {kFieldBuild, 1},      {kFieldExpiration, 4},
    {kFieldOveruse, 1},    {kFieldNoSplash, 0},   {kFieldMaxHardware, 1},
    {kFieldLowestBasecode, 2},
};
constexpr int kOptionalFieldCount = static_cast<int>(std::size(kOptionalFields));

constexpr int kExpirationIndex = 2;
constexpr int kSplashIndex = 4;
constexpr int kBasecodeIndex = 6;

// Fields edited in the value field: every index but the splash screen's.
bool IsValueFieldIndex(int index) {
  return index >= 0 && index < kOptionalFieldCount && index != kSplashIndex;
}

bool Within(const QWidget* widget, const QWidget* ancestor) {
  return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

void CMainDialog::OnSelChangeField() {
  UpdateData(true);
  valueCombo->clear();
  valueCombo->clearEditText();
  flagCombo->clear();
  auto* dateButton = Item<QPushButton>(1018);
  dateButton->setEnabled(false);
  if (fieldIndex == kExpirationIndex) {
    dateButton->setEnabled(true);
  } else if (fieldIndex == kSplashIndex) {
    valueCombo->hide();
    flagCombo->show();
    flagCombo->addItem(QStringLiteral("True"));
    flagCombo->addItem(QStringLiteral("False"));
    flagIndex = model.GetFieldValue(kFieldNoSplash) == -1 ? 1 : 0;
    UpdateData(false);
  }
  if (fieldIndex != kSplashIndex) {
    valueCombo->show();
    flagCombo->hide();
    ShowFieldValue();
  }
}

// Absence is asked of the field table, not read from GetFieldValue's -1, so
// that an expiration date stored as 0xFFFFFFFF shows as -1 and commits back
// unchanged instead of showing 0 and being removed on the next commit.
void CMainDialog::ShowFieldValue() {
  UpdateData(true);
  std::uint32_t value = 0;
  if (IsValueFieldIndex(fieldIndex)) {
    const FieldKind kind = kOptionalFields[fieldIndex].kind;
    if (model.FindField(kind) >= 0) value = static_cast<std::uint32_t>(model.GetFieldValue(kind));
  }
  if (fieldIndex == kBasecodeIndex) {
    valueText = FromModelText(FormatBasecodeValue(value));
  } else {
    valueText = QString::number(static_cast<std::int32_t>(value));
  }
  UpdateData(false);
}

void CMainDialog::OnSelChangeFlag() {
  UpdateData(true);
  if (fieldIndex == kSplashIndex) {
    if (flagIndex == 0) {
      model.SetField(kFieldNoSplash, 0, 0);
    } else {
      model.RemoveField(kFieldNoSplash);
    }
  }
  RefreshPreview();
}

void CMainDialog::CommitFieldValue() {
  UpdateData(true);
  const std::string text = ToModelText(valueText);
  const std::uint32_t value =
      fieldIndex == kBasecodeIndex ? ParseBasecodeValue(text) : ParseIntegerValue(text);
  if (!IsValueFieldIndex(fieldIndex)) return;
  const OptionalField& field = kOptionalFields[fieldIndex];
  StoreFieldValue(field.kind, value, field.width);
}

void CMainDialog::StoreFieldValue(FieldKind kind, std::uint32_t value, std::uint32_t width) {
  if (value != 0 || kind == kFieldBuild || kind == kFieldRevision) {
    model.SetField(kind, value, width);
  } else {
    model.RemoveField(kind);
  }
  RefreshPreview();
}

// The value field has lost the keyboard focus when it moves from the combo
// box (or its edit field) to anything outside it, also to no widget when the
// window is deactivated; opening the combo's own list is not a loss.
void CMainDialog::OnFocusChangedValue(QWidget* old, QWidget* now) {
  if (!valueCombo || !Within(old, valueCombo) || Within(now, valueCombo)) return;
  if (now && now->window()->parentWidget() == valueCombo) return;  // its own list
  CommitFieldValue();
}

void CMainDialog::OnDate() {
  CDateDialog dialog(this);
  if (dialog.DoModal() != kIdOk) return;
  valueText = dialog.GetResult();
  UpdateData(false);
  CommitFieldValue();
}

}  // namespace quorvel
