#include "model/DeveloperKey.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(DeveloperKeyTest, KeepsTheUpperCaseHexDigitsUpToTheLimit) {
  const struct {
    std::string text;
    std::string key;
  } cases[] = {
      {"0104", "0104"},
      {"01ab", "01AB"},       // a stored key in lower case gets the key the field shows
      {" 0x1f", "01F"},       // blanks and other letters are dropped, not turned into digits
      {"1234567", "12345"},   // at most five digits
      {"g1h2", "12"},
      {"\xE1\xC1" "A", "A"},  // Latin-1 letters are no digits in either case
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MapDeveloperKey(c.text), c.key) << c.text;
  EXPECT_EQ(MapDeveloperKey("abcdef", 3), "ABC");
}

}  // namespace
}  // namespace quorvel
