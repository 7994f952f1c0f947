#pragma once

// CPreferencesDialog: the Preferences dialog (kPreferencesTemplate). It edits the
// include file (an editable field that offers the default) and the two
// file-name formats, each format shown with the file name it gives for the
// model's current name. The values are the settings' texts (settings/Settings.h).
// A value that cannot be stored is shown as such, and
// OK stays disabled while there is one. The dialog stores nothing itself:
//
//   CPreferencesDialog dialog(this, model);
//   dialog.values = stored;
//   if (dialog.DoModal() == kIdOk) ... dialog.values ...

#include <array>
#include <vector>

#include <QString>

#include "settings/Settings.h"
#include "ui/platform/Dialog.h"

namespace quorvel {

class HeaderModel;

class CPreferencesDialog : public CDialog {
  Q_OBJECT

 public:
  // model gives the name the formats are shown with; it must outlive the dialog.
  CPreferencesDialog(QWidget* owner, const HeaderModel& model);

  // Why text cannot be stored as the value edited in control id (one of
  // the PreferencesControl edits); empty when it can.
  static QString Refusal(int id, const QString& text);

  Preferences values;  // exchanged with the three edits
  // Stored values that count as absent: each edit that shows its default
  // instead says why, until it is changed.
  std::vector<IgnoredSetting> ignored;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  // Ends with OK only while every value can be stored.
  void OnOK() override;

 private:
  // Pulls, shows each value's note and enables OK while every value can be stored.
  void OnChangeValue();
  // True when Refusal() finds nothing in any value.
  bool Storable() const;
  std::array<QString, 3> Texts() const;

  std::array<QString, 3> initialTexts;  // the values as the dialog opened, in Texts() order
  const HeaderModel& model_;
};

}  // namespace quorvel
