#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/TestModels.h"

namespace quorvel::test {

// A locale whose decimal separator is a comma, by its name on this system.
#ifdef _WIN32
inline constexpr const char* kGermanLocale = "German_Germany.1252";
#else
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";
#endif

// The path of a name written in UTF-8, on every system (a std::string alone
// is the C runtime's code page on Windows).
inline std::filesystem::path Utf8Path(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The C runtime's name of a locale written as Linux names it ("de_DE.UTF-8"):
// on Windows, whose runtime here takes no UTF-8 locale, its own form of the
// language's ("German_Germany.1252").
inline const char* RuntimeLocaleName(const char* name) {
#ifdef _WIN32
  static const std::pair<const char*, const char*> kNames[] = {
      {"C.UTF-8", "C"},
      {"de_DE.UTF-8", "German_Germany.1252"},
      {"fr_FR.UTF-8", "French_France.1252"}};
  for (const auto& [posixName, windowsName] : kNames) {
    if (std::string(name) == posixName) return windowsName;
  }
#endif
  return name;
}

// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFixture(const std::string& name) {
  return ReadFile(std::filesystem::path(QUORVEL_FIXTURES_DIR) / name);
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sets the zone that the C runtime's local time follows, TZ; nullptr removes it.
inline void SetTimeZone(const char* zone) {
#ifdef _WIN32
  _putenv_s("TZ", zone != nullptr ? zone : "");  // an empty value removes it
  _tzset();
#else
  if (zone != nullptr) setenv("TZ", zone, 1);
  else unsetenv("TZ");
  tzset();
#endif
}

// Why a test of POSIX permission bits cannot hold here, or nullptr when it can:
// Windows files have access rules instead (FileSystemWindowsTest checks that
// they are kept), and no bits bind root. Use as
//   if (const char* why = test::WhyNoPermissionBits()) GTEST_SKIP() << why;
inline const char* WhyNoPermissionBits() {
#ifdef _WIN32
  return "Windows files have no POSIX permission bits";
#else
  return ::geteuid() == 0 ? "permission bits do not bind root" : nullptr;
#endif
}

// Why the symbolic links that a test makes with std::filesystem cannot be made
// here, or nullptr when they can; tries one in the current folder. On Windows
// MinGW's library makes none (and Wine only reports them made).
inline const char* WhyNoSymbolicLinks() {
  const std::filesystem::path probe = "quorvel-link-probe";
  std::error_code error;
  std::filesystem::create_symlink("quorvel-link-target", probe, error);
  const bool made = !error && std::filesystem::is_symlink(probe, error);
  std::filesystem::remove(probe, error);
  return made ? nullptr : "symbolic links cannot be made here";
}

// Why a file without write permission (fs::permissions, which on Windows
// sets the read-only attribute) can still be written here, or nullptr when
// saving must refuse it. Windows refuses a read-only file to everyone.
inline const char* WhyNoReadOnlyFiles() {
#ifdef _WIN32
  return nullptr;
#else
  return WhyNoPermissionBits();
#endif
}

// Why a test cannot give files and links to other users here, or nullptr
// when it can: only root may, and Windows files have no POSIX owners.
inline const char* WhyNoOtherOwners() {
#ifdef _WIN32
  return "Windows files have no POSIX owner and group";
#else
  return ::geteuid() == 0 ? nullptr : "only root can give files and links to other users";
#endif
}

// Why the named pipes and endless devices (/dev/zero) of a test are not
// there, or nullptr when they are: Windows has neither among its files.
inline const char* WhyNoPipesOrDevices() {
#ifdef _WIN32
  return "Windows has no named pipes or devices such as /dev/zero among its files";
#else
  return nullptr;
#endif
}

// Makes a named pipe called name; false where there are none (see WhyNoPipesOrDevices).
inline bool MakePipe(const std::string& name) {
#ifdef _WIN32
  (void)name;
  return false;
#else
  return ::mkfifo(name.c_str(), 0644) == 0;
#endif
}

// A fresh folder that is the current directory while the object lives.
class ScopedTempDir {
 public:
  ScopedTempDir() {
    // create_directory is false for a name that is taken, so the folder is a new one.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("quorvel-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  // Removes the folder with everything in it, read-only files and folders
  // too (Windows deletes no read-only file); links are not followed.
  ~ScopedTempDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::current_path(previous_, error);
    const auto writable = fs::perm_options::add | fs::perm_options::nofollow;
    fs::permissions(path_, fs::perms::owner_all, writable, error);
    for (fs::recursive_directory_iterator entry(path_, error), end; !error && entry != end;
         entry.increment(error)) {
      if (!entry->is_symlink(error)) {
        fs::permissions(entry->path(), fs::perms::owner_all, writable, error);
      }
      error.clear();
    }
    fs::remove_all(path_, error);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The names in the folder, sorted, one per line.
  std::string Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::ostringstream out;
    for (const std::string& name : names) out << name << '\n';
    return out.str();
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace quorvel::test
