#include "ui/ModelText.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(ModelTextTest, EveryLatin1ByteRoundTrips) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const QString text = FromModelText(bytes);
  EXPECT_EQ(text.size(), 255);
  EXPECT_EQ(text[0xE8], QChar(0xE9));
  EXPECT_EQ(ToModelText(text), bytes);
  EXPECT_EQ(ToModelText(QString::fromUtf8("\u20ac1")), "?1") << "not Latin-1";
}

TEST(ModelTextTest, ValidatorRefusesWhatLatin1CannotHoldAndUpperCases) {
  const struct {
    bool upperCase;
    const char* input;  // UTF-8
    QValidator::State state;
    const char* result;
  } cases[] = {
      {false, "caf\u00e9", QValidator::Acceptable, "caf\u00e9"},
      {false, "\u20ac", QValidator::Invalid, "\u20ac"},
      {true, "1f\u00e9x", QValidator::Acceptable, "1F\u00c9X"},
      // Their upper-case letters lie beyond Latin-1, so they stay.
      {true, "\u00ff\u00b5\u00df", QValidator::Acceptable, "\u00ff\u00b5\u00df"},
  };
  for (const auto& c : cases) {
    Latin1Validator validator(c.upperCase);
    QString input = QString::fromUtf8(c.input);
    int pos = 0;
    EXPECT_EQ(validator.validate(input, pos), c.state) << c.input;
    if (c.state == QValidator::Acceptable) {
      EXPECT_EQ(input, QString::fromUtf8(c.result)) << c.input;
    }
  }
}

}  // namespace
}  // namespace quorvel
