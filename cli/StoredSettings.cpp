#include "cli/StoredSettings.h"

#include <QSettings>
#include <QString>

namespace quorvel::cli {

namespace {

// Texts in the header are single-byte; the dialog keeps them as Latin-1.
std::string Read(QSettings& store, const char* key, const std::string& fallback) {
  const QVariant value = store.value(QString::fromLatin1(key));
  if (!value.isValid()) return fallback;
  return value.toString().toLatin1().toStdString();
}

}  // namespace

StoredSettings ReadStoredSettings() {
  StoredSettings settings;
  QSettings store(QStringLiteral("Calmora"), QStringLiteral("quorvel"));
  store.beginGroup(QStringLiteral("Settings"));
  settings.includeFile = Read(store, "IncludeFile", settings.includeFile);
  settings.jumpTableFormat = Read(store, "MPIFormat", settings.jumpTableFormat);
  settings.pageFormat = Read(store, "PageFormat", settings.pageFormat);
  settings.lastDevKey = Read(store, "LastDevKey", settings.lastDevKey);
  return settings;
}

}  // namespace quorvel::cli
