#pragma once

// Where the controls of a sizable dialog go when it is larger than its
// template: each keeps its template distance to the edges it follows (the
// style bits kStyleMoveX, kStyleGrowX, kStyleMoveY and kStyleGrowY), the
// others stay where the template puts them. The builder records every
// control that follows an edge; CDialog applies the layout on every resize.
//
//   layout.Add(previewEdit, kStyleGrowX | kStyleGrowY);  // its built geometry
//   layout.Apply(40, 100);  // 40 pixels wider, 100 taller than the template

#include <cstdint>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace quorvel {

class DialogLayout {
 public:
  // Records widget at its current geometry, which is its place at the
  // template's size; does nothing unless style follows an edge.
  void Add(QWidget* widget, std::uint32_t style);
  // Places every recorded control for a client area dx pixels wider and dy
  // pixels taller than the template's; negative values shrink, never below
  // an empty size.
  void Apply(int dx, int dy) const;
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
