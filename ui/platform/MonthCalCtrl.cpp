/*
 * Leaves days from the minimum to the maximum date, both included, to QCalendarWidget and paints
 * the others itself.
 */
#include "ui/platform/MonthCalCtrl.h"

#include <QPainter>

namespace quorvel {

CMonthCalCtrl::CMonthCalCtrl(QWidget* parent) : QCalendarWidget(parent) {}

void CMonthCalCtrl::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  if (date >= minimumDate() && date <= maximumDate()) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  // The painter is the caller's, so its pen and font are put back afterwards.
  painter->save();
  painter->fillRect(rect, palette().brush(QPalette::Window));
  painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter->setFont(font());
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  painter->restore();
}

}  // namespace quorvel
