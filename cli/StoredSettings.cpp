#include "cli/StoredSettings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/DeveloperKey.h"

namespace quorvel::cli {

namespace {

// Read as the dialog reads a setting. Texts in the header are single-byte;
// the dialog keeps them as Latin-1.
QString Read(QSettings& store, const char* key, const std::string& fallback) {
  const QVariant value = store.value(QString::fromLatin1(key));
  if (!value.isValid()) return QString::fromLatin1(fallback.c_str());
  // A value typed by hand with an unquoted comma reads as a list; the text
  // was its items joined by commas.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

StoredSettings ReadStoredSettings() {
  StoredSettings settings;
  QSettings store(QStringLiteral("Calmora"), QStringLiteral("quorvel"));
  store.beginGroup(QStringLiteral("Settings"));
  settings.includeFile = Latin1(Read(store, "IncludeFile", settings.includeFile));
  settings.jumpTableFormat = Latin1(Read(store, "MPIFormat", settings.jumpTableFormat));
  settings.pageFormat = Latin1(Read(store, "PageFormat", settings.pageFormat));
  // As the dialog reads it: the key field's rule, so "01ab" gives the key "01AB".
  settings.lastDevKey = MapDeveloperKey(Latin1(Read(store, "LastDevKey", settings.lastDevKey)));
  return settings;
}

}  // namespace quorvel::cli
