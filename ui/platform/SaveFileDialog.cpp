#include "ui/platform/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace quorvel {
namespace {

// "xyz" for a filter whose first pattern is "*.xyz", else fallback.
QString SuffixOfFilter(const QString& filter, const QString& fallback) {
  // "Assembly files (*.asm)" gives "asm". "All Files (*)" does not match, nor does "*.tar.gz",
  // whose second dot is not in the set, so both give fallback.
  static const QRegularExpression pattern(QStringLiteral(R"(\(\s*\*\.([A-Za-z0-9_]+)[\s;)])"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : fallback;
}

// A save-file dialog whose OK first asks mayChoose about the file chosen.
class CheckingFileDialog : public QFileDialog {
 public:
  CheckingFileDialog(QWidget* owner,
                     const std::function<bool(QWidget*, const QString&)>& mayChoose)
      : QFileDialog(owner), mayChoose_(mayChoose) {}

  // Only Qt's own dialog, which has its file-name field, is still open here;
  // a folder chosen is opened, not saved to.
  void accept() override {
    if (mayChoose_ && isVisible() && findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        if (!chosen.isDir() && !mayChoose_(this, chosen.absoluteFilePath())) return;
      }
    }
    QFileDialog::accept();
  }

 private:
  const std::function<bool(QWidget*, const QString&)>& mayChoose_;
};

}  // namespace

bool RunSaveFileDialog(QWidget* owner, const QString& fileName, const QString& defaultSuffix,
                       const QStringList& filters, QString& path, ReplacePrompt prompt,
                       const std::function<bool(QWidget*, const QString&)>& mayChoose) {
  CheckingFileDialog dialog(owner, mayChoose);
  dialog.setObjectName(QString::fromLatin1(kSaveFileDialogName));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, prompt == ReplacePrompt::kCallerAsks);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
  dialog.setDefaultSuffix(filters.isEmpty() ? defaultSuffix
                                            : SuffixOfFilter(filters.first(), defaultSuffix));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, defaultSuffix](const QString& filter) {
                     dialog.setDefaultSuffix(SuffixOfFilter(filter, defaultSuffix));
                   });
  // Not the folder Qt remembers from the last file dialog of any program.
  const QFileInfo proposed(fileName);
  dialog.setDirectory(proposed.isAbsolute() ? proposed.absolutePath() : QDir::currentPath());
  dialog.selectFile(proposed.fileName());
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  const QFileInfo file(chosen.first());
  path = file.absoluteFilePath();
  QDir::setCurrent(file.absolutePath());
  return true;
}

}  // namespace quorvel
