/*
 * Drives the jump entry dialog through its real widgets and checks what it shows, when OK can be
 * pressed and what it gives back. Open hands over the page count, the other labels and an optional
 * starting entry before Create, then shows the window. The tests send keys and clicks to the label
 * edit, the page combo and the buttons. Result reads the outcome through the same ExchangeEntry
 * that loaded the entry, with its last argument false instead of true.
 */
#include "ui/dialogs/JumpEntryDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"

namespace quorvel {
namespace {

class JumpEntryDialogTest : public ::testing::Test {
 protected:
  // Closes modal windows still open when a test ends, so that a test which stops early leaves none
  // in the way of the next.
  void TearDown() override { test::ModalWatcher<QWidget>::CloseAllModal(); }

  // A dialog for pages pages, started from label and page when given,
  // initialised and shown without the modal loop so the test can drive it.
  static std::unique_ptr<CJumpEntryDialog> Open(int pages, const QString* label = nullptr,
                                                int page = 0,
                                                std::vector<std::string> otherLabels = {}) {
    auto dialog = std::make_unique<CJumpEntryDialog>();
    dialog->SetPageCount(pages);
    dialog->SetOtherLabels(std::move(otherLabels));
    // Without a label ExchangeEntry is not called: the dialog keeps its own starting state, as for
    // a new entry, and the page argument has no effect.
    if (label) {
      QString l = *label;
      int p = page;
      dialog->ExchangeEntry(l, p, true);
    }
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(dialog->Create());
    EXPECT_TRUE(test::ShowActive(dialog.get()));
    return dialog;
  }

  static QLineEdit* Label(CJumpEntryDialog& d) { return d.Item<QLineEdit>(kJumpEntryLabelEdit); }
  static QComboBox* Pages(CJumpEntryDialog& d) { return d.Item<QComboBox>(kJumpEntryPageCombo); }
  static QPushButton* Ok(CJumpEntryDialog& d) { return d.Item<QPushButton>(kIdOk); }

  static QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }

  // What the dialog hands back.
  static std::pair<std::string, int> Result(CJumpEntryDialog& d) {
    // No test expects these starting values, so an exchange that wrote nothing would show up as
    // "untouched" or -99.
    QString label = QStringLiteral("untouched");
    int page = -99;
    d.ExchangeEntry(label, page, false);
    return {label.toStdString(), page};
  }
};

TEST_F(JumpEntryDialogTest, NewEntryOpensEmptyOnPageZeroWithOkDisabledAndFocusOnTheLabel) {
  auto dialog = Open(3);
  EXPECT_EQ(dialog->windowTitle(), "Jump Table Entry");
  EXPECT_EQ(Label(*dialog)->text(), "");
  EXPECT_EQ(Pages(*dialog)->currentIndex(), 0);
  EXPECT_EQ(Pages(*dialog)->currentText(), "Page 0");
  EXPECT_FALSE(Ok(*dialog)->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Label(*dialog));
  EXPECT_EQ(dialog->pageIndex, 0);
}

TEST_F(JumpEntryDialogTest, PageComboOffersExactlyThePagesOfTheCount) {
  struct Case {
    int pages;
    QStringList items;
  } cases[] = {
      {1, {"Page 0"}},
      {3, {"Page 0", "Page 1", "Page 2"}},
      {16, [] {
         // Numbering starts at 0, so sixteen pages run from "Page 0" to "Page 15".
         QStringList all;
         for (int i = 0; i < 16; ++i) all << QStringLiteral("Page %1").arg(i);
         return all;
       }()},
  };
  for (const Case& c : cases) {
    auto dialog = Open(c.pages);
    EXPECT_EQ(Items(Pages(*dialog)), c.items) << c.pages << " pages";
    EXPECT_FALSE(Pages(*dialog)->isEditable());
  }
}

// Typed key by key: OK and the hint below follow every change of the
// label. OK is disabled only for an empty label and exactly "StartApp"; the
// hint says why, or warns about a label that may not assemble.
TEST_F(JumpEntryDialogTest, OkIsEnabledForAnyLabelButEmptyOrExactlyStartAppAndTheHintSaysWhy) {
  const char* const kEmpty = "Type a label to enable OK.";
  const char* const kReserved = "StartApp is the label the header defines itself; choose another.";
  const char* const kNotPlain =
      "This label may not assemble: use only letters, digits, _ and ., and no digit first.";
  const char* const kTaken = "This label is already used by another entry.";
  struct Case {
    const char* label;
    bool ok;
    const char* hint;
  } cases[] = {
      {"", false, kEmpty},
      {"A", true, ""},
      {"StartApp", false, kReserved},
      {"startapp", true, ""},
      {" StartApp", true, kNotPlain},
      {"StartApp ", true, kNotPlain},
      {"StartAp", true, ""},
      {"Start App", true, kNotPlain},
      {"STARTAPP", true, ""},
      {"x StartApp", true, kNotPlain},
      {"_A_Label_Of_Any_Length_0123456789_0123456789", true, ""},
      {"Draw.Screen", true, ""},
      {"a;b", true, kNotPlain},
      {"9lives", true, kNotPlain},
      {"MainMenu", true, kTaken},
      {"MainMenu2", true, ""},
  };
  auto dialog = Open(2, nullptr, 0, {"MainMenu", "Other"});
  QLineEdit* label = Label(*dialog);
  auto* hint = dialog->Item<QLabel>(kJumpEntryHintLabel);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), kEmpty) << "at the start";
  for (const Case& c : cases) {
    // Brings the field back to empty, so that what one case typed cannot run into the next, and
    // checks that OK goes off again after an accepted label.
    label->selectAll();
    QTest::keyClick(label, Qt::Key_Backspace);
    EXPECT_FALSE(Ok(*dialog)->isEnabled()) << "cleared before " << c.label;
    // The keys arrive one at a time, so some cases pass through another verdict: "StartApp " is
    // reserved after eight keys and merely not plain after the ninth, and "MainMenu2" is taken
    // until the 2 is typed. A hint left over from an earlier key would fail here.
    QTest::keyClicks(label, c.label);
    EXPECT_EQ(label->text(), c.label);
    EXPECT_EQ(Ok(*dialog)->isEnabled(), c.ok) << '"' << c.label << '"';
    EXPECT_EQ(hint->text(), c.hint) << '"' << c.label << '"';
    // The edit repeats the hint as its accessible description, so a screen reader can give it
    // while the focus stays on the label.
    EXPECT_EQ(label->accessibleDescription(), c.hint) << '"' << c.label << '"';
  }
  // Backspace from "StartApp" enables OK again.
  label->selectAll();
  QTest::keyClicks(label, "StartApp");
  EXPECT_FALSE(Ok(*dialog)->isEnabled());
  QTest::keyClick(label, Qt::Key_Backspace);
  EXPECT_TRUE(Ok(*dialog)->isEnabled()) << "StartAp";
}

TEST_F(JumpEntryDialogTest, EnterConfirmsOnlyAnAcceptableLabel) {
  auto dialog = Open(2);
  QTest::keyClicks(Label(*dialog), "StartApp");
  QTest::keyClick(Label(*dialog), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible()) << "OK is disabled, Enter does nothing";
  QTest::keyClick(Label(*dialog), Qt::Key_Backspace);
  QTest::keyClick(Label(*dialog), Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), kIdOk);
  // Backspace cut "StartApp" to "StartAp", so the second Enter was accepted. The values can still
  // be read after the dialog has closed, and the untouched combo gives page 0.
  EXPECT_EQ(Result(*dialog), std::make_pair(std::string("StartAp"), 0));
}

TEST_F(JumpEntryDialogTest, OkHandsBackTheLabelAndTheChosenPage) {
  auto dialog = Open(3);
  QTest::keyClicks(Label(*dialog), "DrawScreen");
  Pages(*dialog)->setFocus();
  QTest::keyClick(Pages(*dialog), Qt::Key_Down);
  QTest::keyClick(Pages(*dialog), Qt::Key_Down);
  EXPECT_EQ(Pages(*dialog)->currentText(), "Page 2");
  QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), kIdOk);
  EXPECT_EQ(Result(*dialog), std::make_pair(std::string("DrawScreen"), 2));
}

TEST_F(JumpEntryDialogTest, EditingOpensWithTheEntryAndOkEnabled) {
  const QString label = QStringLiteral("MainMenu");
  auto dialog = Open(3, &label, 1);
  EXPECT_EQ(Label(*dialog)->text(), "MainMenu");
  EXPECT_EQ(Pages(*dialog)->currentText(), "Page 1");
  // Nothing has been typed yet: OK must follow the label loaded before Create and not wait for a
  // first edit.
  EXPECT_TRUE(Ok(*dialog)->isEnabled());
  QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
  EXPECT_EQ(Result(*dialog), std::make_pair(std::string("MainMenu"), 1));
}

TEST_F(JumpEntryDialogTest, CancelAndEscapeEndWithCancel) {
  for (bool escape : {false, true}) {
    // Each pass ends its dialog, so the next needs a fresh one. The typed label is acceptable, so
    // the cancel result does not come from OK being disabled.
    auto dialog = Open(2);
    QTest::keyClicks(Label(*dialog), "Gone");
    if (escape) {
      QTest::keyClick(Label(*dialog), Qt::Key_Escape);
    } else {
      QTest::mouseClick(dialog->Item<QPushButton>(kIdCancel), Qt::LeftButton);
    }
    EXPECT_FALSE(dialog->isVisible()) << (escape ? "Escape" : "Cancel");
    EXPECT_EQ(dialog->result(), kIdCancel) << (escape ? "Escape" : "Cancel");
  }
}

// The page count was lowered after the entry was made: the combo has no item
// for its page, so nothing is selected; OK without a new choice keeps the
// entry's page, a choice replaces it.
TEST_F(JumpEntryDialogTest, PageBeyondTheCountShowsNoSelectionAndIsKeptUnlessChanged) {
  const QString label = QStringLiteral("FarAway");
  struct Case {
    int pages;
    int page;
  } cases[] = {{2, 2}, {2, 5}, {1, 15}};
  // With 2 pages the items end at index 1, so page 2 is the nearest value out of range.
  for (const Case& c : cases) {
    auto dialog = Open(c.pages, &label, c.page);
    EXPECT_EQ(Pages(*dialog)->currentIndex(), -1) << c.page << " of " << c.pages;
    EXPECT_TRUE(Ok(*dialog)->isEnabled()) << c.page;
    // End puts the cursor behind the text and drops a selection, so the 2 is appended and gives
    // "FarAway2". Changing the label must not pull the page into range.
    QTest::keyClick(Label(*dialog), Qt::Key_End);
    QTest::keyClicks(Label(*dialog), "2");
    QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), kIdOk);
    EXPECT_EQ(Result(*dialog), std::make_pair(std::string("FarAway2"), c.page))
        << "page " << c.page << " kept with " << c.pages << " pages";
  }

  auto dialog = Open(2, &label, 5);
  Pages(*dialog)->setFocus();
  // From index -1 one step down lands on index 0, which then replaces the stored page 5.
  QTest::keyClick(Pages(*dialog), Qt::Key_Down);
  EXPECT_EQ(Pages(*dialog)->currentText(), "Page 0");
  QTest::mouseClick(Ok(*dialog), Qt::LeftButton);
  EXPECT_EQ(Result(*dialog), std::make_pair(label.toStdString(), 0)) << "a chosen page replaces it";
}

}  // namespace
}  // namespace quorvel
