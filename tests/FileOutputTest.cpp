#include "output/FileOutput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/FailingFileOutput.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileOutput;
using test::ReadFile;
using test::WriteFile;

const std::string kBytes("line one\r\nline two\r\n\0tail", 26);

// Windows files have no permission bits to compare (FileOutputWindowsTest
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

class FileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override { ::umask(oldMask_); }

  test::ScopedTempDir dir_;
  DiskFileOutput disk_;

 private:
  mode_t oldMask_ = 0;
};

TEST_F(FileOutputTest, TemporaryFileBesideTheTargetHoldsExactlyTheBytes) {
  fs::create_directory("sub");
  std::string reason;
  const std::string temp = WriteTemporaryBeside(disk_, "sub/target.asm", -1, kBytes, reason);
  ASSERT_EQ(temp, TemporaryNameBeside("sub/target.asm")) << reason;
  EXPECT_EQ(ReadFile(temp), kBytes);
  if (kModeBits) {
    EXPECT_EQ(ModeOf(temp), 0644u) << "the usual mode for new files";
  }

  // Group write, which the creation mask would drop, as a replaced file may have it.
  const std::string kept = WriteTemporaryBeside(disk_, "target.asm", 0660, "", reason);
  ASSERT_FALSE(kept.empty()) << reason;
  if (kModeBits) {
    EXPECT_EQ(ModeOf(kept), 0660u);
  }
  EXPECT_EQ(fs::file_size(kept), 0u);
}

TEST_F(FileOutputTest, AnyFailingStepLeavesNoTemporaryFileAndSaysWhy) {
  const struct {
    FailingFileOutput::Step step;
    const char* reason;
  } cases[] = {
      {FailingFileOutput::kOpen,
       "no temporary file could be created beside it (Permission denied)"},
      {FailingFileOutput::kWrite, "writing it failed (No space left on device)"},
      {FailingFileOutput::kSync, "flushing it to the disk failed"},
      {FailingFileOutput::kClose, "closing it failed"},
  };
  for (const auto& c : cases) {
    FailingFileOutput output(c.step);
    std::string reason;
    EXPECT_EQ(WriteTemporaryBeside(output, "target.asm", -1, kBytes, reason), "") << c.reason;
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(dir_.Listing(), "") << c.reason;
  }
}

// A save that was killed leaves its temporary file; the next save of the
// same target stages under the same name and replaces it. Other targets'
// temporaries have names of their own.
TEST_F(FileOutputTest, ATemporaryFileLeftByAnEarlierSaveOfTheTargetIsReplaced) {
  const std::string temp = TemporaryNameBeside("target.asm");
  EXPECT_EQ(temp.rfind(".quorvel-", 0), 0u) << temp;
  EXPECT_EQ(TemporaryNameBeside("sub/target.asm"), "sub/" + temp);
  EXPECT_NE(TemporaryNameBeside("target.inc"), temp);
  WriteFile(temp, "left by a killed save");
  std::string reason;
  ASSERT_EQ(WriteTemporaryBeside(disk_, "target.asm", -1, kBytes, reason), temp) << reason;
  EXPECT_EQ(ReadFile(temp), kBytes);

  FailingFileOutput output(FailingFileOutput::kOpenTaken, 1);
  ASSERT_EQ(WriteTemporaryBeside(output, "target.asm", -1, kBytes, reason), temp) << reason;
  EXPECT_EQ(output.opened(), (std::vector<std::string>{temp, temp}));
}

TEST_F(FileOutputTest, ReadGivesTheWholeFileUpToTheLimit) {
  WriteFile("file.asm", kBytes);
  std::string bytes = "left over";
  ASSERT_TRUE(disk_.Read("file.asm", kBytes.size(), bytes));
  EXPECT_EQ(bytes, kBytes);

  std::string large(200000, 'x');  // more than one read's buffer
  WriteFile("large.asm", large);
  ASSERT_TRUE(disk_.Read("large.asm", large.size(), bytes));
  EXPECT_EQ(bytes, large);
  EXPECT_FALSE(disk_.Read("large.asm", large.size() - 1, bytes));
  EXPECT_EQ(bytes, "");

  fs::create_directory("folder");
  for (const char* name : {"missing.asm", "folder"}) {
    EXPECT_FALSE(disk_.Read(name, 1024, bytes)) << name;
  }
}

// A pipe without a writer would block an open for reading, a device give
// bytes without end: both are refused at once, as is a folder.
TEST_F(FileOutputTest, ReadRefusesAnythingButARegularFileAtOnce) {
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

// The lock lets one holder in at a time, also while holders remove the lock
// file as they release it and others have it open; it names its holder.
TEST_F(FileOutputTest, LockLetsOneHolderInAtATime) {
  std::string holder;
  const int first = disk_.Lock("folder.lock", holder);
  ASSERT_GE(first, 0);
  EXPECT_NE(ReadFile("folder.lock").find("process "), std::string::npos);
  errno = 0;
  EXPECT_EQ(disk_.Lock("folder.lock", holder), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_EQ(holder, ReadFile("folder.lock"));
  disk_.Unlock(first, "folder.lock");
  EXPECT_EQ(dir_.Listing(), "") << "the lock file is removed";

  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  std::atomic<int> held{0};
  std::vector<std::thread> savers;
  for (int t = 0; t < 4; ++t) {
    savers.emplace_back([&] {
      DiskFileOutput disk;
      for (int i = 0; i < 100; ++i) {
        std::string who;
        int lock = -1;
        while ((lock = disk.Lock("folder.lock", who)) < 0) {
          if (errno != EWOULDBLOCK) return;  // the count below shows it
          std::this_thread::yield();
        }
        if (++inside != 1) ++overlaps;
        for (int y = 0; y < 20; ++y) std::this_thread::yield();  // a while inside
        --inside;
        ++held;
        disk.Unlock(lock, "folder.lock");
      }
    });
  }
  for (std::thread& saver : savers) saver.join();
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(held, 400) << "every lock was taken in the end";
  EXPECT_EQ(dir_.Listing(), "");
}

TEST_F(FileOutputTest, StatusTellsFoldersFromOtherFiles) {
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
