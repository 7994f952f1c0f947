#include "model/HeaderModel.h"

#include <algorithm>

#include "output/HeaderFormat.h"
#include "output/NumberText.h"

namespace quorvel {
namespace {

using namespace format;

// Byte k of value, counted from the least significant; 0 beyond 32 bits.
std::uint32_t ValueByte(std::uint32_t value, std::uint32_t k) {
  // Shifting a 32-bit value by 32 or more is undefined, hence the test; fields wider than four
  // bytes get zeros in front.
  return k < 4 ? (value >> (8 * k)) & 0xFF : 0;
}

// A line of the low count bytes of value, most significant first.
void AppendNumberLine(std::string& out, std::uint32_t value, std::uint32_t count) {
  out += kBytesStart;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) out += kByteSeparator;
    // Counts down from the highest byte kept: 0x8021 with count 2 gives " db 080h, 021h".
    AppendHexByte(out, ValueByte(value, count - 1 - i));
  }
  out += kLineEnd;
}

void AppendSignatureBlock(std::string& out, const DateSignature& signature) {
  const auto block = SignatureBlock(signature);
  for (std::size_t start = 0; start < block.size(); start += kSignatureLineBytes) {
    const std::size_t count = std::min(kSignatureLineBytes, block.size() - start);
    out += kBytesStart;
    for (std::size_t i = start; i < start + count; ++i) {
      if (i > start) out += kByteSeparator;
      AppendHexByte(out, block[i]);
    }
    out += kLineEnd;
  }
}

// The name line: runs between quotes, and each quote as its byte.
void AppendNameLine(std::string& out, const std::string& name, std::uint32_t width) {
  out += kBytesStart;
  std::size_t at = 0;
  // The body runs once even for an empty name, which gives the empty run "". Later, at is past 0
  // whenever a piece has been written, so it also tells when a separator is due.
  do {
    if (at > 0) out += kByteSeparator;
    if (at < name.size() && name[at] == kNameQuote) {
      AppendHexByte(out, static_cast<unsigned char>(kNameQuote));
      ++at;
    } else {
      const std::size_t end = std::min(name.find(kNameQuote, at), name.size());
      out += kNameQuote;
      out.append(name, at, end - at);
      out += kNameQuote;
      at = end;
    }
  } while (at < name.size());
  // Pads follow the name's bytes, not its pieces: A"B in a field of 8 gets five.
  for (std::size_t i = name.size(); i < width; ++i) out += kNamePad;
  out += kLineEnd;
}

// Appends the tag line and value line of one field, the signature slot's
// with the given bytes; returns the bytes they define.
std::uint32_t AppendFieldLines(std::string& out, const HeaderField& field,
                               const DateSignature& signature) {
  if (field.tag == kSignatureTag) {
    AppendSignatureBlock(out, signature);
    return kSignatureBlockBytes;
  }
  const std::uint32_t tagBytes = TagBytes(field.tag);
  AppendNumberLine(out, field.tag, tagBytes);
  if (field.tag == kDateStampTag) {
    AppendNumberLine(out, field.value, kDateStampBytes);
    return tagBytes + kDateStampBytes;
  }

  const std::uint32_t count = ValueBytes(field.tag);
  if (field.tag == kNameTag) {
    AppendNameLine(out, field.text, count);
  } else if (count > 0) {
    AppendNumberLine(out, field.value, count);
  }
  return tagBytes + count;
}

void AppendFill(std::string& out, std::uint32_t count) {
  // A count of 10 gives lines of 4, 4 and 2 zeros; 0 gives none.
  while (count > 0) {
    const std::uint32_t line = std::min(count, kFillLineBytes);
    AppendNumberLine(out, 0, line);
    count -= line;
  }
}

// The name is not escaped, so it must hold no double quote; the reader refuses one that does.
void AppendInclude(std::string& out, const std::string& name) {
  out += kIncludeStart;
  out += name;
  out += kIncludeEnd;
  out += kLineEnd;
}

}  // namespace

void HeaderModel::WriteHeaderSource(std::string& out) {
  const std::int32_t pages = GetFieldValue(kFieldPages);
  const bool multiPage = pages >= 2;
  out.clear();

  if (multiPage) {
    WritePagePrologue(out, 0);
    AppendInclude(out, includeFile);
    AppendInclude(out, BuildFileName(jumpTableFileFormat, 0));
  } else {
    AppendInclude(out, includeFile);
  }
  out += kLineEnd;

  byteCount = 0;
  for (std::uint32_t i = 0; i < fieldCount; ++i)
    byteCount += AppendFieldLines(out, fields[i], signature);
  byteCount += AppendFieldLines(out, fields[kSignatureSlot], signature);
  byteCount += AppendFieldLines(out, fields[kTrailerSlot], signature);

  if (byteCount < kHeaderSize) {
    AppendFill(out, kHeaderSize - byteCount);
    byteCount = kHeaderSize;
  }
  if (!multiPage) return;

  out += AlignmentLine(byteCount);
  out += kLineEnd;
  out += kJumpLine;
  out += kLineEnd;
  out += kLineEnd;
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (entry.label.empty()) continue;
    out += kEntryLabelStart;
    out += entry.label;
    out += kLineEnd;
    out += kBytesStart;
    AppendDecimal(out, entry.page);
    out += kLineEnd;
  }
  out += kLineEnd;
  out += kStartLine;
  out += kLineEnd;
}

// GeneratedPrologueLength compares files with this output line by line, so after a change of
// layout it no longer knows prologues already on disk.
void HeaderModel::WritePagePrologue(std::string& out, int page) const {
  out += kDefineStart;
  AppendDecimal(out, page);
  out += kDefineEnd;
  out += kLineEnd;
  out += kSegmentStart;
  AppendDecimal(out, page);
  out += kLineEnd;
  out += kLineEnd;
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (!entry.label.empty() && entry.page != page) {
      out += kExternStart;
      out += entry.label;
      out += kLineEnd;
    }
  }
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (!entry.label.empty() && entry.page == page) {
      out += kPublicStart;
      out += entry.label;
      out += kLineEnd;
    }
  }
  // Written even when there are no labels, because the recogniser reads label lines until it meets
  // this empty line.
  out += kLineEnd;
}

}  // namespace quorvel
