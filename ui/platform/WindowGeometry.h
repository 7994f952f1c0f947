#pragma once

// A window's size and place kept between runs, as QWidget::saveGeometry()
// gives them, restored only where the window then lies whole on one screen:
// a screen that has gone, or one now too small, leaves the window as it was.
//
//   WriteWindowGeometry(window->saveGeometry());   // settings/Settings.h
//   RestoreWindowGeometry(*window, ReadWindowGeometry());
//
// And the place and height that keep a window's frame, its title bar above
// all, on its screen when the window grows, and the place that keeps a new
// window off the others' places.

#include <vector>

class QByteArray;
class QMargins;
class QPoint;
class QRect;
class QSize;
class QWidget;

namespace quorvel {

// Restores geometry on window when it then lies whole within the free area
// of one of the screens there are; true when it does. Otherwise the window
// keeps the size, place and state it had.
bool RestoreWindowGeometry(QWidget& window, const QByteArray& geometry);

// The geometry (without the frame) that a window of geometry window, whose
// frame adds frame around it, takes so that the frame lies within room from
// top to bottom: its height at most room's less the frame's, but not below
// minimumHeight; moved up where the frame's bottom would leave room, and
// down where its top would, the top winning where both would. Left and
// width stay.
QRect FitFrameInto(const QRect& window, const QMargins& frame, const QRect& room,
                   int minimumHeight);

// The place (a window's top left corner) for a window of size size that
// would lie at place where another window lies (taken: their places, the
// same within half a step): down and right by step until none lies there,
// starting again at room's top left where the window would leave room.
QPoint PlaceApart(const QPoint& place, const QSize& size, const std::vector<QPoint>& taken,
                  int step, const QRect& room);

// The frame that the window system adds around window (null while it adds
// none, or has not framed a window just shown yet).
QMargins FrameMargins(const QWidget& window);

}  // namespace quorvel
