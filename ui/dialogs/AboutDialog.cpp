#include "ui/dialogs/AboutDialog.h"

#include <QLabel>

#include "Version.h"
#include "res/ResourceIds.h"

namespace quorvel {

CAboutDialog::CAboutDialog(QWidget* owner) : CDialog(kAboutTemplate, owner) {}

bool CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->text().contains(QLatin1String("%1"))) {
      label->setText(label->text().arg(QString::fromLatin1(kVersion)));
    }
  }
  return true;
}

}  // namespace quorvel
