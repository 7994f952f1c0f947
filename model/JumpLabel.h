#pragma once

// What makes a jump-table label usable. An entry needs a label, and the
// header source defines kStartLabel itself: those two are refused. Every
// other label is written as given, but one that is not a plain assembler
// identifier, or that another entry uses too, will likely not assemble, so
// the entry dialog and quorvel-cli warn about it:
//
//   const LabelCheck check = CheckJumpLabel(label, OtherJumpLabels(model, index));
//   if (IsRefused(check)) ...                 // no OK, or status 2
//   else if (check != LabelCheck::Fine) ...   // "label " + LabelWarning(check)

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class HeaderModel;

// The label that the header source defines and jumps to.
inline constexpr const char* kStartLabel = "StartApp";

// What is wrong with a label, in the order CheckJumpLabel looks.
enum class LabelCheck {
  Fine,
  Empty,     // refused: an empty label marks a deleted entry
  Reserved,  // refused: exactly kStartLabel
  NotPlain,  // warned: not a plain identifier
  Taken,     // warned: another entry's label
};

// True for a plain assembler identifier: ASCII letters, digits, '_' and '.',
// not starting with a digit, not empty.
bool IsPlainLabel(const std::string& label);

// The first problem of label; otherLabels are the labels of the table's other
// live entries. The comparisons are exact, byte for byte.
LabelCheck CheckJumpLabel(const std::string& label, const std::vector<std::string>& otherLabels);

constexpr bool IsRefused(LabelCheck check) {
  return check == LabelCheck::Empty || check == LabelCheck::Reserved;
}

// Why a warned-about label may not assemble, to follow the words "this label"
// or the label itself; nullptr for the other checks.
const char* LabelWarning(LabelCheck check);

// The labels of model's live entries in index order, without entry except
// (-1 leaves none out). Deleted entries have no label and are not listed.
std::vector<std::string> OtherJumpLabels(const HeaderModel& model, std::int32_t except);

}  // namespace quorvel
