#include "ui/dialogs/WindowTitle.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

namespace quorvel {
namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

// The folders that path lies in, outermost first; a drive ("C:") is the
// root, as "/" is, and no folder.
QStringList FoldersOf(const QString& path) {
  QStringList folders =
      QDir::cleanPath(QFileInfo(path).absolutePath()).split(u'/', Qt::SkipEmptyParts);
  if (!folders.isEmpty() && folders.first().endsWith(u':')) folders.removeFirst();
  return folders;
}

}  // namespace

QString DistinguishingFolder(const QString& path, const QStringList& otherPaths) {
  const QString name = QFileInfo(path).fileName();
  const QStringList mine = FoldersOf(path);
  qsizetype needed = 0;  // last folders that tell mine from every other
  for (const QString& other : otherPaths) {
    if (QFileInfo(other).fileName().compare(name, kNameCase) != 0) continue;
    const QStringList theirs = FoldersOf(other);
    qsizetype last = 1;
    while (last <= mine.size() && last <= theirs.size() &&
           mine[mine.size() - last].compare(theirs[theirs.size() - last], kNameCase) == 0) {
      ++last;
    }
    // The same folder is the same file, under another spelling: nothing to tell.
    if (last > mine.size() && last > theirs.size()) continue;
    needed = std::max(needed, last);
  }
  if (needed == 0) return QString();
  if (needed >= mine.size()) return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
  return QDir::toNativeSeparators(mine.mid(mine.size() - needed).join(u'/'));
}

}  // namespace quorvel
