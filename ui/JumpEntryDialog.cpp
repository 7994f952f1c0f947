/*
 * Edits the label and page of one jump entry: SetPageCount and a storing ExchangeEntry must come
 * before OnInitDialog, which fills the combo from them, and a reading ExchangeEntry returns what
 * the exchanges left in the members.
 */
#include "ui/JumpEntryDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/DataExchange.h"

namespace quorvel {

CJumpEntryDialog::CJumpEntryDialog(QWidget* owner) : CDialog(134, owner) {}

void CJumpEntryDialog::SetPageCount(int count) { pagesOffered = count; }

void CJumpEntryDialog::ExchangeEntry(QString& label, int& page, bool store) {
  if (store) {
    labelText = label;
    pageIndex = page;
    entryPage = page;
    return;
  }
  label = labelText;
  // With no page selected the entry keeps the page it came with: page 5 with 3 pages offered
  // leaves a negative index and returns 5.
  page = pageIndex >= 0 ? pageIndex : entryPage;
}

void CJumpEntryDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(1023, pageCombo);
  dx.Text(1021, labelText);
  dx.ComboIndex(1023, pageIndex);
}

bool CJumpEntryDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int page = 0; page < pagesOffered; ++page) {
    pageCombo->addItem(QStringLiteral("Page %1").arg(page));
  }
  if (pageIndex == -1) pageIndex = 0;
  // A page the combo does not offer leaves it without a selection.
  UpdateData(false);
  Connect(Item<QLineEdit>(1021), &QLineEdit::textChanged, &CJumpEntryDialog::OnChangeLabel);
  // The connection follows the fill, so this call sets OK's state for the initial label.
  OnChangeLabel();
  return true;
}

void CJumpEntryDialog::OnChangeLabel() {
  UpdateData(true);
  const bool acceptable = !labelText.isEmpty() && labelText != QLatin1String("StartApp");
  Item<QPushButton>(kIdOk)->setEnabled(acceptable);
}

void CJumpEntryDialog::OnOK() {
  UpdateData(true);
  CDialog::OnOK();
}

}  // namespace quorvel
