/*
 * Checks how a model's name and a page number become a file name. The tests set the name with
 * SetName, or use the MYAPP a new model starts with, and compare what BuildFileName returns.
 */
#include "model/HeaderModel.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(FileNameTest, NameIsTrimmedAndSanitised) {
  struct Case {
    const char* name;
    const char* expected;  // through "%s.asm"
  } const cases[] = {
      {"MYAPP", "MYAPP.asm"},
      {" MY:APP?", "MY~APP.asm"},       // ends trimmed, colon replaced
      {"A?B", "A?B.asm"},               // a question mark inside stays
      {"MY APP", "MY~APP.asm"},
      {"a\"b*c/d:e<f>g\\h|i j", "a~b~c~d~e~f~g~h~i~j.asm"},
      {"<>\\/?\":*| ", ".asm"},         // nothing but trimmed characters
      {"", ".asm"},
      {"?? X ??", "X.asm"},
      {"  .. ", "...asm"},
      {"N\xE4me", "N~me.asm"},          // beyond ASCII: no file system agrees on it
      {"\xA0\xC0\xFF", "~~~.asm"},
  };
  for (const Case& c : cases) {
    HeaderModel model;
    model.SetName(c.name);
    EXPECT_EQ(model.BuildFileName("%s.asm", 0), c.expected) << '"' << c.name << '"';
    // SetName stores the raw text here, so the cleaning belongs to building the file name.
    EXPECT_EQ(model.fields[4].text, c.name) << "the model keeps the name as typed";
  }
}

TEST(FileNameTest, FormatGetsTheNameAndThePage) {
  HeaderModel model;
  EXPECT_EQ(model.BuildFileName("%s-P%02d.asm", 3), "MYAPP-P03.asm");
  EXPECT_EQ(model.BuildFileName("%s-P%02d.asm", 15), "MYAPP-P15.asm");
  EXPECT_EQ(model.BuildFileName("%s-JumpTable.inc", 0), "MYAPP-JumpTable.inc");
  EXPECT_EQ(model.BuildFileName("fixed.inc", 4), "fixed.inc");
  // The \xFC stands in the format, so literal text is cleaned like the name.
  EXPECT_EQ(model.BuildFileName("%s-Seite\xFC%02d.asm", 4), "MYAPP-Seite~04.asm");
}

TEST(FileNameTest, UnsupportedFormatGivesNoName) {
  HeaderModel model;
  model.SetName("%n%d");
  for (const char* format : {"%d%s", "%s%n", "%s%s", "%x", "", "%s%"}) {
    EXPECT_EQ(model.BuildFileName(format, 1), "") << format;
  }
  // Percent signs survive the cleaning, so this name reaches the formatting unchanged.
  EXPECT_EQ(model.BuildFileName("%s-%d", 1), "%n%d-1") << "the name is never a format";
}

}  // namespace
}  // namespace quorvel
