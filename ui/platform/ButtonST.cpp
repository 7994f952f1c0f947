#include "ui/platform/ButtonST.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include "ui/platform/Icons.h"

namespace quorvel {
namespace {

// Room around the icon in the size hint: an edge and a pixel of air.
constexpr int kFaceMargin = 4;

// The icon's own size: the smallest image it holds.
QSize OwnSize(const QIcon& icon) {
  const QList<QSize> sizes = icon.availableSizes();
  if (sizes.isEmpty()) return QSize();
  return *std::min_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
    return a.width() * a.height() < b.width() * b.height();
  });
}

}  // namespace

CButtonST::CButtonST(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
}

void CButtonST::SetIcon(int iconId, int alternativeId) {
  iconId_ = iconId;
  alternativeId_ = alternativeId;
  icon_ = iconId != 0 ? LoadIcon(iconId) : QIcon();
  alternativeIcon_ = alternativeId != 0 ? LoadIcon(alternativeId) : QIcon();
  updateGeometry();
  update();
}

void CButtonST::SetTooltipText(const QString& text, bool activate) {
  tooltipText_ = text;
  tooltipActive_ = activate;
  // Qt shows a widget's tooltip while the pointer rests anywhere on it and
  // hides it once the pointer leaves the widget's rectangle.
  setToolTip(activate ? text : QString());
}

CButtonST::Edge CButtonST::FaceEdge() const {
  if (isDown()) return Edge::Sunken;
  if (hovered_ && isEnabled()) return Edge::Raised;
  return Edge::None;
}

QSize CButtonST::FaceIconSize() const { return OwnSize(icon_); }

QSize CButtonST::sizeHint() const {
  const QSize icon = FaceIconSize().isValid() ? FaceIconSize() : QSize(16, 16);
  return icon + QSize(2 * kFaceMargin, 2 * kFaceMargin);
}

QSize CButtonST::minimumSizeHint() const { return sizeHint(); }

void CButtonST::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Edge edge = FaceEdge();
  if (edge != Edge::None) {
    qDrawShadePanel(&painter, rect(), palette(), edge == Edge::Sunken, 1);
  }

  const QIcon& icon = hovered_ && !alternativeIcon_.isNull() ? alternativeIcon_ : icon_;
  if (!icon.isNull()) {
    const QSize size = FaceIconSize();
    QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    // A pressed face moves its picture with it, as a pushed key would.
    if (edge == Edge::Sunken) topLeft += QPoint(1, 1);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Drawn at the screen's pixel ratio, so a larger image serves a dense screen.
    painter.drawPixmap(topLeft, icon.pixmap(size, devicePixelRatio(), mode));
  }

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void CButtonST::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void CButtonST::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

// While a press holds the pointer Qt sends the button no leave or enter
// event, only moves: they tell whether the pointer is still over it.
void CButtonST::mouseMoveEvent(QMouseEvent* event) {
  const bool over = rect().contains(event->position().toPoint());
  if (over != hovered_) {
    hovered_ = over;
    update();
  }
  QPushButton::mouseMoveEvent(event);
}

}  // namespace quorvel
