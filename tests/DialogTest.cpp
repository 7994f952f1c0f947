/*
 * Exercises a dialog's data exchange and modal run with real widgets built from the program's
 * templates. Small CDialog subclasses list their member-to-control pairs in DoDataExchange, and
 * that one list serves both directions: UpdateData(false) pushes members into controls,
 * UpdateData(true) pulls them back and checks them. Create() has to come first, because the
 * widgets exist and the bound pointers are set only after it. Where a call opens a modal window, a
 * ModalWatcher is set up beforehand to answer it, as the call does not return until that window
 * closes.
 */
#include "ui/platform/Dialog.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/DataExchange.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

// The main dialog's template with an exchange of every kind but the calendar.
class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(kMainTemplate) {}

  // Null until the first exchange stores the template's widget here, which has happened by the
  // time Create() returns.
  QLineEdit* nameEdit = nullptr;
  std::uint32_t pages = 1;
  QString name = QStringLiteral("OLD");
  int field = -1;
  QString value;
  int check = 0;
  int changes = 0;  // runs of the name edit's handler

  // The order matters for a pull: it stops at the first failing check, so members listed later
  // keep their old values. Each check follows the transfer of its own member, because it judges
  // the value just read.
  void DoDataExchange(DataExchange& dx) override {
    dx.Control(kMainNameEdit, nameEdit);
    dx.Text(kMainPagesEdit, pages);
    dx.MinMaxUInt(pages, 1, 16);
    dx.Text(kMainNameEdit, name);
    dx.MaxChars(name, 8);
    dx.ComboIndex(kMainFieldList, field);
    dx.ComboText(kMainValueCombo, value);
    dx.Check(kMainAsTextCheck, check);
  }

  // Connect needs nameEdit bound to its widget, so it has to come after the base class call.
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    Connect(nameEdit, &QLineEdit::textChanged, &ExchangeDialog::OnChangeName);
    return true;
  }

  void OnChangeName() { ++changes; }
};

class DialogTest : public ::testing::Test {
 protected:
  // A modal window left open by a test that failed midway would block input to the dialogs of the
  // tests after it.
  void TearDown() override { ModalWatcher<QWidget>::CloseAllModal(); }
};

TEST_F(DialogTest, FirstExchangeBindsAndPushShowsTheMembers) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.nameEdit, dialog.GetDlgItem(kMainNameEdit));
  EXPECT_EQ(dialog.nameEdit->text(), "OLD");
  EXPECT_EQ(dialog.Item<QLineEdit>(kMainPagesEdit)->text(), "1");
  EXPECT_EQ(dialog.nameEdit->maxLength(), 8) << "a push sets the limit";
  EXPECT_EQ(dialog.Item<QComboBox>(kMainFieldList)->currentIndex(), -1);
  EXPECT_EQ(dialog.changes, 0);

  // A pointer that is already set must survive the next exchange, so a different edit stands in
  // for the bound one.
  QLineEdit other;
  dialog.nameEdit = &other;
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.nameEdit, &other) << "later exchanges leave a binding alone";
}

TEST_F(DialogTest, HandlersRunForTheUserButNotDuringAnExchange) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.name = QStringLiteral("NEW");
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.nameEdit->text(), "NEW");
  EXPECT_EQ(dialog.changes, 0) << "a push";
  // The push left the caret behind NEW, so the keys append and give NEWAB, five characters and
  // within the limit of 8.
  QTest::keyClicks(dialog.nameEdit, "AB");
  EXPECT_EQ(dialog.changes, 2) << "two keystrokes";
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.name, "NEWAB");
  EXPECT_EQ(dialog.changes, 2) << "a pull";
}

TEST_F(DialogTest, PushLeavesAnEqualTextAloneWithCaretAndSelection) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  // Selects "LD" of "OLD". QLineEdit::setText would drop the selection and move the caret even for
  // the same text, so a push has to compare first.
  dialog.nameEdit->setSelection(1, 2);
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.nameEdit->selectionStart(), 1);
  EXPECT_EQ(dialog.nameEdit->selectedText(), "LD");
  dialog.name = QStringLiteral("OTHER");
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.nameEdit->text(), "OTHER");
}

TEST_F(DialogTest, PullStopsAtTheFirstFailingCheck) {
  struct Case {
    const char* pagesText;
    const char* nameText;
    int failingId;
    const char* message;
  } cases[] = {
      {"abc", "NEW", kMainPagesEdit, "Please enter a whole number."},
      {"-1", "NEW", kMainPagesEdit, "Please enter a whole number."},
      {"17", "NEW", kMainPagesEdit, "Please enter a number from 1 to 16."},
      {"0", "NEW", kMainPagesEdit, "Please enter a number from 1 to 16."},
      {"3", "NINECHARS", kMainNameEdit, "Please enter no more than 8 characters."},
  };
  for (const Case& c : cases) {
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    // The first push limited the edit to 8 characters, which would cut NINECHARS to NINECHAR and
    // let the check pass.
    dialog.nameEdit->setMaxLength(32767);
    dialog.Item<QLineEdit>(kMainPagesEdit)->setText(QString::fromLatin1(c.pagesText));
    dialog.nameEdit->setText(QString::fromLatin1(c.nameText));
    // Differs from the member's 0, so a pull that ran on past the failing check would show up as
    // 1.
    dialog.Item<QCheckBox>(kMainAsTextCheck)->setChecked(true);
    QString message;
    ModalWatcher<QMessageBox> box([&](QMessageBox* b) {
      message = b->text();
      test::PressOk(b);
    });
    EXPECT_FALSE(dialog.UpdateData(true)) << c.pagesText;
    EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.pagesText;
    // Asks for the dialog's own focus child, which does not depend on the window being the active
    // one.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(c.failingId)) << c.pagesText;
    EXPECT_EQ(dialog.check, 0) << "members after the failing one stay: " << c.pagesText;
    if (c.failingId == kMainPagesEdit) {
      EXPECT_EQ(dialog.name, "OLD") << c.pagesText;
    }
    if (c.failingId == kMainNameEdit) {
      EXPECT_EQ(dialog.pages, 3u) << "members before it are read";
    }
  }
}

TEST_F(DialogTest, ComboAndCheckExchanges) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  QComboBox* value = dialog.Item<QComboBox>(kMainValueCombo);
  value->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
  struct Case {
    const char* pushed;
    int index;
    const char* shown;
  } cases[] = {{"be", 1, "Beta"}, {"ALPHA", 0, "Alpha"}, {"12", -1, "12"}};
  // A push selects the item that the text begins, ignoring case: "be" finds Beta at index 1. "12"
  // matches no item, so it stays as typed text with index -1.
  for (const Case& c : cases) {
    dialog.value = QString::fromLatin1(c.pushed);
    dialog.UpdateData(false);
    EXPECT_EQ(value->currentIndex(), c.index) << c.pushed;
    EXPECT_EQ(value->currentText(), c.shown) << c.pushed;
  }
  dialog.field = 4;
  dialog.check = 1;
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.Item<QComboBox>(kMainFieldList)->currentText(), "Disable Calmora Splash Screen");
  EXPECT_TRUE(dialog.Item<QCheckBox>(kMainAsTextCheck)->isChecked());
  // Now the other direction: no selection is pulled as -1, and text that is not in the list is
  // pulled as it stands.
  dialog.Item<QComboBox>(kMainFieldList)->setCurrentIndex(-1);
  value->setEditText(QStringLiteral("typed"));
  dialog.Item<QCheckBox>(kMainAsTextCheck)->setChecked(false);
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.field, -1);
  EXPECT_EQ(dialog.value, "typed");
  EXPECT_EQ(dialog.check, 0);
}

// Starts from a fixed day, since a QCalendarWidget left alone selects today and could not show
// that the push worked.
class CalendarDialog : public CDialog {
 public:
  CalendarDialog() : CDialog(kDateTemplate) {}
  QDate date{2030, 5, 17};
  void DoDataExchange(DataExchange& dx) override { dx.MonthCalendar(kDateCalendar, date); }
};

TEST_F(DialogTest, MonthCalendarExchangesTheSelectedDay) {
  CalendarDialog dialog;
  ASSERT_TRUE(dialog.Create());
  auto* calendar = dialog.Item<QCalendarWidget>(kDateCalendar);
  EXPECT_EQ(calendar->selectedDate(), QDate(2030, 5, 17));
  calendar->setSelectedDate(QDate(2031, 1, 2));
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.date, QDate(2031, 1, 2));
}

// Closing the window by its close box counts as cancelling, just like Escape.
TEST_F(DialogTest, ModalRunEndsWithOkOrCancel) {
  struct Case {
    const char* how;
    std::function<void(QDialog*)> end;
    int result;
  } cases[] = {
      {"OK",
       [](QDialog* d) {
         // The builder names each widget after its control id in decimal, so the id finds the
         // button.
         auto* ok = d->findChild<QPushButton*>(QString::number(kAboutOkButton));
         QTest::mouseClick(ok, Qt::LeftButton);
       },
       kIdOk},
      {"Enter", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, kIdOk},
      {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, kIdCancel},
      {"close box", [](QDialog* d) { d->close(); }, kIdCancel},
  };
  for (const Case& c : cases) {
    CDialog about(kAboutTemplate);
    ModalWatcher<CDialog> watcher(c.end);
    EXPECT_EQ(about.DoModal(), c.result) << c.how;
  }
}

// The Close button acts as OK: it pulls first and closes only if every check passes. 99 lies
// outside 1 to 16, so a message appears and the dialog stays; 9 passes and ends it with kIdOk.
TEST_F(DialogTest, OkStaysOpenWhileACheckFails) {
  ExchangeDialog dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.show();
  dialog.Item<QLineEdit>(kMainPagesEdit)->setText(QStringLiteral("99"));
  ModalWatcher<QMessageBox> box(test::PressOk);
  QTest::mouseClick(dialog.Item<QPushButton>(kMainCloseButton), Qt::LeftButton);
  EXPECT_TRUE(box.seen());
  EXPECT_TRUE(dialog.isVisible());
  dialog.Item<QLineEdit>(kMainPagesEdit)->setText(QStringLiteral("9"));
  QTest::mouseClick(dialog.Item<QPushButton>(kMainCloseButton), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kIdOk);
}

}  // namespace
}  // namespace quorvel
