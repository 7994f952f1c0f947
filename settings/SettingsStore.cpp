#include "settings/SettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace quorvel {

// The store is opened by its names rather than by the application object's,
// so that the dialog, quorvel-cli and a renamed executable share it.

QString SettingsStore::GetProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue) {
  QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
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
  QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
  settings.beginGroup(section);
  settings.setValue(key, value);
  settings.endGroup();
  settings.sync();
  return settings.status() == QSettings::NoError;
}

bool SettingsStore::WriteProfileSection(const QString& section,
                                        const QList<std::pair<QString, QString>>& values) {
  QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
  settings.remove(section);
  settings.beginGroup(section);
  for (const auto& [key, value] : values) settings.setValue(key, value);
  settings.endGroup();
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace quorvel
