// The main dialog's jump table: the list kMainJumpList, its Add, Delete and
// Edit buttons and the Jump Table Entry dialog they open, driven through the
// real widgets.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>

#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/ButtonST.h"
#include "ui/platform/Icons.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ModalWatcher;
using Strings = std::vector<std::string>;

// How the test answers one Jump Table Entry dialog.
struct Answer {
  const char* label = nullptr;  // typed over the label; nullptr leaves it
  int page = -1;                // chosen with the keyboard; -1 leaves the selection
  bool ok = true;               // OK, or else Cancel
};

// What the Jump Table Entry dialog showed when it opened.
struct Shown {
  bool opened = false;
  std::string label;
  std::string page;  // the page combo's text, "" for no selection
  int pageItems = 0;
  bool okEnabled = false;
  std::string hint;  // the hint under the controls once the answer was typed
};

class JumpTableEditorTest : public test::MainDialogFixture {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
    ASSERT_FALSE(HasFailure()) << "the dialog opened";
    list = JumpList(*dialog);
    ASSERT_NE(list, nullptr);
  }

  void SetPages(int pages) {
    while (dialog->pageCount < pages) PagesSpin(*dialog)->Step(1);
    while (dialog->pageCount > pages) PagesSpin(*dialog)->Step(-1);
  }

  // Runs open(), which must show the entry dialog, and answers it.
  Shown RunEntryDialog(const std::function<void()>& open, const Answer& answer) {
    Shown shown;
    ModalWatcher<CJumpEntryDialog> watcher([&](CJumpEntryDialog* entry) {
      shown.opened = true;
      auto* label = entry->Item<QLineEdit>(kJumpEntryLabelEdit);
      auto* pages = entry->Item<QComboBox>(kJumpEntryPageCombo);
      auto* ok = entry->Item<QPushButton>(kIdOk);
      shown.label = label->text().toStdString();
      shown.page = pages->currentText().toStdString();
      shown.pageItems = pages->count();
      shown.okEnabled = ok->isEnabled();
      if (answer.label) {
        label->selectAll();
        QTest::keyClick(label, Qt::Key_Backspace);
        QTest::keyClicks(label, answer.label);
      }
      shown.hint = entry->Item<QLabel>(kJumpEntryHintLabel)->text().toStdString();
      if (answer.page >= 0) {
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_Home);
        for (int i = 0; i < answer.page; ++i) QTest::keyClick(pages, Qt::Key_Down);
      }
      QTest::mouseClick(entry->Item<QPushButton>(answer.ok ? kIdOk : kIdCancel), Qt::LeftButton);
      if (entry->isVisible()) {
        ADD_FAILURE() << "the entry dialog stayed open";
        entry->EndDialog(kIdCancel);
      }
    });
    open();
    EXPECT_TRUE(watcher.seen()) << "the entry dialog opened";
    return shown;
  }

  Shown Add(const char* label, int page = 0) {
    return RunEntryDialog([this] { QTest::mouseClick(AddButton(*dialog), Qt::LeftButton); },
                          {label, page, true});
  }
  Shown Edit(int row, const Answer& answer) {
    Select(row);
    return RunEntryDialog([this] { QTest::mouseClick(EditButton(*dialog), Qt::LeftButton); },
                          answer);
  }
  void Delete(int row) {
    Select(row);
    QTest::mouseClick(DeleteButton(*dialog), Qt::LeftButton);
  }
  // A double click at pos of the list's viewport as the window system
  // delivers it: press, release, press (with the double click), release.
  void DoubleClick(QPoint pos) {
    const QPoint inWindow = list->viewport()->mapTo(dialog.get(), pos);
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {}, inWindow);
  }
  void Select(int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "row " << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    ASSERT_TRUE(item->isSelected()) << "row " << row;
  }

  // The list from the top: "label:page" of every row.
  Strings Rows() const {
    Strings rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = list->topLevelItem(row);
      rows.push_back((item->text(0) + ':' + item->text(1)).toStdString());
    }
    return rows;
  }
  // The model index each row keeps, from the top.
  std::vector<int> RowIndices() const {
    std::vector<int> indices;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      indices.push_back(list->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    }
    return indices;
  }

  QString Preview() const { return MainDialogFixture::Preview(*dialog); }
  // A fresh rendering of the dialog's model, as the preview shows it.
  QString Expected() const {
    return MainDialogFixture::Expected(*dialog, dialog->displayAsText != 0);
  }
  // The jump table block of the preview's source: "label:page" in source order.
  Strings SourceEntries() const {
    const QStringList lines = Preview().split(QLatin1Char('\n'));
    Strings entries;
    const qsizetype start = lines.indexOf(QStringLiteral(" jp StartApp"));
    for (qsizetype i = start + 1; start >= 0 && i + 1 < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral(" dw "))) {
        entries.push_back((lines[i].mid(4) + ':' + lines[i + 1].mid(4)).toStdString());
      }
    }
    return entries;
  }

  std::unique_ptr<CMainDialog> dialog;
  QTreeWidget* list = nullptr;
};

TEST_F(JumpTableEditorTest, ListAndButtonsStartAsConfigured) {
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(list->columnCount(), 2);
  // 100 and 50 pixels in the template's font, whose base unit is 6 pixels
  // wide; in proportion to the dialog's.
  const double baseX = dialog->Units().ToPixelsX(4);
  EXPECT_NEAR(list->columnWidth(0), 100 * baseX / 6, 1);
  EXPECT_NEAR(list->columnWidth(1), 50 * baseX / 6, 1);
  EXPECT_TRUE(list->isHeaderHidden());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(list->isSortingEnabled());
  const struct {
    CButtonST* button;
    int id;
    int icon;
    const char* tip;
  } buttons[] = {
      {AddButton(*dialog), kMainAddButton, kIconAdd, "Add a jump table entry"},
      {DeleteButton(*dialog), kMainDeleteButton, kIconDelete, "Delete a jump table entry"},
      {EditButton(*dialog), kMainEditButton, kIconEdit, "Edit a jump table entry"},
  };
  for (const auto& b : buttons) {
    ASSERT_NE(b.button, nullptr) << b.id;
    EXPECT_EQ(b.button, dialog->GetDlgItem(b.id)) << "bound to its control " << b.id;
    EXPECT_EQ(b.button->IconId(), b.icon) << b.id;
    EXPECT_EQ(b.button->AlternativeIconId(), 0) << b.id;
    EXPECT_EQ(b.button->toolTip(), b.tip) << b.id;
    EXPECT_TRUE(b.button->TooltipActive()) << b.id;
    EXPECT_EQ(b.button->FaceEdge(), CButtonST::Edge::None) << b.id;
    EXPECT_TRUE(b.button->focusPolicy() & Qt::TabFocus) << "tab stop " << b.id;
  }
}

TEST_F(JumpTableEditorTest, RowsListNewestFirstWhileTheSourceKeepsTheOrderOfAddition) {
  SetPages(3);
  const Shown first = Add("First", 0);
  EXPECT_EQ(first.label, "");
  EXPECT_EQ(first.page, "Page 0");
  EXPECT_EQ(first.pageItems, 3) << "the page count last accepted by the spin";
  EXPECT_FALSE(first.okEnabled);
  Add("Second", 1);
  Add("Third", 2);
  EXPECT_EQ(Rows(), (Strings{"Third:2", "Second:1", "First:0"}));
  EXPECT_EQ(RowIndices(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(SourceEntries(), (Strings{"First:0", "Second:1", "Third:2"}));
  EXPECT_EQ(Preview(), Expected());
  EXPECT_TRUE(list->topLevelItem(0)->textAlignment(1) & Qt::AlignRight) << "page column";
  EXPECT_EQ(dialog->Model().jumpCount, 3u);
}

TEST_F(JumpTableEditorTest, EditOpensWithTheEntryAndChangesItInItsPlace) {
  SetPages(3);
  Add("Alpha", 0);
  Add("Beta", 2);
  const Shown shown = Edit(1, {"Gamma", 1, true});
  EXPECT_EQ(shown.label, "Alpha");
  EXPECT_EQ(shown.page, "Page 0");
  EXPECT_TRUE(shown.okEnabled);
  EXPECT_EQ(Edit(0, {}).page, "Page 2") << "OK alone keeps the entry as it is";
  EXPECT_EQ(Rows(), (Strings{"Beta:2", "Gamma:1"}));
  EXPECT_EQ(RowIndices(), (std::vector<int>{1, 0}));
  EXPECT_EQ(SourceEntries(), (Strings{"Gamma:1", "Beta:2"}));
  EXPECT_EQ(dialog->Model().jumpCount, 2u);
  EXPECT_EQ(Preview(), Expected());
}

// The page count was lowered after the entry was made: the dialog opens
// with no page selected, OK keeps the entry's page, a choice replaces it.
TEST_F(JumpTableEditorTest, EditingAnEntryBeyondTheLoweredPageCountKeepsItsPage) {
  SetPages(4);
  Add("Deep", 3);
  SetPages(2);
  const Shown shown = Edit(0, {"Deeper", -1, true});
  EXPECT_EQ(shown.label, "Deep");
  EXPECT_EQ(shown.page, "") << "no item names page 3";
  EXPECT_EQ(shown.pageItems, 2);
  EXPECT_TRUE(shown.okEnabled);
  EXPECT_EQ(Rows(), (Strings{"Deeper:3"}));
  EXPECT_EQ(dialog->Model().jumpEntries[0].page, 3);
  EXPECT_EQ(SourceEntries(), (Strings{"Deeper:3"})) << "written as it stands";

  Edit(0, {nullptr, 1, true});
  EXPECT_EQ(Rows(), (Strings{"Deeper:1"}));
  EXPECT_EQ(dialog->Model().jumpEntries[0].page, 1);
  EXPECT_EQ(Preview(), Expected());
}

TEST_F(JumpTableEditorTest, DeletingTheMiddleOfThreeLeavesTheOthersEditable) {
  SetPages(2);
  Add("One", 0);
  Add("Two", 1);
  Add("Three", 1);
  Delete(1);
  EXPECT_EQ(Rows(), (Strings{"Three:1", "One:0"}));
  EXPECT_EQ(SourceEntries(), (Strings{"One:0", "Three:1"}));
  EXPECT_EQ(dialog->Model().jumpEntries[1].label, "") << "deleted in place";
  EXPECT_EQ(dialog->Model().jumpCount, 3u);

  EXPECT_EQ(Edit(0, {"ThreeB", 0, true}).label, "Three");
  EXPECT_EQ(Edit(1, {"OneB", 1, true}).label, "One");
  EXPECT_EQ(Rows(), (Strings{"ThreeB:0", "OneB:1"}));
  EXPECT_EQ(SourceEntries(), (Strings{"OneB:1", "ThreeB:0"}));
  EXPECT_EQ(dialog->Model().jumpEntries[1].label, "") << "the deleted entry stays deleted";
  EXPECT_EQ(Preview(), Expected());

  Delete(0);
  Delete(0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(SourceEntries().empty());
  EXPECT_EQ(Preview(), Expected());
}

// The row that takes a deleted row's place, or the new last row, is current
// and selected, and the status line names the entry deleted; a double click
// on Delete still removes one entry.
TEST_F(JumpTableEditorTest, DeleteSelectsTheRowInItsPlaceAndADoubleClickRemovesOneEntry) {
  SetPages(2);
  for (const char* label : {"One", "Two", "Three", "Four"}) Add(label, 1);
  const struct {
    int row;
    Strings rows;
    const char* selected;
  } cases[] = {
      {1, {"Four:1", "Two:1", "One:1"}, "Two"},  // the row below moves up
      {2, {"Four:1", "Two:1"}, "Two"},           // the last row: the one above
      {0, {"Two:1"}, "Two"},
  };
  for (const auto& c : cases) {
    Select(c.row);
    const QString label = list->topLevelItem(c.row)->text(0);
    const QPoint centre =
        DeleteButton(*dialog)->mapTo(dialog.get(), DeleteButton(*dialog)->rect().center());
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(Rows(), c.rows) << "after deleting row " << c.row;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    ASSERT_EQ(selected.size(), 1) << c.row;
    EXPECT_EQ(selected[0]->text(0), c.selected) << c.row;
    EXPECT_EQ(list->currentItem(), selected[0]) << c.row;
    EXPECT_EQ(StatusLabel(*dialog)->text(), "Deleted " + label + ".");
  }
  EXPECT_EQ(SourceEntries(), (Strings{"Two:1"}));
  EXPECT_EQ(dialog->Model().jumpEntries[1].label, "Two");
  EXPECT_EQ(Preview(), Expected());
  Delete(0);
  EXPECT_TRUE(list->selectedItems().isEmpty()) << "no row left";
  EXPECT_EQ(StatusLabel(*dialog)->text(), "Deleted Two.");
  QTest::keyClick(dialog->Item<QLineEdit>(kMainNameEdit), Qt::Key_X);
  EXPECT_EQ(StatusLabel(*dialog)->text(), "") << "the next change clears the line";
}

TEST_F(JumpTableEditorTest, DoubleClickEditsTheRowUnderThePointerAndAddsOnEmptySpace) {
  SetPages(2);
  Add("Near", 0);
  Add("Far", 1);
  QTreeWidgetItem* near = list->topLevelItem(1);
  const Shown onRow = RunEntryDialog(
      [&] { DoubleClick(list->visualItemRect(near).center()); },
      {"Nearer", -1, true});
  EXPECT_EQ(onRow.label, "Near");
  EXPECT_EQ(Rows(), (Strings{"Far:1", "Nearer:0"}));

  const QPoint empty(10, list->viewport()->height() - 3);
  ASSERT_EQ(list->itemAt(empty), nullptr) << "below the rows";
  const Shown onEmpty = RunEntryDialog(
      [&] { DoubleClick(empty); },
      {"Fresh", 1, true});
  EXPECT_EQ(onEmpty.label, "") << "a new entry";
  EXPECT_EQ(onEmpty.page, "Page 0");
  EXPECT_EQ(Rows(), (Strings{"Fresh:1", "Far:1", "Nearer:0"}));
  EXPECT_EQ(SourceEntries(), (Strings{"Nearer:0", "Far:1", "Fresh:1"}));
}

// Tab into the list, then a key that moves in it: a row is selected, also
// where the move stays on the top row, which Qt makes current without
// selecting it when the list takes the focus.
TEST_F(JumpTableEditorTest, MoveKeysSelectARowOnceTabHasBroughtTheFocusIntoTheList) {
  SetPages(3);
  auto* check = dialog->Item<QCheckBox>(kMainAsTextCheck);
  struct Case {
    int rows;
    Qt::Key key;
    int selected;
  } cases[] = {
      {1, Qt::Key_Down, 0},  {1, Qt::Key_Up, 0},   {1, Qt::Key_Home, 0},
      {1, Qt::Key_End, 0},   {3, Qt::Key_Up, 0},   {3, Qt::Key_Home, 0},
      {3, Qt::Key_Down, 1},  {3, Qt::Key_End, 2},  {3, Qt::Key_PageDown, 2},
  };
  for (const Case& c : cases) {
    while (list->topLevelItemCount() < c.rows) Add(("L" + std::to_string(Rows().size())).c_str());
    // As a Tab into the list leaves it: the top row current, none selected.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::Clear);
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list) << "Tab from the check box";
    QTest::keyClick(list, c.key);
    const std::string what =
        std::to_string(c.rows) + " rows, " + QKeySequence(c.key).toString().toStdString();
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    ASSERT_EQ(selected.size(), 1) << what;
    EXPECT_EQ(list->indexOfTopLevelItem(selected[0]), c.selected) << what;
  }
}

// In the list, Delete deletes the selected entry and Enter or F2 edit it;
// Enter there never presses "&Close". With no row selected they do nothing.
TEST_F(JumpTableEditorTest, DeleteEnterAndF2WorkOnTheSelectedRow) {
  SetPages(2);
  Add("First");
  Add("Second");
  Add("Third");
  list->setFocus();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
    list->clearSelection();
    ModalWatcher<CJumpEntryDialog> none([](CJumpEntryDialog* d) { d->EndDialog(kIdCancel); },
                                        test::Appears::Maybe);
    QTest::keyClick(list, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_FALSE(none.seen()) << "no row selected";
    EXPECT_TRUE(dialog->isVisible()) << "Enter in the list is not the dialog's";
  }
  const struct {
    Qt::Key key;
    const char* label;
    Strings rows;
  } edits[] = {
      {Qt::Key_Return, "One", {"Third:0", "One:0", "First:0"}},
      {Qt::Key_F2, "Two", {"Third:0", "Two:0", "First:0"}},
  };
  for (const auto& e : edits) {
    Select(1);
    const Shown shown = RunEntryDialog([&] { QTest::keyClick(list, e.key); }, {e.label});
    EXPECT_EQ(shown.label, e.key == Qt::Key_Return ? "Second" : "One");
    EXPECT_EQ(Rows(), e.rows) << QKeySequence(e.key).toString().toStdString();
    EXPECT_TRUE(dialog->isVisible());
  }
  Select(1);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(Rows(), (Strings{"Third:0", "First:0"}));
  EXPECT_EQ(SourceEntries(), (Strings{"First:0", "Third:0"}));
  // The row in the deleted one's place is selected: the keys go on there.
  const Shown next = RunEntryDialog([&] { QTest::keyClick(list, Qt::Key_F2); }, {});
  EXPECT_EQ(next.label, "First");
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_TRUE(Rows().empty());
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(StatusLabel(*dialog)->text(), "Deleted Third.") << "nothing left to delete";
}

// Insert in the list adds an entry as Add does; the new row is current and
// selected, so that the list's keys work on it next. With a modifier the key
// is not the list's.
TEST_F(JumpTableEditorTest, InsertAddsAnEntryThatTheKeysThenWorkOn) {
  SetPages(2);
  Add("Older", 1);
  Select(0);
  list->setFocus();
  const Shown added = RunEntryDialog([&] { QTest::keyClick(list, Qt::Key_Insert); }, {"Newer", 1});
  EXPECT_EQ(added.label, "") << "a new entry";
  EXPECT_EQ(Rows(), (Strings{"Newer:1", "Older:1"}));
  EXPECT_EQ(SourceEntries(), (Strings{"Older:1", "Newer:1"}));
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
  EXPECT_TRUE(list->topLevelItem(0)->isSelected());
  EXPECT_EQ(RunEntryDialog([&] { QTest::keyClick(list, Qt::Key_F2); }, {}).label, "Newer");

  ModalWatcher<CJumpEntryDialog> none([](CJumpEntryDialog* d) { d->EndDialog(kIdCancel); },
                                      test::Appears::Maybe);
  QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_FALSE(none.seen()) << "Shift+Insert";
  EXPECT_EQ(Rows(), (Strings{"Newer:1", "Older:1"}));
}

// The Name edit and the "Display as text" check box are changed silently,
// so that a pull and a refresh show: both handlers pull, and both refresh
// after Cancel, the preview then as the check box says.
TEST_F(JumpTableEditorTest, CancelChangesNothingButStillPullsAndRefreshes) {
  SetPages(2);
  Add("Kept", 1);
  auto* name = dialog->Item<QLineEdit>(kMainNameEdit);
  auto* asText = dialog->Item<QCheckBox>(kMainAsTextCheck);
  struct Case {
    const char* what;
    std::function<Shown()> cancel;
  } cases[] = {
      {"Add", [&] {
         return RunEntryDialog([&] { QTest::mouseClick(AddButton(*dialog), Qt::LeftButton); },
                               {"Dropped", 0, false});
       }},
      {"Edit", [&] { return Edit(0, {"Dropped", 0, false}); }},
  };
  for (const Case& c : cases) {
    const QString before = Preview();
    {
      const QSignalBlocker quiet(name);
      name->setText(QStringLiteral("TYPED"));
    }
    {
      const QSignalBlocker quiet(asText);
      asText->setChecked(!asText->isChecked());
    }
    EXPECT_TRUE(c.cancel().opened) << c.what;
    EXPECT_EQ(Rows(), (Strings{"Kept:1"})) << c.what;
    EXPECT_EQ(dialog->Model().jumpCount, 1u) << c.what;
    EXPECT_EQ(dialog->Model().jumpEntries[0].label, "Kept") << c.what;
    EXPECT_EQ(dialog->Model().jumpEntries[0].page, 1) << c.what;
    EXPECT_EQ(dialog->appName, "TYPED") << c.what << " pulls";
    EXPECT_EQ(dialog->displayAsText, asText->isChecked() ? 1 : 0) << c.what << " pulls";
    EXPECT_EQ(Preview(), Expected()) << c.what << " refreshes";
    EXPECT_NE(Preview(), before) << c.what << " refreshes as the check box says";
    dialog->appName = QStringLiteral("MYAPP");
  }
}

// Neither pulls nor pushes without a selection: the silently changed Name
// edit keeps its text, the member its value, and the stale preview stays.
TEST_F(JumpTableEditorTest, DeleteAndEditWithoutASelectedRowDoNothing) {
  SetPages(2);
  Add("Lonely", 0);
  // A current row that is not selected counts as no selection.
  list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                          QItemSelectionModel::Clear);
  ASSERT_FALSE(list->topLevelItem(0)->isSelected());
  auto* name = dialog->Item<QLineEdit>(kMainNameEdit);
  {
    const QSignalBlocker quiet(name);
    name->setText(QStringLiteral("TYPED"));
  }
  const QString stale = Preview();
  for (CButtonST* button : {DeleteButton(*dialog), EditButton(*dialog)}) {
    ModalWatcher<QDialog> none([](QDialog* d) {
      ADD_FAILURE() << "unexpected " << d->windowTitle().toStdString();
      d->reject();
    }, test::Appears::Maybe);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(none.seen()) << button->toolTip().toStdString();
    EXPECT_EQ(Rows(), (Strings{"Lonely:0"}));
    EXPECT_EQ(dialog->Model().jumpEntries[0].label, "Lonely");
    EXPECT_EQ(name->text(), "TYPED") << "no push";
    EXPECT_EQ(dialog->appName, "MYAPP") << "no pull";
    EXPECT_EQ(Preview(), stale) << "no refresh";
  }

  // With a row selected, Delete still does not pull: the push writes the
  // member back over the silent change.
  Delete(0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(dialog->appName, "MYAPP");
  EXPECT_EQ(name->text(), "MYAPP");
  EXPECT_EQ(Preview(), Expected());
}

// The entry dialog warns about a label that another live entry uses: not
// about the edited entry's own label, nor about a deleted entry's.
TEST_F(JumpTableEditorTest, TheEntryDialogKnowsTheOtherLabels) {
  SetPages(2);
  Add("Main", 0);
  Add("Gone", 1);
  Delete(0);
  const std::string taken = "This label is already used by another entry.";
  EXPECT_EQ(Add("Main", 1).hint, taken) << "a new entry";
  EXPECT_EQ(Edit(0, {"Main", -1, true}).hint, taken) << "the second Main, edited";
  EXPECT_EQ(Edit(1, {"Main", -1, true}).hint, taken) << "the first Main, edited";
  EXPECT_EQ(Edit(1, {"Mainly", -1, true}).hint, "");
  EXPECT_EQ(Edit(1, {"Mainly", -1, true}).hint, "") << "its own label";
  EXPECT_EQ(Add("Gone", 1).hint, "") << "a deleted entry's label";
  EXPECT_EQ(Rows(), (Strings{"Gone:1", "Main:1", "Mainly:0"}));
}

// Once 63 entries have been handed out, deleted ones included, Add's tooltip
// says so, and Add or a double click on empty list space shows the message
// at once: nobody types an entry that cannot be added.
TEST_F(JumpTableEditorTest, AFullTableSaysSoBeforeTheEntryDialogOpens) {
  SetPages(2);
  int added = 0;
  auto addUntil = [&](int count) {
    for (; added < count; ++added) {
      Add(("L" + std::to_string(added)).c_str(), added % 2);
    }
  };
  addUntil(10);
  for (int row : {0, 3, 3, 5}) Delete(row);
  addUntil(62);
  EXPECT_EQ(AddButton(*dialog)->toolTip(), "Add a jump table entry");
  addUntil(63);
  ASSERT_EQ(dialog->Model().jumpCount, 63u);
  ASSERT_EQ(list->topLevelItemCount(), 59);
  const QString full =
      QStringLiteral("The jump table is full: 63 entries, deleted ones included");
  EXPECT_EQ(AddButton(*dialog)->toolTip(), full);
  EXPECT_EQ(AddButton(*dialog)->accessibleName(), full);
  // Rows deleted now make no room, but leave empty list space to click.
  while (list->topLevelItemCount() > 3) {
    list->scrollToTop();
    Delete(0);
  }
  EXPECT_EQ(AddButton(*dialog)->toolTip(), full);
  const Strings rowsBefore = Rows();

  const QPoint empty(10, list->viewport()->height() - 3);
  const struct {
    const char* what;
    std::function<void()> open;
  } ways[] = {
      {"Add", [&] { QTest::mouseClick(AddButton(*dialog), Qt::LeftButton); }},
      {"a double click on empty space", [&] {
         ASSERT_EQ(list->itemAt(empty), nullptr);
         DoubleClick(empty);
       }},
  };
  for (const auto& way : ways) {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatcher<CJumpEntryDialog> entry([](CJumpEntryDialog* d) { d->EndDialog(kIdCancel); },
                                         test::Appears::Maybe);
    ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      test::PressOk(box);
    });
    way.open();
    EXPECT_TRUE(message.seen()) << way.what;
    EXPECT_FALSE(entry.seen()) << way.what << ": no entry dialog";
    EXPECT_EQ(text, "Could not add another jump table entry.") << way.what;
    EXPECT_EQ(caption, "Error") << way.what;
    EXPECT_EQ(icon, QMessageBox::Warning) << way.what;
    EXPECT_EQ(Rows(), rowsBefore) << way.what;
    EXPECT_EQ(dialog->Model().jumpCount, 63u) << way.what;
    EXPECT_EQ(Preview(), Expected()) << way.what;
  }
  EXPECT_EQ(SourceEntries().size(), 3u);
}

// Chooses fileName in dir in the save-file dialog and confirms the success
// message; any other message fails the test and closes every modal window.
// Saving over the file the window shows asks nothing.
void SaveAs(CMainDialog& dialog, const QString& dir, const QString& fileName) {
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    test::ChooseInFileDialog(files, QDir(dir).filePath(fileName));
  });
  bool done = false;
  ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
    if (box->text().startsWith(QLatin1String("Header file(s) successfully created!\n"))) {
      done = true;
      test::PressOk(box);
    } else {
      ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
      ModalWatcher<QWidget>::CloseAllModal();
    }
  });
  QTest::mouseClick(dialog.Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
  EXPECT_TRUE(done);
}

// The labels the include file names, in its order.
Strings IncludeLabels(const std::string& include) {
  Strings labels;
  for (const QString& line : QString::fromStdString(include).split(QStringLiteral("\r\n"))) {
    if (line.startsWith(QLatin1Char('_'))) {
      labels.push_back(line.mid(1).section(QLatin1Char(' '), 0, 0).toStdString());
    }
  }
  return labels;
}

TEST_F(JumpTableEditorTest, PreviewAndSavedFilesFollowEveryChange) {
  test::ScopedTempDir target;
  const QString dir = QString::fromStdString(target.path().string());
  SetPages(2);
  struct Step {
    const char* what;
    std::function<void()> act;
    Strings source;
  } steps[] = {
      {"add First", [&] { Add("First", 0); }, {"First:0"}},
      {"add Second", [&] { Add("Second", 1); }, {"First:0", "Second:1"}},
      {"edit Second", [&] { Edit(0, {"Middle", 0, true}); }, {"First:0", "Middle:0"}},
      {"delete First", [&] { Delete(1); }, {"Middle:0"}},
      {"add Last", [&] { Add("Last", 1); }, {"Middle:0", "Last:1"}},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(SourceEntries(), s.source) << s.what;
    EXPECT_EQ(Preview(), Expected()) << s.what;
    const QString name = QStringLiteral("MYAPP.asm");  // replaced with its companions
    SaveAs(*dialog, dir, name);
    HeaderModel copy = dialog->Model();
    std::string source, include;
    copy.WriteHeaderSource(source);
    copy.WriteJumpTableInclude(include);
    EXPECT_EQ(test::ReadFile(target.path() / name.toStdString()), source) << s.what;
    const std::string saved = test::ReadFile(target.path() / "MYAPP-JumpTable.inc");
    EXPECT_EQ(saved, include) << s.what;
    Strings labels;
    for (const std::string& entry : s.source) labels.push_back(entry.substr(0, entry.find(':')));
    EXPECT_EQ(IncludeLabels(saved), labels) << s.what;
    EXPECT_TRUE(fs::exists(target.path() / "MYAPP-P01.asm")) << s.what;
  }
}

}  // namespace
}  // namespace quorvel
