/*
 * Runs the modal that edits one jump entry's label and page. Values handed in through
 * ExchangeEntry wait in members, UpdateData moves them to and from the controls, and ExchangeEntry
 * hands them back after the run. Each label edit pulls the controls again and rechecks the label.
 */
#include "ui/dialogs/JumpEntryDialog.h"

#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/JumpLabel.h"
#include "res/ResourceIds.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/DataExchange.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

// The hint for a label: why OK is disabled, what may keep it from
// assembling, or nothing.
QString HintText(LabelCheck check) {
  switch (check) {
    case LabelCheck::Fine:
      return QString();
    case LabelCheck::Empty:
      return CJumpEntryDialog::tr("Type a label to enable OK.");
    case LabelCheck::Reserved:
      return CJumpEntryDialog::tr("%1 is the label the header defines itself; choose another.")
          .arg(QLatin1String(kStartLabel));
    case LabelCheck::NotPlain:
      return CJumpEntryDialog::tr(
          "This label may not assemble: use only letters, digits, _ and ., and no digit first.");
    case LabelCheck::Taken:
      return CJumpEntryDialog::tr("This label is already used by another entry.");
  }
  return QString();
}

}  // namespace

CJumpEntryDialog::CJumpEntryDialog(QWidget* owner) : CDialog(kJumpEntryTemplate, owner) {}

void CJumpEntryDialog::SetPageCount(int count) { pagesOffered = count; }

void CJumpEntryDialog::SetOtherLabels(std::vector<std::string> labels) {
  otherLabels = std::move(labels);
}

void CJumpEntryDialog::ExchangeEntry(QString& label, int& page, bool store) {
  if (store) {
    labelText = label;
    pageIndex = page;
    // A second copy, because the next pull from the combo overwrites pageIndex.
    entryPage = page;
    return;
  }
  label = labelText;
  // With 3 pages offered and an entry on page 5, nothing is selected, pageIndex becomes -1 and 5
  // is handed back.
  page = pageIndex >= 0 ? pageIndex : entryPage;
}

void CJumpEntryDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(kJumpEntryPageCombo, pageCombo);
  dx.Text(kJumpEntryLabelEdit, labelText);
  dx.ComboIndex(kJumpEntryPageCombo, pageIndex);
}

bool CJumpEntryDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int page = 0; page < pagesOffered; ++page) {
    // Items go in page order from 0, so the combo's index is the page number itself.
    pageCombo->addItem(tr("Page %1").arg(page));
  }
  // Still -1 when no entry was handed in: a new entry starts on page 0.
  if (pageIndex == -1) pageIndex = 0;
  // A page the combo does not offer leaves it without a selection.
  UpdateData(false);
  Connect(Item<QLineEdit>(kJumpEntryLabelEdit), &QLineEdit::textChanged,
          &CJumpEntryDialog::OnChangeLabel);
  // The connection is made after the push, so the initial label needs this check by hand.
  OnChangeLabel();
  return true;
}

void CJumpEntryDialog::OnChangeLabel() {
  UpdateData(true);
  const LabelCheck check = CheckJumpLabel(ToModelText(labelText), otherLabels);
  Item<QPushButton>(kJumpEntryOkButton)->setEnabled(!IsRefused(check));
  ShowNote(Item<QLabel>(kJumpEntryHintLabel), Item<QLineEdit>(kJumpEntryLabelEdit),
           HintText(check));
}

void CJumpEntryDialog::OnOK() {
  // Picking a page triggers no pull, so the last choice is read here.
  UpdateData(true);
  CDialog::OnOK();
}

}  // namespace quorvel
