#pragma once

// One table of saves over files that are already there, run through the save
// plan (SaveFilesTest) and through quorvel-cli (CliAppTest), which must leave
// the same bytes on disk: code below a header and below page prologues in any
// line ends, files that are not the header's own, a renamed application and
// code beyond the last page.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/HeaderModel.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "tests/TestSupport.h"

namespace quorvel::test {

using Files = std::map<std::string, std::string>;

struct ExistingFilesCase {
  const char* what;
  Files before;  // the folder before the save, which writes MYAPP.asm
  // The save: quorvel-cli's options besides the fixed stamp and -o MYAPP.asm,
  // and the same as a change of MakeModel().
  std::vector<std::string> options;
  std::function<void(HeaderModel&)> change;
  // The save without an answer: what it says, the files it lists (foreign
  // ones, or those whose code would move), parts of its warnings, and the
  // folder after it (the folder before when it writes nothing).
  SaveStatus status;
  std::vector<std::string> listed;
  std::vector<std::string> warnings;
  Files after;
  // The option that answers it ("" for none): --force (replace foreign
  // files, leave moved ones) or --rename-companions; the folder after that.
  const char* answer = "";
  Files answered = {};
};

namespace existing {

inline std::string Header(HeaderModel model) {
  std::string text;
  model.WriteHeaderSource(text);
  return text;
}

inline std::string Include(HeaderModel model) {
  std::string header, text;
  model.WriteHeaderSource(header);  // sets byteCount
  model.WriteJumpTableInclude(text);
  return text;
}

inline std::string Prologue(const HeaderModel& model, int page) {
  std::string text;
  model.WritePagePrologue(text, page);
  return text;
}

// Every CR LF made LF; with alternate, only every other one from the second.
inline std::string LineFeeds(const std::string& text, bool alternate = false) {
  std::string out;
  for (std::size_t pos = 0, n = 0; pos < text.size(); ++pos) {
    if (text.compare(pos, 2, "\r\n") == 0 && (!alternate || n++ % 2 == 1)) continue;
    out += text[pos];
  }
  return out;
}

inline const std::string kMark = "\xEF\xBB\xBF";
inline const std::string kCode0 = "StartApp2:\r\n call MainMenu\r\n\tjr StartApp2\r\n";
inline const std::string kCode1 = "DrawScreen:\r\n ld a,1\r\n ret";  // no final line end
inline const std::string kCode2 = "Third:\r\n ret\r\n";

inline HeaderModel Two() { return MakeTwoPageModel(); }

inline HeaderModel Built(HeaderModel model) {
  model.SetField(kFieldBuild, 2, 1);
  return model;
}

inline HeaderModel Three() {
  HeaderModel model = MakeTwoPageModel();
  model.SetField(kFieldPages, 3, 1);
  model.AddJumpEntry("Third", 2);
  return model;
}

inline HeaderModel Renamed() {
  HeaderModel model = Two();
  model.SetName("DEMO");
  return model;
}

// Another header's set under the same names: other labels.
inline HeaderModel Other() {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 2, 1);
  model.AddJumpEntry("Other", 1);
  return model;
}

// The same header as another program signs it.
inline HeaderModel Signed(HeaderModel model) {
  for (std::size_t i = 0; i < model.signature.size(); ++i)
    model.signature[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return model;
}

inline const std::vector<std::string> kTwoPages = {"-p", "2", "-j", "MainMenu:0", "-j",
                                                   "DrawScreen:1"};

inline std::vector<std::string> TwoPages(std::vector<std::string> more) {
  more.insert(more.begin(), kTwoPages.begin(), kTwoPages.end());
  return more;
}

inline void TwoPageBuild2(HeaderModel& model) { model = Built(Two()); }

}  // namespace existing

inline std::vector<ExistingFilesCase> ExistingFilesCases() {
  using namespace existing;
  const std::string inc = Include(Two());
  const std::string p1 = Prologue(Two(), 1);
  std::string added = p1;
  // A line of the developer's inside the prologue (an extern line would be
  // one that Quorvel writes, for a label it does not know).
  added.insert(added.find(" public"), "; SysCall comes from the system\r\n");
  const std::string lfP1 = LineFeeds(p1);
  const std::size_t firstEnd = p1.find("\r\n");
  const std::string mixedP1 = p1.substr(0, firstEnd) + "\n" + LineFeeds(p1.substr(firstEnd + 2), true);
  return {
      {"one page, code below the header",
       {{"MYAPP.asm", Header(MakeModel()) + kCode0}},
       {"--build", "2"},
       [](HeaderModel& m) { m.SetField(kFieldBuild, 2, 1); },
       SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(MakeModel())) + kCode0}}},
      {"two pages, code below the header and the page prologue",
       {{"MYAPP.asm", Header(Two()) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Two())) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}}},
      {"LF line ends stay LF, the code as it was",
       {{"MYAPP.asm", LineFeeds(Header(Two())) + kCode0},
        {"MYAPP-JumpTable.inc", LineFeeds(inc)},
        {"MYAPP-P01.asm", lfP1 + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", LineFeeds(Header(Built(Two()))) + kCode0},
        {"MYAPP-JumpTable.inc", LineFeeds(inc)},
        {"MYAPP-P01.asm", lfP1 + kCode1}}},
      {"mixed line ends: Quorvel's lines take the first line's",
       {{"MYAPP.asm", LineFeeds(Header(Two()), true) + kCode0},
        {"MYAPP-P01.asm", mixedP1 + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Two())) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", lfP1 + kCode1}}},
      {"a byte-order mark stays",
       {{"MYAPP.asm", kMark + Header(Two()) + kCode0}, {"MYAPP-JumpTable.inc", kMark + inc},
        {"MYAPP-P01.asm", kMark + p1 + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", kMark + Header(Built(Two())) + kCode0}, {"MYAPP-JumpTable.inc", kMark + inc},
        {"MYAPP-P01.asm", kMark + p1 + kCode1}}},
      {"another program's signature: its header, kept with its code",
       {{"MYAPP.asm", Header(Signed(Two())) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}},
       {"--from", "MYAPP.asm", "--build", "2"}, [](HeaderModel& m) { m = Built(Signed(Two())); },
       SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Signed(Two()))) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}}},
      {"a header source that Quorvel did not write",
       {{"MYAPP.asm", "int main(void) { return 0; }\n"}},
       {"--build", "2"},
       [](HeaderModel& m) { m.SetField(kFieldBuild, 2, 1); },
       SaveStatus::kForeignFiles, {"MYAPP.asm"}, {}, {},
       "--force", {{"MYAPP.asm", Header(Built(MakeModel()))}}},
      {"companions without their header, already as this save writes them",
       {{"MYAPP-JumpTable.inc", inc}, {"MYAPP-P01.asm", p1 + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Two()))}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}}},
      // Files that start with what Quorvel writes for their kind and page are
      // the header's own whatever labels they name, as a killed save may
      // have left them: their code is kept.
      {"companions without their header, written for other labels",
       {{"MYAPP-JumpTable.inc", Include(Other())}, {"MYAPP-P01.asm", Prologue(Other(), 1) + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Two()))}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}}},
      {"companions written for another header's labels",
       {{"MYAPP.asm", Header(Two())}, {"MYAPP-JumpTable.inc", Include(Other())},
        {"MYAPP-P01.asm", Prologue(Other(), 1) + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kSaved, {}, {},
       {{"MYAPP.asm", Header(Built(Two()))}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}}},
      {"a line added inside the page prologue",
       {{"MYAPP.asm", Header(Two())}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", added + kCode1}},
       TwoPages({"--build", "2"}), TwoPageBuild2, SaveStatus::kForeignFiles, {"MYAPP-P01.asm"},
       {}, {},
       "--force",
       {{"MYAPP.asm", Header(Built(Two()))}, {"MYAPP-JumpTable.inc", inc}, {"MYAPP-P01.asm", p1}}},
      {"the application renamed: its page code carried over",
       {{"MYAPP.asm", Header(Two()) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}},
       TwoPages({"--name", "DEMO"}), [](HeaderModel& m) { m = Renamed(); },
       SaveStatus::kCodeElsewhere, {"MYAPP-JumpTable.inc", "MYAPP-P01.asm"}, {}, {},
       "--rename-companions",
       {{"MYAPP.asm", Header(Renamed()) + kCode0}, {"DEMO-JumpTable.inc", inc},
        {"DEMO-P01.asm", p1 + kCode1}}},
      {"the application renamed: its old page files left",
       {{"MYAPP.asm", Header(Two()) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}},
       TwoPages({"--name", "DEMO"}), [](HeaderModel& m) { m = Renamed(); },
       SaveStatus::kCodeElsewhere, {"MYAPP-JumpTable.inc", "MYAPP-P01.asm"}, {}, {},
       "--force",
       {{"MYAPP.asm", Header(Renamed()) + kCode0}, {"MYAPP-JumpTable.inc", inc},
        {"MYAPP-P01.asm", p1 + kCode1}, {"DEMO-JumpTable.inc", inc}, {"DEMO-P01.asm", p1}}},
      {"a page less: an entry and code beyond the last page",
       {{"MYAPP.asm", Header(Three())}, {"MYAPP-JumpTable.inc", Include(Three())},
        {"MYAPP-P01.asm", Prologue(Three(), 1) + kCode1},
        {"MYAPP-P02.asm", Prologue(Three(), 2) + kCode2}},
       {"--from", "MYAPP.asm", "--pages", "2"},
       [](HeaderModel& m) {
         m = Three();
         m.SetField(kFieldPages, 2, 1);
       },
       SaveStatus::kSaved, {},
       {"jump entry \"Third\" is on page 2, but the header has 2 pages (0 to 1)",
        "MYAPP-P02.asm holds code for page 2"},
       [] {
         HeaderModel two = Three();
         two.SetField(kFieldPages, 2, 1);
         return Files{{"MYAPP.asm", Header(two)}, {"MYAPP-JumpTable.inc", Include(two)},
                      {"MYAPP-P01.asm", Prologue(two, 1) + kCode1},
                      {"MYAPP-P02.asm", Prologue(Three(), 2) + kCode2}};
       }()},
  };
}

}  // namespace quorvel::test
