#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/DateStamp.h"

namespace quorvel {

// A field's tag with its low 4 bits (the width code) cleared.
using FieldKind = std::uint32_t;

inline constexpr std::uint32_t kKindMask = 0xFFF0;
inline constexpr std::uint32_t kWidthCodeMask = 0xF;

// The kind of an ordinary tag (0x8021 gives kFieldRevision).
constexpr FieldKind KindOf(std::uint32_t tag) { return tag & kKindMask; }
// The width code of an ordinary tag: the number of value bytes for 0 to 12,
// 1, 2 and 4 bytes for 13, 14 and 15.
constexpr std::uint32_t WidthCodeOf(std::uint32_t tag) { return tag & kWidthCodeMask; }

inline constexpr FieldKind kFieldHeaderStart = 0x8000;
inline constexpr FieldKind kFieldDeveloperKey = 0x8010;
inline constexpr FieldKind kFieldRevision = 0x8020;
inline constexpr FieldKind kFieldBuild = 0x8030;
inline constexpr FieldKind kFieldName = 0x8040;
inline constexpr FieldKind kFieldExpiration = 0x8050;
inline constexpr FieldKind kFieldOveruse = 0x8060;
inline constexpr FieldKind kFieldTrailer = 0x8070;
inline constexpr FieldKind kFieldPages = 0x8080;
inline constexpr FieldKind kFieldNoSplash = 0x8090;
inline constexpr FieldKind kFieldMaxHardware = 0x80A0;
inline constexpr FieldKind kFieldLowestBasecode = 0x80C0;

// Whole tags of the fields that are always in the header.
inline constexpr std::uint32_t kHeaderStartTag = kFieldHeaderStart | 0xF;  // 4 bytes
inline constexpr std::uint32_t kShortKeyTag = kFieldDeveloperKey | 2;      // key up to 0xFFFF
inline constexpr std::uint32_t kLongKeyTag = kFieldDeveloperKey | 3;       // a larger key
inline constexpr std::uint32_t kNameTag = kFieldName | 8;                  // 8 text bytes
inline constexpr std::uint32_t kTrailerTag = kFieldTrailer | 0xF;          // 4 bytes
inline constexpr std::uint32_t kPagesTag = kFieldPages | 1;                 // 1 byte

// Whole tags, not kinds: the creation date stamp and the signature sentinel.
inline constexpr std::uint32_t kDateStampTag = 0x03260904;
inline constexpr std::uint32_t kSignatureTag = 0x5349474E;

inline constexpr std::uint32_t kFieldSlotCount = 16;
inline constexpr std::uint32_t kMaxCountedFields = 14;
inline constexpr std::uint32_t kSignatureSlot = 14;
inline constexpr std::uint32_t kTrailerSlot = 15;
inline constexpr std::uint32_t kJumpSlotCount = 64;
inline constexpr std::uint32_t kMaxJumpEntries = 63;

// What the user may enter: the name's characters (the name field's bytes),
// the developer key's hexadecimal digits, and the page count.
inline constexpr std::uint32_t kMaxNameChars = WidthCodeOf(kNameTag);
inline constexpr std::uint32_t kMaxKeyDigits = 5;
inline constexpr std::uint32_t kMinPages = 1;
inline constexpr std::uint32_t kMaxPages = 16;

// The pages a header of pages pages has, as messages name them: "1 page
// (page 0)", "2 pages (0 to 1)".
std::string PageRange(int pages);

// The 64 bytes of a header's signature block, which follow the creation date
// stamp (the block's lead before them is fixed).
using DateSignature = std::array<std::uint8_t, 64>;

// Quorvel's own signature bytes, those of every header it makes. A header
// read from a file keeps its own (HeaderModel::signature): every program
// that writes headers has a constant of its own here.
extern const DateSignature kDateSignature;

// One slot of the field table.
struct HeaderField {
  std::uint32_t tag = 0;
  std::uint32_t value = 0;
  std::string text;  // only the name and developer-key slots carry text

  bool operator==(const HeaderField&) const = default;
};

// One slot of the jump table; an empty label marks a deleted entry.
struct JumpEntry {
  std::string label;
  std::int32_t page = 0;  // relative page, 0 for the page holding the header

  bool operator==(const JumpEntry&) const = default;
};

// The application header being edited: a sorted field table and a jump table.
// Data members are public so that tests and tools can read them; only the
// operations change them.
class HeaderModel {
 public:
  // A model with the default fields and the current time as creation stamp.
  HeaderModel();

  // Loads the default field table and Quorvel's signature, and empties the
  // jump table count.
  void ResetToDefaults();
  // Keeps a name that can stand in the include line (IsSupportedIncludeFile);
  // any other becomes the default.
  void SetIncludeFile(const std::string& text);
  // Keeps a supported name format; an unsupported one becomes the default.
  void SetJumpTableFileFormat(const std::string& format);
  void SetPageFileFormat(const std::string& format);
  // Replaces the creation date stamp (for reproducible output).
  void SetCreationStamp(DateStamp stamp);

  // Index of the counted slot of that kind, or -1.
  std::int32_t FindField(FieldKind kind) const;
  // Index of a newly counted slot, or -1 when the counted range is full.
  std::int32_t AppendField(FieldKind kind);
  // Adds or replaces the field, limiting the value to the width; keeps the order.
  void SetField(FieldKind kind, std::uint32_t value, std::uint32_t width);
  // The same at the field's own width: an optional field's in kOptionalFields
  // (model/OptionalFields.h), the page count's in kPagesTag. False, the model
  // untouched, for every other kind and while the counted range is full.
  bool SetField(FieldKind kind, std::uint32_t value);
  // The field's value as a signed number, or -1 when absent (always for the name).
  std::int32_t GetFieldValue(FieldKind kind) const;
  // Drops the field if present; keeps the order.
  void RemoveField(FieldKind kind);
  // The name and the key, like every label below, are taken as OneLineText:
  // a text with a control character can never break a generated line.
  void SetName(const std::string& text);
  void SetDeveloperKey(const std::string& text);
  // Hexadecimal digits to a number, without validation, wrapping at 32 bits.
  static std::uint32_t ParseHex(const std::string& text);

  // The new entry's index, or -1 once kMaxJumpEntries have been handed out.
  std::int32_t AddJumpEntry(const std::string& label, std::int32_t page);
  // True once kMaxJumpEntries have been handed out, deleted ones included.
  bool IsJumpTableFull() const { return jumpCount >= kMaxJumpEntries; }
  // False when the index is out of range.
  bool ReplaceJumpEntry(std::int32_t index, const std::string& label, std::int32_t page);
  // False, outputs untouched, when the index is out of range.
  bool GetJumpEntry(std::int32_t index, std::string& label, std::int32_t& page) const;
  // Empties the entry's label in place; false when the index is out of range.
  bool ClearJumpEntry(std::int32_t index);

  // Replaces out with the header source and sets byteCount.
  void WriteHeaderSource(std::string& out);
  // Appends the segment prologue of one ROM page to out.
  void WritePagePrologue(std::string& out, int page) const;
  // The sanitised name formatted through format, every byte beyond ASCII made
  // '~'; empty for an unsupported format.
  std::string BuildFileName(const std::string& format, int page) const;

  // Writes the header source to path and, for 2 or more pages, the companion
  // files into the current directory. Returns false on any failure, and when a
  // file that is not the header's own would be replaced, or page code under
  // the application's old name would be left behind (SavePlan.h).
  bool SaveFiles(const std::string& path);
  // Replaces out with the jump-table include file; reads byteCount.
  void WriteJumpTableInclude(std::string& out) const;
  // Replaces out with the plain-text summary.
  void WriteSummary(std::string& out) const;
  // The summary when asText is set, the header source otherwise.
  void RenderPreview(std::string& out, bool asText);

  // True when other holds the same fields, signature, jump table (deleted
  // entries and the count handed out included), include file and name
  // formats; byteCount, a result of the last rendering, is not compared.
  bool SameContents(const HeaderModel& other) const;

  std::uint32_t fieldCount = 0;  // slots 0 .. fieldCount-1 hold the header's fields
  std::uint32_t jumpCount = 0;   // jump slots handed out so far
  std::uint32_t byteCount = 0;   // header bytes of the last WriteHeaderSource
  std::string includeFile;
  std::string jumpTableFileFormat;
  std::string pageFileFormat;
  std::array<HeaderField, kFieldSlotCount> fields;
  DateSignature signature;  // the signature block's bytes; kDateSignature by default
  std::array<JumpEntry, kJumpSlotCount> jumpEntries;
};

}  // namespace quorvel
