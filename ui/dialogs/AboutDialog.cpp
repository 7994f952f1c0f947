/*
 * Fills the About box's labels when it opens, putting the version into each label that holds %1
 * and the licence and a clickable address into their own.
 */
#include "ui/dialogs/AboutDialog.h"

#include <QLabel>

#include "Version.h"
#include "res/ResourceIds.h"

namespace quorvel {

CAboutDialog::CAboutDialog(QWidget* owner) : CDialog(kAboutTemplate, owner) {}

bool CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (QLabel* label : findChildren<QLabel*>()) {
    // QString::arg warns when the text has no placeholder, so other labels are left out.
    if (label->text().contains(QLatin1String("%1"))) {
      label->setText(label->text().arg(QString::fromLatin1(kVersion)));
    }
  }
  Item<QLabel>(kAboutLicenceLabel)->setText(tr("Free software under the MIT licence."));
  // A link the desktop's browser opens; its text is the address itself.
  auto* address = Item<QLabel>(kAboutAddressLabel);
  const QString homepage = QString::fromLatin1(kHomepage);
  address->setTextFormat(Qt::RichText);
  // arg fills both places with the one escaped address, so markup characters in it cannot break
  // the link.
  address->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(homepage.toHtmlEscaped()));
  address->setTextInteractionFlags(Qt::TextBrowserInteraction);
  address->setOpenExternalLinks(true);
  address->setAccessibleName(homepage);
  return true;
}

}  // namespace quorvel
