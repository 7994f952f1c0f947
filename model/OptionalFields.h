#pragma once

// The header's optional fields as the user meets them: the seven items of the
// option list, how each is typed and shown, and what a committed value does.
// The editor, the option list's items, the summary, quorvel-cli and the
// header-source reader all read this one table.

#include <array>
#include <cstdint>

#include "model/HeaderModel.h"

namespace quorvel {

// How a field's value is typed and shown.
enum class ValueForm {
  Number,     // a decimal number, shown "%d"
  Basecode,   // major.minor, stored as major * 256 + hundredths, shown "%.2f"
  DateStamp,  // a DateStamp: seconds typed as a number, or a day picked
  OnOff,      // no value: the field's presence is the setting
};

struct OptionalField {
  FieldKind kind;
  std::uint32_t width;       // value bytes, and so the width code of its tag
  const char* listText;      // its item in the option list
  ValueForm form;
  bool zeroRemoves;          // a committed 0 (or "off") takes it out of the header;
                             // otherwise the field is always in the header
  const char* name;          // lower case, for messages: "build number"
  const char* summaryLabel;  // starts its summary line; nullptr for no line
};

// In the option list's order: an entry's index is its position in the list.
inline constexpr std::array<OptionalField, 7> kOptionalFields = {{
    {kFieldRevision, 1, "Program Revision", ValueForm::Number, false, "program revision",
     "Revision:  "},
    {kFieldBuild, 1, "Build Number", ValueForm::Number, false, "build number", "Build No:  "},
    {kFieldExpiration, 4, "Program Expiration Date", ValueForm::DateStamp, true,
     "expiration date", nullptr},
    {kFieldOveruse, 1, "Overuse Count", ValueForm::Number, true, "overuse count", nullptr},
    {kFieldNoSplash, 0, "Disable Calmora Splash Screen", ValueForm::OnOff, true,
     "splash-screen suppression", "Splash screen disabled."},
    {kFieldMaxHardware, 1, "Maximum Hardware Revision", ValueForm::Number, true,
     "maximum hardware revision", "Max HW:    "},
    {kFieldLowestBasecode, 2, "Lowest Basecode", ValueForm::Basecode, true, "lowest basecode",
     "Lowest Basecode: "},
}};

// The field at that position of the option list, or nullptr (also for -1).
constexpr const OptionalField* OptionalFieldAt(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < kOptionalFields.size()
             ? &kOptionalFields[static_cast<std::size_t>(index)]
             : nullptr;
}

// The optional field of that kind, or nullptr for every other kind.
constexpr const OptionalField* FindOptionalField(FieldKind kind) {
  for (const OptionalField& field : kOptionalFields) {
    if (field.kind == kind) return &field;
  }
  return nullptr;
}

// True when committing value to the field of that kind removes the field
// instead of storing the value: a 0 removes every optional field but
// revision and build, which keep the 0. Other kinds are never removed.
constexpr bool CommitRemovesField(FieldKind kind, std::uint32_t value) {
  const OptionalField* field = FindOptionalField(kind);
  return value == 0 && field != nullptr && field->zeroRemoves;
}

// Commits a typed value to field, as the dialog's editor and quorvel-cli do:
// a value that CommitRemovesField names takes the field out of the header;
// any other is stored with the field's width, and SetField limits a value
// too large for it.
inline void CommitOptionalField(HeaderModel& model, const OptionalField& field,
                                std::uint32_t value) {
  if (CommitRemovesField(field.kind, value)) {
    model.RemoveField(field.kind);
  } else {
    model.SetField(field.kind, value, field.width);
  }
}

}  // namespace quorvel
