/*
 * Grows or shrinks a window at its bottom and remembers how much height it gained. Growth is
 * fitted to the screen at once; a fit made without frame margins is kept, and the next paint
 * queues it to be made once more.
 */
#include "ui/platform/BottomEdge.h"

#include <algorithm>

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/platform/WindowGeometry.h"

namespace quorvel {

BottomEdge::BottomEdge(QWidget& window) : QObject(&window), window(window) {
  window.installEventFilter(this);
}

void BottomEdge::Move(int heightBefore, int dy) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  int newHeight = heightBefore + dy;
  if (dy < 0 && grownBy > 0) {
    // Height 500 grown by 200 but cut to 650 leaves grownBy at 150, so moving up by 200 goes back
    // to 500, not 450.
    newHeight = std::max(window.minimumHeight(), heightBefore - grownBy);
    grownBy = 0;
  }
  window.resize(window.width(), newHeight);
  if (dy > 0) {
    grownBy = dy;
    KeepFrameOnScreen(QRect(window.geometry().topLeft(), QSize(window.width(), newHeight)));
  }
}

// What the fit takes off the height, the edge moving up takes back less.
void BottomEdge::KeepFrameOnScreen(const QRect& wanted) {
  unframedFit.reset();
  if (!window.screen()) return;
  const QMargins frame = FrameMargins(window);
  const QRect fitted =
      FitFrameInto(wanted, frame, window.screen()->availableGeometry(), window.minimumHeight());
  grownBy -= wanted.height() - fitted.height();
  window.resize(fitted.size());
  // A window's place is its frame's.
  window.move(fitted.left() - frame.left(), fitted.top() - frame.top());
  if (frame.isNull() && !(window.windowFlags() & Qt::FramelessWindowHint)) unframedFit = fitted;
}

bool BottomEdge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window && event->type() == QEvent::Paint && unframedFit) {
    // Not while painting: the fit resizes the window.
    QTimer::singleShot(0, this, [this, wanted = *unframedFit] {
      // A Move since the paint may have replaced or cleared the fit; the old one must not be
      // applied over it.
      if (unframedFit == wanted) KeepFrameOnScreen(wanted);
      unframedFit.reset();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvel
