#include "output/HeaderSourceReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "model/FileNameFormat.h"
#include "model/HeaderModel.h"
#include "model/LineText.h"
#include "model/OptionalFields.h"
#include "output/HeaderFormat.h"
#include "output/NumberText.h"

namespace quorvel {

namespace {

using namespace format;

// The lines of a text past a UTF-8 byte-order mark, split at LF with one CR
// before each LF dropped (a final line end adds no line), each found when it
// is first asked for: a reader that stops at its first bad line has looked
// at no more lines than that, so its memory follows what it read, whatever
// the number of lines in the text.
class Lines {
 public:
  explicit Lines(const std::string& text)
      : text(text), next(ByteOrderMarkLength(text)) {}

  // Whether the text has a line i.
  bool Has(std::size_t i) {
    while (found.size() <= i && next < text.size()) {
      std::size_t end = text.find('\n', next);
      const bool last = end == std::string::npos;
      if (last) end = text.size();
      std::size_t length = end - next;
      if (!last && length > 0 && text[end - 1] == '\r') --length;
      found.emplace_back(text, next, length);
      next = last ? end : end + 1;
      ends.push_back(next);
    }
    return i < found.size();
  }

  // Line i. REQUIRES: Has(i). References stay valid as further lines are found.
  const std::string& operator[](std::size_t i) const { return found[i]; }

  // Where line i's line end ends in the text. REQUIRES: Has(i).
  std::size_t End(std::size_t i) const { return ends[i]; }

  // The byte-order mark of a text of two or four bytes a character that the
  // text starts with, as hexadecimal bytes such as "FF FE"; "" for none.
  std::string WideByteOrderMark() const {
    for (const std::string_view mark : {std::string_view("\0\0\xFE\xFF", 4),
                                        std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")}) {
      if (text.compare(0, mark.size(), mark) != 0) continue;
      std::string hex;
      for (const char c : mark) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
        hex += digits;
      }
      hex.pop_back();
      return hex;
    }
    return std::string();
  }

  // The first of lines 0 to last that has been found and holds a control
  // character; false when none does.
  bool FirstControlCharacter(std::size_t last, std::size_t& line, unsigned char& code) const {
    for (std::size_t i = 0; i <= last && i < found.size(); ++i) {
      const auto at = std::find_if(found[i].begin(), found[i].end(), IsControlCharacter);
      if (at == found[i].end()) continue;
      line = i;
      code = static_cast<unsigned char>(*at);
      return true;
    }
    return false;
  }

 private:
  const std::string& text;
  std::size_t next;  // where the next line starts
  std::deque<std::string> found;
  std::vector<std::size_t> ends;
};

// A text of the file, or rendered from it, quoted in a message: a label may
// be of any length, so a long one is cut.
std::string Shown(const std::string& text) {
  constexpr std::size_t kMaxShown = 60;
  return "\"" + (text.size() <= kMaxShown ? text : text.substr(0, kMaxShown - 3) + "...") + "\"";
}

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

// A tag the header may hold, with its name for messages.
struct FieldInfo {
  std::uint32_t tag;
  const char* name;
  bool required;  // always in the header
};

std::vector<FieldInfo> KnownFields() {
  std::vector<FieldInfo> known = {
      {kHeaderStartTag, "header start", true}, {kShortKeyTag, "developer key", true},
      {kLongKeyTag, "developer key", true},    {kNameTag, "name", true},
      {kPagesTag, "page count", true},         {kDateStampTag, "creation date stamp", true},
  };
  for (const OptionalField& field : kOptionalFields)
    known.push_back({field.kind | field.width, field.name, !field.zeroRemoves});
  return known;
}

// The order in which fields stand: by kind, the creation stamp last.
std::uint32_t SortKey(std::uint32_t tag) {
  return tag == kDateStampTag ? 0xFFFFFFFF : KindOf(tag);
}

struct DecodedField {
  std::uint32_t tag = 0;
  std::uint32_t value = 0;
  std::string text;
};

std::string HexTag(std::uint32_t tag, bool wide) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, wide ? "%08Xh" : "%04Xh", static_cast<unsigned>(tag));
  return buffer;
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
  Decoder(Lines& lines, std::string& error) : lines(lines), error(error) {}

  // Reads up to the header's last line; what follows it is code, and how
  // many fill lines there are is left to the final comparison.
  bool Decode() {
    if (!lines.Has(0)) return Fail(0, "the file is empty");
    multiPage = lines[0] == PageLine(kDefineStart, 0, kDefineEnd);
    if (multiPage ? !ReadPrologue() : !ReadIncludes()) return false;
    if (!ReadFields() || !ReadSignature() || !ReadTrailer()) return false;
    if (!multiPage) return true;
    SkipFill();
    return ReadJumpBlock();
  }

  // A control character on the line or before it is the reason: no line
  // that Quorvel writes holds one, and a CR or LF in a text would have broken
  // its line. Lines after the header are code, which may hold any. A text
  // of two or four bytes a character, which fails at its first line, is
  // named by its byte-order mark.
  bool Fail(std::size_t index, const std::string& message) {
    const std::string mark = index == 0 ? lines.WideByteOrderMark() : std::string();
    if (!mark.empty()) {
      error = "line 1: the file starts with the byte-order mark " + mark +
              " of a text of two or four bytes a character; a header source has one byte a "
              "character (Latin-1, or UTF-8 with or without its byte-order mark)";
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

  bool multiPage = false;
  std::string includeFile;
  std::string jumpTableFile;
  std::size_t jumpTableLine = 0;
  std::vector<DecodedField> fields;
  std::vector<std::pair<std::string, std::int32_t>> jumps;
  std::vector<std::size_t> jumpLines;

 private:
  bool More() { return lines.Has(pos); }

  bool Expect(const std::string& text, const std::string& what) {
    if (!More() || lines[pos] != text) return Fail(pos, "expected " + what);
    ++pos;
    return true;
  }

  bool ExpectEmpty(const std::string& where) { return Expect("", "an empty line " + where); }

  bool ReadInclude(std::string& name, const char* what) {
    if (!More() || !ParseInclude(lines[pos], name))
      return Fail(pos, std::string("expected the include line of the ") + what);
    if (!IsSupportedIncludeFile(name))
      return Fail(pos, std::string("the name of the ") + what + " " + Shown(name) +
                           " is empty or holds a double quote, which its quotes cannot hold");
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
    if (!ReadInclude(includeFile, "device include file")) return false;
    jumpTableLine = pos;
    if (!ReadInclude(jumpTableFile, "jump-table include file")) return false;
    return ExpectEmpty("before the header fields");
  }

  bool ReadIncludes() {
    if (!ParseInclude(lines[pos], includeFile))
      return Fail(pos, "expected an include line or a page-0 prologue");
    if (!ReadInclude(includeFile, "device include file")) return false;
    return ExpectEmpty("before the header fields");
  }

  // The value line of a field whose tag line was just read.
  bool ReadValue(const FieldInfo& info, DecodedField& field) {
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
    if (field.tag == kPagesTag && (field.value < kMinPages || field.value > kMaxPages))
      return Fail(pos, "the page count " + std::to_string(field.value) + " is outside " +
                           std::to_string(kMinPages) + " to " + std::to_string(kMaxPages));
    ++pos;
    return true;
  }

  bool ReadFields() {
    const std::vector<FieldInfo> known = KnownFields();
    std::vector<std::uint8_t> bytes;
    std::uint32_t lastKey = 0;
    for (;;) {
      if (!More()) return Fail(pos, "the header ends before its creation date stamp");
      const std::size_t tagLine = pos;
      if (!ParseBytes(lines[pos], bytes) || (bytes.size() != 2 && bytes.size() != 4))
        return Fail(pos, "expected the tag line of a header field");
      DecodedField field;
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
      fields.push_back(field);
      if (field.tag == kDateStampTag) return CheckRequired(known, tagLine);
    }
  }

  bool CheckRequired(const std::vector<FieldInfo>& known, std::size_t stampLine) {
    for (const FieldInfo& info : known) {
      if (!info.required) continue;
      const bool found = std::any_of(fields.begin(), fields.end(), [&](const DecodedField& field) {
        return SortKey(field.tag) == SortKey(info.tag);
      });
      if (!found) return Fail(stampLine, std::string("the header has no ") + info.name + " field");
    }
    return true;
  }

  bool ReadSignature() {
    const auto block = SignatureBlock();
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < block.size(); at += bytes.size()) {
      const std::size_t count = std::min(kSignatureLineBytes, block.size() - at);
      if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != count ||
          !std::equal(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(at)))
        return Fail(pos, "the signature block after the creation date stamp is not Quorvel's");
      ++pos;
    }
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
      const std::string label = lines[pos].substr(kEntryLabelStart.size());
      if (label.empty()) return Fail(pos, "a jump entry without a label");
      jumpLines.push_back(pos);
      ++pos;
      std::int32_t page = 0;
      if (!More() || !StartsWith(lines[pos], kBytesStart) ||
          !ParseDecimal(lines[pos].substr(kBytesStart.size()), page))
        return Fail(pos, "expected the page of jump entry " + Shown(label) + ", such as \" db 1\"");
      ++pos;
      jumps.emplace_back(label, page);
    }
    if (!Expect("", "a jump entry \" dw LABEL\" or the empty line before " + Quoted(kStartLine)))
      return false;
    return Expect(std::string(kStartLine), Quoted(kStartLine));
  }

  Lines& lines;
  std::string& error;
  std::size_t pos = 0;
};

// The key as the user would have typed it: four digits for a 2-byte key, at
// least five for a longer one.
std::string KeyText(const DecodedField& field) {
  char buffer[16];
  const char* format = field.value > 0xFFFFF ? "%06X" : field.tag == kLongKeyTag ? "%05X" : "%04X";
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(field.value));
  return buffer;
}

void ApplyField(const DecodedField& field, HeaderModel& model) {
  switch (field.tag) {
    case kHeaderStartTag:
      break;  // always present with value 0; the final comparison checks it
    case kShortKeyTag:
    case kLongKeyTag:
      model.SetDeveloperKey(KeyText(field));
      break;
    case kNameTag:
      model.SetName(field.text);
      break;
    case kDateStampTag:
      model.SetCreationStamp(field.value);
      break;
    default:
      model.SetField(KindOf(field.tag), field.value, WidthCodeOf(field.tag));
      break;
  }
}

// Whether name, read from a file, leads out of the file's folder: a folder
// part on any system, a drive, or a name that is a folder itself.
bool HasFolderPart(const std::string& name) {
  return name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..";
}

// Doubles every % so that the text stands for itself in a file-name format.
std::string Literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

// Finds a jump-table format that names the file as the header includes it:
// the one set, or one made from the included name with the application name
// as its %s, or the included name as a fixed name.
bool AdoptJumpTableFormat(HeaderModel& model, const std::string& included) {
  if (model.BuildFileName(model.jumpTableFileFormat, 0) == included) return true;
  std::vector<std::string> candidates;
  const std::string appName = model.BuildFileName("%s", 0);
  const std::size_t at = appName.empty() ? std::string::npos : included.find(appName);
  if (at != std::string::npos)
    candidates.push_back(Literal(included.substr(0, at)) + "%s" +
                         Literal(included.substr(at + appName.size())));
  candidates.push_back(Literal(included));
  for (const std::string& candidate : candidates) {
    model.SetJumpTableFileFormat(candidate);
    if (model.jumpTableFileFormat == candidate && model.BuildFileName(candidate, 0) == included)
      return true;
  }
  return false;
}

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
  Lines lines(text);
  Decoder decoder(lines, error);
  if (!decoder.Decode()) return false;

  HeaderModel read;
  read.jumpTableFileFormat = model.jumpTableFileFormat;
  read.pageFileFormat = model.pageFileFormat;
  read.SetIncludeFile(decoder.includeFile);
  for (const DecodedField& field : decoder.fields) ApplyField(field, read);
  // A field the defaults hold but the file does not was taken out.
  for (const OptionalField& optional : kOptionalFields) {
    const bool inFile = std::any_of(decoder.fields.begin(), decoder.fields.end(),
                                    [&](const DecodedField& f) { return KindOf(f.tag) == optional.kind; });
    if (!inFile) read.RemoveField(optional.kind);
  }
  // Only the user's own format may name a file in another folder.
  if (decoder.multiPage && HasFolderPart(decoder.jumpTableFile) &&
      read.BuildFileName(read.jumpTableFileFormat, 0) != decoder.jumpTableFile)
    return decoder.Fail(decoder.jumpTableLine,
                        "the jump-table include name " + Shown(decoder.jumpTableFile) +
                            " names a folder (with /, \\, : or ..), but a header decides no "
                            "file outside its own folder; only your own jump-table format can "
                            "place the file elsewhere");
  if (decoder.multiPage && !AdoptJumpTableFormat(read, decoder.jumpTableFile))
    return decoder.Fail(decoder.jumpTableLine,
                        "the jump-table include name " + Shown(decoder.jumpTableFile) +
                            " follows no file-name format that can be rebuilt");

  // Everything Quorvel writes follows from the model; a file that decodes but
  // would not come out the same was not written by it, or was edited.
  HeaderModel full = read;
  for (std::size_t i = 0; i < decoder.jumps.size(); ++i) {
    if (full.AddJumpEntry(decoder.jumps[i].first, decoder.jumps[i].second) < 0)
      return decoder.Fail(decoder.jumpLines[i],
                          "more than " + std::to_string(kMaxJumpEntries) + " jump entries");
  }
  std::string rendered;
  full.WriteHeaderSource(rendered);
  Lines again(rendered);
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
