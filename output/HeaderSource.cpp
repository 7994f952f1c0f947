#include "model/HeaderModel.h"

#include <algorithm>

#include "output/NumberText.h"

namespace quorvel {
namespace {

constexpr std::uint32_t kNoSplashTag = 0x8090;
constexpr std::uint32_t kNameBytes = 8;
constexpr std::uint32_t kHeaderSize = 128;

// Number of value bytes that a tag's width code (its low 4 bits) stands for.
std::uint32_t ValueBytes(std::uint32_t tag) {
  const std::uint32_t code = tag & 0xF;
  switch (code) {
    case 13: return 1;
    case 14: return 2;
    case 15: return 4;
    default: return code;
  }
}

// Byte k of value, counted from the least significant; 0 beyond 32 bits.
std::uint32_t ValueByte(std::uint32_t value, std::uint32_t k) {
  return k < 4 ? (value >> (8 * k)) & 0xFF : 0;
}

// " db " and the bytes as "%03Xh" separated by ", ", then CR LF.
void AppendByteLine(std::string& out, const std::uint8_t* bytes, std::size_t count) {
  out += " db ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    AppendHexByte(out, bytes[i]);
  }
  out += "\r\n";
}

void AppendSignatureBlock(std::string& out) {
  std::uint8_t first[10] = {0x02, 0x0D, static_cast<std::uint8_t>(kDateSignature.size())};
  for (std::size_t i = 0; i < 7; ++i) first[3 + i] = kDateSignature[i];
  AppendByteLine(out, first, sizeof first);
  for (std::size_t start = 7; start < kDateSignature.size(); start += 10) {
    const std::size_t count = std::min<std::size_t>(10, kDateSignature.size() - start);
    AppendByteLine(out, kDateSignature.data() + start, count);
  }
}

// Appends the tag line and value line of one field; returns the bytes they define.
std::uint32_t AppendFieldLines(std::string& out, const HeaderField& field) {
  std::uint32_t size = 0;
  if (field.tag == kSignatureTag) {
    AppendSignatureBlock(out);
    return 3 + static_cast<std::uint32_t>(kDateSignature.size());
  }
  if (field.tag == kDateStampTag) {
    const std::uint8_t bytes[4] = {0x03, 0x26, 0x09, 0x04};
    AppendByteLine(out, bytes, 4);
    size += 4;
  } else {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>((field.tag >> 8) & 0xFF),
                                   static_cast<std::uint8_t>(field.tag & 0xFF)};
    AppendByteLine(out, bytes, 2);
    size += 2;
  }

  if (field.tag == kNameTag) {
    out += " db \"";
    out += field.text;
    out += '"';
    for (std::size_t i = field.text.size(); i < kNameBytes; ++i) out += ", 000h";
    out += "\r\n";
    return size + kNameBytes;
  }
  if (field.tag == kNoSplashTag) return size;

  const std::uint32_t count = ValueBytes(field.tag);
  out += " db ";
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    AppendHexByte(out, ValueByte(field.value, count - 1 - i));
  }
  out += "\r\n";
  return size + count;
}

void AppendFill(std::string& out, std::uint32_t count) {
  while (count > 0) {
    const std::uint32_t line = count < 4 ? count : 4;
    out += " db ";
    for (std::uint32_t i = 0; i < line; ++i) out += i > 0 ? ", 000h" : "000h";
    out += "\r\n";
    count -= line;
  }
}

}  // namespace

void HeaderModel::WriteHeaderSource(std::string& out) {
  const std::int32_t pages = GetFieldValue(kFieldPages);
  const bool multiPage = pages >= 2;
  out.clear();

  if (multiPage) {
    WritePagePrologue(out, 0);
    out += " include \"" + includeFile + "\"\r\n";
    out += " include \"" + BuildFileName(jumpTableFileFormat, 0) + "\"\r\n\r\n";
  } else {
    out += " include \"" + includeFile + "\"\r\n\r\n";
  }

  byteCount = 0;
  for (std::uint32_t i = 0; i < fieldCount; ++i) byteCount += AppendFieldLines(out, fields[i]);
  byteCount += AppendFieldLines(out, fields[kSignatureSlot]);
  byteCount += AppendFieldLines(out, fields[kTrailerSlot]);

  if (byteCount < kHeaderSize) {
    AppendFill(out, kHeaderSize - byteCount);
    byteCount = kHeaderSize;
  }
  if (!multiPage) return;

  // Zero bytes up to the next multiple of 3, so that every 3-byte entry that
  // follows the jump lies at an offset the include file can name as n * 3.
  switch (byteCount % 3) {
    case 2: out += " db 0\r\n"; break;
    case 1: out += " db 0,0\r\n"; break;
    default: out += " db 0,0,0\r\n"; break;
  }
  out += " jp StartApp\r\n\r\n";
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (entry.label.empty()) continue;
    out += " dw " + entry.label + "\r\n db ";
    AppendDecimal(out, entry.page);
    out += "\r\n";
  }
  out += "\r\nStartApp:\r\n";
}

void HeaderModel::WritePagePrologue(std::string& out, int page) const {
  out += " DEFINE PAGE";
  AppendDecimal(out, page);
  out += ", SPACE=ROM\r\n SEGMENT PAGE";
  AppendDecimal(out, page);
  out += "\r\n\r\n";
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (!entry.label.empty() && entry.page != page) out += " extern " + entry.label + "\r\n";
  }
  for (std::uint32_t i = 0; i < jumpCount; ++i) {
    const JumpEntry& entry = jumpEntries[i];
    if (!entry.label.empty() && entry.page == page) out += " public " + entry.label + "\r\n";
  }
  out += "\r\n";
}

}  // namespace quorvel
