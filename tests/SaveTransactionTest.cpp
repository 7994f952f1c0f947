#include "output/SaveTransaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#endif

#include <filesystem>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "model/HeaderModel.h"
#include "output/FileSystem.h"
#include "output/SavePlan.h"
#include "tests/ExistingFileCases.h"
#include "tests/FailingFileSystem.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileSystem;
using test::Files;
using test::ReadFile;
using test::WriteFile;
using test::existing::Header;
using test::existing::Prologue;

const std::string kCode1 = "DrawScreen:\r\n ld a,1\r\n ret\r\n";
const std::string kCode2 = "Third:\r\n ret\r\n";

HeaderModel MakeThreePageModel() {
  HeaderModel model = test::MakeTwoPageModel();
  model.SetField(kFieldPages, 3);
  model.AddJumpEntry("Third", 2);
  return model;
}

SaveResult Save(HeaderModel& model, FileSystem& files, const std::string& path = "MYAPP.asm",
                SaveChoices choices = SaveChoices()) {
  return SavePlannedFiles(PlanSave(model, path, FolderOf(path)), files, choices);
}

// The three-page set saved in folder, with code below two page prologues.
void SaveThreePagesWithCode(const std::string& folder) {
  HeaderModel model = MakeThreePageModel();
  DiskFileSystem disk;
  ASSERT_EQ(Save(model, disk, folder + "MYAPP.asm").status, SaveStatus::kSaved);
  WriteFile(folder + "MYAPP-P01.asm", ReadFile(folder + "MYAPP-P01.asm") + kCode1);
  WriteFile(folder + "MYAPP-P02.asm", ReadFile(folder + "MYAPP-P02.asm") + kCode2);
}

class SaveTransactionTest : public ::testing::Test {
 protected:
  test::ScopedTempDir dir_;  // also the current directory
  DiskFileSystem disk_;
};

// A target whose bytes would not change keeps its time and identity, so
// that a build rebuilds only what the save changed.
TEST_F(SaveTransactionTest, FilesWhoseBytesWouldNotChangeAreLeftAsTheyAre) {
  SaveThreePagesWithCode("");
  const auto identity = [this](const char* name) {
    FileStatus status;
    EXPECT_TRUE(disk_.GetStatus(name, status));
    return std::make_tuple(status.device, status.index, status.modified);
  };
  const auto include = identity("MYAPP-JumpTable.inc");
  const auto page1 = identity("MYAPP-P01.asm");
  const auto header = identity("MYAPP.asm");

  HeaderModel same = MakeThreePageModel();
  SaveResult result = Save(same, disk_);
  ASSERT_EQ(result.status, SaveStatus::kSaved) << result.message;
  EXPECT_EQ(result.upToDate, (std::vector<std::string>{"MYAPP.asm", "MYAPP-JumpTable.inc",
                                                       "MYAPP-P01.asm", "MYAPP-P02.asm"}));
  EXPECT_EQ(identity("MYAPP.asm"), header);

  HeaderModel built = MakeThreePageModel();
  built.SetField(kFieldBuild, 7);  // the header alone changes
  result = Save(built, disk_);
  ASSERT_EQ(result.status, SaveStatus::kSaved) << result.message;
  EXPECT_EQ(result.upToDate,
            (std::vector<std::string>{"MYAPP-JumpTable.inc", "MYAPP-P01.asm", "MYAPP-P02.asm"}));
  EXPECT_EQ(identity("MYAPP-JumpTable.inc"), include);
  EXPECT_EQ(identity("MYAPP-P01.asm"), page1);
  EXPECT_NE(identity("MYAPP.asm"), header);
  EXPECT_EQ(ReadFile("MYAPP.asm"), Header(built));
  EXPECT_EQ(ReadFile("MYAPP-P01.asm"), Prologue(built, 1) + kCode1);
}

// The state of a save is kept for each file: a foreign header too large to
// read stays foreign whatever the companions beside it are.
TEST_F(SaveTransactionTest, AnOversizedForeignHeaderIsNotReplacedUnaskedBesideCompanions) {
  const std::string large(17 * 1024 * 1024, ';');
  WriteFile("MYAPP.asm", large);
  HeaderModel model = test::MakeTwoPageModel();
  const SaveResult result = Save(model, disk_);
  ASSERT_EQ(result.status, SaveStatus::kForeignFiles) << result.message;
  ASSERT_EQ(result.foreignFiles.size(), 1u);
  EXPECT_EQ(result.foreignFiles[0].name, "MYAPP.asm");
  EXPECT_EQ(result.foreignFiles[0].reason.rfind("it is larger than 16 MiB", 0), 0u);
  EXPECT_EQ(fs::file_size("MYAPP.asm"), large.size());
  EXPECT_EQ(dir_.Listing(), "MYAPP.asm\n");
}

// Carrying code over from the page files of a renamed application removes
// the old names themselves: an old name that is a link goes, and the file it
// points at stays.
TEST_F(SaveTransactionTest, CarryingCodeOverRemovesAnOldLinkNotWhatItPointsAt) {
  if (const char* why = test::WhyNoSymbolicLinks()) GTEST_SKIP() << why;
  HeaderModel old = test::MakeTwoPageModel();
  ASSERT_EQ(Save(old, disk_).status, SaveStatus::kSaved);
  fs::create_directory("keep");
  fs::rename("MYAPP-P01.asm", "keep/real.asm");
  WriteFile("keep/real.asm", ReadFile("keep/real.asm") + kCode1);
  fs::create_symlink("keep/real.asm", "MYAPP-P01.asm");

  HeaderModel renamed = test::MakeTwoPageModel();
  renamed.SetName("DEMO");
  SaveChoices choices;
  choices.elsewhere = SaveChoices::Elsewhere::kCarryOver;
  const SaveResult result = Save(renamed, disk_, "MYAPP.asm", choices);
  ASSERT_EQ(result.status, SaveStatus::kSaved) << result.message;
  EXPECT_EQ(ReadFile("DEMO-P01.asm"), Prologue(renamed, 1) + kCode1);
  EXPECT_FALSE(fs::is_symlink("MYAPP-P01.asm"));
  EXPECT_EQ(ReadFile("keep/real.asm"), Prologue(old, 1) + kCode1);
}

// Page files under the page-file format an earlier save used are found like
// those of a renamed application, and their code carried over when asked.
TEST_F(SaveTransactionTest, PageFilesUnderAFormerFormatAreOfferedToCarryOver) {
  SaveThreePagesWithCode("");
  HeaderModel model = MakeThreePageModel();
  model.SetPageFileFormat("%s_P%d.asm");
  SavePlan plan = PlanSave(model, "MYAPP.asm", "");
  plan.formerPageFileFormats = {"%s-P%02d.asm"};
  SaveResult asked = SavePlannedFiles(plan, disk_, SaveChoices());
  ASSERT_EQ(asked.status, SaveStatus::kCodeElsewhere) << asked.message;
  EXPECT_EQ(asked.movedFiles, (std::vector<MovedFile>{{"MYAPP-P01.asm", "MYAPP_P1.asm", true},
                                                      {"MYAPP-P02.asm", "MYAPP_P2.asm", true}}));
  SaveChoices carry;
  carry.elsewhere = SaveChoices::Elsewhere::kCarryOver;
  const SaveResult carried = SavePlannedFiles(plan, disk_, carry);
  ASSERT_EQ(carried.status, SaveStatus::kSaved) << carried.message;
  EXPECT_EQ(dir_.Listing(), "MYAPP-JumpTable.inc\nMYAPP.asm\nMYAPP_P1.asm\nMYAPP_P2.asm\n");
  EXPECT_EQ(ReadFile("MYAPP_P2.asm"), Prologue(model, 2) + kCode2);
}

#ifndef _WIN32
// What another local user can do in a folder that both may write to, with
// and without the sticky bit: plant names the save uses, make links, hold
// the folder's lock. None of it redirects the user's save, blocks it or
// gives away the owner of a file. The test runs as root (the user) and
// gives the planted files to another user.
constexpr uid_t kOtherUser = 4321;

void Give(const std::string& name) { ASSERT_EQ(::lchown(name.c_str(), kOtherUser, kOtherUser), 0); }

// A process of the other user holds the lock of folder until the returned
// process is ended; -1 where it cannot be started.
pid_t HoldFolderLockAsOtherUser(const std::string& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const bool held = handle >= 0 && ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                      ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                      ::flock(handle, LOCK_EX | LOCK_NB) == 0;
    const char byte = held ? 'y' : 'n';
    [[maybe_unused]] const ssize_t ignored = ::write(ready[1], &byte, 1);
    ::pause();
    std::_Exit(0);
  }
  char byte = 'n';
  ::close(ready[1]);
  if (child < 0 || ::read(ready[0], &byte, 1) != 1 || byte != 'y') {
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    ::close(ready[0]);
    return -1;
  }
  ::close(ready[0]);
  return child;
}

TEST_F(SaveTransactionTest, AnotherUserCanNeitherRedirectNorBlockASave) {
  if (const char* why = test::WhyNoOtherOwners()) GTEST_SKIP() << why;
  if (const char* why = test::WhyNoSymbolicLinks()) GTEST_SKIP() << why;
  const struct {
    const char* what;
    bool sticky;  // the shared folder has the sticky bit (as /tmp), else it is the other user's
    std::function<void()> plant;  // in shared/, as the other user
    std::string path;             // the header saved
    const char* refusal;          // "" when the save goes ahead
    std::function<void()> check;  // after the save
  } cases[] = {
      {"a lock file that is a pipe", true,
       [] {
         ASSERT_EQ(::mkfifo("shared/.quorvel-lock", 0), 0);
         Give("shared/.quorvel-lock");
       },
       "shared/MYAPP.asm", "", [] { EXPECT_TRUE(fs::is_fifo("shared/.quorvel-lock")); }},
      {"a lock file that is a folder", true,
       [] {
         fs::create_directory("shared/.quorvel-lock");
         Give("shared/.quorvel-lock");
       },
       "shared/MYAPP.asm", "", [] {}},
      {"a lock file no one may open", true,
       [] {
         WriteFile("shared/.quorvel-lock", "your editor");
         ::chmod("shared/.quorvel-lock", 0);
         Give("shared/.quorvel-lock");
       },
       "shared/MYAPP.asm", "", [] {}},
      {"staged names taken first", true,
       [] {
         for (const char* name : {"shared/.quorvel-0123456789ab.tmp", "shared/.quorvel-x.tmp"}) {
           WriteFile(name, "planted");
           Give(name);
         }
       },
       "shared/MYAPP.asm", "",
       [] { EXPECT_EQ(ReadFile("shared/.quorvel-x.tmp"), "planted") << "another user's file stays"; }},
      {"a link as a folder of the path", true,
       [] {
         fs::create_symlink("../real", "shared/sub");
         Give("shared/sub");
       },
       "shared/sub/MYAPP.asm",
       "cannot save shared/sub/MYAPP.asm: it is, or leads through, a symbolic link that another "
       "user made in a folder that every user may write to; such a link is not followed",
       [] { EXPECT_TRUE(fs::is_empty("real")); }},
      {"a link to nothing at a page file's name", false,
       [] {
         fs::create_symlink("../victim.asm", "shared/MYAPP-P01.asm");
         Give("shared/MYAPP-P01.asm");
       },
       "shared/MYAPP.asm",
       "cannot create shared/MYAPP-P01.asm: it is a symbolic link that points at nothing; Quorvel "
       "does not create a file through such a link",
       [] { EXPECT_FALSE(fs::exists("victim.asm")); }},
  };
  for (const auto& c : cases) {
    test::ScopedTempDir dir;
    fs::create_directory("shared");
    fs::create_directory("real");
    ASSERT_EQ(::chown("shared", c.sticky ? 0 : kOtherUser, c.sticky ? 0 : kOtherUser), 0);
    ASSERT_EQ(::chmod("shared", c.sticky ? 01777 : 0777), 0);
    c.plant();
    HeaderModel model = test::MakeTwoPageModel();
    const SaveResult result = Save(model, disk_, c.path);
    if (*c.refusal == '\0') {
      EXPECT_EQ(result.status, SaveStatus::kSaved) << c.what << ": " << result.message;
      EXPECT_EQ(ReadFile("shared/MYAPP.asm"), Header(model)) << c.what;
    } else {
      EXPECT_EQ(result.message, c.refusal) << c.what;
    }
    c.check();
  }
}

TEST_F(SaveTransactionTest, ALockThatAnotherUserHoldsDoesNotHoldTheSaveBack) {
  if (const char* why = test::WhyNoOtherOwners()) GTEST_SKIP() << why;
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  const pid_t holder = HoldFolderLockAsOtherUser("shared");
  if (holder < 0) GTEST_SKIP() << "no process of another user can be started here";
  FailingFileSystem files;
  HeaderModel model = test::MakeTwoPageModel();
  const SaveResult result = Save(model, files, "shared/MYAPP.asm");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(result.status, SaveStatus::kSaved) << result.message;
  EXPECT_EQ(files.pauses, 0) << "it did not wait";
}

// In a folder that another user may write to, that user swaps the staged
// file for a link to one of the user's files just before it is renamed: the
// save gives nobody that file, and puts nothing in the target's place.
TEST_F(SaveTransactionTest, AStagedFileSwappedForALinkGivesNothingAway) {
  if (const char* why = test::WhyNoOtherOwners()) GTEST_SKIP() << why;
  fs::create_directory("theirs");
  ASSERT_EQ(::chown("theirs", kOtherUser, kOtherUser), 0);
  WriteFile("secret", "root's alone");
  ::chmod("secret", 0600);
  HeaderModel model = test::MakeModel();
  ASSERT_EQ(Save(model, disk_, "theirs/MYAPP.asm").status, SaveStatus::kSaved);
  Give("theirs/MYAPP.asm");
  const std::string before = ReadFile("theirs/MYAPP.asm");

  FailingFileSystem files;
  files.before = [&](const std::string& name) {
    if (name != "MYAPP.asm") return;
    for (const auto& entry : fs::directory_iterator("theirs")) {
      const std::string staged = entry.path().string();
      if (entry.path().filename().string().rfind(kStagedPrefix, 0) != 0) continue;
      fs::remove(staged);
      fs::create_symlink(fs::absolute("secret"), staged);
      Give(staged);
    }
  };
  model.SetField(kFieldBuild, 5);
  const SaveResult result = Save(model, files, "theirs/MYAPP.asm");
  EXPECT_EQ(result.message,
            "cannot replace theirs/MYAPP.asm: its temporary file was replaced by another program "
            "during the save");
  struct stat info {};
  ASSERT_EQ(::stat("secret", &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile("theirs/MYAPP.asm"), before);
}

// A save killed at any moment, then a save with other values: the second
// goes ahead without asking, and every line of page code is still there.
TEST_F(SaveTransactionTest, ASaveAfterOneKilledAtAnyMomentMendsItWithOtherValues) {
  const auto next = [] {
    HeaderModel model = MakeThreePageModel();
    model.SetField(kFieldPages, 4);
    model.ReplaceJumpEntry(1, "DrawScreen", 2);
    model.AddJumpEntry("Fourth", 3);
    return model;
  };
  const auto other = [] {
    HeaderModel model = MakeThreePageModel();
    model.SetField(kFieldBuild, 9);
    model.AddJumpEntry("Later", 1);
    return model;
  };
  int moments = 0;
  for (int moment = 1;; ++moment) {
    test::ScopedTempDir dir;
    SaveThreePagesWithCode("");
    const pid_t child = ::fork();
    if (child == 0) {
      FailingFileSystem files;
      files.dieAt = moment;
      HeaderModel model = next();
      std::_Exit(Save(model, files).status == SaveStatus::kSaved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const bool killed = WEXITSTATUS(status) == 137;
    HeaderModel model = other();
    const SaveResult result = Save(model, disk_);
    ASSERT_EQ(result.status, SaveStatus::kSaved) << "killed at " << moment << ": " << result.message;
    EXPECT_EQ(ReadFile("MYAPP.asm"), Header(model)) << moment;
    EXPECT_EQ(ReadFile("MYAPP-P01.asm"), Prologue(model, 1) + kCode1) << moment;
    EXPECT_EQ(ReadFile("MYAPP-P02.asm"), Prologue(model, 2) + kCode2) << moment;
    EXPECT_EQ(dir.Listing().find(kStagedPrefix), std::string::npos) << moment;
    if (!killed) break;  // the save got to its end: every moment was tried
    ++moments;
  }
  EXPECT_EQ(moments, 20) << "each of the five files created, written and flushed, then renamed";
}
#endif

}  // namespace
}  // namespace quorvel
