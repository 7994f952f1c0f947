/*
 * Pins down the text that HeaderModel writes, either against whole fixture files or against
 * literal lines. A test takes a model from a TestSupport helper, changes what it is about, writes
 * it, and then looks at the text and often at byteCount, which is read after the writing. Much of
 * the interest lies in the end of the header, where fill bytes, jump and jump table follow, so
 * AfterTrailer cuts off everything up to there.
 */
#include "model/HeaderModel.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport.h"

namespace quorvel {
namespace {

using test::MakeEveryFieldModel;
using test::MakeModel;
using test::MakeTwoPageModel;
using test::ReadFixture;

// The trailer's tag and its four zero bytes. Two full lines are searched for, so that a zero line
// elsewhere in the header cannot be taken for the trailer.
const std::string kTrailerLines = " db 080h, 07Fh\r\n db 000h, 000h, 000h, 000h\r\n";

// What the header source holds after the trailer's two lines.
std::string AfterTrailer(const std::string& source) {
  const std::size_t at = source.find(kTrailerLines);
  // The marker text equals no expected ending, so a missing trailer fails the comparison and shows
  // up by name in the message.
  return at == std::string::npos ? "<no trailer>" : source.substr(at + kTrailerLines.size());
}

TEST(HeaderSourceTest, DefaultModelMatchesTheFixture) {
  HeaderModel model = MakeModel();
  // WriteHeaderSource has to replace what the string holds, unlike WritePagePrologue, which
  // appends to it.
  std::string out = "old text that must go";
  model.WriteHeaderSource(out);
  EXPECT_EQ(out, ReadFixture("default.asm"));
  EXPECT_EQ(model.byteCount, 128u);
}

TEST(HeaderSourceTest, TwoPageModelMatchesTheFixture) {
  HeaderModel model = MakeTwoPageModel();
  std::string out;
  model.WriteHeaderSource(out);
  EXPECT_EQ(out, ReadFixture("two-pages.asm"));
  EXPECT_EQ(model.byteCount, 128u);
}

// The full model takes exactly 128 bytes, so the fill equals what a change removes: the no-splash
// field is a bare tag of 2 bytes, overuse 2 + 1 = 3, basecode 2 + 2 = 4. Without overuse and
// no-splash 5 bytes are missing, which gives one line of four and one of one. A three-byte key
// adds a byte: alone it makes 129 with no fill, without the no-splash field 127 and one fill byte.
TEST(HeaderSourceTest, FillsToExactly128BytesInLinesOfFour) {
  struct Case {
    const char* what;
    void (*change)(HeaderModel&);
    std::uint32_t byteCount;
    const char* fill;
  } const cases[] = {
      {"every field", [](HeaderModel&) {}, 128, ""},
      {"three-byte key", [](HeaderModel& m) { m.SetDeveloperKey("12345"); }, 129, ""},
      {"no splash field, three-byte key",
       [](HeaderModel& m) { m.RemoveField(kFieldNoSplash); m.SetDeveloperKey("12345"); }, 128,
       " db 000h\r\n"},
      {"no splash field", [](HeaderModel& m) { m.RemoveField(kFieldNoSplash); }, 128,
       " db 000h, 000h\r\n"},
      {"no overuse", [](HeaderModel& m) { m.RemoveField(kFieldOveruse); }, 128,
       " db 000h, 000h, 000h\r\n"},
      {"no basecode", [](HeaderModel& m) { m.RemoveField(kFieldLowestBasecode); }, 128,
       " db 000h, 000h, 000h, 000h\r\n"},
      {"no overuse, no splash field",
       [](HeaderModel& m) { m.RemoveField(kFieldOveruse); m.RemoveField(kFieldNoSplash); }, 128,
       " db 000h, 000h, 000h, 000h\r\n db 000h\r\n"},
  };
  for (const Case& c : cases) {
    HeaderModel model = MakeEveryFieldModel();
    c.change(model);
    std::string out;
    model.WriteHeaderSource(out);
    EXPECT_EQ(model.byteCount, c.byteCount) << c.what;
    EXPECT_EQ(AfterTrailer(out), c.fill) << c.what;
  }
}

TEST(HeaderSourceTest, FieldsBecomeTagAndValueLines) {
  HeaderModel model = MakeEveryFieldModel();
  model.SetDeveloperKey("12345");
  // Four different bytes, so that a wrong byte order would show. Values are written with the
  // highest byte first, as with the expiration: 157766400 is 09675300h and becomes 009h, 067h,
  // 053h, 000h.
  model.SetCreationStamp(0x8A0B0C0D);
  std::string out;
  model.WriteHeaderSource(out);
  const char* const lines[] = {
      " db 080h, 013h\r\n db 001h, 023h, 045h\r\n",                 // three-byte key
      " db 080h, 054h\r\n db 009h, 067h, 053h, 000h\r\n",           // expiration 157766400
      " db 080h, 061h\r\n db 00Ah\r\n",                             // overuse
      // the no-splash field has no value line
      " db 080h, 081h\r\n db 001h\r\n db 080h, 090h\r\n db 080h, 0A1h\r\n",
      " db 080h, 0C2h\r\n db 001h, 00Dh\r\n",                       // basecode
      " db 003h, 026h, 009h, 004h\r\n db 08Ah, 00Bh, 00Ch, 00Dh\r\n db 002h, 00Dh, 040h, 0A5h,",
  };
  for (const char* line : lines) EXPECT_NE(out.find(line), std::string::npos) << line;
  EXPECT_EQ(out.find('\t'), std::string::npos);
  EXPECT_EQ(out.find("\n\n"), std::string::npos) << "every line ends with CR LF";
}

// Zero bytes bring the name up to eight, and a quote written as 022h counts as one: the five
// characters of the quoted case with spaces get three zeros. The name of nine characters gets no
// padding and still counts as eight, so the padding must not be computed as 8 - 9 without a check,
// and the fill stays that of the default model.
TEST(HeaderSourceTest, NameLineAlwaysCountsEightBytes) {
  struct Case {
    const char* name;
    const char* line;
  } const cases[] = {
      {"", " db \"\", 000h, 000h, 000h, 000h, 000h, 000h, 000h, 000h\r\n"},
      {"A", " db \"A\", 000h, 000h, 000h, 000h, 000h, 000h, 000h\r\n"},
      {"EIGHTCHR", " db \"EIGHTCHR\"\r\n"},
      {"NINECHARS", " db \"NINECHARS\"\r\n"},
      // Not trimmed; a double quote, which no quoted run can hold, is its byte.
      {" A\"B ", " db \" A\", 022h, \"B \", 000h, 000h, 000h\r\n"},
      {"\"", " db 022h, 000h, 000h, 000h, 000h, 000h, 000h, 000h\r\n"},
      {"\"\"AB\"", " db 022h, 022h, \"AB\", 022h, 000h, 000h, 000h\r\n"},
  };
  for (const Case& c : cases) {
    HeaderModel model = MakeModel();
    model.SetName(c.name);
    std::string out;
    model.WriteHeaderSource(out);
    EXPECT_NE(out.find(" db 080h, 048h\r\n" + std::string(c.line)), std::string::npos) << c.name;
    EXPECT_EQ(model.byteCount, 128u) << c.name;
    EXPECT_EQ(AfterTrailer(out), AfterTrailer(ReadFixture("default.asm"))) << c.name;
  }
}

// With one page there is no jump table, so the entry stays in the model but leaves no trace in the
// source, not even a public line.
TEST(HeaderSourceTest, SinglePageIgnoresTheJumpTable) {
  HeaderModel model = MakeModel();
  model.AddJumpEntry("MainMenu", 0);
  std::string out;
  model.WriteHeaderSource(out);
  EXPECT_EQ(out, ReadFixture("default.asm"));
}

TEST(HeaderSourceTest, JumpTableBlockSkipsDeletedEntries) {
  HeaderModel model = MakeTwoPageModel();
  model.AddJumpEntry("Third", 1);
  // Clears DrawScreen, the second entry of the two-page model. It has to vanish from the jump
  // table and from the prologue alike, as an extern without use would remain otherwise.
  model.ClearJumpEntry(1);
  std::string out;
  model.WriteHeaderSource(out);
  // A fill line is 28 characters long with its CR LF: 4 for the db, 16 for four bytes, 6 for the
  // commas and spaces, 2 for the line end. Four of them are skipped.
  EXPECT_EQ(AfterTrailer(out).substr(4 * 28),  // past the 16 fill bytes
            " db 0\r\n jp StartApp\r\n\r\n dw MainMenu\r\n db 0\r\n dw Third\r\n db 1\r\n"
            "\r\nStartApp:\r\n");
  EXPECT_EQ(out.find(" extern DrawScreen"), std::string::npos);
  EXPECT_NE(out.find(" SEGMENT PAGE0\r\n\r\n extern Third\r\n public MainMenu\r\n\r\n include"),
            std::string::npos);
}

TEST(HeaderSourceTest, EmptyJumpTableStillGetsTheJumpAndTheLabel) {
  // A table whose single entry was deleted has to look the same as one that never had an entry.
  for (const bool onlyDeleted : {false, true}) {
    HeaderModel model = MakeEveryFieldModel();  // 128 bytes without fill
    model.SetField(kFieldPages, 3);
    if (onlyDeleted) {
      model.AddJumpEntry("Gone", 1);
      model.ClearJumpEntry(0);
    }
    std::string out;
    model.WriteHeaderSource(out);
    // With no names to list, the empty lines before and after the name block stand next to each
    // other.
    const std::string start =
        " DEFINE PAGE0, SPACE=ROM\r\n SEGMENT PAGE0\r\n\r\n\r\n include \"zentrix.inc\"\r\n";
    EXPECT_EQ(out.substr(0, start.size()), start) << onlyDeleted;
    EXPECT_EQ(AfterTrailer(out), " db 0\r\n jp StartApp\r\n\r\n\r\nStartApp:\r\n") << onlyDeleted;
  }
}

TEST(HeaderSourceTest, JumpPaddingDependsOnTheHeaderSize) {
  HeaderModel model = MakeEveryFieldModel();
  model.SetField(kFieldPages, 2);
  model.SetDeveloperKey("12345");  // 129 bytes
  std::string out;
  model.WriteHeaderSource(out);
  EXPECT_EQ(model.byteCount, 129u);
  // A 129-byte header gets three zero bytes before the jump, where one of 128 bytes gets a single
  // one.
  EXPECT_EQ(AfterTrailer(out), " db 0,0,0\r\n jp StartApp\r\n\r\n\r\nStartApp:\r\n");
}

TEST(HeaderSourceTest, PrologueListsExternsBeforePublics) {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 3);
  model.AddJumpEntry("OnOne", 1);
  model.AddJumpEntry("OnZero", 0);
  model.AddJumpEntry("Deleted", 1);
  model.AddJumpEntry("OnTwo", 2);
  model.AddJumpEntry("OnOneAgain", 1);
  model.AddJumpEntry("Beyond", 7);  // left from a higher page count
  model.ClearJumpEntry(2);

  // The text already there must survive, since the prologue is appended. For page 1 its own two
  // entries become public and those of other pages extern, both in the order they were added; the
  // page 7 entry counts as another page although the model has three.
  std::string out = "kept;";
  model.WritePagePrologue(out, 1);
  EXPECT_EQ(out,
            "kept; DEFINE PAGE1, SPACE=ROM\r\n SEGMENT PAGE1\r\n\r\n"
            " extern OnZero\r\n extern OnTwo\r\n extern Beyond\r\n"
            " public OnOne\r\n public OnOneAgain\r\n\r\n");

  out.clear();
  // Page 12 is outside the model's three pages, yet the prologue is written without complaint: no
  // entry is on it, so all five live ones become extern.
  model.WritePagePrologue(out, 12);
  EXPECT_EQ(out,
            " DEFINE PAGE12, SPACE=ROM\r\n SEGMENT PAGE12\r\n\r\n"
            " extern OnOne\r\n extern OnZero\r\n"
            " extern OnTwo\r\n extern OnOneAgain\r\n extern Beyond\r\n\r\n");

  const HeaderModel empty = MakeModel();
  out.clear();
  empty.WritePagePrologue(out, 0);
  EXPECT_EQ(out, " DEFINE PAGE0, SPACE=ROM\r\n SEGMENT PAGE0\r\n\r\n\r\n");
}

TEST(HeaderSourceTest, IncludeLinesUseTheStoredTexts) {
  HeaderModel model = MakeTwoPageModel();
  model.SetIncludeFile("ovalin.inc");
  // The format is filled in with the program name, whose space becomes ~ in the file name: MY APP
  // gives MY~APP.jt. The device include file is written as it was set.
  model.SetJumpTableFileFormat("%s.jt");
  model.SetName("MY APP");
  std::string out;
  model.WriteHeaderSource(out);
  EXPECT_NE(out.find("\r\n include \"ovalin.inc\"\r\n include \"MY~APP.jt\"\r\n\r\n db 080h, 00Fh"),
            std::string::npos);
}

}  // namespace
}  // namespace quorvel
