#include "ui/platform/WindowGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Readable rectangles and places in the failure messages.
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << point.x() << "," << point.y();
}

namespace quorvel {
namespace {

// A window that grows keeps its frame on the screen: 1366 x 768 with a
// frame of 20 pixels above (the title bar) and 5 below and beside, as the
// window system adds it once it has framed the window.
TEST(WindowGeometryTest, FitKeepsTheFrameWithinTheScreen) {
  const QRect screen(0, 0, 1366, 768);
  const QMargins frame(1, 20, 1, 5);
  const struct {
    const char* what;
    QRect window;
    QMargins frame;
    int minimumHeight;
    QRect fitted;
  } cases[] = {
      {"fits: stays", {295, 53, 756, 583}, frame, 400, {295, 53, 756, 583}},
      {"bottom out: moves up", {295, 53, 756, 720}, frame, 400, {295, 43, 756, 720}},
      {"too tall: as tall as the screen less the frame, the title bar at its top",
       {295, 53, 756, 787}, frame, 400, {295, 20, 756, 743}},
      {"title bar above the screen: moves down", {295, 0, 756, 583}, frame, 400,
       {295, 20, 756, 583}},
      {"too tall for its smallest height: the title bar stays at the top",
       {295, 53, 756, 787}, frame, 760, {295, 20, 756, 760}},
      {"no frame known: the window alone fits", {295, 53, 756, 787}, QMargins(), 400,
       {295, 0, 756, 768}},
  };
  for (const auto& c : cases) {
    const QRect fitted = FitFrameInto(c.window, c.frame, screen, c.minimumHeight);
    EXPECT_EQ(fitted, c.fitted) << c.what;
    if (fitted.height() + c.frame.top() + c.frame.bottom() <= screen.height()) {
      EXPECT_TRUE(screen.contains(fitted.marginsAdded(c.frame))) << c.what;
    }
  }
  // A screen whose free area starts below a panel.
  EXPECT_EQ(FitFrameInto({100, 30, 400, 700}, frame, QRect(0, 32, 1366, 736), 300),
            QRect(100, 52, 400, 700));
}

// A window placed where another lies moves down and right by a step until
// none lies there, and starts again at the screen's top left where it would
// leave the screen.
TEST(WindowGeometryTest, PlaceApartStepsOffTheOtherWindows) {
  const QRect screen(0, 0, 1366, 768);
  const QSize size(400, 300);
  const struct {
    const char* what;
    QPoint place;
    std::vector<QPoint> taken;
    QPoint placed;
  } cases[] = {
      {"alone", {100, 80}, {}, {100, 80}},
      {"elsewhere", {100, 80}, {{500, 80}}, {100, 80}},
      {"on another", {100, 80}, {{100, 80}}, {124, 104}},
      {"nearly on another", {100, 80}, {{105, 90}}, {124, 104}},
      {"on two in a row", {100, 80}, {{100, 80}, {124, 104}}, {148, 128}},
      {"at the screen's edge", {960, 460}, {{960, 460}}, {0, 0}},
      {"at the edge, the top left taken", {960, 460}, {{960, 460}, {0, 0}}, {24, 24}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceApart(c.place, size, c.taken, 24, screen), c.placed) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
