/*
 * Gives the test process its own settings store and can make that store refuse writes, with one
 * implementation for the Windows registry and one for a settings file. A SettingsLocation has to
 * be alive before an UnwritableSettings is made, since the latter acts on whichever store is in
 * effect at that moment. Setup that fails ends the process through qFatal, so that no test goes on
 * with the wrong store. The destructors undo the setup.
 */
#include "tests/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtGlobal>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#endif

namespace quorvel::test {

// Reads the variable at each call, so it gives the temporary folder only after SettingsLocation
// has set it.
QString StoreFile() {
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
      .filePath(QStringLiteral("Calmora/quorvel.conf"));
}

#ifdef _WIN32

namespace {

HKEY Key(void* handle) { return static_cast<HKEY>(handle); }

}  // namespace

SettingsLocation::SettingsLocation() {
  static std::atomic<int> count{0};
  // Process 4242 gets "Quorvel test 4242-1" for its first object and "4242-2" for the next.
  key_ = QStringLiteral("Software\\Quorvel test %1-%2").arg(GetCurrentProcessId()).arg(++count);
  const auto name = reinterpret_cast<const wchar_t*>(key_.utf16());
  RegDeleteTreeW(HKEY_CURRENT_USER, name);  // one that a killed run left
  HKEY key = nullptr;
  // The key is opened before the mapping, while HKEY_CURRENT_USER still means the user's real one.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS ||
      RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
    qFatal("the tests' own settings key cannot be made");
  }
  handle_ = key;
}

SettingsLocation::~SettingsLocation() {
  // The mapping goes first: key_ is a path under the real HKEY_CURRENT_USER, and the deletes below
  // would otherwise look for it inside the test key.
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegCloseKey(Key(handle_));
  const auto name = reinterpret_cast<const wchar_t*>(key_.utf16());
  RegDeleteTreeW(HKEY_CURRENT_USER, name);
  RegDeleteKeyW(HKEY_CURRENT_USER, name);
}

// The program's key, which everyone may read and no one may write or add to;
// the owner may still change that again.
constexpr const wchar_t* kStoreKey = L"Software\\Calmora\\quorvel";

UnwritableSettings::UnwritableSettings() {
  HKEY key = nullptr;
  BYTE everyone[SECURITY_MAX_SID_SIZE];
  DWORD everyoneSize = sizeof everyone;
  // InitializeAcl needs an aligned buffer. The list takes at most 84 bytes: 8 for its header, 8
  // for the entry's fixed part and 68 for the largest SID.
  alignas(ACL) BYTE acl[256];
  SECURITY_DESCRIPTOR descriptor;
  // Each step needs the one before, and || stops at the first failure. The PROTECTED flag keeps
  // out rules inherited from the parent key, which could grant writing again.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS ||
      !CreateWellKnownSid(WinWorldSid, nullptr, everyone, &everyoneSize) ||
      !InitializeAcl(reinterpret_cast<PACL>(acl), sizeof acl, ACL_REVISION) ||
      !AddAccessAllowedAce(reinterpret_cast<PACL>(acl), ACL_REVISION, KEY_READ, everyone) ||
      !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<PACL>(acl), FALSE) ||
      RegSetKeySecurity(key, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                        &descriptor) != ERROR_SUCCESS) {
    qFatal("the tests' settings key cannot be made read-only");
  }
  RegCloseKey(key);
}

// Everyone's again (no list of rules), and then gone.
UnwritableSettings::~UnwritableSettings() {
  HKEY key = nullptr;
  SECURITY_DESCRIPTOR descriptor;
  // Asks for WRITE_DAC alone, which the owner keeps although the list grants only reading.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // TRUE with a null list grants everyone full access, whereas an empty list would refuse
    // everyone.
    SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    RegCloseKey(key);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kStoreKey);
  RegDeleteKeyW(HKEY_CURRENT_USER, kStoreKey);
}

#else

SettingsLocation::SettingsLocation() {
  folder_.emplace();
  if (!folder_->isValid()) qFatal("the tests' own settings folder cannot be made");
  qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
}

// Destroying folder_ removes the temporary folder and what is in it.
SettingsLocation::~SettingsLocation() = default;

// QSettings() takes its file from the application's organization and name, so these must already
// be those of the store to block.
UnwritableSettings::UnwritableSettings() : file_(QSettings().fileName()) {
  QFile::remove(file_);
  // The file has to be gone first, as mkpath cannot make a folder where a file stands.
  if (!QDir().mkpath(file_)) qFatal("no folder can take the settings file's place");
}

UnwritableSettings::~UnwritableSettings() { QDir(file_).removeRecursively(); }

#endif

}  // namespace quorvel::test
