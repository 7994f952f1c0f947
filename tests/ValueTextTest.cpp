#include "model/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/TestSupport.h"

namespace quorvel {
namespace {

TEST(ValueTextTest, IntegerValuesReadLikeAtolWithWrapAround) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  } const cases[] = {
      {"", 0},
      {"abc", 0},
      {"42", 42},
      {"  \t+17xyz", 17},
      {"-1", 0xFFFFFFFFu},
      {"- 5", 0},              // no digit right after the sign
      {"12 34", 12},
      {"4291660800", 4291660800u},
      {"4294967296", 0},       // 2^32 wraps to 0
      {"4294967297", 1},
      {"99999999999", 1215752191u},
      {"0x1F", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIntegerValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ValueTextTest, BasecodeValuesSplitIntoMajorAndHundredths) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  } const cases[] = {
      {"1.13", 0x010D},
      {"1.5", 0x0132},
      {"  +2.25abc", 0x0219},
      {"2.999", 2 * 256 + 100},  // minor 100, no carry into the major number
      {"2.995", 2 * 256 + 100},
      {".995", 100},
      {"1.994", 0x0163},
      {"3", 0x0300},
      {"0.01", 0x0001},
      {".5", 0x0032},
      {"7.", 0x0700},
      {"1.13e1", 11 * 256 + 30},
      {"113e-2", 0x010D},
      {"1.13e", 0x010D},         // an exponent without digits is not read
      {"1,13", 0x0100},          // a comma ends the number in every locale
      {"0", 0},
      {"0.001", 0},              // greater than 0, but minor and major are 0
      {"-1.13", 0},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"1e-400", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBasecodeValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ValueTextTest, HugeBasecodeValuesTakeTheLargestMajorThatFits) {
  // Whole parts of 2^24 and more no longer fit major * 256 in 32 bits; they
  // count as 2^24 - 1 instead of wrapping, and the hundredths stay.
  constexpr std::uint32_t kLargest = 0xFFFFFFu * 256u;
  struct Case {
    const char* text;
    std::uint32_t expected;
  } const cases[] = {
      {"16777215.5", kLargest + 50},  // the last whole part that fits
      {"16777216", kLargest},
      {"16777216.5", kLargest + 50},
      {"4294967296.5", kLargest + 50},
      {"1e30", kLargest},
      {"1e400", kLargest},  // beyond double
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBasecodeValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ValueTextTest, BasecodeValuesFormatAsMajorPointHundredths) {
  struct Case {
    std::uint32_t value;
    const char* expected;
  } const cases[] = {
      {0x010D, "1.13"}, {0x0132, "1.50"}, {0x0000, "0.00"}, {0x0001, "0.01"},
      {0x0163, "1.99"}, {0x0164, "2.00"},  // a low byte of 100 carries by the formula
      {0x02FF, "4.55"}, {0xFFFF, "257.55"}, {0x1010D, "1.13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatBasecodeValue(c.value), c.expected) << std::hex << c.value;
  }
}

TEST(ValueTextTest, NumbersUseAPointUnderAGermanLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, test::kGermanLocale), nullptr)
      << "locale " << test::kGermanLocale << " is missing";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  const std::uint32_t parsed = ParseBasecodeValue("1.13");
  const std::uint32_t withComma = ParseBasecodeValue("1,13");
  const std::string formatted = FormatBasecodeValue(0x010D);
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(parsed, 0x010Du);
  EXPECT_EQ(withComma, 0x0100u);
  EXPECT_EQ(formatted, "1.13");
}

}  // namespace
}  // namespace quorvel
