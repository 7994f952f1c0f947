#pragma once

// A month calendar that shows the days outside its date range as
// unavailable: greyed, on the window's colour, as a disabled control's text.
// Qt's calendar draws them like every other day and ignores clicks on them
// without a sign. The builder makes one for ControlKind::MonthCalendar.

#include <QCalendarWidget>

namespace quorvel {

class CMonthCalCtrl : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit CMonthCalCtrl(QWidget* parent = nullptr);

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};

}  // namespace quorvel
