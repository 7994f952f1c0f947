#include "output/HeaderImport.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/HeaderModel.h"
#include "model/JumpLabel.h"
#include "model/LineText.h"
#include "output/HeaderContent.h"
#include "output/HeaderFormat.h"
#include "output/NumberText.h"
#include "output/SourceLines.h"

namespace quorvel {

namespace {

using namespace format;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' || c == '?' ||
         c == '@';
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$'; }

// A label or other symbol as assemblers take them: letters, digits and
// _ . ? @ $, not starting with a digit or $.
bool IsName(std::string_view text) {
  return !text.empty() && IsNameStart(text[0]) && std::all_of(text.begin(), text.end(), IsNameChar);
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A number in one of the notations 080h (a decimal digit first), $80, 0x80,
// %10000000, 10000000b or 128, in any case, with a sign or none. False for
// anything else, and for a number of more than 32 bits.
bool ParseNumber(std::string_view text, std::int64_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const auto binary = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '1'; });
  };
  int base = 10;
  std::string_view digits = text;
  if (text.size() > 1 && text[0] == '$') {
    base = 16;
    digits = text.substr(1);
  } else if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
    base = 16;
    digits = text.substr(2);
  } else if (text.size() > 1 && text[0] == '%') {
    base = 2;
    digits = text.substr(1);
  } else if (text.size() > 1 && Lower(text.back()) == 'h' && DigitValue(text[0]) >= 0 &&
             DigitValue(text[0]) < 10) {
    base = 16;
    digits = text.substr(0, text.size() - 1);
  } else if (text.size() > 1 && Lower(text.back()) == 'b' &&
             binary(text.substr(0, text.size() - 1))) {
    base = 2;
    digits = text.substr(0, text.size() - 1);
  }
  if (digits.empty()) return false;
  std::int64_t number = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit < 0 || digit >= base) return false;
    number = number * base + digit;
    if (number > 0xFFFFFFFFLL) return false;
  }
  value = negative ? -number : number;
  return true;
}

// One operand of a data directive, jp or include.
struct Operand {
  std::string written;  // as written, trimmed
  bool isText = false;  // a string or character in quotes: text holds its bytes
  std::string text;
  bool isNumber = false;
  std::int64_t number = 0;
};

const char kNotations[] =
    "a byte is a number (080h, $80, 0x80, %10000000, 10000000b or 128) or a string in quotes";

// Reads one operand; false with why when it is empty, or a byte one that is
// neither a number nor a string (names are taken where names may stand).
bool ParseOperand(std::string_view written, bool namesToo, Operand& operand, std::string& problem) {
  operand.written = std::string(written);
  if (written.empty()) {
    problem = "an empty operand between two commas, or after the last";
    return false;
  }
  const char first = written[0];
  if (first == '"' || first == '\'') {
    if (written.size() < 2 || written.find(first, 1) != written.size() - 1) {
      problem = "cannot read " + Shown(operand.written) + ": " + kNotations;
      return false;
    }
    operand.isText = true;
    operand.text = std::string(written.substr(1, written.size() - 2));
    return true;
  }
  if (ParseNumber(written, operand.number)) {
    operand.isNumber = true;
    return true;
  }
  if (namesToo && IsName(written)) return true;
  problem = "cannot read " + Shown(operand.written) + ": " +
            (namesToo ? "expected a label or a number" : kNotations);
  return false;
}

enum class LineKind {
  kBlank,     // nothing but blanks, and perhaps a comment
  kLabel,     // a label alone
  kBytes,     // db and the like
  kWords,     // dw and the like
  kJump,      // jp
  kInclude,   // include and the like
  kPrologue,  // DEFINE, SEGMENT, extern, public
  kOther,     // an instruction or a directive that the importer does not read
};

LineKind KeywordKind(const std::string& keyword) {
  static const struct {
    const char* keyword;
    LineKind kind;
  } kKeywords[] = {
      {"db", LineKind::kBytes},        {"defb", LineKind::kBytes},
      {"byte", LineKind::kBytes},      {"dw", LineKind::kWords},
      {"defw", LineKind::kWords},      {"word", LineKind::kWords},
      {"jp", LineKind::kJump},         {"include", LineKind::kInclude},
      {"define", LineKind::kPrologue}, {"segment", LineKind::kPrologue},
      {"extern", LineKind::kPrologue}, {"public", LineKind::kPrologue},
  };
  for (const auto& entry : kKeywords)
    if (keyword == entry.keyword) return entry.kind;
  return LineKind::kOther;
}

// One line as the importer sees it.
struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  bool comment = false;
  std::string label;      // a label that starts the line, without its colon
  std::string statement;  // the line without label and comment, trimmed
  std::string keyword;    // lower case, without a leading dot (or # before include)
  std::string rest;       // what follows the keyword, trimmed
  std::vector<Operand> operands;
  std::string problem;  // why the line cannot be read as what it is; "" when it can
};

// Splits text at the commas outside quotes. REQUIRES: every quote closed.
std::vector<std::string_view> SplitOperands(std::string_view text) {
  std::vector<std::string_view> parts;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ',') {
      parts.push_back(Trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  parts.push_back(Trimmed(text.substr(start)));
  return parts;
}

void ParseOperands(ParsedLine& parsed, std::string_view text, bool namesToo) {
  for (const std::string_view part : SplitOperands(text)) {
    Operand operand;
    if (!ParseOperand(part, namesToo, operand, parsed.problem)) return;
    parsed.operands.push_back(std::move(operand));
  }
}

// The name of an include line: in double or single quotes, in <>, or bare.
void ParseIncludeName(ParsedLine& parsed, std::string_view text) {
  Operand operand;
  operand.written = std::string(text);
  const char close = text.empty() ? 0 : text[0] == '<' ? '>' : text[0];
  if (close == '"' || close == '\'' || close == '>') {
    if (text.size() >= 2 && text.back() == close && text.find(close, 1) == text.size() - 1)
      operand.text = std::string(text.substr(1, text.size() - 2));
  } else if (std::none_of(text.begin(), text.end(), IsBlank)) {
    operand.text = std::string(text);
  }
  if (operand.text.empty()) {
    parsed.problem = "cannot read the name of the include line " + Shown(parsed.statement);
    return;
  }
  parsed.operands.push_back(std::move(operand));
}

// Where the comment of line starts: at its first semicolon outside quotes
// (line.size() for none); quote is left at the quote still open at its end.
std::size_t CommentStart(std::string_view line, char& quote) {
  quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      return i;
    }
  }
  return line.size();
}

// Takes a label ("Name:" or "Name::") off the front of body into parsed;
// false when nothing follows it, the line then a label's alone.
bool TakeLabel(ParsedLine& parsed, std::string_view& body) {
  std::size_t nameEnd = 0;
  while (nameEnd < body.size() && IsNameChar(body[nameEnd])) ++nameEnd;
  if (nameEnd == 0 || nameEnd == body.size() || body[nameEnd] != ':' ||
      !IsName(body.substr(0, nameEnd)))
    return true;
  parsed.label = std::string(body.substr(0, nameEnd));
  std::size_t rest = nameEnd + 1;
  if (rest < body.size() && body[rest] == ':') ++rest;  // a global label: Name::
  body = Trimmed(body.substr(rest));
  if (!body.empty()) return true;
  parsed.kind = LineKind::kLabel;
  return false;
}

// The statement of body: its keyword (lower case, without a leading dot or
// the # of #include), its kind and its operands.
void ParseStatement(ParsedLine& parsed, std::string_view body, char openQuote) {
  parsed.statement = std::string(body);
  std::size_t keywordEnd = 0;
  while (keywordEnd < body.size() && !IsBlank(body[keywordEnd])) ++keywordEnd;
  std::string keyword = Lowered(body.substr(0, keywordEnd));
  if (keyword == "#include") keyword = "include";
  if (!keyword.empty() && keyword[0] == '.') keyword.erase(0, 1);
  parsed.keyword = keyword;
  parsed.kind = KeywordKind(keyword);
  const std::string_view operands = Trimmed(body.substr(keywordEnd));
  parsed.rest = std::string(operands);
  if (openQuote != 0) {
    parsed.problem = "a string in " + std::string(openQuote == '"' ? "double" : "single") +
                     " quotes without its closing quote";
    return;
  }
  switch (parsed.kind) {
    case LineKind::kBytes:
    case LineKind::kWords:
      ParseOperands(parsed, operands, parsed.kind == LineKind::kWords);
      break;
    case LineKind::kJump:
      ParseOperands(parsed, operands, true);
      break;
    case LineKind::kInclude:
      ParseIncludeName(parsed, operands);
      break;
    default:
      break;
  }
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  const auto control = std::find_if(line.begin(), line.end(),
                                    [](char c) { return c != '\t' && IsControlCharacter(c); });
  if (control != line.end()) {
    std::string hex;
    AppendHexByte(hex, static_cast<unsigned char>(*control));
    parsed.kind = LineKind::kOther;
    parsed.problem = "holds a control character (" + hex + "), which no line of a header holds";
    return parsed;
  }
  char quote = 0;
  const std::size_t cut = CommentStart(line, quote);
  parsed.comment = cut < line.size();
  std::string_view body = Trimmed(line.substr(0, cut));
  if (!body.empty() && TakeLabel(parsed, body)) ParseStatement(parsed, body, quote);
  return parsed;
}

// One item of the header's data lines: a number or a string's byte of a db
// line, or a label or number of a dw line.
struct Item {
  bool word = false;       // from a dw line
  bool character = false;  // a byte of a string
  bool isNumber = true;    // false for a label
  std::int64_t number = 0;
  std::string written;   // the operand as written, for messages
  std::size_t line = 0;  // the index of its line
  std::size_t lineStart = 0;
  std::size_t lineNext = 0;  // where the line after it starts
  bool lastOnLine = false;   // no item follows it on its line
};

class Importer {
 public:
  Importer(const std::string& text, std::string& error)
      : text(text), error(error), start(ByteOrderMarkLength(text)) {}

  bool Import() {
    if (start == text.size()) return Fail(0, "the file is empty");
    const std::string wide = WideTextProblem(text);
    if (!wide.empty()) return Fail(0, wide);
    if (!ReadBeforeHeader() || !ReadFields() || !ReadSignature() || !ReadTrailer()) return false;
    const std::int32_t pages = PageCount();
    content.multiPage = pages >= 2;
    if (!TakeIncludes()) return false;
    if (!content.multiPage) {
      ReadFill();
      if (!last.lastOnLine) Unbounded(last.line, "holds the header's last byte and bytes after it");
      regionEnd = last.lineNext;
    } else if (!ReadJumpTable()) {
      return false;
    }
    CheckRegion();
    return true;
  }

  // Names the line with the reason.
  bool Fail(std::size_t index, const std::string& reason) {
    error = "line " + std::to_string(index + 1) + ": " + reason;
    return false;
  }

  HeaderContent content;
  HeaderImport import;

 private:
  struct Include {
    std::string name;
    std::size_t line;
  };

  // The line that starts at at, without its line end, and where the next
  // one starts; false past the text's end.
  bool LineAt(std::size_t at, std::string_view& line, std::size_t& next) const {
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    std::size_t length = end - at;
    if (!lastLine && length > 0 && text[end - 1] == '\r') --length;
    line = std::string_view(text).substr(at, length);
    next = lastLine ? end : end + 1;
    return true;
  }

  // Up to the line of the header's first byte, which becomes the current
  // line: includes, the prologue, labels, comments and blank lines.
  bool ReadBeforeHeader() {
    std::string_view line;
    std::size_t next = 0;
    for (;; lineStart = next, ++lineIndex) {
      if (!LineAt(lineStart, line, next))
        return Fail(lineIndex,
                    "the file ends before the header, whose first bytes are its "
                    "start, such as \" db 080h, 00Fh\"");
      ParsedLine parsed = ParseLine(line);
      if (!parsed.problem.empty()) return Fail(lineIndex, parsed.problem);
      switch (parsed.kind) {
        case LineKind::kBlank:
        case LineKind::kLabel:
          continue;
        case LineKind::kInclude:
          includes.push_back({parsed.operands[0].text, lineIndex});
          continue;
        case LineKind::kPrologue:
          if (!CheckPrologue(parsed)) return false;
          continue;
        case LineKind::kBytes:
          return true;  // the stream starts here
        default:
          return Fail(lineIndex,
                      "cannot read " + Shown(parsed.statement) +
                          " before the header: before its first bytes (such as \" db 080h, "
                          "00Fh\") only include lines, the page-0 prologue, labels, comments "
                          "and blank lines are read");
      }
    }
  }

  // A DEFINE or SEGMENT line names page 0, that of the header.
  bool CheckPrologue(const ParsedLine& parsed) {
    if (parsed.keyword != "define" && parsed.keyword != "segment") return true;
    const std::string operands = Lowered(parsed.rest);
    if (operands.compare(0, 4, "page") != 0) return true;
    std::size_t end = 4;
    while (end < operands.size() && operands[end] >= '0' && operands[end] <= '9') ++end;
    if (end == 4 || operands.substr(4, end - 4) == std::string(end - 4, '0')) return true;
    return Fail(lineIndex, "the prologue of page " + operands.substr(4, end - 4) +
                               ": a header source holds that of page 0, as its header is there");
  }

  // The device include file, and for two pages or more the jump-table include file.
  bool TakeIncludes() {
    for (std::size_t i = 0; i < includes.size() && i < (content.multiPage ? 2u : 1u); ++i) {
      const Include& include = includes[i];
      const char* what = i == 0 ? "device include file" : "jump-table include file";
      const std::string problem = IncludeNameProblem(include.name, what);
      if (!problem.empty()) return Fail(include.line, problem);
      if (i == 0) {
        content.includeFile = include.name;
      } else {
        content.jumpTableFile = include.name;
        content.jumpTableLine = include.line;
      }
    }
    return true;
  }

  // The next item of the data lines from the current one on, past blank
  // lines, comments and labels (not StartApp:, which ends the data); false
  // at any other line, which stays the current line (stopped tells it),
  // and at the text's end.
  bool NextItem(Item& item) {
    for (;;) {
      if (inData) {
        if (operand < data.operands.size()) {
          const Operand& op = data.operands[operand];
          item = Item();
          item.word = data.kind == LineKind::kWords;
          item.written = op.written;
          item.line = lineIndex;
          item.lineStart = lineStart;
          item.lineNext = dataNext;
          if (op.isText) {
            if (op.text.empty()) {  // "" holds no byte
              ++operand;
              continue;
            }
            item.character = true;
            item.number = static_cast<unsigned char>(op.text[character++]);
            if (character == op.text.size()) {
              ++operand;
              character = 0;
            }
          } else {
            item.isNumber = op.isNumber;
            item.number = op.number;
            ++operand;
          }
          item.lastOnLine = std::all_of(
              data.operands.begin() + static_cast<std::ptrdiff_t>(operand), data.operands.end(),
              [](const Operand& rest) { return rest.isText && rest.text.empty(); });
          return true;
        }
        inData = false;
        lineStart = dataNext;
        ++lineIndex;
      }
      std::string_view line;
      std::size_t next = 0;
      atEnd = !LineAt(lineStart, line, next);
      if (atEnd) return false;
      ParsedLine parsed = ParseLine(line);
      const bool startLabel = parsed.label == kStartLabel;
      if (parsed.kind == LineKind::kBlank || (parsed.kind == LineKind::kLabel && !startLabel)) {
        lineStart = next;
        ++lineIndex;
        continue;
      }
      if ((parsed.kind == LineKind::kBytes || parsed.kind == LineKind::kWords) && !startLabel &&
          parsed.problem.empty()) {
        data = std::move(parsed);
        dataNext = next;
        operand = 0;
        character = 0;
        inData = true;
        continue;
      }
      stopped = std::move(parsed);
      stoppedNext = next;
      return false;
    }
  }

  // The next item, left for Take; false where the data lines end.
  bool Peek(const Item*& item) {
    if (!pending) {
      Item next;
      if (!NextItem(next)) return false;
      pending = next;
    }
    item = &*pending;
    return true;
  }

  void Take() {
    if (!first) first = *pending;
    last = *pending;
    pending.reset();
  }

  // Moves past the line at which the data lines stopped.
  void TakeStoppedLine() {
    lineStart = stoppedNext;
    ++lineIndex;
  }

  // Fails at the line where the data lines stopped, which should have held what.
  bool FailWhereStopped(const std::string& what) {
    if (atEnd) return Fail(lineIndex, "the file ends before " + what);
    if (!stopped.problem.empty()) return Fail(lineIndex, stopped.problem);
    const std::string found = stopped.statement.empty() ? stopped.label + ":" : stopped.statement;
    return Fail(lineIndex, "expected " + what + ", not " + Shown(found));
  }

  // The next header byte: a number from 0 to 255, or a string's byte.
  bool NeedByte(std::uint8_t& byte, const std::string& what, std::size_t* line = nullptr) {
    const Item* item = nullptr;
    if (!Peek(item)) return FailWhereStopped(what);
    if (item->word)
      return Fail(item->line, "expected " + what +
                                  " in bytes (db), not in a word (dw): " + Shown(item->written));
    if (item->number < 0 || item->number > 0xFF)
      return Fail(item->line,
                  Shown(item->written) + " is not a byte from 0 to 255 (expected " + what + ")");
    byte = static_cast<std::uint8_t>(item->number);
    if (line != nullptr) *line = item->line;
    Take();
    ++byteCount;
    return true;
  }

  // count bytes as one number, the most significant first.
  bool NeedNumber(std::size_t count, std::uint32_t& value, const std::string& what,
                  std::size_t* line = nullptr) {
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t byte = 0;
      if (!NeedByte(byte, what, i == 0 ? line : nullptr)) return false;
      value = value << 8 | byte;
    }
    return true;
  }

  bool ReadName(HeaderContent::Field& field) {
    const std::string what = "the " + std::to_string(ValueBytes(kNameTag)) + " bytes of the name";
    std::string bytes;
    std::size_t line = 0;
    for (std::size_t i = 0; i < ValueBytes(kNameTag); ++i) {
      std::uint8_t byte = 0;
      if (!NeedByte(byte, what, i == 0 ? &line : nullptr)) return false;
      bytes += static_cast<char>(byte);
    }
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    if (bytes.find_first_not_of('\0', end) != std::string::npos)
      return Fail(line, "the name's bytes after its first 000h are not all 000h");
    field.text = bytes.substr(0, end);
    const auto control = std::find_if(field.text.begin(), field.text.end(), IsControlCharacter);
    if (control != field.text.end()) {
      std::string hex;
      AppendHexByte(hex, static_cast<unsigned char>(*control));
      return Fail(line, "the name holds the byte " + hex + ", a control character");
    }
    return true;
  }

  bool ReadFields() {
    const std::vector<FieldInfo> known = KnownFields();
    std::uint32_t lastKey = 0;
    for (;;) {
      HeaderContent::Field field;
      std::uint32_t tag = 0;
      if (!NeedNumber(2, tag, "the tag of a header field", &field.line)) return false;
      const bool wide = tag == kDateStampTag >> 16;
      if (wide) {
        std::uint32_t low = 0;
        if (!NeedNumber(2, low, "the rest of the creation date stamp's tag")) return false;
        tag = tag << 16 | low;
      }
      field.tag = tag;
      const auto info = std::find_if(known.begin(), known.end(),
                                     [&](const FieldInfo& i) { return i.tag == tag; });
      if (info == known.end()) return Fail(field.line, "unknown field tag " + HexTag(tag, wide));
      if (SortKey(tag) <= lastKey)
        return Fail(field.line,
                    std::string("the ") + info->name + " field is repeated or out of order");
      lastKey = SortKey(tag);
      if (tag == kNameTag) {
        if (!ReadName(field)) return false;
      } else {
        const std::size_t count = tag == kDateStampTag ? kDateStampBytes : ValueBytes(tag);
        std::size_t line = field.line;
        if (!NeedNumber(
                count, field.value,
                "the " + std::to_string(count) + " value byte(s) of the " + info->name + " field",
                &line))
          return false;
        const std::string problem = ValueProblem(tag, field.value);
        if (!problem.empty()) return Fail(line, problem);
      }
      content.fields.push_back(field);
      if (tag != kDateStampTag) continue;
      for (const FieldInfo& required : known) {
        const bool found =
            !required.required || std::any_of(content.fields.begin(), content.fields.end(),
                                              [&](const HeaderContent::Field& f) {
                                                return SortKey(f.tag) == SortKey(required.tag);
                                              });
        if (!found)
          return Fail(field.line, std::string("the header has no ") + required.name + " field");
      }
      return true;
    }
  }

  bool ReadSignature() {
    const std::string what = "the signature block after the creation date stamp, " +
                             SignatureLeadText() + " and 64 bytes";
    std::size_t line = 0;
    for (std::size_t i = 0; i < kSignatureLead.size(); ++i) {
      std::uint8_t byte = 0;
      if (!NeedByte(byte, what, i == 0 ? &line : nullptr)) return false;
      if (byte != kSignatureLead[i]) return Fail(line, "expected " + what);
    }
    for (std::uint8_t& byte : content.signature)
      if (!NeedByte(byte, "the 64 bytes of the signature block")) return false;
    return true;
  }

  bool ReadTrailer() {
    std::uint32_t value = 0;
    std::size_t line = 0;
    if (!NeedNumber(TagBytes(kTrailerTag), value, "the closing field 080h, 07Fh", &line))
      return false;
    if (value != (kTrailerTag & 0xFFFF)) return Fail(line, "expected the closing field 080h, 07Fh");
    if (!NeedNumber(ValueBytes(kTrailerTag), value, "the closing field's value, four bytes 000h",
                    &line))
      return false;
    if (value != 0) return Fail(line, "expected the closing field's value, four bytes 000h");
    return true;
  }

  std::int32_t PageCount() const {
    for (const HeaderContent::Field& field : content.fields)
      if (field.tag == kPagesTag) return static_cast<std::int32_t>(field.value);
    return 1;
  }

  bool NextIsZero() {
    const Item* item = nullptr;
    return Peek(item) && !item->word && !item->character && item->number == 0;
  }

  // Zero bytes up to the header's size; what follows them is the code.
  void ReadFill() {
    for (std::size_t size = std::max<std::size_t>(kHeaderSize, byteCount); byteCount < size;
         ++byteCount) {
      if (!NextIsZero()) return;
      Take();
    }
  }

  // Zero bytes, jp StartApp, the entries, StartApp:.
  bool ReadJumpTable() {
    const std::string jump = "the jump table's \"jp " + std::string(kStartLabel) + "\"";
    while (NextIsZero()) Take();
    const Item* item = nullptr;
    if (Peek(item))
      return Fail(item->line,
                  "expected zero bytes up to " + jump + ", not " + Shown(item->written));
    if (stopped.kind != LineKind::kJump || atEnd) return FailWhereStopped(jump);
    if (!stopped.problem.empty()) return FailWhereStopped(jump);
    if (stopped.operands.size() != 1 || stopped.operands[0].written != kStartLabel)
      return Fail(lineIndex, "the jump table's jp goes to " + Shown(stopped.operands[0].written) +
                                 "; a header jumps to " + kStartLabel);
    const std::size_t jpLine = lineIndex;
    const std::size_t jpNext = stoppedNext;
    TakeStoppedLine();
    const std::string example = "such as \" dw MainMenu\"";
    while (Peek(item)) {
      if (!item->word)
        return Fail(item->line, "expected a jump entry (" + example + ") or " +
                                    std::string(kStartLine) + ", not the byte " +
                                    Shown(item->written));
      if (item->isNumber)
        return Fail(item->line, "expected the label of a jump entry (" + example + "), not " +
                                    Shown(item->written));
      HeaderContent::Jump entry;
      entry.label = item->written;
      entry.line = item->line;
      Take();
      const std::string page =
          "the page of jump entry " + Shown(entry.label) + ", such as \" db 1\"";
      if (!Peek(item)) return FailWhereStopped(page);
      if (item->word || item->character || item->number < INT32_MIN || item->number > INT32_MAX)
        return Fail(item->line, "expected " + page + ", not " + Shown(item->written));
      entry.page = static_cast<std::int32_t>(item->number);
      Take();
      content.jumps.push_back(std::move(entry));
    }
    // Where StartApp: follows alone, the part ends with it; anywhere else a
    // save that kept the rest would write a second one.
    const std::size_t lastLine = content.jumps.empty() ? jpLine : last.line;
    regionEnd = content.jumps.empty() ? jpNext : last.lineNext;
    if (atEnd) {
      Unbounded(lastLine,
                "the file ends without " + std::string(kStartLine) + " after the jump table");
    } else if (stopped.label != kStartLabel) {
      Unbounded(lineIndex, std::string(kStartLine) + " does not follow the jump table");
    } else if (stopped.kind != LineKind::kLabel) {
      Unbounded(lineIndex, std::string(kStartLine) + " shares its line with code");
    } else {
      startLine = lineIndex;
      regionEnd = stoppedNext;
    }
    return true;
  }

  void Unbounded(std::size_t index, const std::string& reason) {
    if (unbounded.empty()) unbounded = "line " + std::to_string(index + 1) + ": " + reason;
  }

  // The lines of the header part hold no label (but StartApp: at its end),
  // and their comments are counted.
  void CheckRegion() {
    import.form = FormOf(text);
    std::string labelReason;
    std::size_t index = first->line;
    std::string_view line;
    for (std::size_t at = first->lineStart, next = 0; at < regionEnd && LineAt(at, line, next);
         at = next, ++index) {
      const ParsedLine parsed = ParseLine(line);
      if (parsed.comment) ++import.commentLines;
      if (!parsed.label.empty() && index != startLine && labelReason.empty())
        labelReason = "line " + std::to_string(index + 1) + ": the label " + parsed.label +
                      ": inside the header would be lost";
    }
    if (!labelReason.empty()) unbounded = labelReason;
    import.unbounded = unbounded;
    import.bounded = unbounded.empty();
    if (import.bounded) {
      import.begin = first->lineStart;
      import.end = regionEnd;
    } else {
      import.commentLines = 0;
    }
  }

  const std::string& text;
  std::string& error;
  std::size_t start;              // past the byte-order mark
  std::size_t lineStart = start;  // the current line
  std::size_t lineIndex = 0;
  std::vector<Include> includes;
  std::size_t byteCount = 0;  // header bytes read, up to the fill

  ParsedLine data;  // the data line being read
  bool inData = false;
  std::size_t dataNext = 0;
  std::size_t operand = 0;
  std::size_t character = 0;
  ParsedLine stopped;  // the line at which the data lines stopped
  std::size_t stoppedNext = 0;
  bool atEnd = false;

  std::optional<Item> pending;
  std::optional<Item> first;                             // the header's first byte
  Item last;                                             // the last item taken
  std::size_t startLine = static_cast<std::size_t>(-1);  // the StartApp: line that ends the part
  std::size_t regionEnd = 0;
  std::string unbounded;
};

// Why the model made cannot keep a field's value as the file has it ("" when it can).
std::string KeptValueProblem(const HeaderContent::Field& field, const HeaderModel& model) {
  if (field.tag == kHeaderStartTag)
    return field.value == 0 ? std::string()
                            : "the header start field holds " + std::to_string(field.value) +
                                  ", where a header holds 0";
  if (field.tag == kNameTag || field.tag == kDateStampTag) return std::string();
  const std::int32_t index = model.FindField(KindOf(field.tag));
  const std::uint32_t kept = index < 0 ? 0 : model.fields[static_cast<std::size_t>(index)].value;
  if (kept == field.value) return std::string();
  const auto known = KnownFields();
  const auto info = std::find_if(known.begin(), known.end(),
                                 [&](const FieldInfo& i) { return i.tag == field.tag; });
  return "the " + std::string(info->name) + " field holds " + std::to_string(field.value) +
         ", which Quorvel cannot keep: it would write " + std::to_string(kept);
}

}  // namespace

bool ImportHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                        bool keepJumps, HeaderImport* import) {
  if (text.size() > kMaxHeaderSourceBytes) {
    error = "the text is " + TooLargeForHeaderSource();
    return false;
  }
  Importer importer(text, error);
  if (!importer.Import()) return false;
  HeaderModel read;
  HeaderModel full;
  std::size_t line = 0;
  std::string reason;
  if (!MakeModels(importer.content, model, read, full, line, reason))
    return importer.Fail(line, reason);
  for (const HeaderContent::Field& field : importer.content.fields) {
    const std::string problem = KeptValueProblem(field, read);
    if (!problem.empty()) return importer.Fail(field.line, problem);
  }
  if (import != nullptr) *import = importer.import;
  model = keepJumps ? full : read;
  return true;
}

std::string ReplaceImportedHeader(const std::string& text, const HeaderImport& import,
                                  const std::string& headerSource) {
  // The header's bytes start on the first line of bytes: before it stand
  // only the prologue and the include lines.
  const std::string firstBytes = std::string(kLineEnd) + std::string(kBytesStart);
  const std::string part = headerSource.substr(headerSource.find(firstBytes) + kLineEnd.size());
  TextForm lineEnds = import.form;
  lineEnds.byteOrderMark = false;  // already in the part before
  return text.substr(0, import.begin) + InForm(part, lineEnds) + text.substr(import.end);
}

bool ReadOrImportHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                              OpenedHeader* opened, bool keepJumps) {
  OpenedHeader result;
  std::string layoutError;
  if (ReadHeaderSource(text, model, layoutError, keepJumps, &result.parts)) {
    if (opened != nullptr) *opened = result;
    return true;
  }
  if (!ImportHeaderSource(text, model, error, keepJumps, &result.import)) return false;
  result.origin = HeaderOrigin::kImported;
  result.parts = HeaderSourceText();
  if (opened != nullptr) *opened = result;
  return true;
}

}  // namespace quorvel
