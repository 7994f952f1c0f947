#pragma once

// The per-user settings store: strings by section and key, kept by QSettings
// under the organisation set once at start (SetRegistryKey) and the
// application's name, which Qt takes from the executable's file name. On
// Linux that is $XDG_CONFIG_HOME/<organisation>/<application>.conf
// (~/.config when unset), one [section] group per section.
//
//   SettingsStore::SetRegistryKey("Calmora");                 // once, in main
//   QString key = SettingsStore::GetProfileString("Settings", "LastDevKey", "0104");
//   SettingsStore::WriteProfileString("Settings", "LastDevKey", key);

#include <QString>

namespace quorvel {

class SettingsStore {
 public:
  // Keys the store by the maker name.
  static void SetRegistryKey(const QString& organisation);
  // The stored string, or defaultValue when the key is absent; writes nothing.
  static QString GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue);
  // Stores value; false when the store could not be written.
  static bool WriteProfileString(const QString& section, const QString& key,
                                 const QString& value);
};

}  // namespace quorvel
