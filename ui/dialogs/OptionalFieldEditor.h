#pragma once

// The main dialog's optional-field editor: the list kMainFieldList picks one
// of seven header fields, the editable value field kMainValueCombo or the
// True/False list kMainFlagCombo (lying over it) edits it, and the "D&ate"
// button kMainDateButton opens the Date Creator for the expiration date. A
// value reaches the model only when the focus leaves the value field. Its
// members are exchanged in the dialog's exchange; its texts are the main
// dialog's.

#include <QCoreApplication>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace quorvel {

class CDialog;
class DataExchange;
class EditorHost;
class HeaderModel;
struct OptionalField;

class OptionalFieldEditor {
  Q_DECLARE_TR_FUNCTIONS(quorvel::CMainDialog)

 public:
  // The editor of window, whose controls are built; host is the same
  // window. Its handlers are connected as the window's controls are.
  OptionalFieldEditor(CDialog& window, EditorHost& host);
  OptionalFieldEditor(const OptionalFieldEditor&) = delete;
  OptionalFieldEditor& operator=(const OptionalFieldEditor&) = delete;

  // The editor's bindings, in the window's DoDataExchange.
  void DoDataExchange(DataExchange& dx);
  // Back to no field chosen, as at start-up; the push is the caller's.
  void ResetFieldEditor();
  // The chosen field's value in valueText, or its state in flagIndex, as the
  // model holds it now; the push is the caller's.
  void ShowChosenField();
  // The name of the field whose value is being typed, when committing it
  // would change the model; else "".
  QString PendingValueChange() const;
  // Commits the value field while it has the focus, as leaving it would.
  void CommitPendingValue();
  // Commits when the focus leaves the value field.
  void OnFocusChangedValue(QWidget* old, QWidget* now);

 private:
  void OnSelChangeField();
  // The True/False list in the value field's place (shown: true), or the value field.
  void ShowFlagList(bool shown);
  // Puts the chosen field's current value into valueText and pushes.
  void ShowFieldValue();
  void OnSelChangeFlag();
  // Parses valueText and stores or removes the chosen field; nothing for
  // no field or the splash-screen field.
  void CommitFieldValue();
  // The model with typed committed to field as CommitFieldValue commits it.
  HeaderModel WithFieldValue(const OptionalField& field, const QString& typed) const;
  void OnDate();

  CDialog& window;  // the main dialog
  EditorHost& host;
  QComboBox* fieldList;    // kMainFieldList
  QComboBox* flagCombo;    // kMainFlagCombo, True/False
  QComboBox* valueCombo;   // kMainValueCombo, the value field
  QPushButton* dateButton; // kMainDateButton
  QLabel* valueLabel;      // "&Value:", the label of the control shown
  int fieldIndex = -1;     // optional field chosen in kMainFieldList, -1 none
  int flagIndex = -1;      // True/False chosen in kMainFlagCombo, -1 none
  QString valueText;       // kMainValueCombo
};

}  // namespace quorvel
