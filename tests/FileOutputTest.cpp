#include "output/FileOutput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/FailingFileOutput.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileOutput;
using test::ReadFile;
using test::WriteFile;

const std::string kBytes("line one\r\nline two\r\n\0tail", 26);

std::uint32_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFFFFF;
}

class FileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override { ::umask(oldMask_); }

  test::ScopedTempDir dir_;

 private:
  mode_t oldMask_ = 0;
};

TEST_F(FileOutputTest, NewFileHoldsExactlyTheBytes) {
  ASSERT_TRUE(ReplaceFile("new.asm", kBytes));
  EXPECT_EQ(ReadFile("new.asm"), kBytes);
  EXPECT_EQ(ModeOf("new.asm"), 0644u) << "the usual mode for new files";
  EXPECT_EQ(dir_.Listing(), "new.asm\n") << "no temporary file left";

  ASSERT_TRUE(ReplaceFile((dir_.path() / "empty.asm").string(), ""));
  EXPECT_EQ(fs::file_size(dir_.path() / "empty.asm"), 0u);
}

TEST_F(FileOutputTest, ReplacedFileKeepsItsPermissionBits) {
  WriteFile("old.asm", "a much longer old content than the new one\r\n");
  ::chmod("old.asm", 0660);  // group write, which the creation mask would drop
  ASSERT_TRUE(ReplaceFile("old.asm", "new\r\n"));
  EXPECT_EQ(ReadFile("old.asm"), "new\r\n");
  EXPECT_EQ(ModeOf("old.asm"), 0660u);

  ::chmod("old.asm", 0600);
  ASSERT_TRUE(ReplaceFile("old.asm", kBytes));
  EXPECT_EQ(ModeOf("old.asm"), 0600u);
  EXPECT_EQ(dir_.Listing(), "old.asm\n");
}

TEST_F(FileOutputTest, SymbolicLinksKeepPointingAtTheReplacedFile) {
  fs::create_directory("real");
  WriteFile("real/target.asm", "old");
  ::chmod("real/target.asm", 0640);
  fs::create_symlink("real/target.asm", "link.asm");  // relative to the link's folder
  fs::create_symlink(fs::absolute("link.asm"), "real/chain.asm");

  ASSERT_TRUE(ReplaceFile("real/chain.asm", kBytes));
  EXPECT_TRUE(fs::is_symlink("link.asm"));
  EXPECT_TRUE(fs::is_symlink("real/chain.asm"));
  EXPECT_EQ(ReadFile("real/target.asm"), kBytes);
  EXPECT_EQ(ModeOf("real/target.asm"), 0640u);
  EXPECT_EQ(dir_.Listing(), "link.asm\nreal\n");

  fs::create_symlink("missing.asm", "dangling.asm");
  ASSERT_TRUE(ReplaceFile("dangling.asm", "x"));
  EXPECT_TRUE(fs::is_symlink("dangling.asm"));
  EXPECT_EQ(ReadFile("missing.asm"), "x");

  fs::create_symlink("loop-b", "loop-a");
  fs::create_symlink("loop-a", "loop-b");
  EXPECT_FALSE(ReplaceFile("loop-a", "x"));
}

TEST_F(FileOutputTest, TargetsThatAreNoRegularFileAreRefused) {
  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  fs::create_symlink("folder", "link-to-folder");
  for (const char* name : {"folder", "pipe", "link-to-folder", "/dev/null", "missing/x.asm", ""}) {
    EXPECT_FALSE(ReplaceFile(name, kBytes)) << name;
  }
  EXPECT_TRUE(fs::is_empty("folder"));
  EXPECT_EQ(dir_.Listing(), "folder\nlink-to-folder\npipe\n");
}

TEST_F(FileOutputTest, FilesReportedReadOnlyAreRefused) {
  WriteFile("locked.asm", "old");
  {
    FailingFileOutput output;
    output.notWritable = true;
    EXPECT_FALSE(ReplaceFile("locked.asm", kBytes));
    EXPECT_TRUE(ReplaceFile("other.asm", kBytes)) << "a new file has no such bits to check";
  }
  EXPECT_EQ(ReadFile("locked.asm"), "old");
}

TEST_F(FileOutputTest, ReadOnlyFilesAndFoldersAreRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  WriteFile("locked.asm", "old");
  ::chmod("locked.asm", 0444);
  EXPECT_FALSE(ReplaceFile("locked.asm", kBytes));
  EXPECT_EQ(ReadFile("locked.asm"), "old");
  fs::create_directory("closed");
  ::chmod("closed", 0555);
  EXPECT_FALSE(ReplaceFile("closed/new.asm", kBytes));
}

TEST_F(FileOutputTest, AnyFailingStepLeavesTheOldFileAndNoTemporaryFile) {
  const FailingFileOutput::Step steps[] = {
      FailingFileOutput::kResolve, FailingFileOutput::kStatus, FailingFileOutput::kOpen,
      FailingFileOutput::kWrite,   FailingFileOutput::kSync,   FailingFileOutput::kClose,
      FailingFileOutput::kRename,
  };
  WriteFile("header.asm", "old content\r\n");
  for (const FailingFileOutput::Step step : steps) {
    FailingFileOutput output(step);
    EXPECT_FALSE(ReplaceFile("header.asm", kBytes)) << "step " << step;
    EXPECT_EQ(ReadFile("header.asm"), "old content\r\n") << "step " << step;
    EXPECT_EQ(dir_.Listing(), "header.asm\n") << "step " << step;
  }
}

TEST_F(FileOutputTest, TakenTemporaryNamesAreRetriedInTheTargetsFolder) {
  fs::create_directory("sub");
  FailingFileOutput output(FailingFileOutput::kOpenTaken, 1);
  ASSERT_TRUE(ReplaceFile("sub/header.asm", kBytes));
  EXPECT_EQ(ReadFile("sub/header.asm"), kBytes);
  ASSERT_EQ(output.opened().size(), 2u);
  EXPECT_NE(output.opened()[0], output.opened()[1]);
  for (const std::string& name : output.opened()) {
    EXPECT_EQ(name.rfind("sub/.", 0), 0u) << name;
  }
}

}  // namespace
}  // namespace quorvel
