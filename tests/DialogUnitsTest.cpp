#include "ui/platform/DialogUnits.h"

#include <gtest/gtest.h>

#include <QRect>

namespace quorvel {
namespace {

TEST(DialogUnitsTest, MulDivRoundsHalvesAwayFromZero) {
  const struct {
    int a, b, c, result;
  } cases[] = {{72, 13, 8, 117}, {276, 13, 8, 449}, {204, 13, 8, 332}, {3, 1, 2, 2},
               {-3, 1, 2, -2},   {5, 6, 4, 8},      {1, 1, 3, 0},       {0, 7, 4, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
  }
}

// Tahoma 8 at 96 dpi has base units 6 x 13 on the platform the templates come from.
TEST(DialogUnitsTest, TemplateFontUnitsGiveTheKnownPixels) {
  const DialogUnits units(6, 13);
  EXPECT_EQ(units.ToPixelsY(72), 117) << "the jump table area";
  EXPECT_EQ(units.ToRect(195, 7, 50, 14), QRect(293, 11, 75, 23));
  EXPECT_EQ(units.ToPixelsX(252), 378);
}

}  // namespace
}  // namespace quorvel
