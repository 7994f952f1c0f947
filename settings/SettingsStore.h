#pragma once

// The per-user settings store: strings by section and key, kept by QSettings
// in the system's own format under organisation "Calmora", application
// "quorvel", whichever program opens it and whatever its file is named. On
// Linux that is the file $XDG_CONFIG_HOME/Calmora/quorvel.conf (~/.config
// when unset), one [section] group per section; on Windows the registry key
// HKEY_CURRENT_USER\Software\Calmora\quorvel, one subkey per section.
//
//   QString key = SettingsStore::GetProfileString("Settings", "LastDevKey", "0104");
//   SettingsStore::WriteProfileString("Settings", "LastDevKey", key);

#include <utility>

#include <QList>
#include <QString>

namespace quorvel {

inline constexpr char kSettingsOrganisation[] = "Calmora";
inline constexpr char kSettingsApplication[] = "quorvel";

class SettingsStore {
 public:
  // The stored string, or defaultValue when the key is absent; writes nothing.
  static QString GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue);
  // Stores value; false when the store could not be written.
  static bool WriteProfileString(const QString& section, const QString& key,
                                 const QString& value);
  // Replaces every key of section with values (key, text), in one write;
  // false when the store could not be written.
  static bool WriteProfileSection(const QString& section,
                                  const QList<std::pair<QString, QString>>& values);
};

}  // namespace quorvel
