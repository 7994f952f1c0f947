#include "ui/MessageBox.h"

#include <QMessageBox>

namespace quorvel {

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                    MessageIcon icon) {
  QMessageBox::Icon qtIcon = QMessageBox::Information;
  if (icon == MessageIcon::Warning) qtIcon = QMessageBox::Warning;
  if (icon == MessageIcon::Error) qtIcon = QMessageBox::Critical;
  QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace quorvel
