#pragma once

// Dialog units to pixels, from the base units of the font a dialog actually
// uses. The horizontal base unit is half the rounded average width of the
// letters A-Z and a-z, the vertical one the font's height (ascent plus
// descent); a horizontal dialog unit is a quarter of the first, a vertical
// one an eighth of the second, each rounded to the nearest pixel.
//
//   DialogUnits units = DialogUnits::FromFont(font);
//   QRect r = units.ToRect(7, 17, 62, 14);   // a 62 x 14 edit at 7,17

#include <QRect>

class QFont;

namespace quorvel {

class DialogUnits {
 public:
  DialogUnits(int baseX, int baseY);

  // Base units of the font as the font system renders it.
  static DialogUnits FromFont(const QFont& font);

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  // Converts left, top, width and height each on its own.
  QRect ToRect(int x, int y, int cx, int cy) const;

 private:
  int baseX_;
  int baseY_;
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

}  // namespace quorvel
