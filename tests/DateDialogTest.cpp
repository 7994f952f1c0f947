// The Date Creator on its own, and through the main dialog's "D&ate" button.

#include "ui/dialogs/DateDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "output/FileSystem.h"
#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

const QDate kEpochDay(1997, 1, 1);
// This day is 49672 days after kEpochDay, which gives 4291660800 seconds and still fits in 32
// unsigned bits (up to 4294967295). The last day of the following year would not.
const QDate kLastDay(2132, 12, 31);

// The stamp of a day's midnight counted independently of the code under test.
QString DaysTimesSeconds(const QDate& day) {
  // daysTo counts calendar days and returns a 64-bit number, so changes to summer time do not
  // shift the result and the product cannot overflow.
  return QString::number(kEpochDay.daysTo(day) * 86400);
}

// QCalendarWidget has no accessor for its day grid, so the grid is looked up among the child
// widgets. The tests need it as the target of key presses and for the positions of the day cells.
QAbstractItemView* CalendarView(QCalendarWidget* calendar) {
  return calendar->findChild<QAbstractItemView*>();
}

class DateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().clear(); }
  // Runs even when an ASSERT has left the test body early, so a dialog still open in a modal loop
  // does not block the tests that follow.
  void TearDown() override { ModalWatcher<QWidget>::CloseAllModal(); }

  // A Date Creator shown without its modal loop, so the test can drive it.
  static std::unique_ptr<CDateDialog> Open() {
    auto dialog = std::make_unique<CDateDialog>();
    // A function that returns a value cannot use ASSERT, so a failure here is recorded and the
    // caller still gets the dialog.
    EXPECT_TRUE(dialog->Create());
    EXPECT_TRUE(test::ShowActive(dialog.get()));
    return dialog;
  }
};

TEST_F(DateDialogTest, OpensOnTodayAndOffersNoDayBeforeTodayOrAfterTheLastDay) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Date Creator");
  QCalendarWidget* calendar = dialog->Item<QCalendarWidget>(kDateCalendar);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(dialog->calendar, calendar);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(calendar->selectedDate(), today);
  EXPECT_EQ(calendar->yearShown(), today.year());
  EXPECT_EQ(calendar->monthShown(), today.month());
  EXPECT_EQ(calendar->minimumDate(), today);
  EXPECT_EQ(calendar->maximumDate(), kLastDay);
  EXPECT_EQ(dialog->GetResult(), "");

  // contains compares whole strings, so the two spaces in "the  number" are part of what is
  // checked.
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Please select a &date:"));
  EXPECT_TRUE(texts.contains("The date field specifies the  number of seconds between 1/1/1997 "
                             "and the date you select."))
      << texts.join('|').toStdString();

  QAbstractItemView* view = CalendarView(calendar);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  // The three keys step back by a day, a week and a month. From the first allowed day each of them
  // would leave the range, so the selection has to stay where it is.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp}) {
    QTest::keyClick(view, key);
    EXPECT_EQ(calendar->selectedDate(), today) << "key " << key;
  }
  calendar->setSelectedDate(today.addDays(-1));
  EXPECT_EQ(calendar->selectedDate(), today);

  calendar->setSelectedDate(kLastDay);
  // The selection must really be on the last day, or the forward keys below would have room to
  // move and the checks would say nothing about the limit.
  ASSERT_EQ(calendar->selectedDate(), kLastDay);
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown}) {
    QTest::keyClick(view, key);
    EXPECT_EQ(calendar->selectedDate(), kLastDay) << "key " << key;
  }
  calendar->setSelectedDate(kLastDay.addDays(1));
  EXPECT_EQ(calendar->selectedDate(), kLastDay);
}

// Days the calendar will not take are drawn in the disabled text colour, the
// others in the text colour. May 2030 from the 15th on: the 10th (a Friday)
// is before the range, the 20th (a Monday) in it.
TEST_F(DateDialogTest, DaysOutsideTheRangeShowAsUnavailable) {
  auto dialog = Open();
  QCalendarWidget* calendar = dialog->calendar;
  QPalette palette = calendar->palette();
  // Pure blue and pure green stand for the two palette roles, so the drawn pixels tell which role
  // the calendar used for a day.
  palette.setColor(QPalette::Text, Qt::blue);
  palette.setColor(QPalette::Disabled, QPalette::Text, Qt::green);
  calendar->setPalette(palette);
  calendar->setDateRange(QDate(2030, 5, 15), kLastDay);
  calendar->setCurrentPage(2030, 5);
  QAbstractItemView* view = CalendarView(calendar);
  const QImage image = view->viewport()->grab().toImage();
  // The grabbed image is in device pixels but visualRect gives logical ones. At a ratio of 2, a
  // cell whose top is at 30 starts in image row 60.
  const qreal ratio = image.devicePixelRatio();

  // Counts the pixels of a day's cell that are mostly blue and mostly green.
  auto colours = [&](int day) {
    QModelIndex cell;
    // Row 0 holds the names of the weekdays. The search ends after the first row with a match, so
    // the same number among the next month's trailing days is not taken instead.
    for (int row = 1; row < view->model()->rowCount() && !cell.isValid(); ++row) {
      for (int col = 0; col < view->model()->columnCount(); ++col) {
        const QModelIndex index = view->model()->index(row, col);
        if (index.data().toInt() == day) cell = index;
      }
    }
    EXPECT_TRUE(cell.isValid()) << day;
    const QRect rect = view->visualRect(cell);
    int blue = 0, green = 0;
    for (int y = qRound(rect.top() * ratio); y < qRound(rect.bottom() * ratio); ++y) {
      for (int x = qRound(rect.left() * ratio); x < qRound(rect.right() * ratio); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The limits drop the background and blended glyph edges: white (255, 255, 255) and a half
        // blend of blue and white (128, 128, 255) both fail the test for red below 100.
        if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++blue;
        if (c.green() > 150 && c.red() < 100 && c.blue() < 100) ++green;
      }
    }
    return std::make_pair(blue, green);
  };
  // Both days are weekdays because QCalendarWidget draws Saturdays and Sundays in red by default,
  // which neither count would pick up.
  const auto [beforeBlue, beforeGreen] = colours(10);
  EXPECT_EQ(beforeBlue, 0);
  EXPECT_GT(beforeGreen, 0);
  const auto [inBlue, inGreen] = colours(20);
  EXPECT_GT(inBlue, 0);
  EXPECT_EQ(inGreen, 0);
}

// The first two cases lie on either side of 2147483647: 24855 days make 2147472000 seconds and
// 24856 days make 2147558400. A stamp held in a signed 32-bit number would pass the first and fail
// the second.
TEST_F(DateDialogTest, OkGivesTheMidnightStampOfThePickedDay) {
  const struct {
    QDate day;
    QString stamp;
  } cases[] = {
      {QDate(2065, 1, 19), "2147472000"},
      {QDate(2065, 1, 20), "2147558400"},  // above the signed 32-bit range
      {kLastDay, "4291660800"},
      {QDate(2031, 7, 15), DaysTimesSeconds(QDate(2031, 7, 15))},  // summer time
      {QDate::currentDate(), DaysTimesSeconds(QDate::currentDate())},
  };
  for (const auto& c : cases) {
    // OK closes the dialog and leaves its result set, so each case opens a new one.
    auto dialog = Open();
    dialog->calendar->setSelectedDate(c.day);
    ASSERT_EQ(dialog->calendar->selectedDate(), c.day);
    QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), kIdOk);
    EXPECT_EQ(dialog->GetResult(), c.stamp) << c.day.toString(Qt::ISODate).toStdString();
    QDate picked;
    dialog->GetPickedDay(picked);
    EXPECT_EQ(picked, c.day);
  }

  // With the keyboard: a step in the calendar, then Enter presses OK.
  auto dialog = Open();
  // Right moves from 19 to 20 January, so the expected stamp is that of the second day, which
  // shows that the key step reached the result.
  dialog->calendar->setSelectedDate(QDate(2065, 1, 19));
  QAbstractItemView* view = CalendarView(dialog->calendar);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), kIdOk);
  EXPECT_EQ(dialog->GetResult(), "2147558400");
}

// Enter in the calendar's year field ends the year's editing and no more:
// the dialog stays open on the year typed, and OK gives the selected day.
TEST_F(DateDialogTest, EnterInTheYearFieldOnlyEndsTheYearsEditing) {
  auto dialog = Open();
  // These are object names Qt gives to the calendar's inner widgets. findChild returns null if
  // they are not found, hence the ASSERT before either is used.
  auto* year = dialog->calendar->findChild<QSpinBox*>("qt_calendar_yearedit");
  auto* yearButton = dialog->calendar->findChild<QToolButton*>("qt_calendar_yearbutton");
  ASSERT_TRUE(year && yearButton);
  QTest::mouseClick(yearButton, Qt::LeftButton);
  ASSERT_TRUE(year->isVisible()) << "a click on the year opens its field";
  // With the old year selected, the typed digits replace it instead of being added to it.
  year->selectAll();
  QTest::keyClicks(year, "2100");
  QTest::keyClick(year, Qt::Key_Return);
  ASSERT_TRUE(dialog->isVisible()) << "Enter in the year field does not press OK";
  EXPECT_EQ(dialog->GetResult(), "");
  EXPECT_FALSE(year->isVisible());
  EXPECT_EQ(dialog->calendar->yearShown(), 2100);
  QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), kIdOk);
  // The expected stamp is worked out from the selected date, not from the page shown, since
  // showing another year and selecting a day are separate things in the calendar.
  EXPECT_EQ(dialog->GetResult(), DaysTimesSeconds(dialog->calendar->selectedDate()));
}

TEST_F(DateDialogTest, CancelEscapeAndTheCloseBoxLeaveNoResult) {
  for (int way = 0; way < 3; ++way) {
    auto dialog = Open();
    // A day is picked before each way out, so the empty result shows that the pick was dropped and
    // not merely that none was made.
    dialog->calendar->setSelectedDate(QDate(2065, 1, 20));
    if (way == 0) QTest::mouseClick(dialog->Item<QPushButton>(kIdCancel), Qt::LeftButton);
    if (way == 1) QTest::keyClick(CalendarView(dialog->calendar), Qt::Key_Escape);
    if (way == 2) dialog->close();
    EXPECT_FALSE(dialog->isVisible()) << way;
    EXPECT_EQ(dialog->result(), kIdCancel) << way;
    EXPECT_EQ(dialog->GetResult(), "") << way;
  }
}

// "D&ate" in the main dialog: the picked day becomes the expiration date,
// written into the value field and committed as if typed; each run starts
// on today; Cancel changes nothing.
TEST_F(DateDialogTest, DateButtonStoresThePickedDayAsTheExpirationDate) {
  DiskFileSystem disk;
  CMainDialog dialog(disk);
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(test::ShowActive(&dialog));
  auto* fieldList = dialog.Item<QComboBox>(kMainFieldList);
  auto* valueCombo = dialog.Item<QComboBox>(kMainValueCombo);
  auto* dateButton = dialog.Item<QPushButton>(kMainDateButton);
  auto* preview = dialog.Item<QPlainTextEdit>(kMainPreviewEdit);
  fieldList->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(fieldList, Qt::Key_Down);
  ASSERT_EQ(fieldList->currentIndex(), 2);
  ASSERT_TRUE(dateButton->isEnabled());

  QDate openedOn;
  {
    ModalWatcher<CDateDialog> creator([&](CDateDialog* creator) {
      openedOn = creator->calendar->selectedDate();
      creator->calendar->setSelectedDate(QDate(2065, 1, 20));
      QTest::mouseClick(creator->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    QTest::mouseClick(dateButton, Qt::LeftButton);
    EXPECT_TRUE(creator.seen());
  }
  EXPECT_EQ(openedOn, QDate::currentDate());
  EXPECT_EQ(valueCombo->currentText(), "2147558400");
  const std::int32_t index = dialog.Model().FindField(kFieldExpiration);
  ASSERT_GE(index, 0);
  EXPECT_EQ(dialog.Model().fields[index].value, 2147558400u);
  EXPECT_EQ(dialog.Model().fields[index].tag, kFieldExpiration | 4);
  HeaderModel copy = dialog.Model();
  std::string source;
  copy.RenderPreview(source, false);
  EXPECT_EQ(preview->toPlainText(), FromModelText(source).replace("\r\n", "\n"));

  const QString previewBefore = preview->toPlainText();
  for (int way = 0; way < 2; ++way) {
    openedOn = QDate();
    ModalWatcher<CDateDialog> creator([&](CDateDialog* creator) {
      openedOn = creator->calendar->selectedDate();
      creator->calendar->setSelectedDate(kLastDay);
      if (way == 0) QTest::mouseClick(creator->Item<QPushButton>(kIdCancel), Qt::LeftButton);
      if (way == 1) creator->close();
    });
    QTest::mouseClick(dateButton, Qt::LeftButton);
    EXPECT_TRUE(creator.seen()) << way;
    EXPECT_EQ(openedOn, QDate::currentDate()) << "each run starts on today " << way;
    EXPECT_EQ(valueCombo->currentText(), "2147558400") << way;
    EXPECT_EQ(dialog.Model().fields[dialog.Model().FindField(kFieldExpiration)].value, 2147558400u);
    EXPECT_EQ(preview->toPlainText(), previewBefore) << way;
  }
}

}  // namespace
}  // namespace quorvel
