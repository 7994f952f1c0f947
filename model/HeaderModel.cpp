#include "model/HeaderModel.h"

#include <algorithm>

#include "model/FileNameFormat.h"
#include "model/LineText.h"
#include "model/OptionalFields.h"

namespace quorvel {

// Pages are numbered from 0, so the last number is one below the count: 3 gives "3 pages (0 to
// 2)".
std::string PageRange(int pages) {
  return pages == 1 ? "1 page (page 0)"
                    : std::to_string(pages) + " pages (0 to " + std::to_string(pages - 1) + ")";
}

// Arbitrary constant bytes; they only have to be the same in every header
// that Quorvel makes.
const DateSignature kDateSignature = {
    0xA5, 0x4D, 0xCA, 0x18, 0x25, 0x30, 0xBB, 0x1D, 0x6D, 0x13, 0x2C, 0xDE, 0xD6,
    0x23, 0x7B, 0x2E, 0xD9, 0x1E, 0x3F, 0x72, 0x1F, 0xCB, 0x19, 0x71, 0x17, 0x44,
    0x94, 0xD6, 0x49, 0x3C, 0x9D, 0x5C, 0x34, 0x60, 0xBE, 0x31, 0x20, 0x1E, 0x69,
    0xFE, 0xDA, 0xA0, 0xEE, 0xE8, 0xB9, 0x99, 0x7F, 0x5C, 0x7C, 0x29, 0x99, 0xFD,
    0xAF, 0xE5, 0x93, 0x25, 0x3C, 0xD6, 0x54, 0xAF, 0x4D, 0xFA, 0xD7, 0x14,
};

namespace {

constexpr std::uint32_t kOveruseBits = 0x8060;
constexpr std::uint32_t kMaxOveruse = 16;

// The tags differ, so any order of equal elements is moot; std::sort, unlike
// std::stable_sort, needs no temporary buffer.
void SortCounted(std::array<HeaderField, kFieldSlotCount>& fields, std::uint32_t count) {
  // Sorting stops at count, so leftovers in unused slots and the separate signature and trailer
  // slots stay where they are.
  std::sort(fields.begin(), fields.begin() + count,
            [](const HeaderField& a, const HeaderField& b) { return a.tag < b.tag; });
}

// An index is out of range unless, compared unsigned, it lies below jumpCount.
bool InJumpRange(std::int32_t index, std::uint32_t jumpCount) {
  // The cast turns a negative index into a huge number, so one comparison covers both ends: -1
  // becomes 4294967295.
  return static_cast<std::uint32_t>(index) < jumpCount;
}

}  // namespace

// ResetToDefaults does not touch the include file, so it gets its first value here; a later reset
// keeps whatever the user has set.
HeaderModel::HeaderModel() {
  ResetToDefaults();
  includeFile = kDefaultIncludeFile;
}

// Slots beyond the counts hold nothing of the header, whatever is left in them.
bool HeaderModel::SameContents(const HeaderModel& other) const {
  if (fieldCount != other.fieldCount || jumpCount != other.jumpCount ||
      includeFile != other.includeFile || jumpTableFileFormat != other.jumpTableFileFormat ||
      pageFileFormat != other.pageFileFormat) {
    return false;
  }
  const std::size_t fieldsUsed = std::min<std::size_t>(fieldCount, kSignatureSlot);
  if (!std::equal(fields.begin(), fields.begin() + fieldsUsed, other.fields.begin()) ||
      fields[kSignatureSlot] != other.fields[kSignatureSlot] ||
      fields[kTrailerSlot] != other.fields[kTrailerSlot] || signature != other.signature) {
    return false;
  }
  const std::size_t entriesUsed = std::min<std::size_t>(jumpCount, kJumpSlotCount);
  return std::equal(jumpEntries.begin(), jumpEntries.begin() + entriesUsed,
                    other.jumpEntries.begin());
}

void HeaderModel::ResetToDefaults() {
  // Each tag is a kind with its width code.
  fields[0] = {kHeaderStartTag, 0, ""};
  fields[1] = {kShortKeyTag, 0x0104, "0104"};
  fields[2] = {kFieldRevision | 1, 1, ""};
  fields[3] = {kFieldBuild | 1, 1, ""};
  fields[4] = {kNameTag, 0, "MYAPP"};
  fields[5] = {kPagesTag, 1, ""};
  fields[6] = {kFieldNoSplash, 0, ""};
  fields[7] = {kDateStampTag, CurrentDateStamp(), ""};
  fields[kSignatureSlot] = {kSignatureTag, 0, ""};
  fields[kTrailerSlot] = {kTrailerTag, 0, ""};
  signature = kDateSignature;
  fieldCount = 8;
  jumpCount = 0;
}

void HeaderModel::SetIncludeFile(const std::string& text) {
  includeFile = IsSupportedIncludeFile(text) ? text : kDefaultIncludeFile;
}

void HeaderModel::SetJumpTableFileFormat(const std::string& format) {
  jumpTableFileFormat = IsSupportedFileNameFormat(format) ? format : kDefaultJumpTableFileFormat;
}

void HeaderModel::SetPageFileFormat(const std::string& format) {
  pageFileFormat = IsSupportedFileNameFormat(format) ? format : kDefaultPageFileFormat;
}

void HeaderModel::SetCreationStamp(DateStamp stamp) {
  for (std::uint32_t i = 0; i < fieldCount; ++i) {
    if (fields[i].tag == kDateStampTag) fields[i].value = stamp;
  }
}

// Searches the counted slots only and ignores the width code, so a field is found whatever width
// it currently has.
std::int32_t HeaderModel::FindField(FieldKind kind) const {
  for (std::uint32_t i = 0; i < fieldCount; ++i) {
    if (KindOf(fields[i].tag) == kind) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Sets the bare kind without a width and leaves the slot's old value in place; SetField completes
// both and then sorts. Returns -1 when the table is full.
std::int32_t HeaderModel::AppendField(FieldKind kind) {
  if (fieldCount >= kMaxCountedFields) return -1;
  fields[fieldCount].tag = kind;
  return static_cast<std::int32_t>(fieldCount++);
}

void HeaderModel::SetField(FieldKind kind, std::uint32_t value, std::uint32_t width) {
  std::int32_t index = FindField(kind);
  if (index < 0) index = AppendField(kind);
  if (index < 0) return;

  // A value too large for its width is held at the maximum instead of losing its high bits: 300 in
  // one byte becomes 255, not 44.
  switch (width) {
    case 0: value = 0; break;
    case 1: value = std::min<std::uint32_t>(value, 0xFF); break;
    case 2: value = std::min<std::uint32_t>(value, 0xFFFF); break;
    case 3: value = std::min<std::uint32_t>(value, 0xFFFFFF); break;
    default: break;  // 4 bytes hold any value
  }
  // Applies only to kinds that have all the bits of kOveruseBits set, and comes after the width
  // limit: 300 in one byte becomes 255 and then 16.
  if ((kind & kOveruseBits) == kOveruseBits && value > kMaxOveruse) value = kMaxOveruse;

  fields[index].tag = kind | width;
  fields[index].value = value;
  // Sorting may move the field, so index must not be used after this.
  SortCounted(fields, fieldCount);
}

bool HeaderModel::SetField(FieldKind kind, std::uint32_t value) {
  std::uint32_t width = 0;
  if (kind == KindOf(kPagesTag)) {
    width = WidthCodeOf(kPagesTag);
  } else if (const OptionalField* field = FindOptionalField(kind)) {
    width = field->width;
  } else {
    return false;
  }
  SetField(kind, value, width);
  // The other overload returns silently when no slot is free, so looking the field up again is how
  // a full table is noticed.
  return FindField(kind) >= 0;
}

std::int32_t HeaderModel::GetFieldValue(FieldKind kind) const {
  if (kind == kFieldName) return -1;
  const std::int32_t index = FindField(kind);
  if (index < 0) return -1;
  return static_cast<std::int32_t>(fields[index].value);
}

void HeaderModel::RemoveField(FieldKind kind) {
  const std::int32_t index = FindField(kind);
  if (index < 0) return;
  // Closes the gap by moving later fields down one slot. The old last slot keeps its contents but
  // falls outside the count.
  for (std::uint32_t j = static_cast<std::uint32_t>(index); j + 1 < fieldCount; ++j) {
    fields[j] = fields[j + 1];
  }
  --fieldCount;
  SortCounted(fields, fieldCount);
}

void HeaderModel::SetName(const std::string& text) {
  const std::int32_t index = FindField(kFieldName);
  if (index >= 0) fields[index].text = OneLineText(text);
}

void HeaderModel::SetDeveloperKey(const std::string& text) {
  const std::int32_t index = FindField(kFieldDeveloperKey);
  if (index < 0) return;
  const std::string key = OneLineText(text);
  const std::uint32_t value = ParseHex(key);
  // The tag depends on the value, not on the number of digits: "12345" is above 0xFFFF and gets
  // the long tag, while "00104" is 0x104 and gets the short one with its five characters kept as
  // text.
  fields[index].tag = value > 0xFFFF ? kLongKeyTag : kShortKeyTag;
  fields[index].value = value;
  fields[index].text = key;
}

// Expects upper-case hexadecimal digits and checks nothing. 'A' is 65 - 55 = 10, so "01AB" gives
// 427, but a lower-case 'a' would count as 42. Callers should normalise the key first.
std::uint32_t HeaderModel::ParseHex(const std::string& text) {
  std::uint32_t result = 0;
  for (const char ch : text) {
    const int code = static_cast<signed char>(ch);
    const int digit = code > '9' ? code - 55 : code - 48;
    result = result * 16 + static_cast<std::uint32_t>(digit);
  }
  return result;
}

// Returns the new entry's index, or -1 when the table is full.
std::int32_t HeaderModel::AddJumpEntry(const std::string& label, std::int32_t page) {
  if (IsJumpTableFull()) return -1;
  jumpEntries[jumpCount] = {OneLineText(label), page};
  return static_cast<std::int32_t>(jumpCount++);
}

bool HeaderModel::ReplaceJumpEntry(std::int32_t index, const std::string& label,
                                   std::int32_t page) {
  if (!InJumpRange(index, jumpCount)) return false;
  jumpEntries[index] = {OneLineText(label), page};
  return true;
}

// On a bad index, label and page keep their previous values.
bool HeaderModel::GetJumpEntry(std::int32_t index, std::string& label, std::int32_t& page) const {
  if (!InJumpRange(index, jumpCount)) return false;
  label = jumpEntries[index].label;
  page = jumpEntries[index].page;
  return true;
}

// Empties the label only. The entry keeps its page and its place in the count, so the indexes of
// later entries do not shift.
bool HeaderModel::ClearJumpEntry(std::int32_t index) {
  if (!InJumpRange(index, jumpCount)) return false;
  jumpEntries[index].label.clear();
  return true;
}

}  // namespace quorvel
