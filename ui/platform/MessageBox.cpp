/*
 * Each function builds a QMessageBox on the stack and runs it with exec(), so a call returns only
 * once the box has closed. AskMessageBox is AskChoice with a single action; the other functions
 * set up boxes of their own and translate the button pressed into their result.
 */
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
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
  // The one action has index 0, so Cancel's -1 gives false.
  return AskChoice(owner, text, caption, {action}) == 0;
}

int AskChoice(QWidget* owner, const QString& text, const QString& caption,
              const QStringList& actions) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, owner);
  QList<QAbstractButton*> buttons;
  for (const QString& action : actions) buttons.append(box.addButton(action, QMessageBox::AcceptRole));
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // The buttons stand in the order of actions, so a click on the second gives 1. Cancel is not in
  // the list, and indexOf then gives -1.
  return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

// The buttons carry mnemonics, which the style's own texts may lack; Cancel
// is Escape's.
SaveChoice AskSaveChanges(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Warning, caption, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Save)->setText(QCoreApplication::translate("MessageBox", "&Save"));
  box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("MessageBox", "&Discard"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Escape and the close box arrive here too, as the escape button's result.
    default:
      return SaveChoice::Cancel;
  }
}

}  // namespace quorvel
