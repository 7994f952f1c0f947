#pragma once

// A settings store of the test process's own while the object lives, made
// before the first QSettings, so that test processes that CTest runs side by
// side never share one, and none leaves anything behind.
//
// On Linux the store is a file under $XDG_CONFIG_HOME: that is set to a
// temporary folder. On Windows it is the registry key
// HKEY_CURRENT_USER\Software\Calmora\quorvel, and the process's
// HKEY_CURRENT_USER is mapped onto a fresh key of its own
// (HKEY_CURRENT_USER\Software\Quorvel test PID-N) with RegOverridePredefKey,
// which is deleted at the end. The programs themselves have no such switch:
// the tests choose it in their own main. (SettingsLocation.cpp)

#include <optional>

#include <QString>
#include <QTemporaryDir>

namespace quorvel::test {

// On Linux, the file of the store, where the command-line tool and the dialog
// both look: Calmora/quorvel.conf under $XDG_CONFIG_HOME.
QString StoreFile();

class SettingsLocation {
 public:
  SettingsLocation();
  ~SettingsLocation();
  SettingsLocation(const SettingsLocation&) = delete;
  SettingsLocation& operator=(const SettingsLocation&) = delete;

 private:
  std::optional<QTemporaryDir> folder_;  // Linux
  QString key_;           // Windows: the key under HKEY_CURRENT_USER
  void* handle_ = nullptr;
};

// The store refuses every write while the object lives, as one that the user
// may not write does: on Linux a folder takes the settings file's place; on
// Windows the program's key lets everyone read it and no one write it.
class UnwritableSettings {
 public:
  UnwritableSettings();
  ~UnwritableSettings();
  UnwritableSettings(const UnwritableSettings&) = delete;
  UnwritableSettings& operator=(const UnwritableSettings&) = delete;

 private:
  QString file_;  // Linux
};

// Why the store is no settings file here, or nullptr when it is one: on
// Windows it is the registry, which SettingsRegistryTest covers. Use as
//   if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
inline const char* WhyTheStoreIsNoFile() {
#ifdef _WIN32
  return "the settings are in the registry on Windows (SettingsRegistryTest)";
#else
  return nullptr;
#endif
}

}  // namespace quorvel::test
