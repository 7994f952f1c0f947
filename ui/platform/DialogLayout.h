#pragma once

// Where a dialog's controls go. Each has its template place; when a sizable
// dialog is larger than its template, those that follow an edge keep their
// template distance to it (the style bits kStyleMoveX, kStyleGrowX,
// kStyleMoveY and kStyleGrowY), the others stay where the template puts
// them. In a right-to-left layout direction the whole arrangement is
// mirrored: what the template puts at a distance from the left edge sits at
// that distance from the right one, and the edges followed swap with it. The
// builder records every control; CDialog applies the layout on every resize.
//
//   layout.Add(previewEdit, kStyleGrowX | kStyleGrowY);  // its built geometry
//   layout.Apply(40, 100, 460, Qt::LeftToRight);  // 40 pixels wider, 100 taller

#include <cstdint>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace quorvel {

class DialogLayout {
 public:
  // Records widget at its current geometry, which is its place at the
  // template's size, left to right.
  void Add(QWidget* widget, std::uint32_t style);
  // Places every recorded control for a client area dx pixels wider and dy
  // pixels taller than the template's, and width pixels wide, across which
  // a right-to-left direction mirrors; negative dx and dy shrink, never
  // below an empty size.
  void Apply(int dx, int dy, int width, Qt::LayoutDirection direction) const;
  // Moves every recorded place down by dy pixels.
  void Move(int dy);

 private:
  struct Item {
    QPointer<QWidget> widget;
    QRect base;
    std::uint32_t style;
  };
  std::vector<Item> items_;
};

}  // namespace quorvel
