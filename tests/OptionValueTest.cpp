/*
 * Feeds literal texts to the option-value readers and checkers and compares each verdict with the
 * expected one. Accepted texts must also give the exact number, stamp or string listed beside
 * them, while for refused texts the output is not compared. Rows sit in pairs around each limit,
 * so moving a bound by one fails a test. Output variables are fresh for each row in the table
 * loops, and the time zone set in one test is the only process-wide state touched here.
 */
#include "cli/OptionValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "model/DateStamp.h"
#include "tests/TestSupport.h"

namespace quorvel::cli {
namespace {

TEST(OptionValueTest, CountsAreDigitsOnlyAndFitThirtyTwoBits) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t value;
  } cases[] = {
      {"0", true, 0},           {"8", true, 8},          {"007", true, 7},
      {"4294967295", true, 4294967295u}, {"4294967296", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0},           {"-1", false, 0},        {"+1", false, 0},
      {" 1", false, 0},         {"1x", false, 0},        {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at a number no row expects, so a reader that returns true without storing a result
    // fails the comparison.
    std::uint32_t value = 12345;
    std::string error;
    EXPECT_EQ(ReadCount(c.text, value, error), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      // A refusal must also explain itself; the later tests only print the error text.
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

// Stamps count seconds from 1997-01-01: 2002-01-01 is 1826 days later, and 1826 * 86400 =
// 157766400. The upper limit is the year, not the width: 2133-01-01 would be 4291747200, which
// still fits 32 bits but is refused.
TEST(OptionValueTest, ExpirationIsSecondsOrADayUpTo2132) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t stamp;
  } cases[] = {
      {"157766400", true, 157766400},  {"2002-01-01", true, 157766400},
      {"1997-01-01", true, 0},         {"2132-12-31", true, 4291660800u},
      {"2065-01-20", true, 2147558400u}, {"2000-02-29", true, MakeDateStamp(2000, 2, 29, 0, 0, 0)},
      {"1996-12-31", false, 0},        {"2133-01-01", false, 0},
      {"2001-02-29", false, 0},        {"2002-13-01", false, 0},
      {"2002-1-1", false, 0},          {"2002-01-01T00:00:00", false, 0},
      {"tomorrow", false, 0},
  };
  for (const auto& c : cases) {
    // Not 0, because 0 is the right answer for 1997-01-01 and would hide a missing store.
    std::uint32_t stamp = 1;
    std::string error;
    EXPECT_EQ(ReadExpiration(c.text, stamp, error), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_EQ(stamp, c.stamp) << c.text;
    }
  }
}

TEST(OptionValueTest, BasecodeIsMajorDotMinorWithTwoDecimalsAtMost) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"1.13", true}, {"1", true},    {"0", true},      {"2.5", true},  {"255.99", true},
      {"1.", false},  {".5", false},  {"1.123", false}, {"-1", false},  {"1,13", false},
      {"", false},    {"abc", false}, {"1.1.1", false}, {"123456", false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(CheckBasecode(c.text, error), c.ok) << '"' << c.text << "\": " << error;
  }
}

// A date alone means midnight, so 2002-04-26 is 1941 * 86400 = 167702400. Unlike the expiration,
// this range runs to the last second 32 bits can hold, and one second more is refused instead of
// wrapping to 0. A zone suffix such as Z is refused.
TEST(OptionValueTest, CreatedIsAWallClockDateTime) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t stamp;
  } cases[] = {
      {"2002-04-26T13:45:30", true, MakeDateStamp(2002, 4, 26, 13, 45, 30)},
      {"2002-04-26 13:45:30", true, MakeDateStamp(2002, 4, 26, 13, 45, 30)},
      {"2002-04-26", true, 167702400},
      {"1997-01-01T00:00:00", true, 0},
      {"2133-02-07T06:28:15", true, 4294967295u},
      {"2133-02-07T06:28:16", false, 0},
      {"1996-12-31T23:59:59", false, 0},
      {"2002-04-26T24:00:00", false, 0},
      {"2002-04-26T13:45", false, 0},
      {"2002-04-26T13:45:30Z", false, 0},
      {"26.04.2002", false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t stamp = 1;
    std::string error;
    EXPECT_EQ(ReadCreated(c.text, stamp, error), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_EQ(stamp, c.stamp) << c.text;
    }
  }
}

// The input counts from 1970, so 852076800 is subtracted: 1019778330 gives 167701530, which is
// 23:45:30 on 25 April 2002. Anything earlier than the offset is refused.
TEST(OptionValueTest, SourceDateEpochIsConvertedOnTheUtcCalendar) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t stamp;
  } cases[] = {
      {"852076800", true, 0},                     // 1997-01-01T00:00:00Z
      {"1019778330", true, MakeDateStamp(2002, 4, 25, 23, 45, 30)},
      {"5147044095", true, 4294967295u},          // 2133-02-07T06:28:15Z
      {"5147044096", false, 0},
      {"852076799", false, 0},
      {"0", false, 0},
      {"-1", false, 0},
      {"1019778330.5", false, 0},
      {"abc", false, 0},
  };
  // The result must not depend on the local time zone.
  for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    // The zones lie on both sides of UTC. At 23:45:30 UTC on 25 April it is 19:45:30 in the second
    // zone and already 26 April in the third, so a conversion through local time would give
    // another stamp.
    test::SetTimeZone(zone);
    for (const auto& c : cases) {
      std::uint32_t stamp = 1;
      std::string error;
      EXPECT_EQ(ReadSourceDateEpoch(c.text, stamp, error), c.ok) << zone << " " << c.text << ": " << error;
      if (c.ok) {
      EXPECT_EQ(stamp, c.stamp) << zone << " " << c.text;
    }
    }
  }
  test::SetTimeZone(nullptr);
}

TEST(OptionValueTest, KeyNameAndTextChecks) {
  std::string key, error;
  EXPECT_TRUE(ReadDeveloperKey("1f00a", key, error));
  EXPECT_EQ(key, "1F00A") << "letters become upper case";
  for (const char* bad : {"", "123456", "12G4", "0x10", " 104"})
    EXPECT_FALSE(ReadDeveloperKey(bad, key, error)) << '"' << bad << '"';

  for (const char* good : {"A", "MYAPP", "ABCDEFGH", "MY APP?", " X", "CAF\xC9"})
    EXPECT_TRUE(CheckName(good, error)) << good;
  // Nine characters are one too many. Spaces alone are refused, though a leading space before a
  // letter passes above.
  for (const char* bad : {"", "   ", "ABCDEFGHI", "A\tB", "A\r\nB", "A\x7F"})
    EXPECT_FALSE(CheckName(bad, error)) << bad;

  for (const char* good : {"zentrix.inc", "..\\inc\\my file;1.inc", "\xE9.inc"})
    EXPECT_TRUE(CheckIncludeFile(good, error)) << good;
  for (const char* bad : {"", "a\nb", "a\tb", "a\"b.inc", "\""})
    EXPECT_FALSE(CheckIncludeFile(bad, error)) << bad;
}

// The length limit applies after conversion: eight two-byte characters arrive as 16 bytes and
// leave as eight. Bytes that are not valid UTF-8 pass through unchanged.
TEST(OptionValueTest, HeaderTextIsLatin1AsTheDialogStoresIt) {
  const struct {
    const char* text;
    bool ok;
    const char* header;
  } cases[] = {
      {"MYAPP", true, "MYAPP"},
      {"CAF\xC3\x89", true, "CAF\xC9"},                 // UTF-8 É becomes one byte
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true,
       "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9"},             // eight characters, 16 bytes given
      {"CAF\xC9", true, "CAF\xC9"},                     // not UTF-8: Latin-1 already
      {"\xC0\x80", true, "\xC0\x80"},                   // overlong: not UTF-8
      {"\xE2\x82\xAC", false, ""},                      // the euro sign is not Latin-1
  };
  for (const auto& c : cases) {
    std::string header, error;
    EXPECT_EQ(ToHeaderText(c.text, header, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(header, c.header) << c.text;
      // Checks the converted bytes, not the given text, since that is the order in which the two
      // functions fit together.
      EXPECT_TRUE(CheckName(header, error)) << c.text << ": " << error;
    }
  }
}

// The last colon separates the page, so "a:b:1" gives label "a:b" and page 1. Pages run from 0 to
// 15, and the label's case matters: "startapp" passes while "StartApp" does not.
TEST(OptionValueTest, JumpIsLabelColonPage) {
  const struct {
    const char* text;
    bool ok;
    const char* label;
    std::int32_t page;
  } cases[] = {
      {"MainMenu:0", true, "MainMenu", 0}, {"Draw:15", true, "Draw", 15},
      {"a:b:1", true, "a:b", 1},           {"startapp:0", true, "startapp", 0},
      {"StartApp:0", false, "", 0},        {":1", false, "", 0},
      {"Menu", false, "", 0},              {"Menu:", false, "", 0},
      {"Menu:16", false, "", 0},           {"Menu:-1", false, "", 0},
      {"Me\tnu:1", false, "", 0},
  };
  for (const auto& c : cases) {
    std::string label, error;
    std::int32_t page = -7;
    EXPECT_EQ(ReadJump(c.text, label, page, error), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_EQ(label, c.label) << c.text;
      EXPECT_EQ(page, c.page) << c.text;
    }
  }
}

}  // namespace
}  // namespace quorvel::cli
