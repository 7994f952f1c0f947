/*
 * Keeps each control's unmirrored rectangle and derives every new geometry from it, not from the
 * last result, so repeated resizes accumulate no error.
 */
#include "ui/platform/DialogLayout.h"

#include <algorithm>

#include <QStyle>

#include "res/DialogTemplate.h"

namespace quorvel {

void DialogLayout::Add(QWidget* widget, std::uint32_t style) {
  if (!widget) return;
  items_.push_back({widget, widget->geometry(), style});
}

void DialogLayout::Apply(int dx, int dy, int width, Qt::LayoutDirection direction) const {
  const QRect client(0, 0, width, 1);
  for (const Item& item : items_) {
    // The QPointer turns null once its widget is destroyed, so a deleted control is skipped.
    if (!item.widget) continue;
    QRect rect = item.base;
    if (item.style & kStyleMoveX) rect.moveLeft(rect.left() + dx);
    if (item.style & kStyleGrowX) rect.setWidth(std::max(0, rect.width() + dx));
    if (item.style & kStyleMoveY) rect.moveTop(rect.top() + dy);
    if (item.style & kStyleGrowY) rect.setHeight(std::max(0, rect.height() + dy));
    // Mirroring comes last because the offsets above are in left-to-right terms; in a width of
    // 460, left 10 and width 50 become left 400.
    rect = QStyle::visualRect(direction, client, rect);
    if (item.widget->geometry() != rect) item.widget->setGeometry(rect);
  }
}

void DialogLayout::Move(int dy) {
  for (Item& item : items_) item.base.translate(0, dy);
}

}  // namespace quorvel
