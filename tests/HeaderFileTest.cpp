/*
 * Runs ReadHeaderFile on real files in a temporary folder and through a file system told to fail
 * at one step. The first test makes one entry for each refusal, passes them through the call in a
 * table, and compares the status, the start of the problem and the model's source before and
 * after. The second reads a header with code below it from disk, then puts the same text through
 * ReadHeaderText, so that both routes have to split off the same code.
 */
#include "output/HeaderFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/HeaderModel.h"
#include "tests/FailingFileSystem.h"
#include "tests/TestModels.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileSystem;
using test::SourceOf;

// What is in the file's place decides the status, before a byte is read;
// on any status but kRead the model is as it was.
TEST(HeaderFileTest, EachRefusalHasItsStatusAndLeavesTheModel) {
  test::ScopedTempDir folder;
  test::WriteFile(folder.path() / "notes.asm", "; my notes\r\n");
  test::WriteFile(folder.path() / "good.asm", test::ReadFixture("two-pages.asm"));
  fs::create_directory(folder.path() / "folder.asm");
  test::WriteFile(folder.path() / "huge.asm", "");
  // One byte over the limit tests the size check at its edge, and resize_file sets the length
  // without the test writing that much data.
  fs::resize_file(folder.path() / "huge.asm", kMaxHeaderSourceBytes + 1);
  const bool havePipe = test::WhyNoPipesOrDevices() == nullptr;
  if (havePipe) {
    ASSERT_TRUE(test::MakePipe((folder.path() / "pipe.asm").string()));
  }
  // The two good.asm rows name a file with a fixture's header in it, so the failing step alone can
  // cause their status.
  const struct {
    const char* name;
    FailingFileSystem::Step fails;
    HeaderFileStatus status;
    // Compared as a prefix: with "" the prefix has length 0, so such a row asks nothing of the
    // problem text.
    const char* problem;
  } cases[] = {
      {"missing.asm", FailingFileSystem::kNone, HeaderFileStatus::kMissing, ""},
      {"folder.asm", FailingFileSystem::kNone, HeaderFileStatus::kFolder, ""},
      {"pipe.asm", FailingFileSystem::kNone, HeaderFileStatus::kNotRegular, ""},
      {"huge.asm", FailingFileSystem::kNone, HeaderFileStatus::kTooLarge, ""},
      {"notes.asm", FailingFileSystem::kNone, HeaderFileStatus::kNotHeader, "line "},
      {"good.asm", FailingFileSystem::kStatus, HeaderFileStatus::kUnexamined, ""},
      {"good.asm", FailingFileSystem::kRead, HeaderFileStatus::kUnreadable, ""},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) == "pipe.asm" && !havePipe) continue;
    FailingFileSystem files(c.fails);
    HeaderModel model = test::MakeModel();
    const std::string before = SourceOf(model);
    const HeaderFileRead read = ReadHeaderFile(files, (folder.path() / c.name).string(), model);
    EXPECT_EQ(read.status, c.status) << c.name << " " << c.fails;
    EXPECT_EQ(read.problem.substr(0, std::string(c.problem).size()), c.problem) << c.name;
    EXPECT_EQ(SourceOf(model), before) << c.name;
  }
}

// A header with code below it: the model holds the header, the parts the
// code and the file's form, for the file as for a text.
TEST(HeaderFileTest, ReadsTheHeaderAndHandsOnTheCodeBelowIt) {
  test::ScopedTempDir folder;
  const std::string header = test::ReadFixture("two-pages.asm");
  const std::string code = "Loop:\n jr Loop\n";
  test::WriteFile(folder.path() / "MYAPP.asm", header + code);
  DiskFileSystem disk;
  HeaderModel model;
  const HeaderFileRead read = ReadHeaderFile(disk, (folder.path() / "MYAPP.asm").string(), model);
  ASSERT_EQ(read.status, HeaderFileStatus::kRead) << read.problem;
  EXPECT_EQ(SourceOf(model), header);
  EXPECT_EQ(read.parts.code, code);

  HeaderModel fromText;
  // The fixture has jump entries, so the count of 0 below comes from the last argument.
  const HeaderFileRead text = ReadHeaderText(header + code, fromText, false);
  ASSERT_EQ(text.status, HeaderFileStatus::kRead);
  EXPECT_EQ(text.parts.code, code);
  EXPECT_EQ(fromText.jumpCount, 0u) << "without keepJumps the entries are only checked";
}

}  // namespace
}  // namespace quorvel
