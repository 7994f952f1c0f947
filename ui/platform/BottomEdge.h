#pragma once

// The bottom edge of a window that grows to show an area below its other
// controls and shrinks to hide it again, its frame, the title bar above all,
// kept on its screen (WindowGeometry.h's FitFrameInto). Until the window
// system has framed a window just shown its frame is unknown, so the fit is
// made again as soon as the window is painted, when the frame is there.

#include <optional>

#include <QObject>
#include <QRect>

class QWidget;

namespace quorvel {

class BottomEdge : public QObject {
 public:
  // The edge of window, which must outlive it.
  explicit BottomEdge(QWidget& window);

  // Moves the bottom edge of the window, heightBefore pixels high before
  // the caller made room for dy more (or less) in its layout, by dy pixels,
  // within the screen; left and width stay. The window moves by as much as
  // its screen has room for, its frame included: it moves up where its
  // bottom would leave the screen, and past the screen's height it gives up
  // the rest, down to its smallest height. Moving up again takes back only
  // what the edge moved down. A maximised or full-screen window keeps its size.
  void Move(int heightBefore, int dy);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeepFrameOnScreen(const QRect& wanted);

  QWidget& window;
  int grownBy = 0;                   // pixels the window grew by, 0 when short
  std::optional<QRect> unframedFit;  // fitted before the window system framed the window
};

}  // namespace quorvel
