/*
 * Gives a jump-table label one verdict, testing for refusals before warnings, so a label with
 * several problems reports only the first; the other live labels it is compared with are gathered
 * from the model.
 */
#include "model/JumpLabel.h"

#include <algorithm>

#include "model/HeaderModel.h"

namespace quorvel {
namespace {

// Explicit ASCII ranges keep the result independent of the locale, unlike std::isalpha.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainLabel(const std::string& label) {
  // std::all_of is true for an empty range, so emptiness needs its own test.
  if (label.empty() || IsDigit(label[0])) return false;
  return std::all_of(label.begin(), label.end(),
                     [](char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '.'; });
}

LabelCheck CheckJumpLabel(const std::string& label, const std::vector<std::string>& otherLabels) {
  if (label.empty()) return LabelCheck::Empty;
  if (label == kStartLabel) return LabelCheck::Reserved;
  if (!IsPlainLabel(label)) return LabelCheck::NotPlain;
  if (std::find(otherLabels.begin(), otherLabels.end(), label) != otherLabels.end())
    return LabelCheck::Taken;
  return LabelCheck::Fine;
}

const char* LabelWarning(LabelCheck check) {
  switch (check) {
    case LabelCheck::NotPlain:
      return "may not assemble: use only letters, digits, _ and ., and no digit first";
    case LabelCheck::Taken:
      return "is already used by another entry";
    default:
      return nullptr;
  }
}

std::vector<std::string> OtherJumpLabels(const HeaderModel& model, std::int32_t except) {
  std::vector<std::string> labels;
  for (std::uint32_t i = 0; i < model.jumpCount; ++i) {
    const std::string& label = model.jumpEntries[i].label;
    // Skipping the entry being edited lets it keep its own label without being reported as Taken.
    if (!label.empty() && static_cast<std::int32_t>(i) != except) labels.push_back(label);
  }
  return labels;
}

}  // namespace quorvel
