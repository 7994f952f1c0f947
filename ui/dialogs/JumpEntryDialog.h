#pragma once

// CJumpEntryDialog: "Jump Table Entry" (kJumpEntryTemplate), the label and the
// relative page of one jump table entry. Lives for one modal run:
//
//   CJumpEntryDialog dialog(this);
//   dialog.SetPageCount(pageCount);
//   dialog.SetOtherLabels(OtherJumpLabels(model, index));
//   dialog.ExchangeEntry(label, page, true);   // editing: start from the entry
//   if (dialog.DoModal() == kIdOk) dialog.ExchangeEntry(label, page, false);
//
// The page combo offers "Page 0" to "Page <count - 1>". OK is enabled only
// for a label that is not empty and not exactly "StartApp", the label the
// header source defines itself. While the user types, the hint
// kJumpEntryHintLabel below says why OK is disabled, or warns about a label
// that is not a plain assembler identifier or that one of the other labels
// already is; such a label can still be confirmed (CheckJumpLabel).
//
// An entry whose page the combo does not offer (the page count was lowered
// after the entry was made) opens with no page selected; OK without a new
// choice keeps the entry's page.

#include <string>
#include <vector>

#include <QString>

#include "ui/platform/Dialog.h"

class QComboBox;

namespace quorvel {

class CJumpEntryDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CJumpEntryDialog(QWidget* owner = nullptr);

  // The number of pages the combo offers, 1 to 16; set before the run.
  void SetPageCount(int count);
  // The labels of the table's other live entries, as the model holds them;
  // a label among them is warned about. Set before the run.
  void SetOtherLabels(std::vector<std::string> labels);
  // store: the dialog takes label and page; otherwise it hands back the
  // label and the page, the entry's own page while none is selected.
  void ExchangeEntry(QString& label, int& page, bool store);

  QComboBox* pageCombo = nullptr;  // kJumpEntryPageCombo, bound by the first exchange
  QString labelText;               // kJumpEntryLabelEdit
  int pageIndex = -1;              // selected in kJumpEntryPageCombo; -1: none named or selected
  int pagesOffered = 1;            // items of the page combo
  std::vector<std::string> otherLabels;  // the other entries' labels

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // Enables OK for an acceptable label and shows in the hint what is wrong with it.
  void OnChangeLabel();

  int entryPage = 0;  // the page handed in; handed back while no page is selected
};

}  // namespace quorvel
