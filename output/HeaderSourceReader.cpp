#include "output/HeaderSourceReader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/HeaderModel.h"
#include "output/HeaderContent.h"
#include "output/HeaderFormat.h"
#include "output/NumberText.h"
#include "output/SourceLines.h"

namespace quorvel {

namespace {

using namespace format;

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One byte written "%03Xh" at pos, such as "0FEh"; pos moves past it.
bool ReadHexByte(const std::string& line, std::size_t& pos, std::uint8_t& byte) {
  if (pos + kHexByteDigits >= line.size() || line[pos + kHexByteDigits] != kHexByteEnd)
    return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + kHexByteDigits; ++i) {
    const int digit = HexDigit(line[i]);
    if (digit < 0) return false;
    value = value * 16 + digit;
  }
  if (value > 0xFF) return false;
  byte = static_cast<std::uint8_t>(value);
  pos += kHexByteDigits + 1;
  return true;
}

// After a piece at pos: true at the end of the line, or past a separator
// with more to come.
bool NextPiece(const std::string& line, std::size_t& pos, bool& end) {
  end = pos == line.size();
  if (end) return true;
  if (line.compare(pos, kByteSeparator.size(), kByteSeparator) != 0) return false;
  pos += kByteSeparator.size();
  return true;
}

// A line of bytes as the writer writes them, such as " db 080h, 00Fh".
bool ParseBytes(const std::string& line, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (!StartsWith(line, kBytesStart)) return false;
  std::size_t pos = kBytesStart.size();
  for (bool end = false; !end;) {
    std::uint8_t byte = 0;
    if (!ReadHexByte(line, pos, byte)) return false;
    bytes.push_back(byte);
    if (!NextPiece(line, pos, end)) return false;
  }
  return true;
}

// The bytes, most significant first, as one number.
std::uint32_t Number(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t value = 0;
  for (const std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

bool ParseInclude(const std::string& line, std::string& name) {
  if (!StartsWith(line, kIncludeStart) || line.size() <= kIncludeStart.size() ||
      line.back() != kIncludeEnd)
    return false;
  name = line.substr(kIncludeStart.size(), line.size() - kIncludeStart.size() - 1);
  return true;
}

// The name line: runs between quotes and quotes as bytes, then as many zero
// pads as the text is shorter than the name field. How the pieces must be
// cut is left to the final comparison.
bool ParseName(const std::string& line, std::string& name) {
  if (!StartsWith(line, kBytesStart)) return false;
  std::size_t pos = kBytesStart.size();
  std::string text;
  std::size_t pads = 0;
  for (bool end = false; !end;) {
    std::uint8_t byte = 0;
    if (pads == 0 && pos < line.size() && line[pos] == kNameQuote) {
      const std::size_t close = line.find(kNameQuote, pos + 1);
      if (close == std::string::npos) return false;
      text.append(line, pos + 1, close - pos - 1);
      pos = close + 1;
    } else if (!ReadHexByte(line, pos, byte)) {
      return false;
    } else if (byte == 0) {
      ++pads;
    } else if (byte == static_cast<unsigned char>(kNameQuote) && pads == 0) {
      text += kNameQuote;
    } else {
      return false;
    }
    if (!NextPiece(line, pos, end)) return false;
  }
  const std::size_t width = ValueBytes(kNameTag);
  if (pads != (text.size() < width ? width - text.size() : 0)) return false;
  name = text;
  return true;
}

// A signed decimal number as written by "%d".
bool ParseDecimal(const std::string& text, std::int32_t& value) {
  std::size_t pos = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (pos == text.size()) return false;
  std::int64_t v = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return false;
    v = v * 10 + (text[pos] - '0');
    if (v > 2147483648LL) return false;
  }
  if (text[0] == '-') v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string PageLine(std::string_view start, int page, std::string_view end = {}) {
  return std::string(start) + std::to_string(page) + std::string(end);
}

// Reads the lines in the order the writer writes them; the checks that need
// the whole model (the prologue's lines, the fill, the alignment) are left to
// the final comparison with the model's own rendering.
class Decoder {
 public:
  Decoder(SourceLines& lines, std::string& error) : lines(lines), error(error) {}

  // Reads up to the header's last line; what follows it is code, and how
  // many fill lines there are is left to the final comparison.
  bool Decode() {
    if (!lines.Has(0)) return Fail(0, "the file is empty");
    content.multiPage = lines[0] == PageLine(kDefineStart, 0, kDefineEnd);
    if (content.multiPage ? !ReadPrologue() : !ReadIncludes()) return false;
    if (!ReadFields() || !ReadSignature() || !ReadTrailer()) return false;
    if (!content.multiPage) return true;
    SkipFill();
    return ReadJumpBlock();
  }

  // A control character on the line or before it is the reason: no line
  // that Quorvel writes holds one, and a CR or LF in a text would have broken
  // its line. Lines after the header are code, which may hold any. A text
  // of two or four bytes a character, which fails at its first line, is
  // named by its byte-order mark.
  bool Fail(std::size_t index, const std::string& message) {
    const std::string wide = index == 0 ? WideTextProblem(lines.Text()) : std::string();
    if (!wide.empty()) {
      error = "line 1: " + wide;
      return false;
    }
    std::size_t line = 0;
    unsigned char code = 0;
    if (lines.FirstControlCharacter(index, line, code)) {
      std::string hex;
      AppendHexByte(hex, code);
      error = "line " + std::to_string(line + 1) + ": holds a control character (" + hex +
              "), which Quorvel never writes";
      return false;
    }
    error = "line " + std::to_string(index + 1) + ": " + message;
    return false;
  }

  HeaderContent content;

 private:
  bool More() { return lines.Has(pos); }

  bool Expect(const std::string& text, const std::string& what) {
    if (!More() || lines[pos] != text) return Fail(pos, "expected " + what);
    ++pos;
    return true;
  }

  bool ExpectEmpty(const std::string& where) { return Expect("", "an empty line " + where); }

  bool ReadInclude(std::optional<std::string>& name, const char* what) {
    std::string read;
    if (!More() || !ParseInclude(lines[pos], read))
      return Fail(pos, std::string("expected the include line of the ") + what);
    const std::string problem = IncludeNameProblem(read, what);
    if (!problem.empty()) return Fail(pos, problem);
    name = read;
    ++pos;
    return true;
  }

  // The page-0 prologue, whose extern and public lines the final comparison checks.
  bool ReadPrologue() {
    ++pos;
    const std::string segment = PageLine(kSegmentStart, 0);
    if (!Expect(segment, Quoted(segment))) return false;
    if (!ExpectEmpty("after the segment lines")) return false;
    while (More() && (StartsWith(lines[pos], kExternStart) || StartsWith(lines[pos], kPublicStart)))
      ++pos;
    if (!ExpectEmpty("after the extern and public lines")) return false;
    if (!ReadInclude(content.includeFile, "device include file")) return false;
    content.jumpTableLine = pos;
    if (!ReadInclude(content.jumpTableFile, "jump-table include file")) return false;
    return ExpectEmpty("before the header fields");
  }

  bool ReadIncludes() {
    std::string name;
    if (!ParseInclude(lines[pos], name))
      return Fail(pos, "expected an include line or a page-0 prologue");
    if (!ReadInclude(content.includeFile, "device include file")) return false;
    return ExpectEmpty("before the header fields");
  }

  // The value line of a field whose tag line was just read.
  bool ReadValue(const FieldInfo& info, HeaderContent::Field& field) {
    if (field.tag == kNameTag) {
      if (!More() || !ParseName(lines[pos], field.text))
        return Fail(pos, "expected the name line, such as \" db \"MYAPP\", 000h, 000h, 000h\"");
      ++pos;
      return true;
    }
    const std::size_t count = field.tag == kDateStampTag ? kDateStampBytes : ValueBytes(field.tag);
    if (count == 0) return true;
    std::vector<std::uint8_t> bytes;
    if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != count)
      return Fail(pos, "expected " + std::to_string(count) + " value byte(s) of the " + info.name +
                           " field");
    field.value = Number(bytes);
    const std::string problem = ValueProblem(field.tag, field.value);
    if (!problem.empty()) return Fail(pos, problem);
    ++pos;
    return true;
  }

  bool ReadFields() {
    const std::vector<FieldInfo> known = KnownFields();
    std::vector<std::uint8_t> bytes;
    std::uint32_t lastKey = 0;
    for (;;) {
      if (!More()) return Fail(pos, "the header ends before its creation date stamp");
      HeaderContent::Field field;
      field.line = pos;
      if (!ParseBytes(lines[pos], bytes) || (bytes.size() != 2 && bytes.size() != 4))
        return Fail(pos, "expected the tag line of a header field");
      field.tag = Number(bytes);
      const auto info = std::find_if(known.begin(), known.end(),
                                     [&](const FieldInfo& i) { return i.tag == field.tag; });
      if (info == known.end() || bytes.size() != TagBytes(field.tag))
        return Fail(pos, "unknown field tag " + HexTag(field.tag, bytes.size() == 4));
      if (SortKey(field.tag) <= lastKey)
        return Fail(pos, std::string("the ") + info->name + " field is repeated or out of order");
      lastKey = SortKey(field.tag);
      ++pos;
      if (!ReadValue(*info, field)) return false;
      content.fields.push_back(field);
      if (field.tag == kDateStampTag) return CheckRequired(known, field.line);
    }
  }

  bool CheckRequired(const std::vector<FieldInfo>& known, std::size_t stampLine) {
    for (const FieldInfo& info : known) {
      if (!info.required) continue;
      const bool found =
          std::any_of(content.fields.begin(), content.fields.end(),
                      [&](const HeaderContent::Field& field) {
                        return SortKey(field.tag) == SortKey(info.tag);
                      });
      if (!found) return Fail(stampLine, std::string("the header has no ") + info.name + " field");
    }
    return true;
  }

  // Quorvel's lead, then 64 bytes of any value: every program that writes
  // headers signs them with bytes of its own.
  bool ReadSignature() {
    std::vector<std::uint8_t> block;
    std::vector<std::uint8_t> bytes;
    while (block.size() < kSignatureBlockBytes) {
      const std::size_t count = std::min(kSignatureLineBytes, kSignatureBlockBytes - block.size());
      if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != count ||
          (block.empty() &&
           !std::equal(kSignatureLead.begin(), kSignatureLead.end(), bytes.begin())))
        return Fail(pos, "expected the signature block after the creation date stamp, " +
                             SignatureLeadText() + " and 64 bytes in lines of " +
                             std::to_string(kSignatureLineBytes));
      block.insert(block.end(), bytes.begin(), bytes.end());
      ++pos;
    }
    std::copy(block.begin() + kSignatureLead.size(), block.end(), content.signature.begin());
    return true;
  }

  bool ReadTrailer() {
    std::vector<std::uint8_t> bytes;
    if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != TagBytes(kTrailerTag) ||
        Number(bytes) != (kTrailerTag & 0xFFFF))
      return Fail(pos, "expected the closing field \" db 080h, 07Fh\"");
    ++pos;
    if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != ValueBytes(kTrailerTag) ||
        Number(bytes) != 0)
      return Fail(pos, "expected the closing field's value \" db 000h, 000h, 000h, 000h\"");
    ++pos;
    return true;
  }

  // Fill lines of zero bytes; how many there must be is left to the final comparison.
  void SkipFill() {
    std::vector<std::uint8_t> bytes;
    while (More() && ParseBytes(lines[pos], bytes) && bytes.size() <= kFillLineBytes &&
           Number(bytes) == 0)
      ++pos;
  }

  bool ReadJumpBlock() {
    if (!More() || (lines[pos] != AlignmentLine(0) && lines[pos] != AlignmentLine(1) &&
                    lines[pos] != AlignmentLine(2)))
      return Fail(pos, "expected the zero bytes before the jump table, such as " +
                           Quoted(AlignmentLine(2)));
    ++pos;
    if (!Expect(std::string(kJumpLine), Quoted(kJumpLine))) return false;
    if (!ExpectEmpty("after " + Quoted(kJumpLine))) return false;
    while (More() && StartsWith(lines[pos], kEntryLabelStart)) {
      HeaderContent::Jump jump;
      jump.label = lines[pos].substr(kEntryLabelStart.size());
      jump.line = pos;
      if (jump.label.empty()) return Fail(pos, "a jump entry without a label");
      ++pos;
      if (!More() || !StartsWith(lines[pos], kBytesStart) ||
          !ParseDecimal(lines[pos].substr(kBytesStart.size()), jump.page))
        return Fail(pos, "expected the page of jump entry " + Shown(jump.label) +
                             ", such as \" db 1\"");
      ++pos;
      content.jumps.push_back(jump);
    }
    if (!Expect("", "a jump entry \" dw LABEL\" or the empty line before " + Quoted(kStartLine)))
      return false;
    return Expect(std::string(kStartLine), Quoted(kStartLine));
  }

  SourceLines& lines;
  std::string& error;
  std::size_t pos = 0;
};

}  // namespace

std::string TooLargeForHeaderSource() {
  return "larger than " + std::to_string(kMaxHeaderSourceBytes / (1024 * 1024)) +
         " MiB, which no header source of Quorvel is";
}

bool ReadHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                      bool keepJumps, HeaderSourceText* parts) {
  if (text.size() > kMaxHeaderSourceBytes) {
    error = "the text is " + TooLargeForHeaderSource();
    return false;
  }
  SourceLines lines(text);
  Decoder decoder(lines, error);
  if (!decoder.Decode()) return false;

  HeaderModel read;
  HeaderModel full;
  std::size_t line = 0;
  std::string reason;
  if (!MakeModels(decoder.content, model, read, full, line, reason))
    return decoder.Fail(line, reason);

  // Everything Quorvel writes follows from the model; a file that decodes but
  // would not come out the same was not written by it, or was edited.
  std::string rendered;
  full.WriteHeaderSource(rendered);
  SourceLines again(rendered);
  std::size_t i = 0;
  for (; again.Has(i); ++i) {
    if (!lines.Has(i)) return decoder.Fail(i, "the header ends early; expected " + Shown(again[i]));
    if (lines[i] != again[i])
      return decoder.Fail(i, "does not match the header it describes, which has " + Shown(again[i]));
  }
  if (parts != nullptr) {
    parts->form = FormOf(text);
    parts->code = text.substr(lines.End(i - 1));  // after the header's last line
  }
  model = keepJumps ? full : read;
  return true;
}

}  // namespace quorvel
