#pragma once

// A month calendar that shows the days outside its date range as
// unavailable: greyed, on the window's colour, as a disabled control's text.
// Qt's calendar draws them like every other day and ignores clicks on them
// without a sign. The builder makes one for ControlKind::MonthCalendar.
//
// The day names above the days are the locale's short names where all of
// them fit their columns, else its one-letter names, so that none is cut.
//
// To assistive technology the days are a table whose cells are named by
// their full date in the calendar's locale ("Friday, 26 April 2002"), with
// the days outside the range unavailable, and whose columns are named by
// the full weekday names. The buttons above the days (previous and next
// month, the month's menu and the year) are named and take the focus by Tab.

#include <QCalendarWidget>

class QAbstractItemView;
class QToolButton;

namespace quorvel {

class CMonthCalCtrl : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit CMonthCalCtrl(QWidget* parent = nullptr);

  // The grid of days, the calendar's focus proxy.
  QAbstractItemView* DayView() const;
  // The day shown in the grid's cell at model row and column; invalid for
  // the row of day names and outside the grid.
  QDate DateAt(int row, int column) const;
  // The grid's row and column that show date; false when it is not shown.
  bool CellOf(QDate date, int& row, int& column) const;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons' names and tooltips in the user's language.
  void NameButtons();
  // The longest day names that fit the columns.
  void FitDayNames();
  // After a change of the month shown: the focused day's new cell is told
  // to assistive technology.
  void OnPageChanged();

  QToolButton* previousMonth_ = nullptr;
  QToolButton* nextMonth_ = nullptr;
  QToolButton* monthButton_ = nullptr;
  QToolButton* yearButton_ = nullptr;
};

}  // namespace quorvel
