#pragma once

// A window's size and place kept between runs, as QWidget::saveGeometry()
// gives them, restored only where the window then lies whole on one screen:
// a screen that has gone, or one now too small, leaves the window as it was.
//
//   WriteWindowGeometry(window->saveGeometry());   // settings/Settings.h
//   RestoreWindowGeometry(*window, ReadWindowGeometry());

class QByteArray;
class QWidget;

namespace quorvel {

// Restores geometry on window when it then lies whole within the free area
// of one of the screens there are; true when it does. Otherwise the window
// keeps the size, place and state it had.
bool RestoreWindowGeometry(QWidget& window, const QByteArray& geometry);

}  // namespace quorvel
