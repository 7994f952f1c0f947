// What assistive technology (a screen reader) meets in the dialogs: roles,
// names, values, descriptions, the tab order, and the events that tell it of
// changes. A bridge of its own, as a screen reader's bridge would, records
// the events; Qt hands every event to its bridges, offscreen too.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QtPlugin>

#include "Version.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DateDialog.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/Accessibility.h"
#include "ui/platform/Dialog.h"
#include "ui/platform/MonthCalCtrl.h"
#include "ui/platform/SpinButtonCtrl.h"
#include "model/HeaderModel.h"

namespace quorvel {
namespace {

// One event as a bridge receives it.
struct Told {
  QAccessible::Event type;
  QAccessible::Id object;  // whose interface
  QVariant value;          // a value change's new value
};

std::vector<Told>& Events() {
  static std::vector<Told> events;
  return events;
}

class RecordingBridge : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    QAccessibleInterface* iface = event->accessibleInterface();
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) {
      value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    }
    Events().push_back({event->type(), iface ? QAccessible::uniqueId(iface) : 0, value});
  }
};

}  // namespace
}  // namespace quorvel

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE
                        "AccessibilityBridge.json")

 public:
  // Qt keeps the bridge for the program's whole run and never deletes it:
  // the plugin does, at the end.
  QAccessibleBridge* create(const QString&) override {
    bridge = std::make_unique<quorvel::RecordingBridge>();
    return bridge.get();
  }

 private:
  std::unique_ptr<quorvel::RecordingBridge> bridge;
};
Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace quorvel {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) { return Accessible(object)->text(QAccessible::Name); }
QString Description(QObject* object) { return Accessible(object)->text(QAccessible::Description); }

// The events told of object since the last call, by type.
std::vector<Told> EventsOf(QObject* object, QAccessible::Event type) {
  std::vector<Told> found;
  const QAccessible::Id id = QAccessible::uniqueId(Accessible(object));
  for (const Told& told : Events()) {
    if (told.object == id && told.type == type) found.push_back(told);
  }
  return found;
}

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  void TearDown() override { test::ModalWatcher<QWidget>::CloseAllModal(); }
};

// Pages, built as every dialog is, is a spin box from the start (its label
// gave it its name before the spin took it), and tells of every number it
// shows, also one that a dialog's push writes, once each.
TEST_F(AccessibilityTest, PagesIsASpinBoxThatTellsOfEveryChange) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  auto* pages = dialog.Item<QLineEdit>(kMainPagesEdit);
  auto* spin = dialog.Item<CSpinButtonCtrl>(kMainPagesSpin);
  spin->SetRange(1, 16);
  spin->SetPos(1);
  QAccessibleInterface* box = Accessible(pages);
  EXPECT_EQ(box->role(), QAccessible::SpinBox);
  EXPECT_EQ(box->text(QAccessible::Name), "Pages");
  EXPECT_FALSE(box->state().editable);
  ASSERT_NE(box->valueInterface(), nullptr);
  EXPECT_EQ(box->valueInterface()->maximumValue().toInt(), 16);
  EXPECT_FALSE(Description(pages).isEmpty()) << "the tooltip names the keys";
  EXPECT_TRUE(Accessible(spin)->state().invisible) << "the arrows are the spin box's";
  EXPECT_EQ(Accessible(spin)->childCount(), 0);

  Events().clear();
  QTest::keyClick(pages, Qt::Key_Up);
  pages->setText("5");  // as a push writes it
  pages->setText("5");
  spin->SetPos(5);
  QTest::keyClick(pages, Qt::Key_End);  // no step: the caret's
  std::vector<int> told;
  for (const Told& t : EventsOf(pages, QAccessible::ValueChanged)) told.push_back(t.value.toInt());
  EXPECT_EQ(told, (std::vector<int>{2, 5}));
}

// The arrow towards an end of the range is disabled there.
TEST_F(AccessibilityTest, AnArrowIsDisabledAtItsEndOfTheRange) {
  QWidget parent;
  auto* buddy = new QLineEdit(&parent);
  auto* spin = new CSpinButtonCtrl(&parent);
  spin->SetBuddy(buddy, true, false, true);
  spin->SetRange(1, 3);
  const auto arrows = spin->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
  const struct {
    int pos;
    bool up, down;
  } cases[] = {{1, true, false}, {2, true, true}, {3, false, true}};
  for (const auto& c : cases) {
    spin->SetPos(c.pos);
    EXPECT_EQ(up->isEnabled(), c.up) << c.pos;
    EXPECT_EQ(down->isEnabled(), c.down) << c.pos;
  }
}

// Labels are named by the text they show, and tell when it changes: the
// About box's lines carry the version, the licence and the address.
TEST_F(AccessibilityTest, LabelsAreNamedByTheTextTheyShow) {
  CAboutDialog about;
  ASSERT_TRUE(about.Create());
  QStringList names;
  for (QLabel* label : about.findChildren<QLabel*>()) {
    if (label->pixmap().isNull()) names << Name(label);
  }
  const QStringList expected{
      QStringLiteral("Quorvel Version %1").arg(QString::fromLatin1(kVersion)),
      "Free software under the MIT licence.", QString::fromLatin1(kHomepage)};
  EXPECT_EQ(names, expected);

  CDialog dialog(kJumpEntryTemplate);
  ASSERT_TRUE(dialog.Create());
  auto* hint = dialog.Item<QLabel>(kJumpEntryHintLabel);
  Events().clear();
  hint->setText("Type a label to enable OK.");
  EXPECT_EQ(Name(hint), "Type a label to enable OK.");
  EXPECT_EQ(EventsOf(hint, QAccessible::NameChanged).size(), 1u);
}

// Captionless controls take the name of the caption before them, a control
// lying in another's place its name, an editable combo box's edit too.
TEST_F(AccessibilityTest, FieldsAreNamedByTheirCaptions) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  const struct {
    int id;
    const char* name;
  } cases[] = {{kMainNameEdit, "Name"},
               {kMainValueCombo, "Value"},
               {kMainFlagCombo, "Value"},
               {kMainJumpList, "Jump Table Entries"},
               {kMainDateButton, "Date"}};
  for (const auto& c : cases) EXPECT_EQ(Name(dialog.GetDlgItem(c.id)), c.name) << c.id;
  EXPECT_EQ(Name(dialog.Item<QComboBox>(kMainValueCombo)->lineEdit()), "Value");
  EXPECT_TRUE(Name(dialog.GetDlgItem(kMainStatusLabel)).isEmpty()) << "a note names nothing";
}

// The jump list's columns are named by its header's labels, which stay hidden.
TEST_F(AccessibilityTest, AListsColumnsAreNamedWithItsHeaderHidden) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  auto* list = dialog.Item<QTreeWidget>(kMainJumpList);
  list->setHeaderLabels({"Label", "Page"});
  ASSERT_TRUE(list->isHeaderHidden());
  QAccessibleTableInterface* table = Accessible(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnDescription(0), "Label");
  EXPECT_EQ(table->columnDescription(1), "Page");
  EXPECT_EQ(Accessible(list)->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(Accessible(list)->child(1)->text(QAccessible::Name), "Page");
}

// The area below a line leaves the tab order and is not showing while hidden.
TEST_F(AccessibilityTest, HiddenControlsLeaveTheTabOrder) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(test::ShowActive(&dialog));
  constexpr int kJumpAreaTop = 204;  // the jump table group box's top
  const auto reached = [&] {
    std::vector<QWidget*> seen;
    dialog.GetDlgItem(kMainCloseButton)->setFocus();
    for (int i = 0; i < 20; ++i) {
      seen.push_back(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return seen;
  };
  const std::vector<int> area = {kMainJumpList, kMainAddButton, kMainDeleteButton,
                                 kMainEditButton};
  for (const bool shown : {false, true}) {
    dialog.ShowControlsBelow(kJumpAreaTop, shown);
    const std::vector<QWidget*> seen = reached();
    for (int id : area) {
      QWidget* control = dialog.GetDlgItem(id);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), control) > 0, shown) << id << " " << shown;
      EXPECT_EQ(Accessible(control)->state().invisible, !shown) << id;
    }
    EXPECT_TRUE(std::count(seen.begin(), seen.end(), dialog.GetDlgItem(kMainPreviewEdit)) > 0);
  }
}

// The status line is a status bar named by its whole message, which a
// notification inside it announces when it comes to show; clearing it
// announces nothing.
TEST_F(AccessibilityTest, TheStatusLineAnnouncesEachMessage) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  auto* line = dialog.Item<QLabel>(kMainStatusLabel);
  (void)Accessible(line);  // made before, as a plain label's
  MakeStatusLine(line);
  QAccessibleInterface* bar = Accessible(line);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  ASSERT_EQ(bar->childCount(), 1);
  QAccessibleInterface* message = bar->child(0);
  EXPECT_EQ(message->role(), QAccessible::Notification);
  EXPECT_EQ(message->parent(), bar);
  EXPECT_EQ(bar->indexOfChild(message), 0);
  EXPECT_TRUE(message->state().invisible);

  const QString saved = "Saved MYAPP.asm and 2 companion files, with a long report to cut short";
  const QAccessible::Id messageId = QAccessible::uniqueId(message);
  const auto shown = [&] {
    int count = 0;
    for (const Told& t : Events()) count += t.object == messageId && t.type == QAccessible::ObjectShow;
    return count;
  };
  dialog.show();
  line->resize(line->fontMetrics().horizontalAdvance(saved) / 2, line->height());
  Events().clear();
  ShowStatusLine(line, saved);
  EXPECT_EQ(bar->text(QAccessible::Name), saved) << "the whole message";
  EXPECT_NE(line->text(), saved) << "cut short";
  EXPECT_EQ(line->toolTip(), saved);
  EXPECT_EQ(message->text(QAccessible::Name), saved);
  EXPECT_FALSE(message->state().invisible);
  EXPECT_EQ(shown(), 1);
  ShowStatusLine(line, saved);
  EXPECT_EQ(shown(), 2) << "the same message again is announced again";
  line->resize(line->fontMetrics().horizontalAdvance(saved) + 10, line->height());
  EXPECT_EQ(line->text(), saved) << "it shows whole once there is room";
  EXPECT_TRUE(line->toolTip().isEmpty());
  EXPECT_EQ(shown(), 2) << "a resize announces nothing";
  ShowStatusLine(line, QString());
  EXPECT_TRUE(message->state().invisible);
  EXPECT_EQ(shown(), 2);
}

// Preferences: each note is its field's description, a refusal says what
// it does to OK, and a disabled OK says why.
TEST_F(AccessibilityTest, PreferencesNotesDescribeTheirFields) {
  HeaderModel model;
  CPreferencesDialog dialog(nullptr, model);
  dialog.values = Preferences();
  ASSERT_TRUE(dialog.Create());
  auto* pageFormat = dialog.Item<QLineEdit>(kPreferencesPageFormatEdit);
  auto* ok = dialog.Item<QPushButton>(kPreferencesOkButton);
  EXPECT_EQ(Description(pageFormat), dialog.Item<QLabel>(kPreferencesPageFormatNote)->text());
  EXPECT_TRUE(Description(ok).isEmpty());
  pageFormat->setText("%s.asm");
  ASSERT_FALSE(ok->isEnabled());
  const QString refusal = dialog.Item<QLabel>(kPreferencesPageFormatNote)->text();
  EXPECT_TRUE(Description(pageFormat).startsWith(refusal)) << Description(pageFormat).toStdString();
  EXPECT_TRUE(Description(pageFormat).contains("OK is unavailable"));
  EXPECT_EQ(Description(ok), "OK is unavailable. Page file names: " + refusal);
  EXPECT_EQ(ok->toolTip(), Description(ok));
  auto* include = dialog.Item<QComboBox>(kPreferencesIncludeCombo);
  EXPECT_EQ(Description(include->lineEdit()), Description(include));
}

// The Date Creator: the focus starts on the days; each day is named by its
// date, each column by its weekday, a day outside the range is unavailable;
// the buttons above are named and follow the days in the tab order.
TEST_F(AccessibilityTest, TheDateCreatorsDaysAreNamedByTheirDates) {
  CDateDialog dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(test::ShowActive(&dialog));
  auto* calendar = static_cast<CMonthCalCtrl*>(dialog.calendar);
  QAbstractItemView* days = calendar->DayView();
  EXPECT_EQ(QApplication::focusWidget(), days);

  calendar->setDateRange(QDate(2002, 4, 10), CDateDialog::LastDay());
  calendar->setSelectedDate(QDate(2002, 4, 26));
  QAccessibleInterface* grid = Accessible(days);
  ASSERT_EQ(grid->role(), QAccessible::Table);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount(), 7);
  EXPECT_EQ(table->rowCount(), 6);
  const QLocale locale = days->locale();
  QStringList weekdays;
  for (int c = 0; c < 7; ++c) weekdays << table->columnDescription(c);
  EXPECT_EQ(weekdays.front(), locale.dayName(calendar->firstDayOfWeek(), QLocale::LongFormat));
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 7; ++column) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      const QDate date = calendar->DateAt(row + 1, column);
      EXPECT_EQ(cell->text(QAccessible::Name), locale.toString(date, QLocale::LongFormat));
      EXPECT_EQ(cell->state().disabled, date < QDate(2002, 4, 10)) << date.toString().toStdString();
      EXPECT_EQ(cell->state().selected, date == QDate(2002, 4, 26));
      EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                weekdays[column]);
      EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
    }
  }
  EXPECT_EQ(grid->focusChild()->text(QAccessible::Name),
            locale.toString(QDate(2002, 4, 26), QLocale::LongFormat));
  QTest::keyClick(days, Qt::Key_PageDown);
  EXPECT_EQ(grid->focusChild()->text(QAccessible::Name),
            locale.toString(QDate(2002, 5, 26), QLocale::LongFormat));

  QStringList tabbed;
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabbed << Name(QApplication::focusWidget());
  }
  EXPECT_EQ(tabbed, (QStringList{"Previous Month", calendar->locale().standaloneMonthName(5), "2002",
                                 "Next Month", "OK", "Cancel", "Please select a date"}));
}

// The days' names fit their columns in every language and look: the
// short names where all fit, else one letter each.
TEST_F(AccessibilityTest, TheDayNamesFitTheirColumns) {
  if (const char* why = test::WhyNoDesktopTextMetrics()) GTEST_SKIP() << why;
  for (const char* name : {"en_GB", "de_DE", "fr_FR"}) {
    for (const qreal points : {0.0, 14.0}) {
      QFont font = QApplication::font();
      const QFont before = font;
      if (points > 0) font.setPointSizeF(points);
      QApplication::setFont(font);
      CDateDialog dialog;
      dialog.setLocale(QLocale(QString::fromLatin1(name)));
      ASSERT_TRUE(dialog.Create());
      dialog.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, test::kGiveUpMs));
      QAbstractItemView* days = static_cast<CMonthCalCtrl*>(dialog.calendar)->DayView();
      const QFontMetrics metrics(days->font());
      for (int c = 0; c < days->model()->columnCount(); ++c) {
        const QString shown = days->model()->index(0, c).data().toString();
        EXPECT_LE(metrics.horizontalAdvance(shown), days->visualRect(days->model()->index(0, c)).width() - 2)
            << name << " " << points << " pt: " << shown.toStdString();
      }
      QApplication::setFont(before);
    }
  }
}

// The value field's description follows what its text stands for.
TEST_F(AccessibilityTest, AValueFieldIsDescribedByTheDateItStandsFor) {
  EXPECT_EQ(CDateDialog::StampDescription("167702400"),
            "Stands for " + QLocale().toString(QDate(2002, 4, 26), QLocale::LongFormat));
  EXPECT_EQ(CDateDialog::StampDescription("4291660800"),
            "Stands for " + QLocale().toString(QDate(2132, 12, 31), QLocale::LongFormat));
  EXPECT_EQ(CDateDialog::StampDescription("3661"),
            "Stands for " + QLocale().toString(QDate(1997, 1, 1), QLocale::LongFormat) +
                ", 01:01:01");
  for (const char* none : {"", "x", "-1", "4294967296"}) {
    EXPECT_EQ(CDateDialog::StampDescription(none), "") << none;
  }

  QComboBox field;
  field.setEditable(true);
  bool holdsDate = true;
  DescribeText(&field, [&](const QString& text) {
    return holdsDate ? CDateDialog::StampDescription(text) : QString();
  });
  field.setEditText("167702400");
  EXPECT_EQ(Description(&field), CDateDialog::StampDescription("167702400"));
  EXPECT_EQ(Description(field.lineEdit()), Description(&field));
  holdsDate = false;
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(&field, &focus);
  EXPECT_EQ(Description(&field), "") << "renewed when it takes the focus";
}

// The main window as the program shows it, with what a screen reader meets
// in it: the jump table area, the status line, the jump list, the value field.
class MainWindowAccessibilityTest : public test::MainDialogFixture {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
    ASSERT_FALSE(HasFailure()) << "the window opened";
    Events().clear();
  }

  // The window's controls that Tab reaches from "&Close" until it comes
  // back there, by id.
  std::vector<int> TabOrder() {
    std::vector<int> ids;
    dialog->GetDlgItem(kMainCloseButton)->setFocus();
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* control = QApplication::focusWidget();
      while (control && control->parentWidget() != dialog.get()) control = control->parentWidget();
      const int id = control ? control->objectName().toInt() : -1;
      if (id == kMainCloseButton) break;
      ids.push_back(id);
    }
    return ids;
  }

  // An entry added with Add and the Jump Table Entry dialog.
  void AddEntry(const char* label) {
    test::ModalWatcher<CJumpEntryDialog> watcher([&](CJumpEntryDialog* entry) {
      QTest::keyClicks(entry->Item<QLineEdit>(kJumpEntryLabelEdit), label);
      QTest::mouseClick(entry->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    QTest::mouseClick(AddButton(*dialog), Qt::LeftButton);
    ASSERT_TRUE(watcher.seen()) << label;
  }

  void Choose(int index) { ChooseField(*dialog, index); }

  std::unique_ptr<CMainDialog> dialog;
};

// With one page the jump table area lies below the window's edge: Tab passes
// it by and it is not showing; with two it follows "Display as text". Hidden
// while it has the focus (Undo back to one page), the focus goes on to a
// control that shows.
TEST_F(MainWindowAccessibilityTest, TheJumpTableAreaTakesTheFocusOnlyWhileItShows) {
  const std::vector<int> above = {kMainSaveButton, kMainNameEdit,    kMainKeyEdit,
                                  kMainPagesEdit,  kMainFieldList,   kMainValueCombo,
                                  kMainPreviewEdit, kMainAsTextCheck};
  const std::vector<int> area = {kMainJumpList, kMainAddButton, kMainDeleteButton,
                                 kMainEditButton};
  std::vector<int> both = above;
  both.insert(both.end(), area.begin(), area.end());
  for (const int pages : {1, 2, 1}) {
    while (dialog->pageCount < pages) PagesSpin(*dialog)->Step(1);
    while (dialog->pageCount > pages) PagesSpin(*dialog)->Step(-1);
    EXPECT_EQ(TabOrder(), pages == 1 ? above : both) << pages << " pages";
    for (const int id : area) {
      EXPECT_EQ(Accessible(dialog->GetDlgItem(id))->state().invisible, pages == 1)
          << id << ", " << pages << " pages";
    }
  }

  PagesSpin(*dialog)->Step(1);
  JumpList(*dialog)->setFocus();
  QTest::keyClick(JumpList(*dialog), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(dialog->pageCount, 1) << "undone";
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->isVisible());
  EXPECT_EQ(focus->window(), dialog.get());
  EXPECT_FALSE(Accessible(focus)->state().invisible);
}

// The status line is a status bar: each message it shows is announced, what
// Delete deleted among them; an edit clears it, which announces nothing.
TEST_F(MainWindowAccessibilityTest, TheStatusLineAnnouncesWhatWasDeleted) {
  QAccessibleInterface* bar = Accessible(StatusLabel(*dialog));
  ASSERT_EQ(bar->role(), QAccessible::StatusBar);
  ASSERT_EQ(bar->childCount(), 1);
  QAccessibleInterface* message = bar->child(0);
  const QAccessible::Id messageId = QAccessible::uniqueId(message);
  const auto announced = [&] {
    int count = 0;
    for (const Told& t : Events()) count += t.object == messageId && t.type == QAccessible::ObjectShow;
    return count;
  };
  PagesSpin(*dialog)->Step(1);
  AddEntry("MainMenu");
  AddEntry("DrawScreen");
  Events().clear();
  QTreeWidget* list = JumpList(*dialog);
  list->setFocus();
  list->setCurrentItem(list->topLevelItem(1));
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(bar->text(QAccessible::Name), "Deleted MainMenu.");
  EXPECT_EQ(message->text(QAccessible::Name), "Deleted MainMenu.");
  EXPECT_FALSE(message->state().invisible);
  EXPECT_EQ(announced(), 1);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(bar->text(QAccessible::Name), "Deleted DrawScreen.") << "the row in its place";
  EXPECT_EQ(announced(), 2);

  QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "X");
  EXPECT_EQ(bar->text(QAccessible::Name), "");
  EXPECT_TRUE(message->state().invisible);
  EXPECT_EQ(announced(), 2) << "clearing says nothing";
}

// The jump list's columns are "Label" and "Page" with its header hidden;
// Left and Right reach either cell of the selected row, mirrored right to
// left; the list's description names its keys.
TEST_F(MainWindowAccessibilityTest, TheJumpListsCellsAreNamedAndReachedByTheArrows) {
  PagesSpin(*dialog)->Step(1);
  AddEntry("MainMenu");
  QTreeWidget* list = JumpList(*dialog);
  ASSERT_TRUE(list->isHeaderHidden());
  QAccessibleInterface* table = Accessible(list);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->columnDescription(0), "Label");
  EXPECT_EQ(table->tableInterface()->columnDescription(1), "Page");
  EXPECT_TRUE(Description(list).contains("Insert")) << Description(list).toStdString();

  const struct {
    Qt::LayoutDirection direction;
    Qt::Key key;
    const char* cell;  // the focus's cell afterwards
  } cases[] = {
      {Qt::LeftToRight, Qt::Key_Right, "0"},        {Qt::LeftToRight, Qt::Key_Right, "0"},
      {Qt::LeftToRight, Qt::Key_Left, "MainMenu"},  {Qt::LeftToRight, Qt::Key_Left, "MainMenu"},
      {Qt::RightToLeft, Qt::Key_Left, "0"},         {Qt::RightToLeft, Qt::Key_Right, "MainMenu"},
  };
  list->setFocus();
  for (const auto& c : cases) {
    list->setLayoutDirection(c.direction);
    Events().clear();
    QTest::keyClick(list, c.key);
    const std::string what = std::string(c.direction == Qt::LeftToRight ? "LTR " : "RTL ") +
                             (c.key == Qt::Key_Left ? "Left" : "Right");
    QAccessibleInterface* focus = table->focusChild();
    ASSERT_NE(focus, nullptr) << what;
    EXPECT_EQ(focus->text(QAccessible::Name), c.cell) << what;
    EXPECT_TRUE(focus->state().selected) << what << ": the row stays selected";
    EXPECT_EQ(list->selectedItems().size(), 1) << what;
    // Qt makes a list's header cells anew for each call and leaves them to
    // the caller; the accessible cache takes them, as a bridge's use does.
    const QList<QAccessibleInterface*> headers = focus->tableCellInterface()->columnHeaderCells();
    for (QAccessibleInterface* header : headers) QAccessible::uniqueId(header);
    ASSERT_EQ(headers.size(), 1) << what;
    EXPECT_EQ(headers.front()->text(QAccessible::Name),
              QString::fromLatin1(c.cell) == "0" ? "Page" : "Label")
        << what;
  }
}

// The value field says which date the seconds typed for the expiration date
// stand for, and nothing for another field; the True/False list, shown in
// the value field's place, takes its label and its label's key.
TEST_F(MainWindowAccessibilityTest, TheValueFieldsDescriptionAndTheTrueFalseListsName) {
  auto* value = ValueCombo(*dialog);
  Choose(2);  // Program Expiration Date
  value->setFocus();
  value->lineEdit()->selectAll();
  QTest::keyClicks(value, "167702400");
  EXPECT_EQ(Description(value), CDateDialog::StampDescription("167702400"));
  EXPECT_EQ(Description(value->lineEdit()), Description(value));
  Choose(3);  // Overuse Count
  value->setFocus();
  value->lineEdit()->selectAll();
  QTest::keyClicks(value, "167702400");
  EXPECT_EQ(Description(value), "") << "a count stands for no date";

  Choose(4);  // Disable Calmora Splash Screen
  ASSERT_TRUE(FlagCombo(*dialog)->isVisible());
  QTest::keyClick(dialog.get(), Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), FlagCombo(*dialog)) << "Alt+V";
  EXPECT_TRUE(Accessible(value)->state().invisible);
  // A combo box is named by its text here; its label is the one it points at.
  const auto labelOf = [](QWidget* control) {
    const auto labels = Accessible(control)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
  };
  EXPECT_EQ(labelOf(FlagCombo(*dialog)), "Value:");
  EXPECT_EQ(labelOf(value), "");
  Choose(1);  // Build Number
  EXPECT_EQ(labelOf(value), "Value:");
  EXPECT_EQ(labelOf(FlagCombo(*dialog)), "");
}

}  // namespace
}  // namespace quorvel

#include "AccessibilityTest.moc"
