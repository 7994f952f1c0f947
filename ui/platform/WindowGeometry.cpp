/*
 * Keeps windows within reach on screen. A saved geometry is kept only if it lands wholly on one
 * screen, a framed window is shortened and shifted into a given area, and a new window is stepped
 * away from places in use. The functions share no state; FrameMargins measures the frame in the
 * form FitFrameInto takes.
 */
#include "ui/platform/WindowGeometry.h"

#include <algorithm>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QScreen>
#include <QWidget>

namespace quorvel {

// Qt moves a window whose screen has gone onto one that is there, and
// shrinks it to that screen's free area where it can; what is left is
// checked here.
bool RestoreWindowGeometry(QWidget& window, const QByteArray& geometry) {
  if (geometry.isEmpty()) return false;
  const QByteArray before = window.saveGeometry();
  if (!window.restoreGeometry(geometry)) {
    window.restoreGeometry(before);
    return false;
  }
  const QRect placed = window.geometry();
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The window without its frame must fit one screen, so one spanning two screens is put back as
    // well.
    if (screen->availableGeometry().contains(placed)) return true;
  }
  window.restoreGeometry(before);
  return false;
}

QRect FitFrameInto(const QRect& window, const QMargins& frame, const QRect& room,
                   int minimumHeight) {
  const int frameHeight = frame.top() + frame.bottom();
  const int height =
      std::max(minimumHeight, std::min(window.height(), room.height() - frameHeight));
  // With frame 30 above and 10 below, a window at top 500, height 600, in a room 0 to 799 ends at
  // 1109, so it moves up 310 to top 190.
  int frameTop = window.top() - frame.top();
  const int frameBottom = frameTop + frameHeight + height - 1;
  if (frameBottom > room.bottom()) frameTop -= frameBottom - room.bottom();
  // Comes last so that the frame's top stays visible when minimumHeight exceeds the room.
  frameTop = std::max(frameTop, room.top());
  return QRect(window.left(), frameTop + frame.top(), window.width(), height);
}

// A screen full of windows takes the first place tried again.
QPoint PlaceApart(const QPoint& place, const QSize& size, const std::vector<QPoint>& taken,
                  int step, const QRect& room) {
  const auto isTaken = [&](const QPoint& at) {
    return std::any_of(taken.begin(), taken.end(), [&](const QPoint& other) {
      // With step 20, places under 10 apart on both axes collide.
      return std::abs(other.x() - at.x()) * 2 < step && std::abs(other.y() - at.y()) * 2 < step;
    });
  };
  QPoint at = place;
  for (int tries = 0; step > 0 && tries < 64 && isTaken(at); ++tries) {
    at += QPoint(step, step);
    if (!room.contains(QRect(at, size))) at = room.topLeft();
  }
  return isTaken(at) ? place : at;
}

QMargins FrameMargins(const QWidget& window) {
  const QRect inner = window.geometry();
  const QRect outer = window.frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

}  // namespace quorvel
