#include "ui/platform/Icons.h"

#include <algorithm>

#include <QDir>
#include <QIcon>
#include <QString>

// The icons live in a static library; registering them here keeps the
// linker from dropping them. Outside the namespace, as Qt requires.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace quorvel {
namespace {

// The sizes available for id, ascending, each with its file.
QList<QPair<int, QString>> IconFiles(int id) {
  static const bool registered = (RegisterIconResources(), true);
  (void)registered;
  QList<QPair<int, QString>> files;
  const QString prefix = QString::number(id) + QLatin1Char('-');
  const QDir dir(QStringLiteral(":/icons"));
  for (const QString& name : dir.entryList({prefix + QStringLiteral("*.png")}, QDir::Files)) {
    bool ok = false;
    const int size = name.mid(prefix.size()).chopped(4).toInt(&ok);
    if (ok && size > 0) files.append({size, dir.filePath(name)});
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

QIcon LoadIcon(int id) {
  QIcon icon;
  for (const auto& [size, path] : IconFiles(id)) icon.addFile(path, QSize(size, size));
  return icon;
}

}  // namespace quorvel
