#include "ui/platform/WindowGeometry.h"

#include <QByteArray>
#include <QGuiApplication>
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
    if (screen->availableGeometry().contains(placed)) return true;
  }
  window.restoreGeometry(before);
  return false;
}

}  // namespace quorvel
