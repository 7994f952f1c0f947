/*
 * Reads and writes settings through a short-lived QSettings per call, which takes the organisation
 * name set by SetRegistryKey, so that must run before the first read or write.
 */
#include "ui/SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>

namespace quorvel {

void SettingsStore::SetRegistryKey(const QString& organisation) {
  QCoreApplication::setOrganizationName(organisation);
}

QString SettingsStore::GetProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue) {
  QSettings settings;
  settings.beginGroup(section);
  return settings.value(key, defaultValue).toString();
}

bool SettingsStore::WriteProfileString(const QString& section, const QString& key,
                                       const QString& value) {
  QSettings settings;
  settings.beginGroup(section);
  settings.setValue(key, value);
  settings.endGroup();
  // setValue may only cache the value; status() can report a failed write only after sync().
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace quorvel
