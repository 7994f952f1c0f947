// The Windows file layer on its own: what it refuses, how it names files, and
// what a replaced file keeps.

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "output/FileSystem.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// The access rules of name in their text form; empty when they cannot be read.
std::wstring AccessRules(const std::wstring& name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return std::wstring();
  }
  wchar_t* text = nullptr;
  std::wstring rules;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                           DACL_SECURITY_INFORMATION, &text, nullptr)) {
    rules = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return rules;
}

bool SetAccessRules(const std::wstring& name, const wchar_t* rules) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rules, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
  const bool ok = SetNamedSecurityInfoW(const_cast<wchar_t*>(name.c_str()), SE_FILE_OBJECT,
                                        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                        nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return ok;
}

// Writes bytes to a new file through the layer, as a save writes its staged file.
bool WriteNew(DiskFileSystem& disk, const std::string& name, const std::string& bytes) {
  Place place;
  if (!disk.Locate(name, place, LastLink::kFollow)) return false;
  const OpenFolder folder(disk, place);
  const int file = disk.CreateAt(folder.get(), place.name, "");
  if (file < 0) return false;
  const bool written = disk.Write(file, bytes.data(), bytes.size()) && disk.Sync(file);
  return disk.Close(file) && written;
}

// Each test works in a fresh current folder; read-only files are made
// writable again at the end, as Windows deletes none.
class FileSystemWindowsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }

  test::ScopedTempDir folder;
  DiskFileSystem disk;
};

TEST_F(FileSystemWindowsTest, StatusTellsWhatMayBeReplaced) {
  WriteFile("plain.asm", "old");
  WriteFile("readonly.asm", "old");
  ASSERT_TRUE(SetFileAttributesW(L"readonly.asm", FILE_ATTRIBUTE_READONLY));
  fs::create_directory("folder.asm");
  WriteFile("held.asm", "old");
  // Another program holds the file open, letting others read and write it but
  // not delete it, which replacing it does.
  const HANDLE holder = CreateFileW(L"held.asm", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  struct Case {
    const char* name;
    bool exists, regular, writable;
  } const cases[] = {
      {"plain.asm", true, true, true},
      {"readonly.asm", true, true, false},
      {"held.asm", true, true, false},
      {"folder.asm", true, false, true},  // files may be created in it
      {"NUL", true, false, false},  // a device, not a file on the disk
      {"new.asm", false, false, false},
      {"missing\\new.asm", false, false, false},  // Open refuses it, as on Linux
  };
  for (const Case& c : cases) {
    FileStatus status;
    EXPECT_TRUE(disk.GetStatus(c.name, status)) << c.name;
    EXPECT_EQ(status.exists, c.exists) << c.name;
    EXPECT_EQ(status.regular, c.regular) << c.name;
    EXPECT_EQ(status.writable, c.writable) << c.name;
  }
  CloseHandle(holder);
}

TEST_F(FileSystemWindowsTest, CreateAtMakesOnlyNewNamesInFoldersThatExist) {
  WriteFile(L"caf\u00E9.TMP", "old");
  Place place;
  ASSERT_TRUE(disk.Locate("CAF\xC9.tmp", place, LastLink::kFollow));
  const OpenFolder folder(disk, place);
  errno = 0;
  // Windows names ignore case, Latin-1 letters included.
  EXPECT_EQ(disk.CreateAt(folder.get(), place.name, ""), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadFile(L"caf\u00E9.TMP"), "old");
  errno = 0;
  EXPECT_FALSE(disk.Locate("missing\\new.tmp", place, LastLink::kFollow));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(FileSystemWindowsTest, LatinOneNamesAreStoredAsTheSameCharacters) {
  struct Case {
    const char* latin1;
    const wchar_t* utf16;
  } const cases[] = {
      {"CAF\xC9.asm", L"CAF\u00C9.asm"},
      {"\xFF\xE9-P01.asm", L"\u00FF\u00E9-P01.asm"},  // the top byte, where a signed char goes wrong
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteNew(disk, c.latin1, "bytes")) << c.latin1;
    EXPECT_EQ(ReadFile(c.utf16), "bytes") << c.latin1;
    std::string bytes;
    EXPECT_TRUE(disk.Read(c.latin1, 100, bytes)) << c.latin1;
    EXPECT_EQ(bytes, "bytes") << c.latin1;
  }
}

TEST_F(FileSystemWindowsTest, ReplaceAtReplacesInOneStepAndKeepsAttributesAndAccessRules) {
  WriteFile("MYAPP.asm", "old");
  // Everyone may do anything: rules that a new file in this folder does not get.
  ASSERT_TRUE(SetAccessRules(L"MYAPP.asm", L"D:P(A;;FA;;;WD)"));
  ASSERT_TRUE(SetFileAttributesW(L"MYAPP.asm", FILE_ATTRIBUTE_HIDDEN));
  const std::wstring rules = AccessRules(L"MYAPP.asm");
  ASSERT_FALSE(rules.empty());

  Place place;
  ASSERT_TRUE(disk.Locate("MYAPP.asm", place, LastLink::kFollow));
  const OpenFolder held(disk, place);
  std::string temp, reason;
  const int staged = WriteStaged(disk, held.get(), "MYAPP.asm", "new\r\n", temp, reason);
  ASSERT_GE(staged, 0) << reason;
  ASSERT_TRUE(disk.ReplaceAt(held.get(), staged, temp, "MYAPP.asm"));
  disk.Close(staged);
  EXPECT_EQ(ReadFile("MYAPP.asm"), "new\r\n");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_NE(GetFileAttributesW(L"MYAPP.asm") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(AccessRules(L"MYAPP.asm"), rules);
}

TEST_F(FileSystemWindowsTest, AFailedReplaceLeavesBothFilesForTheCallerToClean) {
  fs::create_directory("folder.asm");
  WriteFile("open.asm", "old");
  // Another program that holds the file open and lets no one else at it.
  const HANDLE holder =
      CreateFileW(L"open.asm", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Place place;
  ASSERT_TRUE(disk.Locate("open.asm", place, LastLink::kFollow));
  const OpenFolder held(disk, place);
  for (const char* target : {"folder.asm", "open.asm"}) {
    std::string temp, reason;
    const int staged = WriteStaged(disk, held.get(), "", "new", temp, reason);
    ASSERT_GE(staged, 0) << reason;
    EXPECT_FALSE(disk.ReplaceAt(held.get(), staged, temp, target)) << target;
    EXPECT_TRUE(disk.Close(staged));
    EXPECT_EQ(ReadFile(temp), "new") << target;
    EXPECT_TRUE(disk.RemoveAt(held.get(), temp)) << target;
  }
  CloseHandle(holder);
  EXPECT_EQ(ReadFile("open.asm"), "old");
  EXPECT_EQ(folder.Listing(), "folder.asm\nopen.asm\n");
}

TEST_F(FileSystemWindowsTest, ReadTakesWholeFilesUpToTheLimit) {
  const std::string large(70000, 'x');  // more than one read
  WriteFile("large.asm", large);
  fs::create_directory("folder.asm");
  struct Case {
    const char* name;
    std::size_t limit;
    bool ok;
  } const cases[] = {
      {"large.asm", large.size(), true},
      {"large.asm", large.size() - 1, false},
      {"missing.asm", 100, false},
      {"folder.asm", 100, false},
  };
  for (const Case& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(disk.Read(c.name, c.limit, bytes), c.ok) << c.name << " " << c.limit;
    EXPECT_EQ(bytes, c.ok ? large : std::string()) << c.name << " " << c.limit;
  }
}

// Symbolic links need a privilege or the developer mode on Windows, and Wine
// reports them made without making them.
TEST_F(FileSystemWindowsTest, LocateFollowsASymbolicLinkAtTheEnd) {
  WriteFile("target.asm", "old");
  CreateSymbolicLinkW(L"link.asm", L"target.asm", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  CreateSymbolicLinkW(L"dangling.asm", L"gone.asm", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = GetFileAttributesW(L"link.asm");
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "this system makes no symbolic links";
  }
  Place place;
  ASSERT_TRUE(disk.Locate("link.asm", place, LastLink::kFollow));
  const OpenFolder folder(disk, place);
  EXPECT_EQ(place.name, "target.asm");
  Place dangling;
  ASSERT_TRUE(disk.Locate("dangling.asm", dangling, LastLink::kFollow));
  const OpenFolder other(disk, dangling);
  EXPECT_TRUE(dangling.dangling);
}

}  // namespace
}  // namespace quorvel
