#include "ui/platform/RuntimeFolder.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#endif

namespace quorvel {

#ifdef Q_OS_WIN

QString OwnRuntimeFolder() { return QString(); }

#else

// Qt falls back to a folder of its own making when $XDG_RUNTIME_DIR is unset
// or not such a folder. Asked again only when $XDG_RUNTIME_DIR changes, as
// Qt warns on each question about such a variable.
QString OwnRuntimeFolder() {
  static std::optional<QByteArray> askedFor;
  static QString folder;
  const QByteArray variable = qgetenv("XDG_RUNTIME_DIR");
  if (askedFor != variable) {
    askedFor = variable;
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  }
  struct stat status {};
  if (folder.isEmpty() || stat(QFile::encodeName(folder).constData(), &status) != 0) return {};
  if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 07777) != 0700) {
    return {};
  }
  return folder;
}

#endif

}  // namespace quorvel
