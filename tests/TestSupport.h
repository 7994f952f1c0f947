#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "model/HeaderModel.h"

namespace quorvel::test {

// A locale whose decimal separator is a comma, by its name on this system.
#ifdef _WIN32
inline constexpr const char* kGermanLocale = "German_Germany.1252";
#else
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";
#endif

// The creation stamp that the fixtures were written with: 2002-04-26 00:00:00.
inline constexpr DateStamp kFixtureStamp = 167702400;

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

// Why a test of POSIX permission bits cannot hold here, or nullptr when it can:
// Windows files have access rules instead (FileOutputWindowsTest checks that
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

// A default model with the fixtures' creation stamp and the default name formats.
inline HeaderModel MakeModel() {
  HeaderModel model;
  model.SetCreationStamp(kFixtureStamp);
  model.SetJumpTableFileFormat("%s-JumpTable.inc");
  model.SetPageFileFormat("%s-P%02d.asm");
  return model;
}

// The two-page model: pages 2, "MainMenu" on page 0, "DrawScreen" on page 1.
inline HeaderModel MakeTwoPageModel() {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 2, 1);
  model.AddJumpEntry("MainMenu", 0);
  model.AddJumpEntry("DrawScreen", 1);
  return model;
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
  ~ScopedTempDir() {
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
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
