#pragma once

// The layout of a header source, shared by its writer (HeaderSource.cpp) and
// its reader (HeaderSourceReader.cpp), so that the two cannot drift apart.
//
// Every line ends with kLineEnd; directive lines start with one space. In order:
//   multi-page only: the page-0 prologue (kDefineStart ... then kSegmentStart,
//     an empty line, the extern and public lines, an empty line)
//   the include line of the device include file; multi-page: the include
//     line of the jump-table include file; then an empty line
//   for each counted field: its tag line (TagBytes bytes) and its value line
//     (ValueBytes bytes, the name as text, none for width 0)
//   the signature block, the trailer's tag and value lines
//   zero fill lines up to kHeaderSize bytes
//   multi-page only: AlignmentLine, kJumpLine, an empty line, for each live
//     jump entry kEntryLabelStart + label and kBytesStart + page in decimal,
//     an empty line, kStartLine.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/HeaderModel.h"
#include "model/OptionalFields.h"

namespace quorvel::format {

inline constexpr std::string_view kLineEnd = "\r\n";

// ` include "NAME"`
inline constexpr std::string_view kIncludeStart = " include \"";
inline constexpr char kIncludeEnd = '"';

// A page's prologue, in the header source for page 0 and at the start of
// each page file (WritePagePrologue writes it, GeneratedPrologueLength knows it
// again): ` DEFINE PAGE0, SPACE=ROM` and ` SEGMENT PAGE0`, with the page in
// decimal, an empty line, kExternStart + label for the labels of other pages,
// kPublicStart + label for those of this page, and an empty line.
inline constexpr std::string_view kDefineStart = " DEFINE PAGE";
inline constexpr std::string_view kDefineEnd = ", SPACE=ROM";
inline constexpr std::string_view kSegmentStart = " SEGMENT PAGE";
inline constexpr std::string_view kExternStart = " extern ";
inline constexpr std::string_view kPublicStart = " public ";

// A line of bytes, ` db 080h, 00Fh`: each byte three upper-case hexadecimal
// digits and kHexByteEnd, separated by kByteSeparator.
inline constexpr std::string_view kBytesStart = " db ";
inline constexpr std::string_view kByteSeparator = ", ";
inline constexpr std::size_t kHexByteDigits = 3;
inline constexpr char kHexByteEnd = 'h';

// The name line, ` db "MYAPP", 000h, 000h, 000h`: kBytesStart, the text in
// pieces separated by kByteSeparator, then one kNamePad for each byte by
// which it is shorter than its field. A piece is a run of characters between
// two kNameQuote; the quote itself, which no run can hold, is a piece of its
// own written as its byte: `A"B` gives ` db "A", 022h, "B", 000h, ...`. An
// empty name is one empty run.
inline constexpr char kNameQuote = '"';
inline constexpr std::string_view kNamePad = ", 000h";

// Bytes of a field's tag line: the creation stamp's whole tag, else the low two.
constexpr std::uint32_t TagBytes(std::uint32_t tag) { return tag == kDateStampTag ? 4 : 2; }

// A tag that a header may hold, with its name for messages.
struct FieldInfo {
  std::uint32_t tag;
  const char* name;
  bool required;  // always in the header
};

// Every tag that may stand among a header's counted fields.
inline std::vector<FieldInfo> KnownFields() {
  std::vector<FieldInfo> known = {
      {kHeaderStartTag, "header start", true}, {kShortKeyTag, "developer key", true},
      {kLongKeyTag, "developer key", true},    {kNameTag, "name", true},
      {kPagesTag, "page count", true},         {kDateStampTag, "creation date stamp", true},
  };
  for (const OptionalField& field : kOptionalFields)
    known.push_back({field.kind | field.width, field.name, !field.zeroRemoves});
  return known;
}

// The order in which the counted fields stand: by kind, each once, the
// creation stamp last.
constexpr std::uint32_t SortKey(std::uint32_t tag) {
  return tag == kDateStampTag ? 0xFFFFFFFF : KindOf(tag);
}

// Value bytes of the creation stamp; every other field's follow from its tag.
inline constexpr std::uint32_t kDateStampBytes = 4;

// Value bytes that an ordinary tag's width code stands for; a field of
// width 0 has no value line.
constexpr std::uint32_t ValueBytes(std::uint32_t tag) {
  const std::uint32_t code = WidthCodeOf(tag);
  switch (code) {
    case 13: return 1;
    case 14: return 2;
    case 15: return 4;
    default: return code;
  }
}

// The signature block stands in the signature slot's place: kSignatureLead,
// then the model's 64 signature bytes (kDateSignature in a header Quorvel
// made, any others in one read), in lines of kSignatureLineBytes (the last
// line holds the rest).
inline constexpr std::array<std::uint8_t, 3> kSignatureLead = {0x02, 0x0D, 64};
inline constexpr std::size_t kSignatureBlockBytes = 3 + 64;
inline constexpr std::size_t kSignatureLineBytes = 10;

inline std::array<std::uint8_t, kSignatureBlockBytes> SignatureBlock(
    const DateSignature& signature) {
  static_assert(kSignatureLead.size() + DateSignature().size() == kSignatureBlockBytes);
  std::array<std::uint8_t, kSignatureBlockBytes> block{};
  std::size_t at = 0;
  for (const std::uint8_t byte : kSignatureLead) block[at++] = byte;
  for (const std::uint8_t byte : signature) block[at++] = byte;
  return block;
}

// Header bytes that the fill makes up, in lines of at most kFillLineBytes zeros.
inline constexpr std::uint32_t kHeaderSize = 128;
inline constexpr std::uint32_t kFillLineBytes = 4;

// Zero bytes up to the next multiple of 3 after a header of byteCount bytes,
// so that every 3-byte entry after the jump lies at an offset n * 3.
constexpr std::string_view AlignmentLine(std::uint32_t byteCount) {
  switch (byteCount % 3) {
    case 2: return " db 0";
    case 1: return " db 0,0";
    default: return " db 0,0,0";
  }
}

inline constexpr std::string_view kJumpLine = " jp StartApp";
inline constexpr std::string_view kEntryLabelStart = " dw ";
inline constexpr std::string_view kStartLine = "StartApp:";

}  // namespace quorvel::format
