// The main dialog's optional-field editor: the list kMainFieldList picks one
// of seven header fields, the editable value field kMainValueCombo or the
// True/False list kMainFlagCombo (lying over it) edits it, and the "&Date"
// button kMainDateButton opens the Date Creator for the expiration date. A
// value reaches the model only when the focus leaves the value field.

#include "ui/dialogs/MainDialog.h"

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "model/OptionalFields.h"
#include "model/ValueText.h"
#include "res/ResourceIds.h"
#include "ui/dialogs/DateDialog.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

// The field chosen in kMainFieldList when it is edited in the value field (every
// field but the on-off one), else nullptr.
const OptionalField* ValueFieldAt(int index) {
  const OptionalField* field = OptionalFieldAt(index);
  return field && field->form != ValueForm::OnOff ? field : nullptr;
}

bool IsFlagIndex(int index) {
  const OptionalField* field = OptionalFieldAt(index);
  return field && field->form == ValueForm::OnOff;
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
  auto* dateButton = Item<QPushButton>(kMainDateButton);
  dateButton->setEnabled(false);
  const OptionalField* field = OptionalFieldAt(fieldIndex);
  if (field && field->form == ValueForm::DateStamp) {
    dateButton->setEnabled(true);
  } else if (field && field->form == ValueForm::OnOff) {
    valueCombo->hide();
    flagCombo->show();
    flagCombo->addItem(tr("True"));
    flagCombo->addItem(tr("False"));
    flagIndex = model.GetFieldValue(field->kind) == -1 ? 1 : 0;
    UpdateData(false);
  }
  if (!IsFlagIndex(fieldIndex)) {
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
  ShowChosenField();
  UpdateData(false);
}

void CMainDialog::ShowChosenField() {
  if (IsFlagIndex(fieldIndex)) {
    flagIndex = model.GetFieldValue(OptionalFieldAt(fieldIndex)->kind) == -1 ? 1 : 0;
    return;
  }
  const OptionalField* field = ValueFieldAt(fieldIndex);
  if (!field) return;
  std::uint32_t value = 0;
  if (model.FindField(field->kind) >= 0) {
    value = static_cast<std::uint32_t>(model.GetFieldValue(field->kind));
  }
  if (field->form == ValueForm::Basecode) {
    valueText = FromModelText(FormatBasecodeValue(value));
  } else {
    valueText = QString::number(static_cast<std::int32_t>(value));
  }
}

// The field's name in the list names the change.
void CMainDialog::OnSelChangeFlag() {
  UpdateData(true);
  const OptionalField* field = OptionalFieldAt(fieldIndex);
  if (!field || field->form != ValueForm::OnOff) {
    RefreshPreview();
    return;
  }
  HeaderModel changed = model;
  if (flagIndex == 0) {
    changed.SetField(field->kind, 0, field->width);
  } else {
    changed.RemoveField(field->kind);
  }
  PushChange(Item<QComboBox>(kMainFieldList)->itemText(fieldIndex), -1, changed);
}

// The model as committing typed to field would make it.
HeaderModel CMainDialog::WithFieldValue(const OptionalField& field, const QString& typed) const {
  const std::string text = ToModelText(typed);
  const std::uint32_t value =
      field.form == ValueForm::Basecode ? ParseBasecodeValue(text) : ParseIntegerValue(text);
  HeaderModel changed = model;
  CommitOptionalField(changed, field, value);
  return changed;
}

void CMainDialog::CommitFieldValue() {
  UpdateData(true);
  const OptionalField* field = ValueFieldAt(fieldIndex);
  if (!field) return;
  PushChange(Item<QComboBox>(kMainFieldList)->itemText(fieldIndex), -1,
             WithFieldValue(*field, valueText));
}

QString CMainDialog::PendingValueChange() const {
  if (!valueCombo || !Within(QApplication::focusWidget(), valueCombo)) return QString();
  const OptionalField* field = ValueFieldAt(fieldIndex);
  if (!field || WithFieldValue(*field, valueCombo->currentText()).SameContents(model)) {
    return QString();
  }
  return Item<QComboBox>(kMainFieldList)->itemText(fieldIndex);
}

// The value field has lost the keyboard focus when it moves from the combo
// box (or its edit field) to anything outside it, also to no widget when the
// window is deactivated; opening the combo's own list is not a loss.
void CMainDialog::OnFocusChangedValue(QWidget* old, QWidget* now) {
  ++editSession;  // typing elsewhere is another edit
  if (actions.undo) UpdateEditActions();
  if (!valueCombo || !Within(old, valueCombo) || Within(now, valueCombo)) return;
  if (now && now->window()->parentWidget() == valueCombo) return;  // its own list
  CommitFieldValue();
}

void CMainDialog::CommitPendingValue() {
  if (valueCombo && Within(QApplication::focusWidget(), valueCombo)) CommitFieldValue();
}

void CMainDialog::ResetFieldEditor() {
  fieldIndex = -1;
  flagIndex = -1;
  valueText.clear();
  valueCombo->clear();
  valueCombo->clearEditText();
  flagCombo->clear();
  flagCombo->hide();
  valueCombo->show();
  Item<QPushButton>(kMainDateButton)->setEnabled(false);
}

void CMainDialog::OnDate() {
  CDateDialog dialog(this);
  if (dialog.DoModal() != kIdOk) return;
  valueText = dialog.GetResult();
  UpdateData(false);
  CommitFieldValue();
}

}  // namespace quorvel
