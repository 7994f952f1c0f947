/*
 * Checks how a jump label is judged and which labels it is compared with. CheckJumpLabel sorts a
 * label into one verdict, which IsRefused and LabelWarning turn into a refusal or a warning.
 * OtherJumpLabels gathers the comparison list from a model, and the second test passes that list
 * back to CheckJumpLabel.
 */
#include "model/JumpLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/HeaderModel.h"

namespace quorvel {
namespace {

using Labels = std::vector<std::string>;

TEST(JumpLabelTest, RefusesEmptyAndStartAppWarnsAboutWhatMayNotAssemble) {
  const Labels others = {"MainMenu", "Draw.Screen"};
  const struct {
    std::string label;
    LabelCheck check;
  } cases[] = {
      {"", LabelCheck::Empty},
      {"StartApp", LabelCheck::Reserved},
      {"startapp", LabelCheck::Fine},          // exact, case-sensitive
      {" StartApp", LabelCheck::NotPlain},
      {"_private", LabelCheck::Fine},
      {".local9", LabelCheck::Fine},
      {"a1_b.c", LabelCheck::Fine},
      {std::string(1000, 'L'), LabelCheck::Fine},  // no length limit
      {"9lives", LabelCheck::NotPlain},        // no digit first
      {"bad label", LabelCheck::NotPlain},
      {"a;b", LabelCheck::NotPlain},           // ';' starts a comment
      {"a\"b", LabelCheck::NotPlain},
      {"a:b", LabelCheck::NotPlain},
      {"Caf\xE9", LabelCheck::NotPlain},       // letters are ASCII letters
      {"MainMenu", LabelCheck::Taken},
      {"Draw.Screen", LabelCheck::Taken},
      {"mainmenu", LabelCheck::Fine},
      {"bad label ", LabelCheck::NotPlain},    // not plain comes before taken
  };
  for (const auto& c : cases) {
    // Keeps failure messages short for the label of 1000 letters.
    const std::string shown = c.label.substr(0, 20);
    const LabelCheck check = CheckJumpLabel(c.label, others);
    EXPECT_EQ(check, c.check) << '"' << shown << '"';
    // The verdicts form three groups: Empty and Reserved are refused, NotPlain and Taken are
    // accepted with a warning, and Fine gets neither.
    EXPECT_EQ(IsRefused(check), c.check == LabelCheck::Empty || c.check == LabelCheck::Reserved)
        << shown;
    EXPECT_EQ(LabelWarning(check) != nullptr,
              c.check == LabelCheck::NotPlain || c.check == LabelCheck::Taken)
        << shown;
  }
}

TEST(JumpLabelTest, OtherLabelsLeaveOutTheEntryItselfAndDeletedEntries) {
  HeaderModel model;
  model.AddJumpEntry("First", 0);
  model.AddJumpEntry("Gone", 1);
  model.AddJumpEntry("Third", 1);
  model.AddJumpEntry("First", 1);
  // Clearing keeps the later indices as they are: "Third" stays at 2 and the second "First" at 3.
  model.ClearJumpEntry(1);
  EXPECT_EQ(OtherJumpLabels(model, -1), (Labels{"First", "Third", "First"}));
  // An entry is left out by its index, while -1 leaves out no live entry. Leaving out index 0
  // therefore still lists the "First" at index 3.
  EXPECT_EQ(OtherJumpLabels(model, 2), (Labels{"First", "First"}));
  EXPECT_EQ(CheckJumpLabel("Third", OtherJumpLabels(model, 2)), LabelCheck::Fine) << "itself";
  EXPECT_EQ(CheckJumpLabel("Gone", OtherJumpLabels(model, -1)), LabelCheck::Fine) << "deleted";
  EXPECT_EQ(CheckJumpLabel("First", OtherJumpLabels(model, 0)), LabelCheck::Taken) << "entry 3";
}

}  // namespace
}  // namespace quorvel
