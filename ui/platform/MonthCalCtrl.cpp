/*
 * Extends Qt's calendar widget with access to its inner grid of days, which it finds by object
 * name. Two conversions, from cell to date and from date to cell, carry the rest: both start from
 * the cell that shows the month's first day, and the accessible objects ask them for each lookup.
 * Those objects replace Qt's own for the grid and present a table whose day cells are kept by
 * date, not by position. When the page changes, a queued call first drops the cells of days no
 * longer shown and then announces the focused one. Weekday names are refitted when the grid's
 * size, font, style or locale changes.
 */
#include "ui/platform/MonthCalCtrl.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "ui/platform/Accessibility.h"

namespace quorvel {
namespace {

// The object name Qt gives the inner view. DayView() searches by it and the accessibility factory
// recognizes the view by it, so both depend on Qt keeping it.
constexpr char kDayViewName[] = "qt_calendar_calendarview";

// The view must be a direct child of the calendar. The cast fails for a plain QCalendarWidget, and
// also while the base class is still being constructed or is already being destroyed, since the
// object is then no CMonthCalCtrl; callers have to expect null.
CMonthCalCtrl* CalendarOf(const QObject* view) {
  return view ? qobject_cast<CMonthCalCtrl*>(view->parent()) : nullptr;
}

// The grid's model row and column of the first row of days and of the
// first column of weekdays (after the week numbers, where shown).
int FirstDayRow(const QCalendarWidget& calendar) {
  return calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
}
int FirstDayColumn(const QCalendarWidget& calendar) {
  return calendar.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
}

// The weekday of a column of days.
Qt::DayOfWeek DayOfWeekAt(const QCalendarWidget& calendar, int column) {
  // With weeks starting on Sunday (7) and week numbers shown, days start at column 1, so column 3
  // gives 7 + 3 - 1 = 9, wrapped to 2, Tuesday. A column before the first day column could give 0,
  // which is no weekday.
  int day = calendar.firstDayOfWeek() + column - FirstDayColumn(calendar);
  while (day > 7) day -= 7;
  return static_cast<Qt::DayOfWeek>(day);
}

// A child's number among the grid's children is the one the view's own
// focus and selection events give: the view's (hidden) header row and
// column count as the first row and column.
int ChildNumber(const QAbstractItemView& view, int row, int column) {
  // For a model of 7 rows and 8 columns, row 1, column 1 gives 2 * 9 + 1 + 1 = 20.
  // AccessibleDayGrid::child() undoes this: 20 / 9 - 1 = 1 and 20 % 9 - 1 = 1. The two formulas
  // must change together.
  return (row + 1) * (view.model()->columnCount() + 1) + column + 1;
}

// visualRect() answers in the viewport's coordinates, so the viewport, not the view, has to do the
// mapping to the screen.
QRect GlobalRect(const QAbstractItemView& view, const QModelIndex& index) {
  const QRect rect = view.visualRect(index);
  return QRect(view.viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

class AccessibleDayGrid;

// What the grid's children have in common: a cell of the view, no object
// of its own.
class GridChild : public AccessibleChildOf {
 public:
  explicit GridChild(QAbstractItemView* view) : AccessibleChildOf(view), view_(view) {}

  // The derived classes use Calendar() and the model without further tests once this holds, so all
  // three parts are needed.
  bool isValid() const override { return view_ && CalendarOf(view_) && view_->model(); }

  // The child's number among the grid's; -1 while it shows nowhere.
  virtual int Number() const = 0;

 protected:
  // Becomes null when the view is destroyed, so that an object still registered then reports
  // itself invalid instead of reaching a dead view.
  QPointer<QAbstractItemView> view_;
};

// A place of the view's hidden headers: nothing to read.
class GridFiller : public GridChild {
 public:
  GridFiller(QAbstractItemView* view, int number) : GridChild(view), number_(number) {}

  QString text(QAccessible::Text) const override { return QString(); }
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Pane; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
  int Number() const override { return number_; }

 private:
  // Kept as given, since a filler has no date or weekday from which its number could be worked
  // out.
  int number_;
};

// A cell of the grid: a weekday's name above its column, or a day.
class GridCell : public GridChild, public QAccessibleTableCellInterface {
 public:
  using GridChild::GridChild;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      // The result travels as void*, so it must already point to the second base class; a plain
      // this would be read as the wrong interface.
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // Week numbers, where shown, are not offered as row headers; the table leaves its row
  // descriptions empty as well.
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QAccessibleInterface* table() const override { return parent(); }

 protected:
  CMonthCalCtrl* Calendar() const { return CalendarOf(view_); }
};

// A weekday's name above its column: a column header, named in full.
class DayNameCell : public GridCell {
 public:
  DayNameCell(QAbstractItemView* view, int column) : GridCell(view), column_(column) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return QString();
    // The long name is given even where the column shows a short name or a single letter.
    return view_->locale().dayName(DayOfWeekAt(*Calendar(), column_), QLocale::LongFormat);
  }
  QRect rect() const override {
    return isValid() ? GlobalRect(*view_, view_->model()->index(0, column_)) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !view_->isVisible();
    state.readOnly = true;
    return state;
  }
  // The weekday names stand in the model's row 0, whereas row 0 of the accessible table is the
  // first row of days.
  int Number() const override { return isValid() ? ChildNumber(*view_, 0, column_) : -1; }

  int columnIndex() const override { return isValid() ? column_ - FirstDayColumn(*Calendar()) : -1; }
  // The header lies above the table's row 0, so it has no row of its own there.
  int rowIndex() const override { return -1; }
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }

 private:
  int column_;
};

// A day, named by its full date, for as long as the grid shows it.
class DayCell : public GridCell {
 public:
  DayCell(QAbstractItemView* view, QDate date) : GridCell(view), date_(date) {}

  // The base test comes first because Calendar() may be null without it. The cell turns invalid
  // once its date has left the grid, even while the object is still registered.
  bool isValid() const override {
    int row = 0, column = 0;
    return GridCell::isValid() && Calendar()->CellOf(date_, row, column);
  }
  QString text(QAccessible::Text t) const override {
    // Asks only for the view, not for isValid(), so a day that has left the grid can still say its
    // name.
    if (t != QAccessible::Name || !view_) return QString();
    return view_->locale().toString(date_, QLocale::LongFormat);
  }
  QRect rect() const override {
    const QModelIndex index = Index();
    return index.isValid() ? GlobalRect(*view_, index) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const QModelIndex index = Index();
    // A day the grid does not show is reported as invisible and nothing else; the states below
    // need a calendar and a valid index.
    if (!index.isValid()) {
      state.invisible = true;
      return state;
    }
    const CMonthCalCtrl* calendar = Calendar();
    state.invisible = !view_->isVisible();
    state.selectable = true;
    state.focusable = true;
    // Selection goes by the calendar's date while focus goes by the view's current cell, so the
    // two can differ.
    state.selected = calendar->selectedDate() == date_;
    state.focused = view_->hasFocus() && view_->currentIndex() == index;
    // The same range as in paintCell(), so that a day drawn as disabled is also announced as
    // disabled.
    state.disabled = date_ < calendar->minimumDate() || date_ > calendar->maximumDate();
    return state;
  }
  // Worked out anew at each call, because a date can move: 31 January may stand in a late row of
  // January's page and in an early one of February's.
  int Number() const override {
    const QModelIndex index = Index();
    return index.isValid() ? ChildNumber(*view_, index.row(), index.column()) : -1;
  }

  // Table positions leave out the header row and the week numbers: with both shown, model row 2,
  // column 3 is table row 1, column 2.
  int columnIndex() const override {
    const QModelIndex index = Index();
    return index.isValid() ? index.column() - FirstDayColumn(*Calendar()) : -1;
  }
  int rowIndex() const override {
    const QModelIndex index = Index();
    return index.isValid() ? index.row() - FirstDayRow(*Calendar()) : -1;
  }
  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;

  QDate Date() const { return date_; }

 private:
  QModelIndex Index() const {
    int row = 0, column = 0;
    // Uses the base class's test because DayCell::isValid() would look up the date a second time.
    if (!GridChild::isValid() || !Calendar()->CellOf(date_, row, column)) return QModelIndex();
    return view_->model()->index(row, column);
  }

  QDate date_;
};

// The grid of days: a table of dated cells under named weekdays.
class AccessibleDayGrid : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleDayGrid(QAbstractItemView* view)
      : QAccessibleWidget(view, QAccessible::Table) {}
  // The grid registered these cells and releases them by id, which also deletes the objects; they
  // must not be deleted directly.
  ~AccessibleDayGrid() override {
    for (QAccessible::Id id : std::as_const(placed_)) QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : std::as_const(days_)) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The days, which take the calendar's focus, go by the calendar's name.
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Name && Calendar()) text = Calendar()->accessibleName();
    return text;
  }
  // Counts the hidden headers too, to agree with ChildNumber(): 7 model rows by 8 columns make 8 *
  // 9 = 72 children.
  int childCount() const override {
    const QAbstractItemModel* model = View()->model();
    return model ? (model->rowCount() + 1) * (model->columnCount() + 1) : 0;
  }
  QAccessibleInterface* child(int number) const override {
    const QAbstractItemModel* model = View()->model();
    if (!model || number < 0 || number >= childCount()) return nullptr;
    // Child 0 comes out as row -1, column -1, the corner of the hidden headers, for which Cell()
    // makes a filler.
    const int row = number / (model->columnCount() + 1) - 1;
    const int column = number % (model->columnCount() + 1) - 1;
    return Cell(row, column, number);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The child may be of a foreign class or belong to another grid; both give -1, as does a day
    // no longer shown.
    const auto* gridChild = dynamic_cast<const GridChild*>(child);
    return gridChild && gridChild->parent() == this ? gridChild->Number() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = View()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = View()->indexAt(at);
    return index.isValid() ? Cell(index.row(), index.column(), -1) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) return nullptr;
    return Cell(current.row(), current.column(), -1);
  }

  // The table: the days' rows under the weekdays' columns.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const CMonthCalCtrl* calendar = Calendar();
    // The bounds are tested here because Cell() does not test them and would make a filler for a
    // place outside the table.
    if (!calendar || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
      return nullptr;
    }
    return Cell(row + FirstDayRow(*calendar), column + FirstDayColumn(*calendar), -1);
  }
  int columnCount() const override {
    const CMonthCalCtrl* calendar = Calendar();
    return calendar ? View()->model()->columnCount() - FirstDayColumn(*calendar) : 0;
  }
  int rowCount() const override {
    const CMonthCalCtrl* calendar = Calendar();
    return calendar ? View()->model()->rowCount() - FirstDayRow(*calendar) : 0;
  }
  QString columnDescription(int column) const override {
    const CMonthCalCtrl* calendar = Calendar();
    if (!calendar) return QString();
    return View()->locale().dayName(DayOfWeekAt(*calendar, column + FirstDayColumn(*calendar)),
                                    QLocale::LongFormat);
  }
  QString rowDescription(int) const override { return QString(); }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  // Holds one cell at most, the calendar's selected date, and none when that date lies outside the
  // shown page.
  QList<QAccessibleInterface*> selectedCells() const override {
    int row = 0, column = 0;
    const CMonthCalCtrl* calendar = Calendar();
    if (!calendar || !calendar->CellOf(calendar->selectedDate(), row, column)) return {};
    return {Cell(row, column, -1)};
  }
  // Selection is by single day, so no row or column counts as selected and requests to select one
  // are refused.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The column header above a model column.
  QAccessibleInterface* DayName(int column) const { return Cell(0, column, -1); }

  // Lets go of the days the grid no longer shows.
  void ForgetHiddenDays() {
    // Without a calendar no day counts as shown and all are dropped. A day found on both the old
    // page and the new one keeps its object, and with it its id.
    const CMonthCalCtrl* calendar = Calendar();
    for (auto it = days_.begin(); it != days_.end();) {
      int row = 0, column = 0;
      if (calendar && calendar->CellOf(it.key(), row, column)) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it.value());
      it = days_.erase(it);
    }
  }

 private:
  // The cast needs no check, since the constructor takes nothing but a QAbstractItemView.
  QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(widget()); }
  CMonthCalCtrl* Calendar() const { return CalendarOf(widget()); }

  // The child at model row and column (-1: the hidden header's), made once;
  // a day's cell is the same object for as long as the day is shown.
  QAccessibleInterface* Cell(int row, int column, int number) const {
    QAbstractItemView* view = View();
    if (number < 0) number = ChildNumber(*view, row, column);
    const CMonthCalCtrl* calendar = Calendar();
    const QDate date = calendar ? calendar->DateAt(row, column) : QDate();
    // Days are looked up by date before anything goes by number: after a change of page the same
    // place shows another day, which must be another object to assistive technology.
    if (date.isValid()) {
      if (auto id = days_.constFind(date); id != days_.constEnd()) {
        return QAccessible::accessibleInterface(id.value());
      }
      auto* cell = new DayCell(view, date);
      days_.insert(date, QAccessible::registerAccessibleInterface(cell));
      return cell;
    }
    if (auto id = placed_.constFind(number); id != placed_.constEnd()) {
      return QAccessible::accessibleInterface(id.value());
    }
    QAccessibleInterface* made = nullptr;
    // Row 0 holds weekday names only where the header is shown. Everything else without a date,
    // such as the week numbers and the hidden headers, gets a filler, so that each child number
    // has an object behind it.
    if (calendar && row == 0 && FirstDayRow(*calendar) == 1 && column >= FirstDayColumn(*calendar)) {
      made = new DayNameCell(view, column);
    } else {
      made = new GridFiller(view, number);
    }
    placed_.insert(number, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  mutable QHash<int, QAccessible::Id> placed_;  // fillers and day names by child number
  mutable QHash<QDate, QAccessible::Id> days_;  // day cells by their date
};

// Defined down here because it needs the complete AccessibleDayGrid. The index is tested first, as
// a valid one guarantees that Calendar() is not null.
QList<QAccessibleInterface*> DayCell::columnHeaderCells() const {
  const QModelIndex index = Index();
  auto* grid = dynamic_cast<AccessibleDayGrid*>(parent());
  if (!index.isValid() || !grid || FirstDayRow(*Calendar()) == 0) return {};
  return {grid->DayName(index.column())};
}

// Qt offers objects of many kinds to an installed factory; null leaves them to the others. The
// test of the parent keeps the day views of ordinary QCalendarWidgets with Qt's own accessible
// object.
QAccessibleInterface* DayGridFactory(const QString&, QObject* object) {
  auto* view = qobject_cast<QAbstractItemView*>(object);
  if (!view || view->objectName() != QLatin1String(kDayViewName) || !CalendarOf(view)) {
    return nullptr;
  }
  return new AccessibleDayGrid(view);
}

}  // namespace

CMonthCalCtrl::CMonthCalCtrl(QWidget* parent) : QCalendarWidget(parent) {
  // The factory serves the whole process, so the static lets the first calendar install it and
  // later ones skip it.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(DayGridFactory);
    return true;
  }();
  (void)factoryInstalled;
  previousMonth_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
  nextMonth_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
  monthButton_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  yearButton_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  // Tab reaches the days first (the calendar's focus goes to them), then the
  // buttons above them, left to right.
  QWidget* previous = DayView();
  // Each button found is chained behind the one before it; a missing one is skipped without
  // breaking the chain. The order in this list is the tab order.
  for (QToolButton* button : {previousMonth_, monthButton_, yearButton_, nextMonth_}) {
    if (!button) continue;
    button->setFocusPolicy(Qt::TabFocus);
    if (previous) setTabOrder(previous, button);
    previous = button;
  }
  if (QAbstractItemView* days = DayView()) {
    days->viewport()->installEventFilter(this);
    // With a screen reader listening, Qt's calendar made the days' accessible
    // object while it was built, before this calendar was one to the factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(days);
    // The query makes an object through the factory if there was none yet, so another class here
    // means an object from before. It is deleted so that the next query makes the right one, and
    // the reorder event tells listeners to read the children again.
    if (made && !dynamic_cast<AccessibleDayGrid*>(made)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
      QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
      QAccessible::updateAccessibility(&reordered);
    }
  }
  NameButtons();
  // Both the connection and the timer have this calendar as context, so a call still pending when
  // it is destroyed is dropped.
  connect(this, &QCalendarWidget::currentPageChanged, this, [this] {
    // The grid shows the new month's days once the calendar has updated it.
    QTimer::singleShot(0, this, &CMonthCalCtrl::OnPageChanged);
  });
}

QAbstractItemView* CMonthCalCtrl::DayView() const {
  return findChild<QAbstractItemView*>(QLatin1String(kDayViewName));
}

// Finds the cell numbered 1 and counts from it. If 1 May stands in row 1, column 3, then row 3,
// column 2 is 7 * 2 - 1 = 13 days later, 14 May, and row 1, column 0 is three days earlier, 28
// April. Gives a null date for headers, week numbers and places outside the model.
QDate CMonthCalCtrl::DateAt(int row, int column) const {
  const QAbstractItemView* view = DayView();
  if (!view || !view->model()) return QDate();
  const QAbstractItemModel& model = *view->model();
  const int firstRow = FirstDayRow(*this);
  const int firstColumn = FirstDayColumn(*this);
  if (row < firstRow || column < firstColumn || row >= model.rowCount() ||
      column >= model.columnCount()) {
    return QDate();
  }
  // The days run on from the shown month's first, the first cell numbered 1
  // (the days before it in its row are the previous month's last).
  for (int r = firstRow; r < firstRow + 2; ++r) {
    for (int c = firstColumn; c < model.columnCount(); ++c) {
      if (model.index(r, c).data().toInt() != 1) continue;
      // Year and month shown are counted in the widget's own calendar system, so the date has to
      // be built with it.
      const QDate first(yearShown(), monthShown(), 1, calendar());
      return first.addDays(7 * (row - r) + (column - c));
    }
  }
  return QDate();
}

// The reverse of DateAt(), counted from the top left day. If that is 28 April, 14 May is 16 days
// on: 16 / 7 = 2 and 16 % 7 = 2, so row 3, column 2 under one header row. On false, row and column
// are left as they were.
bool CMonthCalCtrl::CellOf(QDate date, int& row, int& column) const {
  const QAbstractItemView* view = DayView();
  if (!view || !view->model() || !date.isValid()) return false;
  const QDate first = DateAt(FirstDayRow(*this), FirstDayColumn(*this));
  if (!first.isValid()) return false;
  const qint64 days = first.daysTo(date);
  const int columns = view->model()->columnCount() - FirstDayColumn(*this);
  const int rows = view->model()->rowCount() - FirstDayRow(*this);
  // Six rows of seven days accept offsets 0 to 41. A grid without day columns also ends here,
  // before the division by columns.
  if (days < 0 || days >= static_cast<qint64>(rows) * columns) return false;
  row = FirstDayRow(*this) + static_cast<int>(days / columns);
  column = FirstDayColumn(*this) + static_cast<int>(days % columns);
  return true;
}

void CMonthCalCtrl::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  if (date >= minimumDate() && date <= maximumDate()) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  // Days outside the allowed range are drawn here in the disabled text colour. The painter is
  // saved and restored so that this pen and font do not carry over to what is painted next.
  painter->save();
  painter->fillRect(rect, palette().brush(QPalette::Window));
  painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter->setFont(font());
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  painter->restore();
}

// Called by the constructor and again when the language changes, so that the texts are translated
// anew.
void CMonthCalCtrl::NameButtons() {
  const struct {
    QToolButton* button;
    QString name;  // "": named by its text
    QString tip;
  } buttons[] = {
      {previousMonth_, tr("Previous Month"), tr("Previous Month (PageUp)")},
      {nextMonth_, tr("Next Month"), tr("Next Month (PageDown)")},
      {monthButton_, QString(), tr("Choose the month")},
      {yearButton_, QString(), tr("Type the year")},
  };
  for (const auto& b : buttons) {
    if (!b.button) continue;
    // The month and year buttons get no fixed name: it would hide from a screen reader the month
    // or year that their text shows.
    if (!b.name.isEmpty()) b.button->setAccessibleName(b.name);
    b.button->setToolTip(b.tip);
  }
}

// Chooses one format for all columns: a single short name that is too wide turns every name into
// one letter. A calendar without a header is left alone, since setting a format would bring the
// header back.
void CMonthCalCtrl::FitDayNames() {
  const QAbstractItemView* view = DayView();
  if (!view || horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader) return;
  const int columns = view->model()->columnCount() - FirstDayColumn(*this);
  // Week numbers take up a column too, so the width is shared among all the model's columns.
  // Before the view has a size this may be 0, and the next resize decides instead.
  const int width = view->viewport()->width() / std::max(1, view->model()->columnCount());
  if (columns <= 0 || width <= 0) return;
  // The room the item delegate leaves a cell's text.
  const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const QFontMetrics metrics(view->font());
  bool fit = true;
  for (int day = Qt::Monday; day <= Qt::Sunday && fit; ++day) {
    const QString name = view->locale().dayName(day, QLocale::ShortFormat);
    // In a column 40 pixels wide with a frame margin of 2, the margin is 2 * (2 + 1) = 6, so a
    // name of 34 pixels fits and one of 35 does not.
    fit = metrics.horizontalAdvance(name) + margin <= width;
  }
  const auto format = fit ? QCalendarWidget::ShortDayNames : QCalendarWidget::SingleLetterDayNames;
  // Set only when it differs, which spares the calendar a needless update and keeps a resize from
  // setting off the same change again.
  if (horizontalHeaderFormat() != format) setHorizontalHeaderFormat(format);
}

void CMonthCalCtrl::OnPageChanged() {
  QAbstractItemView* view = DayView();
  if (!view) return;
  if (auto* grid = dynamic_cast<AccessibleDayGrid*>(QAccessible::queryAccessibleInterface(view))) {
    // Old days go before the focus event below, so that a listener asking for the focused child
    // gets a cell for the day now shown.
    grid->ForgetHiddenDays();
  }
  const QModelIndex current = view->currentIndex();
  // Without the keyboard focus in the grid nothing is announced, so paging by the buttons does not
  // pull a screen reader to the days.
  if (!view->hasFocus() || !current.isValid()) return;
  // The cell in focus shows another day now, a new object to assistive technology.
  QAccessibleEvent focus(view, QAccessible::Focus);
  // Names the child by number, which a listener passes to the grid's child(); that is why
  // ChildNumber() and child() must agree.
  focus.setChild(ChildNumber(*view, current.row(), current.column()));
  QAccessible::updateAccessibility(&focus);
}

void CMonthCalCtrl::changeEvent(QEvent* event) {
  // The base class goes first, so that the calendar has taken in the change before names are set
  // or widths measured.
  QCalendarWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::LanguageChange:
      NameButtons();
      break;
    case QEvent::FontChange:
    // A new style can change the margin around a cell's text, just as a new font or locale changes
    // the width of the names.
    case QEvent::StyleChange:
    case QEvent::LocaleChange:
      FitDayNames();
      break;
    default:
      break;
  }
}

bool CMonthCalCtrl::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first so that the search for the view runs only for resizes, not for every
  // event that passes through.
  if (event->type() == QEvent::Resize && DayView() && watched == DayView()->viewport()) {
    FitDayNames();
  }
  // The event is passed on in every case, because the calendar's own handling relies on this
  // filter as well.
  return QCalendarWidget::eventFilter(watched, event);
}

}  // namespace quorvel
