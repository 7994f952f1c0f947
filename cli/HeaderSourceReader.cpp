/*
 * Reads a generated header source back into a HeaderModel and accepts it only if the model renders
 * to the same lines. ReadHeaderSource splits the text, lets Decoder walk the lines once from top
 * to bottom, and applies the decoded fields to the model. It then finds a fitting jump-table
 * format, adds the jump entries to a copy and compares that copy's output with the input. Because
 * of this last step the decoder may leave some details unchecked, such as the extern lines and the
 * amount of fill. Errors carry the line at which reading or comparing stopped.
 */
#include "cli/HeaderSourceReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "model/HeaderModel.h"

namespace quorvel::cli {

namespace {

// Splits at LF and drops one CR before each LF; a final line end adds no line.
std::vector<std::string> SplitLines(const std::string& text) {
  // Empty text gives no lines, and "a\n\nb" gives "a", "" and "b". A CR at the end of a last line
  // without LF is kept, so such a line fails the comparison.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    // With end at the size of the text, start becomes larger than the size below and the loop
    // ends.
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A text of the file, or rendered from it, quoted in a message: a label may
// be of any length, so a long one is cut.
std::string Shown(const std::string& text) {
  // A text of 61 characters or more shows its first 57 and three dots, 60 in all.
  constexpr std::size_t kMaxShown = 60;
  return "\"" + (text.size() <= kMaxShown ? text : text.substr(0, kMaxShown - 3) + "...") + "\"";
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Lower-case digits are refused, as the form read here uses upper case only.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A line " db 080h, 00Fh": bytes written as three upper-case hex digits and h.
bool ParseBytes(const std::string& line, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (!StartsWith(line, " db ")) return false;
  // Each turn takes four characters, three digits and the h, then either the exact end of the line
  // or ", ". For "080h" the value is 0 * 256 + 8 * 16 + 0 = 128. A line that ends in ", " fails on
  // the next turn, and a success always leaves at least one byte.
  std::size_t pos = 4;
  for (;;) {
    if (pos + 4 > line.size() || line[pos + 3] != 'h') return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + 3; ++i) {
      const int digit = HexDigit(line[i]);
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    // Three digits can reach 0FFFh, so the value is checked before it is narrowed to a byte.
    if (value > 0xFF) return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
    pos += 4;
    if (pos == line.size()) return true;
    if (line.compare(pos, 2, ", ") != 0) return false;
    pos += 2;
  }
}

// A line ` include "NAME"`.
bool ParseInclude(const std::string& line, std::string& name) {
  const std::string prefix = " include \"";
  // The extra 1 in the length keeps the opening quote from being taken for the closing one. An
  // empty name between two quotes is accepted here.
  if (!StartsWith(line, prefix) || line.size() < prefix.size() + 1 || line.back() != '"')
    return false;
  name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
  return true;
}

// The name line: ` db "TEXT"` and one `, 000h` for each byte it is shorter than 8.
bool ParseName(const std::string& line, std::string& name) {
  const std::string pad = ", 000h";
  if (!StartsWith(line, " db \"")) return false;
  // Skips the five characters up to and including the opening quote, so rest begins with the name
  // itself.
  std::string rest = line.substr(5);
  std::size_t pads = 0;
  // The padding is taken off from the end, so a quote or comma inside the name does not disturb
  // the count. " db \"MYAPP\", 000h, 000h, 000h" loses three pads, then the quote, which leaves 5
  // characters.
  while (rest.size() >= pad.size() && rest.compare(rest.size() - pad.size(), pad.size(), pad) == 0) {
    rest.resize(rest.size() - pad.size());
    ++pads;
  }
  if (rest.empty() || rest.back() != '"') return false;
  rest.pop_back();
  // The count must be exact: 5 characters need 3 pads, 8 or more need none. A name of more than 8
  // is not refused here.
  if (pads != (rest.size() < 8 ? 8 - rest.size() : 0)) return false;
  name = rest;
  return true;
}

// A signed decimal number as written by "%d".
bool ParseDecimal(const std::string& text, std::int32_t& value) {
  // A lone "-" is not taken as a sign, so it fails as a non-digit in the loop.
  std::size_t pos = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (pos == text.size()) return false;
  std::int64_t v = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return false;
    v = v * 10 + (text[pos] - '0');
    // The check after each digit keeps v far below the 64-bit limit however long the text is.
    // 2147483648 passes for now because it is valid with a minus sign; without one the check after
    // the loop refuses it.
    if (v > 2147483648LL) return false;
  }
  if (text[0] == '-') v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// What the decoder needs to know about a field tag: how to read the line after it, what to call it
// in messages and whether it may be absent.
struct FieldInfo {
  std::uint32_t tag;
  const char* name;
  int valueBytes;  // -1: the name text; 0: no value line
  bool required;
};

// For the fields with a fixed number of value bytes other than the header start, the low hex digit
// of a two-byte tag equals that number. Both developer-key rows are marked required, but
// ReadFields asks for only one of them.
const FieldInfo kFields[] = {
    {0x800F, "header start", 4, true},       {0x8012, "developer key", 2, true},
    {0x8013, "developer key", 3, true},      {kFieldRevision | 1, "revision", 1, true},
    {kFieldBuild | 1, "build number", 1, true}, {kFieldName | 8, "name", -1, true},
    {kFieldExpiration | 4, "expiration", 4, false}, {kFieldOveruse | 1, "overuse count", 1, false},
    {kFieldPages | 1, "page count", 1, true}, {kFieldNoSplash, "no-splash", 0, false},
    {kFieldMaxHardware | 1, "maximum hardware revision", 1, false},
    {kFieldLowestBasecode | 2, "lowest basecode", 2, false},
    {kDateStampTag, "creation date stamp", 4, true},
};

// Returns null for an unknown tag, which ReadFields reports as an error.
const FieldInfo* FindInfo(std::uint32_t tag) {
  for (const FieldInfo& info : kFields)
    if (info.tag == tag) return &info;
  return nullptr;
}

// The order in which fields stand: by kind, the creation stamp last.
std::uint32_t SortKey(std::uint32_t tag) { return tag == kDateStampTag ? 0xFFFFFFFF : tag & 0xFFF0; }

// One field as read, before it reaches the model. text is filled for the name only, value for
// fields with value bytes; a field without a value line keeps 0.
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

// Reads the lines by recursive descent with one forward cursor, and stops at the first mismatch.
// The results are public members that are complete only after Decode has returned true.
class Decoder {
 public:
  // Both arguments are kept as references, so they must outlive the decoder; ReadHeaderSource
  // still calls Fail after decoding.
  Decoder(const std::vector<std::string>& lines, std::string& error) : lines(lines), error(error) {}

  bool Decode() {
    if (lines.empty()) return Fail(0, "the file is empty");
    // The first line alone selects the layout. Both layouts share the fields, signature and
    // trailer, and only the multi-page one goes on with a jump block.
    multiPage = lines[0] == " DEFINE PAGE0, SPACE=ROM";
    if (multiPage ? !ReadPrologue() : !ReadIncludes()) return false;
    if (!ReadFields() || !ReadSignature() || !ReadTrailer()) return false;
    // For a single page the fill must reach the end of the file; otherwise the first line that is
    // no fill is reported.
    SkipFill();
    if (multiPage) return ReadJumpBlock();
    if (pos < lines.size()) return Fail(pos, "expected the end of the header");
    return true;
  }

  // index counts from 0 and the message from 1. An index equal to the number of lines is allowed
  // and names the place just after the end. The fixed false result lets callers write "return
  // Fail(...)".
  bool Fail(std::size_t index, const std::string& message) {
    error = "line " + std::to_string(index + 1) + ": " + message;
    return false;
  }

  bool multiPage = false;
  std::string includeFile;
  std::string jumpTableFile;
  std::size_t jumpTableLine = 0;
  std::vector<DecodedField> fields;
  std::vector<std::pair<std::string, std::int32_t>> jumps;
  // Runs parallel to jumps: the line of each entry's label, for an error found only after
  // decoding.
  std::vector<std::size_t> jumpLines;
  std::size_t stampLine = 0;

 private:
  bool More() const { return pos < lines.size(); }

  // Moves on only after an exact match, so on failure pos still names the offending line, or the
  // end of the file.
  bool Expect(const std::string& text, const char* what) {
    if (!More() || lines[pos] != text) return Fail(pos, std::string("expected ") + what);
    ++pos;
    return true;
  }

  // The page-0 prologue, whose extern and public lines the final comparison checks.
  bool ReadPrologue() {
    ++pos;
    if (!Expect(" SEGMENT PAGE0", "\" SEGMENT PAGE0\"")) return false;
    if (!Expect("", "an empty line after the segment lines")) return false;
    while (More() && (StartsWith(lines[pos], " extern ") || StartsWith(lines[pos], " public ")))
      ++pos;
    if (!Expect("", "an empty line after the extern and public lines")) return false;
    if (!More() || !ParseInclude(lines[pos], includeFile))
      return Fail(pos, "expected the include line of the device include file");
    ++pos;
    // Kept so that ReadHeaderSource can point to this line if no format fits the name.
    jumpTableLine = pos;
    if (!More() || !ParseInclude(lines[pos], jumpTableFile))
      return Fail(pos, "expected the include line of the jump-table include file");
    ++pos;
    return Expect("", "an empty line before the header fields");
  }

  bool ReadIncludes() {
    if (!ParseInclude(lines[pos], includeFile))
      return Fail(pos, "expected an include line or a page-0 prologue; this is no header source of Quorvel");
    ++pos;
    return Expect("", "an empty line before the header fields");
  }

  bool ReadFields() {
    std::vector<std::uint8_t> bytes;
    std::uint32_t lastKey = 0;
    for (;;) {
      if (!More()) return Fail(pos, "the header ends before its creation date stamp");
      const std::size_t tagLine = pos;
      // A tag takes two bytes, the creation stamp's tag four.
      if (!ParseBytes(lines[pos], bytes) || (bytes.size() != 2 && bytes.size() != 4))
        return Fail(pos, "expected the tag line of a header field");
      std::uint32_t tag = 0;
      // The first byte is the most significant: " db 080h, 00Fh" gives 0x80 << 8 | 0x0F = 0x800F.
      for (std::uint8_t b : bytes) tag = tag << 8 | b;
      const FieldInfo* info = FindInfo(tag);
      // Only the creation stamp may use the four-byte form. Without this test " db 000h, 000h,
      // 080h, 00Fh" would pass as 0x800F.
      if (info == nullptr || (bytes.size() == 4) != (tag == kDateStampTag))
        return Fail(pos, "unknown field tag " + HexTag(tag, bytes.size() == 4));
      // Keys must rise strictly, which catches repeats and wrong order in one test. 0x8012 and
      // 0x8013 both have the key 0x8010, so a header cannot hold two developer keys. The stamp's
      // key is the largest possible, so it may follow any field.
      if (SortKey(tag) <= lastKey)
        return Fail(pos, std::string("the ") + info->name + " field is repeated or out of order");
      lastKey = SortKey(tag);
      ++pos;
      DecodedField field;
      field.tag = tag;
      if (info->valueBytes < 0) {
        if (!More() || !ParseName(lines[pos], field.text))
          return Fail(pos, "expected the name line, such as \" db \"MYAPP\", 000h, 000h, 000h\"");
        ++pos;
      } else if (info->valueBytes > 0) {
        if (!More() || !ParseBytes(lines[pos], bytes) ||
            bytes.size() != static_cast<std::size_t>(info->valueBytes))
          return Fail(pos, "expected " + std::to_string(info->valueBytes) + " value byte(s) of the " +
                               info->name + " field");
        // Bytes are joined with the highest first, so 001h, 000h is 256.
        for (std::uint8_t b : bytes) field.value = field.value << 8 | b;
        if (tag == (kFieldPages | 1) && (field.value < 1 || field.value > 16))
          return Fail(pos, "the page count " + std::to_string(field.value) + " is outside 1 to 16");
        ++pos;
      }
      fields.push_back(field);
      // The stamp ends the list of fields; what follows has the fixed form that ReadSignature
      // expects.
      if (tag == kDateStampTag) {
        stampLine = tagLine;
        break;
      }
    }
    // Compares by sort key, so either developer-key tag satisfies the 0x8012 row, and the 0x8013
    // row is skipped to avoid asking for both. A missing field is reported at the stamp line, by
    // which it should have appeared.
    for (const FieldInfo& info : kFields) {
      if (!info.required || info.tag == 0x8013) continue;
      bool found = false;
      for (const DecodedField& field : fields)
        found = found || SortKey(field.tag) == SortKey(info.tag);
      if (!found) return Fail(stampLine, std::string("the header has no ") + info.name + " field");
    }
    return true;
  }

  bool ReadSignature() {
    // Three fixed bytes and then the signature constant. The lines below take 6 * 10 + 7 = 67
    // bytes, so kDateSignature must supply 64 of them.
    std::vector<std::uint8_t> expected = {0x02, 0x0D, 0x40};
    expected.insert(expected.end(), kDateSignature.begin(), kDateSignature.end());
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    for (int line = 0; line < 7; ++line) {
      const std::size_t count = line < 6 ? 10 : 7;
      // The size is tested before std::equal, which keeps the read within the expected 67 bytes.
      if (!More() || !ParseBytes(lines[pos], bytes) || bytes.size() != count ||
          !std::equal(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(at)))
        return Fail(pos, "the signature block after the creation date stamp is not Quorvel's");
      at += count;
      ++pos;
    }
    return true;
  }

  bool ReadTrailer() {
    std::vector<std::uint8_t> bytes;
    if (!More() || !ParseBytes(lines[pos], bytes) || bytes != std::vector<std::uint8_t>{0x80, 0x7F})
      return Fail(pos, "expected the closing field \" db 080h, 07Fh\"");
    ++pos;
    if (!More() || !ParseBytes(lines[pos], bytes) || bytes != std::vector<std::uint8_t>(4, 0))
      return Fail(pos, "expected the closing field's value \" db 000h, 000h, 000h, 000h\"");
    ++pos;
    return true;
  }

  // Fill lines of zero bytes; how many there must be is left to the final comparison.
  void SkipFill() {
    std::vector<std::uint8_t> bytes;
    // Stops by itself before the " db 0" lines of a jump block, since ParseBytes takes only the
    // three-digit form with h.
    while (More() && ParseBytes(lines[pos], bytes) && bytes.size() <= 4 &&
           bytes == std::vector<std::uint8_t>(bytes.size(), 0))
      ++pos;
  }

  bool ReadJumpBlock() {
    if (!More() || (lines[pos] != " db 0" && lines[pos] != " db 0,0" && lines[pos] != " db 0,0,0"))
      return Fail(pos, "expected the zero bytes before the jump table, such as \" db 0\"");
    ++pos;
    if (!Expect(" jp StartApp", "\" jp StartApp\"")) return false;
    if (!Expect("", "an empty line after \" jp StartApp\"")) return false;
    // An entry is two lines, the label and then its page in decimal, unlike the hex bytes above.
    // Any 32-bit page number is taken here, with no check against the page count.
    while (More() && StartsWith(lines[pos], " dw ")) {
      const std::string label = lines[pos].substr(4);
      if (label.empty()) return Fail(pos, "a jump entry without a label");
      jumpLines.push_back(pos);
      ++pos;
      std::int32_t page = 0;
      if (!More() || !StartsWith(lines[pos], " db ") || !ParseDecimal(lines[pos].substr(4), page))
        return Fail(pos, "expected the page of jump entry " + Shown(label) + ", such as \" db 1\"");
      ++pos;
      jumps.emplace_back(label, page);
    }
    if (!Expect("", "a jump entry \" dw LABEL\" or the empty line before \"StartApp:\"")) return false;
    if (!Expect("StartApp:", "\"StartApp:\"")) return false;
    if (More()) return Fail(pos, "expected the end of the header after \"StartApp:\"");
    return true;
  }

  // pos is the index of the next unread line and only grows.
  const std::vector<std::string>& lines;
  std::string& error;
  std::size_t pos = 0;
};

// Leading zeros are kept so that the text shows the width of the key: the value 1 gives "0001"
// under tag 0x8012 and "00001" under 0x8013. A value above FFFFF has six digits.
std::string KeyText(const DecodedField& field) {
  char buffer[16];
  const char* format = field.value > 0xFFFFF ? "%06X" : field.tag == 0x8013 ? "%05X" : "%04X";
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(field.value));
  return buffer;
}

void ApplyField(const DecodedField& field, HeaderModel& model) {
  switch (field.tag) {
    case 0x800F:
      break;  // always present with value 0; the final comparison checks it
    case 0x8012:
    case 0x8013:
      model.SetDeveloperKey(KeyText(field));
      break;
    case kFieldName | 8:
      model.SetName(field.text);
      break;
    case kDateStampTag:
      model.SetCreationStamp(field.value);
      break;
    default:
      // Splits the tag into its kind and the low digit, the number of value bytes: a tag that ends
      // in 4 passes its kind and 4.
      model.SetField(field.tag & 0xFFF0, field.value, field.tag & 0xF);
      break;
  }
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
  // Keeps the present format if it already produces the name, so a setting that fits is not
  // replaced by a guess.
  if (model.BuildFileName(model.jumpTableFileFormat, 0) == included) return true;
  const std::string original = model.jumpTableFileFormat;
  std::vector<std::string> candidates;
  // Needs the name field in the model already. For the application MYAPP and the included name
  // "MYAPP_jt.inc" the first candidate is "%s_jt.inc", which goes on working after a rename; the
  // fixed name is tried last.
  const std::string appName = model.BuildFileName("%s", 0);
  const std::size_t at = appName.empty() ? std::string::npos : included.find(appName);
  if (at != std::string::npos)
    candidates.push_back(Literal(included.substr(0, at)) + "%s" +
                         Literal(included.substr(at + appName.size())));
  candidates.push_back(Literal(included));
  for (const std::string& candidate : candidates) {
    model.SetJumpTableFileFormat(candidate);
    // The stored format is compared with the candidate as well, so one that the setter did not
    // take over unchanged is not accepted.
    if (model.jumpTableFileFormat == candidate && model.BuildFileName(candidate, 0) == included)
      return true;
  }
  // Puts back the earlier format, so a failed search does not leave the last candidate behind.
  model.SetJumpTableFileFormat(original);
  return false;
}

}  // namespace

bool ReadHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                      bool keepJumps) {
  const std::vector<std::string> lines = SplitLines(text);
  Decoder decoder(lines, error);
  if (!decoder.Decode()) return false;

  // model is changed from here on, before the comparison, so a false return after this point can
  // leave it partly filled.
  model.SetIncludeFile(decoder.includeFile);
  bool noSplash = false;
  for (const DecodedField& field : decoder.fields) {
    ApplyField(field, model);
    noSplash = noSplash || field.tag == kFieldNoSplash;
  }
  // The model passed in may already hold this field, so its absence from the file has to be turned
  // into a removal.
  if (!noSplash) model.RemoveField(kFieldNoSplash);
  // Runs after the fields are applied because the search builds file names from the application
  // name.
  if (decoder.multiPage && !AdoptJumpTableFormat(model, decoder.jumpTableFile))
    return decoder.Fail(decoder.jumpTableLine,
                        "the jump-table include name " + Shown(decoder.jumpTableFile) +
                            " follows no file-name format that can be rebuilt");

  // Everything Quorvel writes follows from the model; a file that decodes but
  // would not come out the same was not written by it, or was edited.
  HeaderModel full = model;
  // The entries go into the copy, so they are checked and rendered even when keepJumps is false; a
  // bad entry fails the read in either case.
  for (std::size_t i = 0; i < decoder.jumps.size(); ++i) {
    if (full.AddJumpEntry(decoder.jumps[i].first, decoder.jumps[i].second) < 0)
      return decoder.Fail(decoder.jumpLines[i], "more than 63 jump entries");
  }
  std::string rendered;
  full.WriteHeaderSource(rendered);
  const std::vector<std::string> again = SplitLines(rendered);
  // Runs to the longer of the two lists, so extra lines and missing lines are both found.
  // Comparing split lines makes LF and CR LF files equal, and a final line end makes no
  // difference.
  for (std::size_t i = 0; i < lines.size() || i < again.size(); ++i) {
    if (i >= again.size()) return decoder.Fail(i, "expected the end of the header");
    if (i >= lines.size()) return decoder.Fail(i, "the header ends early; expected " + Shown(again[i]));
    if (lines[i] != again[i])
      return decoder.Fail(i, "does not match the header it describes, which has " + Shown(again[i]));
  }
  // Without keepJumps the model keeps the fields, include file and format from the file, but not
  // its jump entries.
  if (keepJumps) model = full;
  return true;
}

}  // namespace quorvel::cli
