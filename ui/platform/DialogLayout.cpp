#include "ui/platform/DialogLayout.h"

#include <algorithm>

#include "res/DialogTemplate.h"

namespace quorvel {
namespace {

constexpr std::uint32_t kFollowsAnEdge = kStyleMoveX | kStyleGrowX | kStyleMoveY | kStyleGrowY;

}  // namespace

void DialogLayout::Add(QWidget* widget, std::uint32_t style) {
  if (!widget || !(style & kFollowsAnEdge)) return;
  items_.push_back({widget, widget->geometry(), style});
}

void DialogLayout::Apply(int dx, int dy) const {
  for (const Item& item : items_) {
    if (!item.widget) continue;
    QRect rect = item.base;
    if (item.style & kStyleMoveX) rect.moveLeft(rect.left() + dx);
    if (item.style & kStyleGrowX) rect.setWidth(std::max(0, rect.width() + dx));
    if (item.style & kStyleMoveY) rect.moveTop(rect.top() + dy);
    if (item.style & kStyleGrowY) rect.setHeight(std::max(0, rect.height() + dy));
    if (item.widget->geometry() != rect) item.widget->setGeometry(rect);
  }
}

void DialogLayout::Move(int dy) {
  for (Item& item : items_) item.base.translate(0, dy);
}

}  // namespace quorvel
