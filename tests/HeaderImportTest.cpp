/*
 * Tests the import of headers that are not in Quorvel's own layout, and the replacing of the
 * header part within such a text. One group of helpers takes Quorvel's rendering of a model apart
 * into tokens and writes them again in another notation, which gives texts whose model is known
 * beforehand. Another group edits a compact header or the hand-written fixture by line number. The
 * tests compare models, error texts and the bounds of the header part, and end with a seeded run
 * over random models and mutated texts.
 */
#include "output/HeaderImport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "model/HeaderModel.h"
#include "output/HeaderSourceReader.h"

namespace quorvel {
namespace {

using test::Fresh;
using test::MakeModel;
using test::Source;

// One piece of a header's stream as Quorvel writes it.
struct Token {
  // number is filled for kByte and kPage, and text for kText, kPrologue, kInclude and kLabel;
  // kJump and kStart carry just their line.
  enum Kind { kByte, kText, kPrologue, kInclude, kJump, kLabel, kPage, kStart } kind;
  int number = 0;
  std::string text;      // a string's bytes, a prologue line, a name
  // Counted from 0 with blank lines included. ByHand merely compares these numbers with each
  // other, to see which items stood on one line.
  std::size_t line = 0;  // Quorvel's line of it
};

// The pieces of Quorvel's own rendering, read here with the few rules of
// its one layout, apart from the importer's.
std::vector<Token> Tokens(const std::string& quorvel) {
  std::vector<Token> tokens;
  // A " db " line means two things: before the jump it holds bytes of the header, after it the
  // page of an entry. So " db 1" gives a kByte above " jp StartApp" and a kPage below it.
  bool jumps = false;
  for (std::size_t at = 0, number = 0; at < quorvel.size(); ++number) {
    // The last line needs its CR LF too: without one, end would be npos, end + 2 would wrap round
    // to 1, and the scan would start over.
    const std::size_t end = quorvel.find("\r\n", at);
    const std::string line = quorvel.substr(at, end - at);
    at = end + 2;
    if (line.empty()) continue;
    if (line == "StartApp:") {
      tokens.push_back({Token::kStart, 0, {}, number});
    } else if (line == " jp StartApp") {
      tokens.push_back({Token::kJump, 0, {}, number});
      jumps = true;
    } else if (line.rfind(" dw ", 0) == 0) {
      tokens.push_back({Token::kLabel, 0, line.substr(4), number});
    } else if (line.rfind(" include \"", 0) == 0) {
      // The text before the name is 10 characters long and one quote follows it, hence the 11: a
      // line of 22 characters such as include "zentrix.inc" with its leading blank yields the 11
      // characters of the name.
      tokens.push_back({Token::kInclude, 0, line.substr(10, line.size() - 11), number});
    } else if (line.rfind(" db ", 0) != 0) {
      // Any line that is not blank, not db and not matched above counts as prologue. Its leading
      // blank is dropped here, as ByHand puts the style's indent in front.
      tokens.push_back({Token::kPrologue, 0, line.substr(1), number});
    } else if (jumps) {
      // stoi takes a sign, so the page of an entry on page -1 comes through as -1.
      tokens.push_back({Token::kPage, std::stoi(line.substr(4)), {}, number});
    } else {
      for (std::size_t pos = 4; pos < line.size();) {
        if (line[pos] == '"') {
          // The next double quote ends the string, so this relies on Quorvel's strings not holding
          // one themselves.
          const std::size_t close = line.find('"', pos + 1);
          tokens.push_back({Token::kText, 0, line.substr(pos + 1, close - pos - 1), number});
          pos = close + 1;
        } else {
          // The last item has no comma after it; min then turns npos into the line's length.
          const std::size_t stop = std::min(line.find(',', pos), line.size());
          const std::string digits = line.substr(pos, stop - pos);
          // The suffix picks the base, and stoi stops at it: "080h" gives 128, while a plain "0"
          // is read as decimal.
          const bool hex = digits.back() == 'h';
          tokens.push_back({Token::kByte, std::stoi(digits, nullptr, hex ? 16 : 10), {}, number});
          pos = stop;
        }
        while (pos < line.size() && (line[pos] == ',' || line[pos] == ' ')) ++pos;
      }
    }
  }
  return tokens;
}

// How a person might write a header by hand.
struct Style {
  // Turns a byte from 0 to 255 into its text. It has no default, so each style has to set it
  // before ByHand calls it.
  std::function<std::string(int)> number;
  std::string bytes = "db";  // the directives
  std::string words = "dw";
  std::string include = "include";
  std::string indent = " ";
  std::size_t perLine = 0;  // data items a line; 0: as Quorvel groups them
  char quote = '"';         // of strings; 0: strings as bytes
  bool comments = false;    // after data lines and on lines of their own
  bool labels = false;      // a label before the header, which stays outside its part
  std::string lineEnd = "\r\n";
};

// A byte written through a printf format.
std::function<std::string(int)> Printed(const char* format) {
  // The lambda keeps the pointer and not a copy of the format, so the format must outlive it, as a
  // string literal does. The longest results here, such as 0FFh, fit the buffer easily.
  return [format](int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, n);
    return std::string(buffer);
  };
}

// The leading 0 keeps a number such as 0FEh from starting with a letter, a form the importer
// refuses (see the "FFh" case below). Hex(64) is 040h.
std::string Hex(int n) { return Printed("0%02Xh")(n); }

// The eight binary digits of a byte.
std::string Bits(int n) {
  std::string bits;
  // Goes from the highest bit down and keeps leading zeros, so 5 becomes 00000101.
  for (int bit = 7; bit >= 0; --bit) bits += (n >> bit & 1) ? '1' : '0';
  return bits;
}

// model's header as Quorvel writes it, rewritten in style: the same stream
// of bytes, and the same jump table.
std::string ByHand(const HeaderModel& model, const Style& style) {
  // The bytes come from Quorvel's own rendering, so a style can change how they are written but
  // not what they are.
  const std::vector<Token> tokens = Tokens(Source(model));
  std::string out;
  // A comment appears only when the style asks for comments and the caller passes one; the call
  // with one argument writes its text as it is.
  const auto line = [&](const std::string& text, const char* comment = nullptr) {
    out += text;
    if (style.comments && comment != nullptr) out += std::string("\t; ") + comment;
    out += style.lineEnd;
  };
  std::vector<std::string> items;  // the data items of the line being made
  std::size_t group = 0;           // Quorvel's line of them
  // Writes the gathered items as one data line. With nothing gathered it does nothing, so it can
  // be called before the first item and again at the end.
  const auto flush = [&] {
    if (items.empty()) return;
    // The indent also separates the directive from its items. An empty indent puts the directive
    // in the first column, where a blank still has to stand after it.
    std::string text = style.indent + style.bytes + (style.indent == "" ? " " : style.indent);
    for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? ", " : "") + items[i];
    line(text, "header bytes");
    items.clear();
  };
  const auto add = [&](const std::string& item, std::size_t from) {
    // Decides before adding whether the line is complete. With perLine 0 a new line begins where
    // the item's source line changes; with 7, the eighth item finds seven waiting, flushes them
    // and starts the next line.
    if (style.perLine == 0 ? from != group : items.size() == style.perLine) flush();
    group = from;
    items.push_back(item);
  };
  if (style.comments) line("; written by hand");
  std::size_t index = 0;
  for (const Token& token : tokens) {
    // From here on tokens[index] is the token after this one, which the include case looks at.
    ++index;
    switch (token.kind) {
      case Token::kPrologue:
        line(style.indent + token.text);
        break;
      case Token::kInclude:
        line(style.indent + style.include + " \"" + token.text + "\"");
        // Holds for the last include of a run, so the blank line and the label come once, after
        // the prologue and before the first data line. The test for the last token comes first, as
        // tokens[index] would then be past the end.
        if (&token == &tokens.back() || tokens[index].kind != Token::kInclude) {
          line("");
          if (style.labels) line("AppHeader:");
        }
        break;
      case Token::kByte:
        add(style.number(token.number), token.line);
        break;
      case Token::kText:
        // A string that holds the style's own quote character cannot be put between such quotes,
        // so it goes out as bytes. The name A"B'C D holds both kinds and is therefore written as
        // bytes in each style.
        if (style.quote != 0 && token.text.find(style.quote) == std::string::npos) {
          add(style.quote + token.text + style.quote, token.line);
        } else {
          // Each character becomes an item of its own and counts towards perLine. The cast keeps
          // characters from 0A0h up in the range 160 to 255 where char is signed.
          for (const char c : token.text)
            add(style.number(static_cast<unsigned char>(c)), token.line);
        }
        break;
      case Token::kJump:
        // The bytes still gathered belong above the jump. From here on db lines come from kPage
        // tokens, which are written directly and not gathered.
        flush();
        if (style.comments) line("; the jump table");
        // In capitals whatever the style, so the import also has to accept the instruction in
        // another case than Quorvel's " jp StartApp".
        line(style.indent + "JP StartApp");
        line("");
        break;
      case Token::kLabel:
        line(style.indent + style.words + " " + token.text);
        break;
      case Token::kPage:
        // A negative page is written in decimal in each style. The byte notations would print the
        // whole int: -1 through 0%02Xh would come out as a long row of F digits and not as a byte.
        line(style.indent + style.bytes + " " +
                 (token.number >= 0 ? style.number(token.number) : std::to_string(token.number)),
             "its page");
        break;
      case Token::kStart:
        line("");
        line("StartApp:");
        break;
    }
  }
  // A header of one page has no jump to trigger the flush, so its last bytes are written here.
  // After a jump table nothing is left to write.
  flush();
  return out;
}

// Just the number notation is given; the other members keep their defaults: db, dw, one blank,
// Quorvel's grouping and CR LF.
const Style kQuorvelLike{Printed("0%02Xh")};

// Pairs each style with a text for failure messages. Together the styles cover the notations for
// numbers, the directive names, both quote characters, both line ends and lines from one item to
// the whole header.
std::vector<std::pair<const char*, Style>> Styles() {
  std::vector<std::pair<const char*, Style>> styles;
  styles.push_back({"Quorvel's own notation", kQuorvelLike});
  Style s;
  s.number = [](int n) { return std::to_string(n); };
  s.bytes = ".db";
  s.indent = "\t";
  s.perLine = 1;
  s.lineEnd = "\n";
  styles.push_back({"decimal, .db, tabs, a byte a line, LF", s});
  // A fresh Style before each variant puts the defaults back, so that no setting of the one before
  // carries over.
  s = Style();
  // Hexadecimal digits in lower case here: 15 is written $0f.
  s.number = Printed("$%02x");
  s.bytes = "DB";
  s.words = "DW";
  s.include = "INCLUDE";
  s.perLine = 7;
  s.quote = '\'';
  s.comments = true;
  styles.push_back({"$80, DB, seven a line, single quotes, comments", s});
  s = Style();
  // No padding, so 15 is 0XF, a single digit after the prefix.
  s.number = Printed("0X%X");
  s.bytes = ".BYTE";
  s.words = ".word";
  s.include = "#include";
  s.indent = "";
  s.perLine = 200;  // the whole header on one line
  s.labels = true;
  s.lineEnd = "\n";
  styles.push_back({"0x80, .BYTE at the line start, one line, a label before", s});
  s = Style();
  s.number = [](int n) { return "%" + Bits(n); };
  s.bytes = "defb";
  s.words = "defw";
  s.include = ".include";
  s.perLine = 3;
  // Makes ByHand write strings as single bytes, so the import has to put the name together from
  // numbers.
  s.quote = 0;
  styles.push_back({"%10000000, defb, three a line, the name as bytes", s});
  s = Style();
  s.number = [](int n) { return Bits(n) + "B"; };
  s.bytes = "Byte";
  s.words = "Word";
  // Blanks and a tab mixed; flush uses the same run between the directive and its items.
  s.indent = "  \t";
  s.perLine = 16;
  s.comments = true;
  s.labels = true;
  styles.push_back({"10000000B, Byte, sixteen a line, comments and a label", s});
  s = Style();
  // Adds a 0 just where the first digit is a letter: 128 stays 80h, and 254 becomes 0FEh. In ASCII
  // the digits sort below 'A', so one comparison tells them apart.
  s.number = [](int n) {
    const std::string hex = Printed("%Xh")(n);
    return hex[0] >= 'A' ? "0" + hex : hex;
  };
  s.bytes = "DEFB";
  s.lineEnd = "\n";
  styles.push_back({"80h, DEFB, LF", s});
  return styles;
}

std::vector<std::pair<const char*, HeaderModel>> Models() {
  std::vector<std::pair<const char*, HeaderModel>> models;
  models.push_back({"the default model", MakeModel()});
  models.push_back({"two pages, two entries", test::MakeTwoPageModel()});
  HeaderModel every = test::MakeEveryFieldModel();
  every.SetDeveloperKey("1F00A");  // 129 bytes, no fill
  every.SetField(kFieldPages, 16);
  every.SetIncludeFile("ovalin.inc");
  // One entry for each page from 0 to 15, each with a label of its own, so that a label paired
  // with the wrong page shows as a difference.
  for (int page = 0; page < 16; ++page) every.AddJumpEntry("Entry_" + std::to_string(page), page);
  // The bytes count down from 255, so a lost, repeated or swapped byte changes the signature.
  for (std::size_t i = 0; i < every.signature.size(); ++i)
    every.signature[i] = static_cast<std::uint8_t>(255 - i);
  models.push_back({"every field, a 3-byte key, 16 pages, another signature", every});
  HeaderModel odd = MakeModel();
  odd.SetName("A\"B'C D");
  odd.RemoveField(kFieldNoSplash);
  odd.SetField(kFieldPages, 2);
  odd.AddJumpEntry("Gone", 1);
  // A page below 0, which ByHand writes as -1 and the import has to accept as an entry's page
  // although it refuses -1 as a byte of a field.
  odd.AddJumpEntry("Back", -1);
  // Clearing the first entry after a second was added leaves a hole before a live entry, which
  // Live has to close.
  odd.ClearJumpEntry(0);
  models.push_back({"quotes in the name, the splash on, a negative page", odd});
  return models;
}

// What a deleted entry leaves in a file: nothing.
HeaderModel Live(HeaderModel model) {
  // Starting again from a count of 0 lets AddJumpEntry refill the table without holes and in the
  // old order. Without this the model read from a text would differ from one with a cleared entry,
  // though both render the same.
  HeaderModel live = model;
  live.jumpCount = 0;
  for (std::uint32_t i = 0; i < model.jumpCount; ++i)
    if (!model.jumpEntries[i].label.empty())
      live.AddJumpEntry(model.jumpEntries[i].label, model.jumpEntries[i].page);
  return live;
}

// Crosses the four models with the seven styles, 28 texts in all. Each failure message names the
// pair, and a refused text is printed whole.
TEST(HeaderImportTest, HandWrittenRenderingsReadBackToTheModelThatWroteThem) {
  for (const auto& [modelWhat, model] : Models()) {
    for (const auto& [styleWhat, style] : Styles()) {
      const std::string what = std::string(modelWhat) + ", " + styleWhat;
      const std::string text = ByHand(model, style);
      // A new model for each text, so that no field can come from the text before it.
      HeaderModel read = Fresh();
      std::string error;
      HeaderImport import;
      ASSERT_TRUE(ImportHeaderSource(text, read, error, true, &import))
          << what << ": " << error << "\n"
          << text;
      // Contents are compared with Live, as a text says nothing of cleared entries. The next check
      // can use the model itself, because its rendering leaves them out too.
      EXPECT_TRUE(read.SameContents(Live(model))) << what;
      EXPECT_EQ(Source(read), Source(model)) << what;
      EXPECT_TRUE(import.bounded) << what << ": " << import.unbounded;
      EXPECT_EQ(import.form.lineEnd, style.lineEnd) << what;
    }
  }
}

// A header as a person writes it (tests/fixtures/hand-written.asm: tabs, LF,
// every notation, comments, a label before the header, code after it) is
// the two-page worked example, and its header part ends with StartApp:.
TEST(HeaderImportTest, AFileWrittenByHandIsTheModelItDescribes) {
  const std::string text = test::ReadFixture("hand-written.asm");
  HeaderModel model = Fresh();
  std::string error;
  HeaderImport import;
  ASSERT_TRUE(ImportHeaderSource(text, model, error, true, &import)) << error;
  EXPECT_EQ(Source(model), test::ReadFixture("two-pages.asm"));
  ASSERT_TRUE(import.bounded) << import.unbounded;
  // begin and end are offsets into the text with end exclusive, so their difference is the length
  // and substr(import.end) is what follows the part.
  const std::string part = text.substr(import.begin, import.end - import.begin);
  EXPECT_EQ(part.substr(0, part.find('\n')), "\t.db\t$80, $0F, 0, 0, 0, 0\t\t; header start");
  // StartApp: and its line feed make ten characters, so the part takes in the whole last line with
  // its line end.
  EXPECT_EQ(part.substr(part.size() - 10), "StartApp:\n");
  EXPECT_EQ(text.substr(import.end), "\tcall\tMainMenu\n\tjr\tStartApp\n");
  EXPECT_EQ(import.commentLines, 11u);
  EXPECT_EQ(import.form.lineEnd, "\n");
}

// The default model written compactly, one line a field, LF or CR LF.
std::vector<std::string> CompactLines() {
  // Built from kDateSignature and not typed in, so the compact text follows the constant. The
  // separator goes before each byte but the first, which leaves no empty operand at either end.
  std::string signature;
  for (const std::uint8_t byte : kDateSignature)
    signature += (signature.empty() ? "" : ", ") + Hex(byte);
  // The tests address these lines by number from 1, so their order and count must stay: 3 is the
  // header start, 5 the program revision, 6 the build number, 7 the name, 8 the page count, 10 the
  // date stamp, 13 the closing field and 14 the fill. A line added here shifts the expected line
  // numbers below.
  return {
      "; MYAPP",
      " include \"zentrix.inc\"",
      " db 080h, 00Fh, 0, 0, 0, 0",
      " db 080h, 012h, 001h, 004h",
      " db 080h, 021h, 1",
      " db 080h, 031h, 1",
      " db 080h, 048h, \"MYAPP\", 0, 0, 0",
      " db 080h, 081h, 1",
      " db 080h, 090h",
      " db 003h, 026h, 009h, 004h, 009h, 0FEh, 0EFh, 080h",
      " db 002h, 00Dh, 040h",
      " db " + signature,
      " db 080h, 07Fh, 0, 0, 0, 0",
      " db 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0",
  };
}

// The last line gets a line end as well, so an error at the end of such a text names the line
// after it.
std::string Joined(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// lines with line number (from 1) replaced, removed (nullptr) or, with
// before, given a line before it.
std::string Edited(std::vector<std::string> lines, std::size_t number, const char* replacement,
                   bool before = false, const char* lineEnd = "\r\n") {
  if (before) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(number - 1), replacement);
  } else if (replacement == nullptr) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(number - 1));
  } else {
    lines[number - 1] = replacement;
  }
  return Joined(lines, lineEnd);
}

std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  const std::string text = test::ReadFixture("hand-written.asm");
  for (std::size_t at = 0; at < text.size();) {
    // The fixture has to end in a line feed: npos + 1 is 0, and the loop would begin again at the
    // top.
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Ties the typed lines to the default fixture. The error cases below each change something in
// them, so they must be a sound header first; otherwise an error could come from the base text and
// not from the edit.
TEST(HeaderImportTest, TheCompactHeaderIsTheDefaultModel) {
  for (const char* lineEnd : {"\r\n", "\n"}) {
    HeaderModel model = Fresh();
    std::string error;
    ASSERT_TRUE(ImportHeaderSource(Joined(CompactLines(), lineEnd), model, error)) << error;
    EXPECT_EQ(Source(model), test::ReadFixture("default.asm"));
  }
}

// What cannot be read is named with its line and the reason, and the model
// stays as it was.
TEST(HeaderImportTest, WhatCannotBeReadIsNamedWithItsLine) {
  using namespace std::string_literals;
  const std::vector<std::string> compact = CompactLines();
  const std::vector<std::string> two = FixtureLines();
  std::vector<std::string> swapped = compact;
  std::swap(swapped[4], swapped[5]);
  std::vector<std::string> many = two;  // the two entries and 62 more
  for (int i = 0; i < 62; ++i) {
    many.insert(many.begin() + 39, "\tdb\t1");
    many.insert(many.begin() + 39, "\tdw\tMore" + std::to_string(i));
  }
  const struct {
    const char* what;
    // A std::string and not a pointer, because the UTF-16 case holds zero bytes. The s suffix
    // keeps them, where a char pointer would end at the first.
    std::string text;
    const char* expected;  // the start of the error
  } cases[] = {
      {"an empty file", "", "line 1: the file is empty"},
      {"only a byte-order mark", "\xEF\xBB\xBF", "line 1: the file is empty"},
      {"comments only", "; one\r\n\r\n; two\r\n", "line 4: the file ends before the header"},
      {"a directive before the header", Edited(compact, 2, " org 4000h", true),
       "line 2: cannot read \"org 4000h\" before the header"},
      {"the prologue of another page", Edited(compact, 2, " DEFINE PAGE1, SPACE=ROM", true),
       "line 2: the prologue of page 1: a header source holds that of page 0"},
      {"a quote in the include name", Edited(compact, 2, " include 'a\"b.inc'"),
       "line 2: the name of the device include file \"a\"b.inc\" is empty or holds a double quote"},
      {"an unknown tag", Edited(compact, 5, " db 080h, 0E1h, 1"),
       "line 5: unknown field tag 80E1h"},
      {"a 4-byte tag that is no stamp", Edited(compact, 10, " db 003h, 026h, 009h, 005h"),
       "line 10: unknown field tag 03260905h"},
      {"fields out of order", Joined(swapped),
       "line 6: the program revision field is repeated or out of order"},
      {"a missing build field", Edited(compact, 6, nullptr),
       "line 9: the header has no build number field"},
      {"a number that is no byte", Edited(compact, 5, " db 080h, 021h, 300"),
       "line 5: \"300\" is not a byte from 0 to 255 (expected the 1 value byte(s) of the program "
       "revision field)"},
      {"a negative byte", Edited(compact, 5, " db 080h, 021h, -1"), "line 5: \"-1\" is not a byte"},
      {"an expression", Edited(compact, 5, " db 080h, 021h, LOW(x)"),
       "line 5: cannot read \"LOW(x)\": a byte is a number (080h, $80, 0x80, %10000000, "
       "10000000b or 128) or a string in quotes"},
      {"a hexadecimal number that starts with a letter",
       Edited(compact, 5, " db 080h, 021h, 0FFh, FFh"), "line 5: cannot read \"FFh\""},
      {"an empty operand", Edited(compact, 5, " db 080h, 021h,, 1"), "line 5: an empty operand"},
      {"a string without its closing quote", Edited(compact, 7, " db 080h, 048h, \"MYAPP, 0, 0, 0"),
       "line 7: a string in double quotes without its closing quote"},
      {"bytes after the name's end", Edited(compact, 7, " db 080h, 048h, 'MY', 0, 'APP', 0, 0"),
       "line 7: the name's bytes after its first 000h are not all 000h"},
      {"a control character in the name",
       Edited(compact, 7, " db 080h, 048h, 'MY', 9, 'APP', 0, 0"),
       "line 7: the name holds the byte 009h, a control character"},
      {"a control character in a line", Edited(compact, 6, " db 080h, 031h, 1 \x01"),
       "line 6: holds a control character (001h)"},
      {"a word among the fields", Edited(compact, 8, " dw 8180h"),
       "line 8: expected the tag of a header field in bytes (db), not in a word (dw)"},
      {"an instruction among the fields", Edited(compact, 8, " ld a, 1"),
       "line 8: expected the tag of a header field, not \"ld a, 1\""},
      {"the file ends among the fields", Joined({compact.begin(), compact.begin() + 9}),
       "line 10: the file ends before the tag of a header field"},
      {"a page count of 0", Edited(compact, 8, " db 080h, 081h, 0"),
       "line 8: the page count 0 is outside 1 to 16"},
      {"an overuse count the model limits", Edited(compact, 8, " db 080h, 061h, 17", true),
       "line 8: the overuse count field holds 17, which Quorvel cannot keep: it would write 16"},
      {"a header start that is not 0", Edited(compact, 3, " db 080h, 00Fh, 0, 0, 0, 5"),
       "line 3: the header start field holds 5, where a header holds 0"},
      {"another signature lead", Edited(compact, 11, " db 002h, 00Dh, 041h"),
       "line 11: expected the signature block after the creation date stamp, 002h, 00Dh, 040h and "
       "64 bytes"},
      {"another closing field", Edited(compact, 13, " db 080h, 07Eh, 0, 0, 0, 0"),
       "line 13: expected the closing field 080h, 07Fh"},
      {"a closing value that is not 0", Edited(compact, 13, " db 080h, 07Fh, 0, 0, 1, 0"),
       "line 13: expected the closing field's value, four bytes 000h"},
      {"a byte-order mark of UTF-16", "\xFF\xFE \0d\0b\0"s,
       "line 1: the file starts with the byte-order mark FF FE"},
      {"a byte before the jump table", Edited(two, 33, "\tdb\t0, 1", false, "\n"),
       "line 33: expected zero bytes up to the jump table's \"jp StartApp\", not \"1\""},
      {"a jump elsewhere", Edited(two, 34, "\tjp\tStart", false, "\n"),
       "line 34: the jump table's jp goes to \"Start\"; a header jumps to StartApp"},
      {"no jump", Edited(two, 34, "\tcall\tStartApp", false, "\n"),
       "line 34: expected the jump table's \"jp StartApp\", not \"call\tStartApp\""},
      {"an entry without its page", Edited(two, 37, nullptr, false, "\n"),
       "line 37: expected the page of jump entry \"MainMenu\", such as \" db 1\", not "
       "\"DrawScreen\""},
      {"an entry's word without a label", Edited(two, 36, "\tdw\t1234h", false, "\n"),
       "line 36: expected the label of a jump entry (such as \" dw MainMenu\"), not \"1234h\""},
      {"a page as a string", Edited(two, 37, "\tdb\t\"0\"", false, "\n"),
       "line 37: expected the page of jump entry \"MainMenu\""},
      {"a byte where an entry starts", Edited(two, 36, "\tdb\t5", false, "\n"),
       "line 36: expected a jump entry (such as \" dw MainMenu\") or StartApp:, not the byte "
       "\"5\""},
      {"a jump-table include in another folder",
       Edited(two, 11, "\tinclude\t\"../MYAPP-JumpTable.inc\"", false, "\n"),
       "line 11: the jump-table include name \"../MYAPP-JumpTable.inc\" names a folder"},
      {"64 entries", Joined(many, "\n"), "line 162: more than 63 jump entries"},
  };
  // The name differs from the MYAPP of the compact texts, so an import that stored fields before
  // it failed would show in the comparison.
  HeaderModel before = MakeModel();
  before.SetName("BEFORE");
  for (const auto& c : cases) {
    HeaderModel model = before;
    std::string error;
    EXPECT_FALSE(ImportHeaderSource(c.text, model, error)) << c.what;
    // rfind with position 0 tries the very start of the error and nowhere else, which makes it a
    // test for a prefix.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    EXPECT_TRUE(model.SameContents(before)) << c.what;
  }
  HeaderModel model = before;
  std::string error;
  std::string huge = Joined(compact);
  // A header that reads well, padded with blanks to one byte over the limit, so its size alone can
  // be the reason. This error has no line number, unlike the ones above.
  huge.resize(kMaxHeaderSourceBytes + 1, ' ');
  EXPECT_FALSE(ImportHeaderSource(huge, model, error));
  EXPECT_EQ(error, "the text is larger than 16 MiB, which no header source of Quorvel is");
}

std::string WithLineFeeds(std::string text) {
  // Erases the CR and leaves its LF. Each turn shortens the text by one character, so the search
  // from the start comes to an end.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The header part is bounded only where replacing it loses nothing but its
// comments: no label inside it, nothing beside its first and last byte on
// their lines, and StartApp: alone after the jump table.
TEST(HeaderImportTest, TheHeaderPartIsBoundedWhereReplacingItLosesNothingElse) {
  const std::vector<std::string> two = FixtureLines();
  std::vector<std::string> shortFill = CompactLines();
  shortFill.back() = " db 0, 0";
  shortFill.push_back(" db 1, 2");
  std::vector<std::string> labelFirst = two;
  labelFirst.erase(labelFirst.begin() + 12);  // "AppHeader:" on its own line
  labelFirst[12] = "AppHeader: " + labelFirst[12];
  const struct {
    const char* what;
    std::string text;
    const char* unbounded;     // "" for bounded
    std::size_t lastLine = 0;  // of the part, when bounded
  } cases[] = {
      {"the fixture", Joined(two, "\n"), "", 41},
      {"one page, code after it", Joined(CompactLines()) + "Start:\r\n ret\r\n", "", 14},
      {"one page, a short fill, code bytes after it", Joined(shortFill), "", 14},
      {"a label inside", Edited(two, 18, "Name:", true, "\n"),
       "line 18: the label Name: inside the header would be lost"},
      {"a label on the first line", Joined(labelFirst, "\n"),
       "line 13: the label AppHeader: inside the header would be lost"},
      {"the fill's line holds code bytes",
       Edited(CompactLines(), 14, " db 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1"),
       "line 14: holds the header's last byte and bytes after it"},
      {"code beside StartApp:", Edited(two, 41, "StartApp:\tcall\tMainMenu", false, "\n"),
       "line 41: StartApp: shares its line with code"},
      {"code where StartApp: should be", Edited(two, 41, nullptr, false, "\n"),
       "line 41: StartApp: does not follow the jump table"},
      {"the file ends after the table", Joined({two.begin(), two.begin() + 39}, "\n"),
       "line 39: the file ends without StartApp: after the jump table"},
  };
  for (const auto& c : cases) {
    HeaderModel model = Fresh();
    std::string error;
    HeaderImport import;
    // The import succeeds in the rows without bounds too. Such a text can still be read as a
    // model; it is the replacing of its header that is ruled out.
    ASSERT_TRUE(ImportHeaderSource(c.text, model, error, true, &import)) << c.what << ": " << error;
    EXPECT_EQ(import.unbounded, c.unbounded) << c.what;
    EXPECT_EQ(import.bounded, *c.unbounded == '\0') << c.what;
    if (!import.bounded) {
      EXPECT_EQ(import.end, 0u) << c.what;
      continue;
    }
    // The part runs from the line of the header's first byte to the end of its last line.
    std::size_t start = 0, line = 1;
    // Looks at the start of one line after another for the first data line in either of the two
    // notations used here, 12 and 9 characters long. Each bounded row must have such a line:
    // without one, find would give npos and start would go back to 0.
    for (; c.text.compare(start, 12, " db 080h, 00") != 0 &&
           c.text.compare(start, 9, "\t.db\t$80,") != 0;
         ++line)
      start = c.text.find('\n', start) + 1;
    EXPECT_EQ(import.begin, start) << c.what;
    std::size_t end = 0;
    // Steps over lastLine line feeds, so end lies just behind the last line of the part: for 14,
    // behind the fourteenth.
    for (std::size_t n = 0; n < c.lastLine; ++n) end = c.text.find('\n', end) + 1;
    EXPECT_EQ(import.end, end) << c.what;
  }
}

// A save that keeps the rest writes Quorvel's lines in the part's place, in
// the file's line end: the file reads back as the model, with the same part.
TEST(HeaderImportTest, ReplacingTheBoundedPartKeepsEverythingElseByteForByte) {
  // Ends without a line end, so the check also covers a last line that must not gain one.
  const std::string code = "Start:\r\n call Main\r\n ret";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"the fixture, LF", test::ReadFixture("hand-written.asm")},
      {"one page, CR LF, a byte-order mark",
       "\xEF\xBB\xBF; top\r\n" + Joined(CompactLines()) + code},
  };
  for (const auto& c : cases) {
    HeaderModel model = Fresh();
    std::string error;
    HeaderImport import;
    ASSERT_TRUE(ImportHeaderSource(c.text, model, error, true, &import)) << c.what << ": " << error;
    ASSERT_TRUE(import.bounded) << c.what << ": " << import.unbounded;
    model.SetField(kFieldBuild, 8);
    // Gives the new part more lines than the old, so that the text behind it has to move. A header
    // of one page is left without an entry, as it has no jump table to hold one.
    if (model.GetFieldValue(kFieldPages) > 1) model.AddJumpEntry("Later", 1);
    const std::string replaced = ReplaceImportedHeader(c.text, import, Source(model));

    std::string quorvel = Source(model);
    // Cuts what Quorvel writes above its first data line, since the file keeps its own prologue.
    // The + 2 steps over the CR LF that the search starts with.
    quorvel.erase(0, quorvel.find("\r\n db 080h, 00Fh") + 2);
    if (import.form.lineEnd == "\n") quorvel = WithLineFeeds(quorvel);
    EXPECT_EQ(replaced, c.text.substr(0, import.begin) + quorvel + c.text.substr(import.end))
        << c.what;
    HeaderModel again = Fresh();
    HeaderImport second;
    ASSERT_TRUE(ImportHeaderSource(replaced, again, error, true, &second))
        << c.what << ": " << error;
    EXPECT_TRUE(again.SameContents(model)) << c.what;
    EXPECT_TRUE(second.bounded) << c.what;
    // Nothing before the part changed, so it begins at the same offset. Its end can move with the
    // new lines, which is why the rest is compared as text and not by offset.
    EXPECT_EQ(second.begin, import.begin) << c.what;
    EXPECT_EQ(replaced.substr(second.end), c.text.substr(import.end)) << c.what;
  }
}

TEST(HeaderImportTest, OpeningTriesQuorvelsLayoutFirstThenTheImport) {
  const std::string code = "Main:\r\n ret\r\n";
  std::string edited = test::ReadFixture("two-pages.asm");  // an extra fill line
  // Puts another zero byte in front of the first " db 0" line. The model stays the same, but the
  // text is no longer in Quorvel's layout, so the import has to read it.
  edited.insert(edited.find(" db 0\r\n"), " db 000h\r\n");
  const struct {
    const char* what;
    std::string text;
    HeaderOrigin origin;
    std::string model;  // the source of the model read
  } cases[] = {
      {"Quorvel's own, with code", test::ReadFixture("two-pages.asm") + code,
       HeaderOrigin::kQuorvel, test::ReadFixture("two-pages.asm")},
      {"another program's signature", test::ReadFixture("other-signature.asm"),
       HeaderOrigin::kQuorvel, test::ReadFixture("other-signature.asm")},
      {"written by hand", test::ReadFixture("hand-written.asm"), HeaderOrigin::kImported,
       test::ReadFixture("two-pages.asm")},
      {"Quorvel's, edited", edited, HeaderOrigin::kImported, test::ReadFixture("two-pages.asm")},
  };
  for (const auto& c : cases) {
    HeaderModel model = Fresh();
    std::string error;
    OpenedHeader opened;
    ASSERT_TRUE(ReadOrImportHeaderSource(c.text, model, error, &opened)) << c.what << ": " << error;
    EXPECT_EQ(opened.origin, c.origin) << c.what;
    EXPECT_EQ(Source(model), c.model) << c.what;
    if (c.origin == HeaderOrigin::kQuorvel) {
      // Such a text begins with the model's own rendering, so the code is what lies behind that
      // length.
      EXPECT_EQ(opened.parts.code, c.text.substr(c.model.size())) << c.what;
    } else {
      EXPECT_TRUE(opened.import.bounded) << c.what << ": " << opened.import.unbounded;
    }
    // Reads again with the last argument false and no OpenedHeader asked for: the jump count stays
    // 0 even for the texts that have entries.
    HeaderModel withoutJumps = Fresh();
    ASSERT_TRUE(ReadOrImportHeaderSource(c.text, withoutJumps, error, nullptr, false)) << c.what;
    EXPECT_EQ(withoutJumps.jumpCount, 0u) << c.what;
  }
  HeaderModel model = MakeModel();
  std::string error;
  EXPECT_FALSE(ReadOrImportHeaderSource("; my notes\r\n", model, error));
  EXPECT_EQ(error,
            "line 2: the file ends before the header, whose first bytes are its start, "
            "such as \" db 080h, 00Fh\"");
  EXPECT_TRUE(model.SameContents(MakeModel()));
}

// Random models written in random styles read back to themselves and bound
// their part; mutated, whatever the importer still accepts renders as a
// header that Quorvel's reader reads back to the same model, and so does
// the file with its part replaced. Every run checks the same texts.
TEST(HeaderImportTest, WhateverImportsRendersAsAHeaderThatReadsBackToTheSameModel) {
  // The standard fixes the numbers this generator gives for a seed. A draw added or removed
  // anywhere below shifts the later ones, and with them the texts that are checked.
  std::mt19937 random(31);
  // Gives 0 to n - 1; n must not be 0, as the remainder would then divide by zero.
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // The 95 ASCII characters from 020h to 07Eh come first and the ones from 0A0h up after them, so
  // a draw below 95 yields plain ASCII.
  std::string printable;  // Latin-1 without control characters
  for (int c = 0x20; c <= 0xFF; ++c)
    if (c < 0x7F || c >= 0xA0) printable += static_cast<char>(c);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
  const std::vector<std::pair<const char*, Style>> styles = Styles();
  // Lines that each have a proper place in a source but land anywhere in it: instructions, labels,
  // data, an include, a prologue line, a whole field, a comment and a blank line.
  const char* const inserted[] = {" ld a, 1",
                                  "Label:",
                                  "; note",
                                  "",
                                  " db 0",
                                  " db 1",
                                  " dw X",
                                  " include \"x.inc\"",
                                  " jp StartApp",
                                  "StartApp:",
                                  " db 'A'",
                                  " DEFINE PAGE0, SPACE=ROM",
                                  " db 080h, 050h, 0, 0, 0, 1"};
  std::size_t accepted = 0;
  std::size_t mutations = 0;
  for (int n = 0; n < 300; ++n) {
    HeaderModel model = MakeModel();
    std::string name;
    // The + 1 lets the longest permitted name come up, and a length of 0 gives an empty one.
    for (std::size_t i = below(kMaxNameChars + 1); i > 0; --i)
      name += printable[below(printable.size())];
    model.SetName(name);
    model.SetDeveloperKey(below(2) ? "0104" : "1F00A");
    // One page in about a third of the models, otherwise 2 to 16, so that headers with and without
    // a jump table both come up often.
    const auto pages = static_cast<std::uint32_t>(below(3) == 0 ? 1 : 2 + below(15));
    model.SetField(kFieldPages, pages);
    model.SetField(kFieldBuild, static_cast<std::uint32_t>(below(256)));
    if (below(2)) model.SetField(kFieldExpiration, static_cast<std::uint32_t>(random()));
    // Draws 1 to 16. The import refuses 17, as the error cases show, so a higher value could not
    // read back.
    if (below(2)) model.SetField(kFieldOveruse, static_cast<std::uint32_t>(1 + below(16)));
    if (below(2)) model.RemoveField(kFieldNoSplash);
    if (below(2))
      model.SetField(kFieldLowestBasecode, static_cast<std::uint32_t>(1 + below(0xFFFF)));
    // Up to seven entries, and none for a single page, which has no jump table. Their pages are
    // drawn below the model's page count.
    for (std::size_t i = pages > 1 && below(2) ? below(8) : 0; i > 0; --i) {
      // A letter or underscore, then up to nine pairs of a letter and a digit, so a label has 1 to
      // 19 characters and does not start with a digit.
      std::string label(1, letters[below(letters.size())]);
      for (std::size_t k = below(10); k > 0; --k)
        label += letters[below(letters.size())] + std::to_string(below(10));
      model.AddJumpEntry(label, static_cast<std::int32_t>(below(pages)));
    }
    if (below(2))
      for (std::uint8_t& byte : model.signature) byte = static_cast<std::uint8_t>(random());
    Style style = styles[below(styles.size())].second;
    // Layout, comments, label and line end are drawn apart from the notation, which gives mixtures
    // that Styles does not list.
    style.perLine = below(3) == 0 ? 0 : 1 + below(20);
    style.comments = below(2);
    style.labels = below(2);
    style.lineEnd = below(2) ? "\r\n" : "\n";
    const std::string text =
        ByHand(model, style) + "Code:" + style.lineEnd + " ret" + style.lineEnd;
    const std::string what = "model " + std::to_string(n);

    HeaderModel read = Fresh();
    std::string error;
    HeaderImport import;
    ASSERT_TRUE(ImportHeaderSource(text, read, error, true, &import))
        << what << ": " << error << "\n"
        << text;
    // No entry was cleared in these models, so they can be compared without Live.
    ASSERT_TRUE(read.SameContents(model)) << what << "\n" << text;
    ASSERT_TRUE(import.bounded) << what << ": " << import.unbounded;

    // Each round splits the unchanged text anew and makes one change, so changes do not pile up.
    // The 300 models with 20 rounds each make 6000 mutations.
    for (int m = 0; m < 20; ++m, ++mutations) {
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // Cuts at the line feed alone, so lines of a CR LF text keep their CR. Joining with LF
        // later restores the pairs, while a line from the inserted list ends in a bare LF and
        // leaves the text with mixed line ends.
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      // A reference into the vector, so it must not be used once lines were inserted or erased.
      // Passing it to insert itself is allowed: the library has to cope with an element of the
      // same vector.
      std::string& line = lines[below(lines.size())];
      switch (below(6)) {
        case 0:
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(below(lines.size())));
          break;
        case 1:
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(below(lines.size())), line);
          break;
        case 2: {
          // Leaves out the last line, as the swap needs the one after it.
          const std::size_t at = below(lines.size() - 1);
          std::swap(lines[at], lines[at + 1]);
          break;
        }
        case 3:
          if (!line.empty()) line[below(line.size())] = printable[below(95)];  // ASCII
          break;
        case 4:
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(below(lines.size())),
                       inserted[below(std::size(inserted))]);
          break;
        default: {
          // Changes the first digit of the line, if it has one. One draw in ten gives the same
          // digit again and may leave the text as it was.
          const std::size_t digit = line.find_first_of("0123456789");
          if (digit != std::string::npos) line[digit] = static_cast<char>('0' + below(10));
          break;
        }
      }
      const std::string mutated = Joined(lines, "\n");
      HeaderModel imported = Fresh();
      HeaderImport bounds;
      if (!ImportHeaderSource(mutated, imported, error, true, &bounds)) {
        // A refusal has to name a line here. The error without one is for a text over the size
        // limit, which these do not come near.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << what << ": " << error;
        continue;
      }
      // The change may have made a different but readable header, so from here the comparisons are
      // with the model just imported and not with the one first drawn.
      ++accepted;
      const std::string rendered = Source(imported);
      HeaderModel again = Fresh();
      // ReadHeaderSource takes Quorvel's own layout, so this shows that whatever the import let
      // through can be written and opened again without loss.
      ASSERT_TRUE(ReadHeaderSource(rendered, again, error)) << what << ": " << error << "\n"
                                                            << mutated;
      ASSERT_TRUE(again.SameContents(imported)) << what << "\n" << mutated;
      // Without bounds there is no part to replace; the rendering above was still checked.
      if (!bounds.bounded) continue;
      HeaderModel replacedModel = Fresh();
      const std::string replaced = ReplaceImportedHeader(mutated, bounds, Source(imported));
      ASSERT_TRUE(ImportHeaderSource(replaced, replacedModel, error))
          << what << ": " << error << "\n"
          << replaced;
      ASSERT_TRUE(replacedModel.SameContents(imported)) << what << "\n" << replaced;
    }
  }
  // The mutations reach both sides: much is still read, much is refused.
  EXPECT_GT(accepted, mutations / 4);
  EXPECT_LT(accepted, mutations * 3 / 4);
}

}  // namespace
}  // namespace quorvel
