#include "model/FileNameFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(FileNameFormatTest, SupportedFormatsAreFormattedConversionByConversion) {
  struct Case {
    const char* format;
    const char* expected;  // for the name "MYAPP" and page 3
  } const cases[] = {
      {"%s.asm", "MYAPP.asm"},
      {"%s-JumpTable.inc", "MYAPP-JumpTable.inc"},
      {"%s-P%02d.asm", "MYAPP-P03.asm"},
      {"jump.inc", "jump.inc"},            // literal text alone
      {"100%%-%s", "100%-MYAPP"},
      {"%%s%%d", "%s%d"},
      {"%-8s|", "MYAPP   |"},
      {"%8s|", "   MYAPP|"},
      {"%.3s", "MYA"},
      {"%.s-%d", "-3"},
      {"%s%+d", "MYAPP+3"},
      {"%s% d", "MYAPP 3"},
      {"%s%-4d|", "MYAPP3   |"},
      {"%s%.3d", "MYAPP003"},
      {"%s%-+ 05d", "MYAPP+3   "},
      {"%255s", nullptr},                  // checked by length below
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(IsSupportedFileNameFormat(c.format)) << c.format;
    if (c.expected != nullptr) {
      EXPECT_EQ(FormatFileName(c.format, "MYAPP", 3), c.expected) << c.format;
    }
  }
  EXPECT_EQ(FormatFileName("%255s", "MYAPP", 3).size(), 255u);
  EXPECT_EQ(FormatFileName("%s%.255d", "A", 7).size(), 256u);
}

TEST(FileNameFormatTest, UnsafeOrUnusableFormatsAreRefused) {
  const char* const formats[] = {
      "",            // names no file
      "%d-%s",       // the number before the text would read the text as a number
      "%d",          // a number without the text
      "%s%s",        // a second text
      "%s%d%d",      // a second number
      "%s-%d-%s",
      "%n", "%s%n", "%x", "%s%x", "%i", "%s%i", "%c", "%p", "%f", "%s%u", "%S", "%ls",
      "%*s", "%.*s", "%s%*d",  // widths from the argument list
      "%s%ld", "%s%hd", "%s%lld", "%zs", "%s%jd",  // length modifiers
      "%1$s", "%s%2$d",        // positional arguments
      "%s%", "abc%",           // a lone % at the end
      "%-",                    // an unfinished conversion
      "%256s", "%.256s", "%s%256d", "%s%.256d", "%99999999999999999999s",
      "%0s", "%+s", "% s", "%#s", "%s%#d", "%s%'d",  // flags that do not belong
      "%5%", "%s%I d",
      // The jump-table file's name stands between the quotes of an include line.
      "%s\".inc", "\"%s", "%s-P%02d\t.asm", "%s\r\n.inc", "%s\x7F",
  };
  for (const char* format : formats) {
    EXPECT_FALSE(IsSupportedFileNameFormat(format)) << '"' << format << '"';
    EXPECT_EQ(FormatFileName(format, "MYAPP", 3), "") << '"' << format << '"';
  }
}

TEST(FileNameFormatTest, OnlyAFormatWithANumberGivesEachPageItsOwnName) {
  EXPECT_TRUE(GivesEachPageItsOwnName("%s-P%02d.asm"));
  EXPECT_TRUE(GivesEachPageItsOwnName("page-%s%d.asm"));
  EXPECT_FALSE(GivesEachPageItsOwnName("%s-P.asm"));
  EXPECT_FALSE(GivesEachPageItsOwnName("fixed.asm"));
  EXPECT_FALSE(GivesEachPageItsOwnName("%s%x"));
}

TEST(FileNameFormatTest, TheNameIsNeverReadAsAFormat) {
  EXPECT_EQ(FormatFileName("%s-P%02d.asm", "%n%s%d", 1), "%n%s%d-P01.asm");
  EXPECT_EQ(FormatFileName("%s", "100%", 1), "100%");
}

}  // namespace
}  // namespace quorvel
