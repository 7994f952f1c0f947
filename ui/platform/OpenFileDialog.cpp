/*
 * Sets up a QFileDialog for one existing file, runs it modally and hands the choice back through
 * path. Cancel returns before path is written, so the caller's value stays.
 */
#include "ui/platform/OpenFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quorvel {

bool RunOpenFileDialog(QWidget* owner, const QString& folder, const QStringList& filters,
                       QString& path) {
  QFileDialog dialog(owner);
  dialog.setObjectName(QString::fromLatin1(kOpenFileDialogName));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
  // Not the folder Qt remembers from the last file dialog of any program.
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  // first() below needs a list that is not empty.
  if (chosen.isEmpty()) return false;
  path = QFileInfo(chosen.first()).absoluteFilePath();
  return true;
}

}  // namespace quorvel
