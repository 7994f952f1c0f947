#include "ui/platform/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace quorvel {

void SettingsStore::SetRegistryKey(const QString& organisation) {
  QCoreApplication::setOrganizationName(organisation);
}

QString SettingsStore::GetProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue) {
  QSettings settings;
  settings.beginGroup(section);
  const QVariant value = settings.value(key);
  if (!value.isValid()) return defaultValue;
  // The settings file splits a value typed by hand with an unquoted comma
  // into a list; the text was its items joined by commas.
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char(','));
  }
  return value.toString();
}

bool SettingsStore::WriteProfileString(const QString& section, const QString& key,
                                       const QString& value) {
  QSettings settings;
  settings.beginGroup(section);
  settings.setValue(key, value);
  settings.endGroup();
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace quorvel
