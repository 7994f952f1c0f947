/*
 * Turns a font's metrics into two base units, then scales template coordinates by them through
 * MulDiv.
 */
#include "ui/platform/DialogUnits.h"

#include <cstdint>

#include <QFont>
#include <QFontMetrics>

namespace quorvel {

int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  // Division truncates toward zero, so half the divisor is first added away from zero: 42 / 4
  // becomes 44 / 4 = 11, and -42 gives -11. This needs a positive c.
  const std::int64_t q = product >= 0 ? (product + half) / c : (product - half) / c;
  return static_cast<int>(q);
}

DialogUnits::DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

DialogUnits DialogUnits::FromFont(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing 52 letters' advance by 26 gives twice the average width; adding 1 before halving
  // rounds it, so 390 gives 15, then 8.
  return DialogUnits((width / 26 + 1) / 2, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const { return MulDiv(units, baseX_, 4); }

int DialogUnits::ToPixelsY(int units) const { return MulDiv(units, baseY_, 8); }

QRect DialogUnits::ToRect(int x, int y, int cx, int cy) const {
  return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

}  // namespace quorvel
