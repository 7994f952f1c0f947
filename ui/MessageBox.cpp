/*
 * Builds two modal boxes on QMessageBox, whose exec() returns only when the user has closed the
 * box, so callers can act on the answer at once.
 */
#include "ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace quorvel {

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                    MessageIcon icon) {
  QMessageBox::Icon qtIcon = QMessageBox::Information;
  if (icon == MessageIcon::Warning) qtIcon = QMessageBox::Warning;
  if (icon == MessageIcon::Error) qtIcon = QMessageBox::Critical;
  QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

bool AskMessageBox(QWidget* owner, const QString& text, const QString& caption,
                   const QString& action) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, owner);
  QAbstractButton* yes = box.addButton(action, QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // Closing the window counts as Cancel, the escape button, so anything but a press of the action
  // button gives false.
  return box.clickedButton() == yes;
}

}  // namespace quorvel
