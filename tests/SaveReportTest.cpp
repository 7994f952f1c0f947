// What the main window says of a save: the report of what it wrote and
// what was up to date already, for every combination, and the names of the
// files in its messages.

#include "ui/dialogs/SaveReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "tests/UiTestSupport.h"

namespace quorvel {
namespace {

// A save of MYAPP.asm with companions companion files, of which those in
// upToDate (0 the header, 1 the include file, 2 on its page files) held
// what it would write.
struct Saved {
  SavePlan plan;
  SaveResult result;
};
Saved Of(int companions, const std::vector<int>& upToDate) {
  Saved saved;
  saved.plan.files.push_back({PlannedFileKind::kHeaderSource, 0, "/w/MYAPP.asm", ""});
  for (int i = 1; i <= companions; ++i) {
    saved.plan.files.push_back({i == 1 ? PlannedFileKind::kJumpTableInclude
                                       : PlannedFileKind::kPageFile,
                                i - 1, "/w/F" + std::to_string(i), ""});
  }
  for (const int i : upToDate) saved.result.upToDate.push_back(saved.plan.files[i].name);
  return saved;
}

TEST(SaveReportTest, SaysWhatWasWrittenAndWhatWasUpToDate) {
  const struct {
    int companions;
    std::vector<int> upToDate;
    const char* report;
    bool wrote;
  } cases[] = {
      {0, {}, "Saved MYAPP.asm.", true},
      {0, {0}, "MYAPP.asm is up to date.", false},
      {2, {}, "Saved MYAPP.asm and 2 companion files.", true},
      {3, {1, 2, 3}, "Saved MYAPP.asm; 3 files were up to date.", true},
      {3, {1}, "Saved MYAPP.asm and 2 companion files; the other one was up to date.", true},
      {3, {2, 3}, "Saved MYAPP.asm and 1 companion file; 2 others were up to date.", true},
      {2, {0, 1, 2}, "MYAPP.asm and its 2 files are up to date.", false},
      {2, {0}, "Saved 2 files; MYAPP.asm was up to date.", true},
      {3, {0, 1}, "Saved 2 companion files; MYAPP.asm and one other were up to date.", true},
      {3, {0, 2, 3}, "Saved 1 companion file; MYAPP.asm and 2 others were up to date.", true},
  };
  for (const auto& c : cases) {
    const Saved saved = Of(c.companions, c.upToDate);
    EXPECT_EQ(SavedReport(QStringLiteral("MYAPP.asm"), saved.plan, saved.result), c.report)
        << c.report;
    EXPECT_EQ(WroteAnyFile(saved.plan, saved.result), c.wrote) << c.report;
  }
}

// The header's folder is left out of the names of the files in it, and of
// none else.
TEST(SaveReportTest, NamesFilesInTheHeadersFolderBare) {
  const std::string folder = "/w/";
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"/w/MYAPP-P01.asm", "MYAPP-P01.asm"},
      {"cannot replace /w/My App.inc: it is a folder", "cannot replace My App.inc: it is a folder"},
      {"/w/A.asm stays as it is: ... its code cannot go to /w/B.asm",
       "A.asm stays as it is: ... its code cannot go to B.asm"},
      {"the lines kept above the header in /w/inc/MYAPP.asm (include lines)",
       "the lines kept above the header in inc/MYAPP.asm (include lines)"},
      {"cannot create /w/MYAPP.asm: its folder /w/ does not exist",
       "cannot create MYAPP.asm: its folder /w/ does not exist"},
      {"/elsewhere/MYAPP.inc and /x/w/B.asm", "/elsewhere/MYAPP.inc and /x/w/B.asm"},
      {"it is not a header source that Quorvel wrote (line 1: ...)",
       "it is not a header source that Quorvel wrote (line 1: ...)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownNames(c.text, folder), c.shown) << c.text;
  EXPECT_EQ(ShownNames("/w/A.asm", ""), "/w/A.asm") << "no folder to leave out";
}

}  // namespace
}  // namespace quorvel
