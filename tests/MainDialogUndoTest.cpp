// The main dialog's undo and redo, driven through the keyboard and the Edit
// menu's actions: every kind of change is one step that Ctrl+Z takes back
// and Ctrl+Shift+Z gives again, shown in every control; the header counts as
// changed while the stack is away from its clean state and saving would
// write another header.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/ButtonST.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

// Public, so that the table of changes below can drive the dialog.
class MainDialogUndoTest : public test::MainDialogFixture {
 public:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
    ASSERT_FALSE(HasFailure()) << "the dialog opened";
  }

  // What the dialog shows and holds, to compare before and after.
  struct Shown {
    QString name, key, pages, value, preview;
    int height = 0;
    std::vector<std::string> rows;
    std::string source;
    std::uint32_t jumpCount = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown Look() const {
    Shown shown;
    shown.name = dialog->Item<QLineEdit>(kMainNameEdit)->text();
    shown.key = dialog->Item<QLineEdit>(kMainKeyEdit)->text();
    shown.pages = dialog->Item<QLineEdit>(kMainPagesEdit)->text();
    shown.value = ValueCombo(*dialog)->isVisible() ? ValueCombo(*dialog)->currentText()
                                                  : FlagCombo(*dialog)->currentText();
    shown.preview = Preview(*dialog);
    shown.height = dialog->height();
    for (int row = 0; row < JumpList(*dialog)->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = JumpList(*dialog)->topLevelItem(row);
      shown.rows.push_back((item->text(0) + ':' + item->text(1)).toStdString());
    }
    HeaderModel copy = dialog->Model();
    copy.WriteHeaderSource(shown.source);
    shown.jumpCount = dialog->Model().jumpCount;
    return shown;
  }

  // A key as the user presses it, into the window once it is active again
  // after a dialog it opened, as the window manager makes it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!dialog->isActiveWindow()) {
      ASSERT_TRUE(test::ShowActive(dialog.get()));
    }
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dialog.get(), key, modifiers);
  }
  void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

  void Type(int id, const char* text) {
    auto* edit = dialog->Item<QLineEdit>(id);
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, text);
  }
  // Chooses optional field index with the keyboard.
  void Choose(int index) { ChooseField(*dialog, index); }
  // Types over the chosen field's value and leaves the field with Tab.
  void Commit(const char* text) {
    ValueCombo(*dialog)->setFocus();
    ValueCombo(*dialog)->lineEdit()->selectAll();
    QTest::keyClicks(ValueCombo(*dialog), text);
    Key(Qt::Key_Tab);
  }
  void SetPages(int pages) {
    while (dialog->pageCount < pages) PagesSpin(*dialog)->Step(1);
  }
  // Runs open(), which must show the Jump Table Entry dialog, and confirms
  // it with label typed over the one shown.
  void Entry(const std::function<void()>& open, const char* label) {
    ModalWatcher<CJumpEntryDialog> entry([&](CJumpEntryDialog* d) {
      auto* edit = d->Item<QLineEdit>(kJumpEntryLabelEdit);
      edit->selectAll();
      QTest::keyClicks(edit, label);
      QTest::mouseClick(d->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    open();
    EXPECT_TRUE(entry.seen()) << label;
  }
  void Add(const char* label) {
    Entry([this] { QTest::mouseClick(AddButton(*dialog), Qt::LeftButton); }, label);
  }
  void SelectRow(int row) {
    JumpList(*dialog)->setFocus();
    JumpList(*dialog)->setCurrentItem(JumpList(*dialog)->topLevelItem(row));
    JumpList(*dialog)->topLevelItem(row)->setSelected(true);
  }

  std::unique_ptr<CMainDialog> dialog;
};

// Each change, made as a user makes it, is one step: one Ctrl+Z shows the
// header as before in every control, one Ctrl+Shift+Z shows it as after.
TEST_F(MainDialogUndoTest, EveryKindOfChangeIsOneStepBothWays) {
  using Step = std::function<void(MainDialogUndoTest&)>;
  const struct {
    const char* change;
    Step setUp;   // before the header is looked at
    Step change_;  // the change itself
    const char* undoText;
  } cases[] = {
      {"name typed", {}, [](MainDialogUndoTest& t) { t.Type(kMainNameEdit, "XY"); }, "Name"},
      {"key typed", {}, [](MainDialogUndoTest& t) { t.Type(kMainKeyEdit, "A"); }, "Developer Key"},
      {"a page more", [](MainDialogUndoTest& t) { t.dialog->Item<QLineEdit>(kMainPagesEdit)->setFocus(); },
       [](MainDialogUndoTest& t) { t.Key(Qt::Key_Up); }, "Pages"},
      {"revision", [](MainDialogUndoTest& t) { t.Choose(0); }, [](MainDialogUndoTest& t) { t.Commit("7"); },
       "Program Revision"},
      {"build", [](MainDialogUndoTest& t) { t.Choose(1); }, [](MainDialogUndoTest& t) { t.Commit("42"); }, "Build Number"},
      {"expiration", [](MainDialogUndoTest& t) { t.Choose(2); }, [](MainDialogUndoTest& t) { t.Commit("167702400"); },
       "Program Expiration Date"},
      {"overuse", [](MainDialogUndoTest& t) { t.Choose(3); }, [](MainDialogUndoTest& t) { t.Commit("16"); },
       "Overuse Count"},
      {"splash screen off",
       [](MainDialogUndoTest& t) {
         t.Choose(4);
         FlagCombo(*t.dialog)->setFocus();
       },
       [](MainDialogUndoTest& t) {
         QTest::keyClick(FlagCombo(*t.dialog), Qt::Key_Down);  // "False": the field goes
       },
       "Disable Calmora Splash Screen"},
      {"maximum hardware", [](MainDialogUndoTest& t) { t.Choose(5); }, [](MainDialogUndoTest& t) { t.Commit("3"); },
       "Maximum Hardware Revision"},
      {"basecode", [](MainDialogUndoTest& t) { t.Choose(6); }, [](MainDialogUndoTest& t) { t.Commit("1.13"); },
       "Lowest Basecode"},
      {"overuse removed by a 0",
       [](MainDialogUndoTest& t) {
         t.Choose(3);
         t.Commit("5");
         t.Choose(3);
       },
       [](MainDialogUndoTest& t) { t.Commit("0"); }, "Overuse Count"},
      {"jump entry added", [](MainDialogUndoTest& t) { t.SetPages(2); }, [](MainDialogUndoTest& t) { t.Add("Main"); },
       "Add Jump Entry"},
      {"jump entry edited",
       [](MainDialogUndoTest& t) {
         t.SetPages(2);
         t.Add("First");
         t.Add("Second");
         t.SelectRow(1);
       },
       [](MainDialogUndoTest& t) { t.Entry([&t] { t.Key(Qt::Key_F2); }, "Renamed"); }, "Edit Jump Entry"},
      {"jump entry deleted",
       [](MainDialogUndoTest& t) {
         t.SetPages(3);
         t.Add("First");
         t.Add("Second");
         t.Add("Third");
         t.SelectRow(1);
       },
       [](MainDialogUndoTest& t) { t.Key(Qt::Key_Delete); }, "Delete Jump Entry"},
      {"preferences",
       [](MainDialogUndoTest& t) { t.dialog->Item<QLineEdit>(kMainNameEdit)->setFocus(); },
       [](MainDialogUndoTest& t) {
         ModalWatcher<CPreferencesDialog> preferences([](CPreferencesDialog* d) {
           auto* include = d->Item<QComboBox>(kPreferencesIncludeCombo);
           include->lineEdit()->selectAll();
           QTest::keyClicks(include, "ovalin.inc");
           QTest::mouseClick(d->Item<QPushButton>(kIdOk), Qt::LeftButton);
         });
         t.dialog->Menu().actions.preferences->trigger();
         EXPECT_TRUE(preferences.seen());
       },
       "Preferences"},
  };
  for (const auto& c : cases) {
    QSettings().clear();
    dialog = Open();
    const std::string initial = Look().source;
    if (c.setUp) c.setUp(*this);
    const Shown before = Look();
    const int steps = dialog->Document().UndoStack().index();
    c.change_(*this);
    const Shown after = Look();
    ASSERT_NE(after.source, before.source) << c.change << ": the header changed";
    EXPECT_EQ(dialog->Document().UndoStack().index(), steps + 1) << c.change << ": one step";
    EXPECT_EQ(dialog->Menu().actions.undo->text(), QStringLiteral("&Undo ") + c.undoText)
        << c.change;
    // Changed is what differs from the header at start.
    EXPECT_EQ(dialog->isWindowModified(), after.source != initial) << c.change;

    Undo();
    EXPECT_TRUE(Look() == before) << c.change << ": undone";
    EXPECT_EQ(Preview(*dialog), Expected(*dialog, false)) << c.change;
    EXPECT_EQ(dialog->isWindowModified(), before.source != initial) << c.change;
    EXPECT_EQ(dialog->Menu().actions.redo->text(), QStringLiteral("&Redo ") + c.undoText)
        << c.change;
    Redo();
    EXPECT_TRUE(Look() == after) << c.change << ": redone";
    // Through the menu's actions as well.
    dialog->Menu().actions.undo->trigger();
    EXPECT_TRUE(Look() == before) << c.change << ": undone from the menu";
    dialog->Menu().actions.redo->trigger();
    EXPECT_TRUE(Look() == after) << c.change << ": redone from the menu";
    EXPECT_EQ(test::ShownTitle(*dialog), after.source != initial ? "Quorvel*" : "Quorvel")
        << c.change;
  }
}

// A value typed and not yet committed is committed by Ctrl+Z first, which
// then takes it back: the field shows the value it had.
TEST_F(MainDialogUndoTest, UndoInTheValueFieldTakesBackTheValueBeingTyped) {
  Choose(1);  // "Build Number", 1
  ValueCombo(*dialog)->setFocus();
  ValueCombo(*dialog)->lineEdit()->selectAll();
  QTest::keyClicks(ValueCombo(*dialog), "99");
  Undo();
  EXPECT_EQ(dialog->Model().GetFieldValue(kFieldBuild), 1);
  EXPECT_EQ(ValueCombo(*dialog)->currentText(), "1");
  Redo();
  EXPECT_EQ(dialog->Model().GetFieldValue(kFieldBuild), 99);
  EXPECT_EQ(ValueCombo(*dialog)->currentText(), "99");
}

// Keystrokes in one edit are one step until the focus leaves it; a name
// typed and taken back again leaves no step and no change.
TEST_F(MainDialogUndoTest, TypingMergesUntilTheFocusMovesAndTypedBackIsNoChange) {
  Type(kMainNameEdit, "AB");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(dialog->Document().UndoStack().count(), 1);
  Type(kMainKeyEdit, "F");
  Type(kMainNameEdit, "C");
  EXPECT_EQ(dialog->Document().UndoStack().count(), 3) << "name, key, name again";
  Undo();
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainNameEdit)->text(), "MYAPPA");
  Undo();
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainKeyEdit)->text(), "0104");
  Undo();
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainNameEdit)->text(), "MYAPP");
  EXPECT_FALSE(dialog->Menu().actions.undo->isEnabled());

  QSettings().clear();
  dialog = Open();
  Type(kMainNameEdit, "Z");
  EXPECT_TRUE(dialog->isWindowModified());
  Key(Qt::Key_Backspace);
  EXPECT_EQ(dialog->Document().UndoStack().count(), 0) << "nothing left to undo";
  EXPECT_TRUE(dialog->Document().UndoStack().isClean());
  EXPECT_FALSE(dialog->isWindowModified());
}

// Undoing an added entry gives its slot back: the table holds 63 entries
// over its life, deleted ones included, and an undone one is not among them.
TEST_F(MainDialogUndoTest, UndoneEntryGivesItsSlotBack) {
  SetPages(2);
  HeaderModel full = dialog->Model();
  for (int i = 0; i < 62; ++i) full.AddJumpEntry("E" + std::to_string(i), 0);
  dialog->Document().Take(QString(), full);
  Add("Last");
  EXPECT_TRUE(dialog->Model().IsJumpTableFull());
  EXPECT_TRUE(AddButton(*dialog)->toolTip().contains("full"));
  Undo();
  EXPECT_FALSE(dialog->Model().IsJumpTableFull());
  EXPECT_EQ(dialog->Model().jumpCount, 62u);
  EXPECT_FALSE(AddButton(*dialog)->toolTip().contains("full"));
}

}  // namespace
}  // namespace quorvel
