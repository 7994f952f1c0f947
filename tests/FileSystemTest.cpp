#include "output/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/FailingFileSystem.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileSystem;
using test::ReadFile;
using test::WriteFile;

const std::string kBytes("line one\r\nline two\r\n\0tail", 26);

// Windows files have no permission bits to compare (FileSystemWindowsTest
// checks the access rules that they keep instead).
#ifdef _WIN32
constexpr bool kModeBits = false;
#else
constexpr bool kModeBits = true;
#endif

std::uint32_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.string().c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFFFFF;
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override { ::umask(oldMask_); }

  // The folder that path ends in, held open by the test, and the name there.
  OpenFolder Locate(const std::string& path, Place& place,
                    LastLink last = LastLink::kFollow) {
    EXPECT_TRUE(disk_.Locate(path, place, last)) << path;
    return OpenFolder(disk_, place);
  }

  test::ScopedTempDir dir_;
  DiskFileSystem disk_;

 private:
  mode_t oldMask_ = 0;
};

TEST_F(FileSystemTest, AStagedFileHoldsExactlyTheBytesUnderAFreshName) {
  fs::create_directory("sub");
  Place place;
  const OpenFolder folder = Locate("sub/target.asm", place);
  EXPECT_EQ(place.name, "target.asm");
  std::string temp, reason;
  const int file = WriteStaged(disk_, folder.get(), "", kBytes, temp, reason);
  ASSERT_GE(file, 0) << reason;
  EXPECT_TRUE(disk_.Close(file));
  EXPECT_EQ(temp.rfind(kStagedPrefix, 0), 0u) << temp;
  EXPECT_EQ(ReadFile("sub/" + temp), kBytes);
  if (kModeBits) {
    EXPECT_EQ(ModeOf("sub/" + temp), 0644u) << "the usual mode for new files";
  }

  // Group write, which the creation mask would drop, as a replaced file may have it.
  WriteFile("sub/target.asm", "old");
  if (kModeBits) ::chmod("sub/target.asm", 0660);
  std::string kept;
  const int second = WriteStaged(disk_, folder.get(), "target.asm", "", kept, reason);
  ASSERT_GE(second, 0) << reason;
  disk_.Close(second);
  EXPECT_NE(kept, temp) << "every staged file has a name of its own";
  if (kModeBits) {
    EXPECT_EQ(ModeOf("sub/" + kept), 0660u);
  }
  EXPECT_EQ(fs::file_size("sub/" + kept), 0u);

  // A name that is taken, as another could take one, is passed over.
  FailingFileSystem taken(FailingFileSystem::kOpenTaken, 1);
  std::string third;
  const int again = WriteStaged(taken, folder.get(), "", kBytes, third, reason);
  ASSERT_GE(again, 0) << reason;
  taken.Close(again);
  ASSERT_EQ(taken.opened().size(), 2u);
  EXPECT_NE(taken.opened()[0], taken.opened()[1]);
  EXPECT_EQ(third, taken.opened()[1]);
}

TEST_F(FileSystemTest, AnyFailingStepLeavesNoStagedFileAndSaysWhy) {
  const struct {
    FailingFileSystem::Step step;
    const char* reason;
  } cases[] = {
      {FailingFileSystem::kOpen,
       "no temporary file could be created beside it (Permission denied)"},
      {FailingFileSystem::kWrite, "writing it failed (No space left on device)"},
      {FailingFileSystem::kSync, "flushing it to the disk failed"},
  };
  for (const auto& c : cases) {
    FailingFileSystem files(c.step);
    Place place;
    ASSERT_TRUE(files.Locate("target.asm", place, LastLink::kFollow));
    const OpenFolder folder(files, place);
    std::string temp, reason;
    EXPECT_EQ(WriteStaged(files, folder.get(), "", kBytes, temp, reason), -1) << c.reason;
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(temp, "") << c.reason;
    EXPECT_EQ(dir_.Listing(), "") << c.reason;
  }
}

TEST_F(FileSystemTest, ReadGivesTheWholeFileUpToTheLimit) {
  WriteFile("file.asm", kBytes);
  std::string bytes = "left over";
  ASSERT_TRUE(disk_.Read("file.asm", kBytes.size(), bytes));
  EXPECT_EQ(bytes, kBytes);

  std::string large(200000, 'x');  // more than one read's buffer
  WriteFile("large.asm", large);
  ASSERT_TRUE(disk_.Read("large.asm", large.size(), bytes));
  EXPECT_EQ(bytes, large);
  errno = 0;
  EXPECT_FALSE(disk_.Read("large.asm", large.size() - 1, bytes));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(bytes, "");

  fs::create_directory("folder");
  for (const char* name : {"missing.asm", "folder", "folder/"}) {
    EXPECT_FALSE(disk_.Read(name, 1024, bytes)) << name;
  }
}

// A pipe without a writer would block an open for reading, a device give
// bytes without end: both are refused at once, as is a folder.
TEST_F(FileSystemTest, ReadRefusesAnythingButARegularFileAtOnce) {
  if (const char* why = test::WhyNoPipesOrDevices()) GTEST_SKIP() << why;
  ASSERT_TRUE(test::MakePipe("pipe"));
  fs::create_directory("folder");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"pipe", EINVAL}, {"/dev/zero", EINVAL}, {"folder", EISDIR}};
  for (const auto& c : cases) {
    std::string bytes = "left over";
    errno = 0;
    EXPECT_FALSE(disk_.Read(c.name, 1024, bytes)) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    EXPECT_EQ(bytes, "") << c.name;
  }
}

// The operations on a folder name a file in it and never follow a link
// there: a link is read as no file, is never created through, and is what
// is removed; a staged file that is no longer the one written is not put
// in place.
TEST_F(FileSystemTest, StepsInAFolderNeverFollowALinkThere) {
  if (const char* why = test::WhyNoSymbolicLinks()) GTEST_SKIP() << why;
  WriteFile("target.asm", "the target");
  fs::create_symlink("target.asm", "link.asm");
  fs::create_symlink("nowhere.asm", "dangling.asm");
  Place place;
  const OpenFolder folder = Locate("target.asm", place);
  std::string bytes;
  errno = 0;
  EXPECT_FALSE(disk_.ReadAt(folder.get(), "link.asm", 1024, bytes));
  EXPECT_EQ(errno, EINVAL);
  FileStatus status;
  ASSERT_TRUE(disk_.GetStatusAt(folder.get(), "link.asm", status));
  EXPECT_TRUE(status.link);
  EXPECT_FALSE(status.regular);
  errno = 0;
  EXPECT_EQ(disk_.CreateAt(folder.get(), "dangling.asm", ""), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(fs::exists("nowhere.asm"));
  EXPECT_TRUE(disk_.RemoveAt(folder.get(), "link.asm"));
  EXPECT_EQ(ReadFile("target.asm"), "the target");

  std::string temp, reason;
  const int staged = WriteStaged(disk_, folder.get(), "", "new", temp, reason);
  ASSERT_GE(staged, 0) << reason;
  fs::rename(temp, "moved.asm");
  fs::create_symlink("target.asm", temp);  // swapped in by another
  errno = 0;
  EXPECT_FALSE(disk_.ReplaceAt(folder.get(), staged, temp, "target.asm"));
  EXPECT_EQ(errno, kStagedFileReplaced);
  disk_.Close(staged);
  EXPECT_EQ(ReadFile("target.asm"), "the target");
}

// Locate follows links in every part of a path, and names where a path
// ends in a link to nothing; with LastLink::kKeep it names the link itself.
TEST_F(FileSystemTest, LocateFollowsLinksInEveryPart) {
  if (const char* why = test::WhyNoSymbolicLinks()) GTEST_SKIP() << why;
  fs::create_directories("real/deep");
  WriteFile("real/deep/file.asm", "x");
  fs::create_symlink("real", "via");
  fs::create_symlink("deep/file.asm", "real/file-link.asm");
  fs::create_symlink("../missing.asm", "real/dangling.asm");
  const struct {
    const char* path;
    LastLink last;
    const char* folder;  // the folder named, relative to the test's
    const char* name;
    bool dangling;
  } cases[] = {
      {"via/deep/file.asm", LastLink::kFollow, "real/deep", "file.asm", false},
      {"via/file-link.asm", LastLink::kFollow, "real/deep", "file.asm", false},
      {"via/file-link.asm", LastLink::kKeep, "real", "file-link.asm", false},
      {"real/deep/../dangling.asm", LastLink::kFollow, ".", "missing.asm", true},
      {"via/new.asm", LastLink::kFollow, "real", "new.asm", false},
  };
  for (const auto& c : cases) {
    Place place;
    const OpenFolder folder = Locate(c.path, place, c.last);
    FileStatus held;
    ASSERT_TRUE(disk_.GetFolderStatus(folder.get(), held)) << c.path;
    struct stat info {};
    ASSERT_EQ(::stat(c.folder, &info), 0);
    EXPECT_EQ(held.index, static_cast<std::uint64_t>(info.st_ino)) << c.path;
    EXPECT_EQ(place.name, c.name) << c.path;
    EXPECT_EQ(place.dangling, c.dangling) << c.path;
  }
  Place place;
  for (const char* path : {"real", "real/", "via/deep/..", "."}) {
    errno = 0;
    EXPECT_FALSE(disk_.Locate(path, place, LastLink::kFollow)) << path;
    EXPECT_EQ(errno, EISDIR) << path;
  }
  errno = 0;
  EXPECT_FALSE(disk_.Locate("real/deep/file.asm/x", place, LastLink::kFollow));
  EXPECT_EQ(errno, ENOTDIR);
}

// The lock lets one save of the user's in at a time, and leaves nothing in
// the folder. On POSIX systems it is the folder's own, so that no lock file
// is there for another user to take first or fill; on Windows a lock file
// is there while it is held.
TEST_F(FileSystemTest, LockLetsOneHolderInAtATime) {
  Place place;
  const OpenFolder folder = Locate("target.asm", place);
  bool exclusive = false;
  std::string holder;
  const int first = disk_.Lock(folder.get(), exclusive, holder);
  ASSERT_GE(first, 0);
  EXPECT_TRUE(exclusive);
#ifndef _WIN32
  EXPECT_EQ(dir_.Listing(), "") << "no lock file: the folder itself is locked";
#endif
  errno = 0;
  EXPECT_EQ(disk_.Lock(folder.get(), exclusive, holder), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
#ifdef __linux__
  EXPECT_EQ(holder.substr(holder.find("process ")), "process " + std::to_string(::getpid()));
#endif
  disk_.Unlock(first);

  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> held{0};
  std::vector<std::thread> savers;
  for (int t = 0; t < 4; ++t) {
    savers.emplace_back([&] {
      DiskFileSystem disk;
      for (int i = 0; i < 100; ++i) {
        bool alone = false;
        std::string who;
        int lock = -1;
        while ((lock = disk.Lock(folder.get(), alone, who)) < 0) {
          if (errno != EWOULDBLOCK) return;  // the count below shows it
          std::this_thread::yield();
        }
        if (++inside != 1 || !alone) ++overlaps;
        for (int y = 0; y < 20; ++y) std::this_thread::yield();  // a while inside
        --inside;
        ++held;
        disk.Unlock(lock);
      }
    });
  }
  for (std::thread& saver : savers) saver.join();
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(held, 400) << "every lock was taken in the end";
  EXPECT_EQ(dir_.Listing(), "");
}

TEST_F(FileSystemTest, StatusTellsFoldersFromOtherFiles) {
  fs::create_directory("folder");
  WriteFile("file.asm", "x");
  const struct {
    const char* name;
    bool exists, regular, folder;
  } cases[] = {
      {"folder", true, false, true},        {"folder/", true, false, true},
#ifdef _WIN32
      {"file.asm", true, true, false},      {"NUL", true, false, false},
#else
      {"file.asm", true, true, false},      {"/dev/null", true, false, false},
#endif
      {"missing.asm", false, false, false},
  };
  for (const auto& c : cases) {
    FileStatus status;
    ASSERT_TRUE(disk_.GetStatus(c.name, status)) << c.name;
    EXPECT_EQ(status.exists, c.exists) << c.name;
    EXPECT_EQ(status.regular, c.regular) << c.name;
    EXPECT_EQ(status.folder, c.folder) << c.name;
  }
  FileStatus status;
  EXPECT_FALSE(disk_.GetStatus("file.asm/x", status)) << "a file where a folder should be";
}

}  // namespace
}  // namespace quorvel
