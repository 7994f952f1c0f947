#pragma once

// DataExchange: one pass of a dialog's DoDataExchange, either a pull
// (saveAndValidate, controls to members, with checks) or a push (members to
// controls). A dialog lists its bindings once and CDialog::UpdateData runs
// them in order:
//
//   void CMainDialog::DoDataExchange(DataExchange& dx) {
//     dx.Control(kMainPagesSpin, pagesSpin);      // CSpinButtonCtrl*, bound once
//     dx.Text(kMainPreviewEdit, previewText);     // QString
//     dx.Text(kMainPagesEdit, pagesShown);        // std::uint32_t as decimal text
//     dx.MinMaxUInt(pagesShown, 1, 16);           // checks the control just exchanged
//     dx.Text(kMainNameEdit, appName);
//     dx.MaxChars(appName, 8);                    // a push also limits the edit
//     dx.ComboIndex(kMainFieldList, fieldIndex);  // int, -1 for none
//     dx.ComboText(kMainValueCombo, valueText);   // an editable combo's edit text
//     dx.Check(kMainAsTextCheck, displayAsText);  // int, 0 or 1
//   }
//
// A check that fails on a pull shows its message, focuses the control and
// makes every later call of the pass do nothing, so the members after it keep
// their values. A push leaves a control whose text already equals the member
// untouched, and in a multi-line edit replaces only the characters that
// differ, so that it keeps its scroll position. Texts of multi-line edits
// are held with CR LF line ends. The messages of the checks are translated
// (context "quorvel::DataExchange").

#include <cstdint>

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QWidget>

namespace quorvel {

// The control of dialog with that id (its object name, the id in decimal),
// or nullptr.
QWidget* FindControl(const QWidget& dialog, int id);

class DataExchange {
  Q_DECLARE_TR_FUNCTIONS(quorvel::DataExchange)

 public:
  // dialog: the window whose controls the bindings name, which also owns
  // the message of a check that fails.
  DataExchange(QWidget& dialog, bool saveAndValidate);

  DataExchange(const DataExchange&) = delete;
  DataExchange& operator=(const DataExchange&) = delete;

  bool SaveAndValidate() const { return save_; }
  // True once a check has failed in this pass.
  bool Failed() const { return failed_; }

  // Binds member to the control on the first exchange (member still null);
  // T is the control's widget class or a base of it.
  template <typename T>
  void Control(int id, T*& member) {
    if (failed_ || member) return;
    member = qobject_cast<T*>(Find(id));
  }

  // The control's text: a line edit's, a multi-line edit's, an editable
  // combo's edit text, a button's or label's caption.
  void Text(int id, QString& value);
  // The text as an unsigned decimal number; a pull refuses anything else.
  void Text(int id, std::uint32_t& value);
  // Checks the text just exchanged: at most count characters. A push sets the
  // control's character limit instead (Qt cuts a longer text to the limit).
  void MaxChars(const QString& value, int count);
  // Checks the number just exchanged: min <= value <= max.
  void MinMaxUInt(std::uint32_t value, std::uint32_t min, std::uint32_t max);
  // A combo box's selected index, -1 for none.
  void ComboIndex(int id, int& index);
  // Pull: an editable combo's edit text (a list's selected item text).
  // Push: selects the first item that starts with the text, ignoring case;
  // without one nothing is selected and an editable combo shows the text.
  void ComboText(int id, QString& value);
  // A check box: 0 clear, 1 ticked, 2 undetermined.
  void Check(int id, int& value);
  // A month calendar's selected day.
  void MonthCalendar(int id, QDate& value);

 private:
  QWidget* Find(int id) const;
  // The control to exchange with, remembered for the checks; nullptr once failed.
  QWidget* Prepare(int id);
  void Fail(const QString& message);

  QWidget& dialog_;
  bool save_;
  bool failed_ = false;
  QWidget* last_ = nullptr;
};

}  // namespace quorvel
