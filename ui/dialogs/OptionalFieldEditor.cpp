#include "ui/dialogs/OptionalFieldEditor.h"

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "model/HeaderModel.h"
#include "model/OptionalFields.h"
#include "model/ValueText.h"
#include "res/ResourceIds.h"
#include "ui/dialogs/DateDialog.h"
#include "ui/dialogs/EditorHost.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/DataExchange.h"
#include "ui/platform/Dialog.h"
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

// The label of window whose buddy control is, or nullptr.
QLabel* LabelOf(const QWidget& window, const QWidget* control) {
  for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == control) return label;
  }
  return nullptr;
}

}  // namespace

// activated: only the user's choices, never the editor's own changes.
OptionalFieldEditor::OptionalFieldEditor(CDialog& window, EditorHost& host)
    : window(window),
      host(host),
      fieldList(window.Item<QComboBox>(kMainFieldList)),
      flagCombo(window.Item<QComboBox>(kMainFlagCombo)),
      valueCombo(window.Item<QComboBox>(kMainValueCombo)),
      dateButton(window.Item<QPushButton>(kMainDateButton)),
      valueLabel(LabelOf(window, valueCombo)) {
  window.Connect(fieldList, &QComboBox::activated, this, &OptionalFieldEditor::OnSelChangeField);
  window.Connect(flagCombo, &QComboBox::activated, this, &OptionalFieldEditor::OnSelChangeFlag);
  window.Connect(dateButton, &QPushButton::clicked, this, &OptionalFieldEditor::OnDate);
  // The expiration date is typed as seconds: the field's description says
  // which date and time they stand for.
  DescribeText(valueCombo, [this](const QString& text) {
    const OptionalField* field = OptionalFieldAt(fieldIndex);
    return field && field->form == ValueForm::DateStamp ? CDateDialog::StampDescription(text)
                                                        : QString();
  });
}

void OptionalFieldEditor::DoDataExchange(DataExchange& dx) {
  dx.ComboIndex(kMainFieldList, fieldIndex);
  dx.ComboIndex(kMainFlagCombo, flagIndex);
  dx.ComboText(kMainValueCombo, valueText);
}

void OptionalFieldEditor::OnSelChangeField() {
  window.UpdateData(true);
  valueCombo->clear();
  valueCombo->clearEditText();
  flagCombo->clear();
  dateButton->setEnabled(false);
  const OptionalField* field = OptionalFieldAt(fieldIndex);
  if (field && field->form == ValueForm::DateStamp) {
    dateButton->setEnabled(true);
  } else if (field && field->form == ValueForm::OnOff) {
    ShowFlagList(true);
    flagCombo->addItem(tr("True"));
    flagCombo->addItem(tr("False"));
    flagIndex = host.Model().GetFieldValue(field->kind) == -1 ? 1 : 0;
    window.UpdateData(false);
  }
  if (!IsFlagIndex(fieldIndex)) {
    ShowFlagList(false);
    ShowFieldValue();
  }
}

// The "Value:" label goes with the control shown: its key reaches it, and it
// names it to assistive technology (which names a combo box by its text).
void OptionalFieldEditor::ShowFlagList(bool shown) {
  valueCombo->setVisible(!shown);
  flagCombo->setVisible(shown);
  if (valueLabel) valueLabel->setBuddy(shown ? flagCombo : valueCombo);
}

// Absence is asked of the field table, not read from GetFieldValue's -1, so
// that an expiration date stored as 0xFFFFFFFF shows as -1 and commits back
// unchanged instead of showing 0 and being removed on the next commit.
void OptionalFieldEditor::ShowFieldValue() {
  window.UpdateData(true);
  ShowChosenField();
  window.UpdateData(false);
}

void OptionalFieldEditor::ShowChosenField() {
  const HeaderModel& model = host.Model();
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
void OptionalFieldEditor::OnSelChangeFlag() {
  window.UpdateData(true);
  const OptionalField* field = OptionalFieldAt(fieldIndex);
  if (!field || field->form != ValueForm::OnOff) {
    host.RefreshPreview();
    return;
  }
  HeaderModel changed = host.Model();
  if (flagIndex == 0) {
    changed.SetField(field->kind, 0, field->width);
  } else {
    changed.RemoveField(field->kind);
  }
  host.PushChange(fieldList->itemText(fieldIndex), -1, changed);
}

// The model as committing typed to field would make it.
HeaderModel OptionalFieldEditor::WithFieldValue(const OptionalField& field,
                                                const QString& typed) const {
  const std::string text = ToModelText(typed);
  const std::uint32_t value =
      field.form == ValueForm::Basecode ? ParseBasecodeValue(text) : ParseIntegerValue(text);
  HeaderModel changed = host.Model();
  CommitOptionalField(changed, field, value);
  return changed;
}

void OptionalFieldEditor::CommitFieldValue() {
  window.UpdateData(true);
  const OptionalField* field = ValueFieldAt(fieldIndex);
  if (!field) return;
  host.PushChange(fieldList->itemText(fieldIndex), -1, WithFieldValue(*field, valueText));
}

QString OptionalFieldEditor::PendingValueChange() const {
  if (!Within(QApplication::focusWidget(), valueCombo)) return QString();
  const OptionalField* field = ValueFieldAt(fieldIndex);
  if (!field || WithFieldValue(*field, valueCombo->currentText()).SameContents(host.Model())) {
    return QString();
  }
  return fieldList->itemText(fieldIndex);
}

// The value field has lost the keyboard focus when it moves from the combo
// box (or its edit field) to anything outside it, also to no widget when the
// window is deactivated; opening the combo's own list is not a loss.
void OptionalFieldEditor::OnFocusChangedValue(QWidget* old, QWidget* now) {
  if (!Within(old, valueCombo) || Within(now, valueCombo)) return;
  if (now && now->window()->parentWidget() == valueCombo) return;  // its own list
  CommitFieldValue();
}

void OptionalFieldEditor::CommitPendingValue() {
  if (Within(QApplication::focusWidget(), valueCombo)) CommitFieldValue();
}

void OptionalFieldEditor::ResetFieldEditor() {
  fieldIndex = -1;
  flagIndex = -1;
  valueText.clear();
  valueCombo->clear();
  valueCombo->clearEditText();
  flagCombo->clear();
  ShowFlagList(false);
  dateButton->setEnabled(false);
}

void OptionalFieldEditor::OnDate() {
  CDateDialog dialog(&window);
  if (dialog.DoModal() != kIdOk) return;
  valueText = dialog.GetResult();
  window.UpdateData(false);
  CommitFieldValue();
}

}  // namespace quorvel
