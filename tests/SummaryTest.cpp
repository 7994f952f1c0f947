/*
 * Checks the text summary of a header model by comparing it exactly, line ends included, with
 * expected strings. The models go from the default one to ones with optional fields, odd names and
 * unknown keys. Further tests write under a comma locale and switch the preview between summary
 * and source, with byteCount showing which of them changed the model.
 */
#include "model/HeaderModel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/TestSupport.h"

namespace quorvel {
namespace {

TEST(SummaryTest, DefaultModel) {
  const HeaderModel model;
  // The old content must be gone afterwards: the summary replaces the string instead of adding to
  // it.
  std::string out = "old";
  model.WriteSummary(out);
  EXPECT_EQ(out,
            "Application:  MYAPP.\r\nDeveloper ID: 0104 (Zentrix Freeware).\r\n\r\n"
            "Revision:  1\r\nBuild No:  1\r\nNum Pages: 1\r\nSplash screen disabled.\r\n");
}

// Removing the no-splash field takes the splash line out of the summary, and three pages bring in
// the multi-page line. Expiration and overuse count stay set but print nothing.
HeaderModel MakeDemoModel() {
  HeaderModel model = test::MakeEveryFieldModel();
  model.SetName("DEMO");
  model.SetDeveloperKey("0102");
  model.SetField(kFieldPages, 3);
  model.RemoveField(kFieldNoSplash);
  return model;
}

// The basecode 0x010D reads as high byte 1 and low byte 13, hence 1.13.
const char* const kDemoSummary =
    "Application:  DEMO.\r\nDeveloper ID: 0102 (Ovalin Freeware).\r\n"
    "Multi-page application.\r\n\r\n"
    "Revision:  2\r\nBuild No:  5\r\nNum Pages: 3\r\nMax HW:    3\r\nLowest Basecode: 1.13\r\n";

TEST(SummaryTest, MultiPageModelWithOptionalFields) {
  const HeaderModel model = MakeDemoModel();
  std::string out;
  model.WriteSummary(out);
  EXPECT_EQ(out, kDemoSummary);
}

TEST(SummaryTest, BasecodeKeepsItsPointUnderAGermanLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, test::kGermanLocale), nullptr)
      << "locale " << test::kGermanLocale << " is missing";
  // Without a comma as the decimal separator the test would prove nothing.
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  HeaderModel model = MakeDemoModel();
  std::string summary;
  model.WriteSummary(summary);
  // Set after the summary was written, which therefore still shows build 5; 123 is 7B in
  // hexadecimal, the byte looked for in the source below.
  model.SetField(kFieldBuild, 123);
  std::string source;
  model.WriteHeaderSource(source);
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(summary, kDemoSummary);
  EXPECT_NE(source.find(" db 080h, 031h\r\n db 07Bh\r\n"), std::string::npos);
}

// Trailing spaces of a name are dropped, while leading ones and the byte A0 stay. A developer is
// named only for an exact key: "104", "0104 " and "0102a" are printed as given, without a name.
TEST(SummaryTest, NameAndKeyLines) {
  struct Case {
    const char* name;
    const char* key;
    const char* lines;
  } const cases[] = {
      {"", "0104", "Application:  .\r\nDeveloper ID: 0104 (Zentrix Freeware).\r\n"},
      {"  AB  ", "0102", "Application:    AB.\r\nDeveloper ID: 0102 (Ovalin Freeware).\r\n"},
      {"    ", "104", "Application:  .\r\nDeveloper ID: 104.\r\n"},
      {"X\xA0Y\xA0", "0104 ", "Application:  X\xA0Y\xA0.\r\nDeveloper ID: 0104 .\r\n"},
      {"X", "0102a", "Application:  X.\r\nDeveloper ID: 0102a.\r\n"},
      {"X", "", "Application:  X.\r\nDeveloper ID: .\r\n"},
      {"X", "FFFFF", "Application:  X.\r\nDeveloper ID: FFFFF.\r\n"},
  };
  for (const Case& c : cases) {
    HeaderModel model;
    model.SetName(c.name);
    model.SetDeveloperKey(c.key);
    std::string out;
    model.WriteSummary(out);
    // Compares only as many characters as the expected lines have, since the rest of the summary
    // does not depend on name or key.
    EXPECT_EQ(out.substr(0, std::string(c.lines).size()), c.lines) << c.name << "|" << c.key;
  }
}

TEST(SummaryTest, FieldLinesFollowTheFields) {
  HeaderModel model;
  model.SetField(kFieldPages, 16);
  model.RemoveField(kFieldNoSplash);
  model.SetField(kFieldExpiration, 1);  // no line of its own
  model.SetField(kFieldOveruse, 3);     // no line of its own
  // The low byte counts hundredths and carries over: 0x0164 is 1 and 100 hundredths, shown as
  // 2.00.
  model.SetField(kFieldLowestBasecode, 0x0164);
  model.SetField(kFieldMaxHardware, 255);
  std::string out;
  model.WriteSummary(out);
  EXPECT_EQ(out,
            "Application:  MYAPP.\r\nDeveloper ID: 0104 (Zentrix Freeware).\r\n"
            "Multi-page application.\r\n\r\n"
            "Revision:  1\r\nBuild No:  1\r\nNum Pages: 16\r\nMax HW:    255\r\n"
            "Lowest Basecode: 2.00\r\n");
  EXPECT_EQ(model.byteCount, 0u) << "the summary changes nothing";
}

// True selects the summary and false the source; both replace the string. Only rendering the
// source sets byteCount, from 0 to 128 here.
TEST(SummaryTest, PreviewRendersTheSummaryOrTheSource) {
  HeaderModel model = test::MakeModel();
  std::string summary;
  model.WriteSummary(summary);
  std::string out = "old";
  model.RenderPreview(out, true);
  EXPECT_EQ(out, summary);
  EXPECT_EQ(model.byteCount, 0u);
  model.RenderPreview(out, false);
  EXPECT_EQ(out, test::ReadFixture("default.asm"));
  EXPECT_EQ(model.byteCount, 128u);
}

}  // namespace
}  // namespace quorvel
