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
//
// On Linux the store also reads the organisation's file (Calmora.conf) and
// the same two files under each folder of $XDG_CONFIG_DIRS (/etc/xdg when
// unset). A store one of whose files is not a regular file, or is larger
// than kMaxSettingsFileBytes, is not opened at all (see Unusable()).

#include <optional>
#include <string>
#include <utility>

#include <QList>
#include <QString>

namespace quorvel {

inline constexpr char kSettingsOrganisation[] = "Calmora";
inline constexpr char kSettingsApplication[] = "quorvel";

// Larger than any settings file a person or Quorvel writes (four short values,
// eight paths and a window's place take a few KiB), and small enough to read
// at once.
inline constexpr long long kMaxSettingsFileBytes = 1 << 20;

// A settings file that keeps the store from being read, and why.
struct UnusableStore {
  std::string file;    // its path, UTF-8
  std::string reason;  // "it is a named pipe, not a file"
};

class SettingsStore {
 public:
  // The file for which the store is neither read nor written, as reading it
  // would never end (a named pipe waits for a writer, a device may never end)
  // or would take long (a file larger than kMaxSettingsFileBytes); none when
  // the store can be used, as always on Windows. While there is one, every key
  // reads as absent and every write fails.
  static std::optional<UnusableStore> Unusable();

  // The stored string, or defaultValue when the key is absent; writes nothing.
  static QString GetProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue);
  // Stores value; false when the store could not be written.
  static bool WriteProfileString(const QString& section, const QString& key,
                                 const QString& value);
  // Removes key, so that it reads as absent; false when the store could not
  // be written.
  static bool RemoveProfileString(const QString& section, const QString& key);
  // Replaces every key of section with values (key, text), in one write;
  // false when the store could not be written.
  static bool WriteProfileSection(const QString& section,
                                  const QList<std::pair<QString, QString>>& values);
};

}  // namespace quorvel
