// The main dialog's optional-field editor, driven through its real widgets:
// the list kMainFieldList, the value field kMainValueCombo, the True/False
// list kMainFlagCombo and "D&ate" kMainDateButton.

#include "ui/dialogs/MainDialog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/SpinButtonCtrl.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

constexpr int kRevision = 0, kBuild = 1, kExpiration = 2, kOveruse = 3, kSplash = 4,
              kMaxHardware = 5, kBasecode = 6;

class OptionalFieldEditorTest : public test::MainDialogFixture {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
    ASSERT_FALSE(HasFailure()) << "the dialog opened";
    fieldList = dialog->Item<QComboBox>(kMainFieldList);
    valueCombo = dialog->Item<QComboBox>(kMainValueCombo);
    flagCombo = dialog->Item<QComboBox>(kMainFlagCombo);
    dateButton = dialog->Item<QPushButton>(kMainDateButton);
    ASSERT_TRUE(fieldList && valueCombo && flagCombo && dateButton);
  }
  void TearDown() override {
    dialog.reset();
    MainDialogFixture::TearDown();
  }

  // Opens a drop-down list with a click and picks item index in it with the
  // keyboard, as quickly as a person can.
  static void Pick(QComboBox* combo, int index) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible()) << "the list opens on a click";
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible()) << "the list closes on the pick";
  }

  void Choose(int index) {
    Pick(fieldList, index);
    ASSERT_EQ(fieldList->currentIndex(), index);
  }

  // Clicks into the value field and replaces its text by typing.
  void Type(const QString& text) {
    QTest::mouseClick(valueCombo->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(valueCombo->hasFocus());
    valueCombo->lineEdit()->selectAll();
    QTest::keyClick(valueCombo, Qt::Key_Delete);
    QTest::keyClicks(valueCombo, text);
  }

  void TypeAndTab(const QString& text) {
    Type(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(valueCombo->hasFocus());
  }

  // The field's stored value, or -1 when the header lacks it.
  std::int64_t Stored(FieldKind kind) const {
    const std::int32_t index = dialog->Model().FindField(kind);
    return index < 0 ? -1 : static_cast<std::int64_t>(dialog->Model().fields[index].value);
  }

  QString Shown() const { return valueCombo->currentText(); }

  QString Preview() const { return MainDialogFixture::Preview(*dialog); }
  QString Expected(bool asText = false) const {
    return MainDialogFixture::Expected(*dialog, asText);
  }

  std::unique_ptr<CMainDialog> dialog;
  QComboBox* fieldList = nullptr;
  QComboBox* valueCombo = nullptr;
  QComboBox* flagCombo = nullptr;
  QPushButton* dateButton = nullptr;
};

TEST_F(OptionalFieldEditorTest, StartsWithNothingChosenAndTheFlagListOverTheValueField) {
  EXPECT_EQ(fieldList->count(), 7);
  const char* items[] = {"Program Revision", "Build Number", "Program Expiration Date",
                         "Overuse Count", "Disable Calmora Splash Screen",
                         "Maximum Hardware Revision", "Lowest Basecode"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(fieldList->itemText(i), items[i]) << i;
  EXPECT_EQ(fieldList->currentIndex(), -1);
  EXPECT_TRUE(valueCombo->isVisible());
  EXPECT_TRUE(valueCombo->isEditable());
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(valueCombo->count(), 0);
  EXPECT_FALSE(flagCombo->isVisible());
  EXPECT_FALSE(flagCombo->isEditable());
  EXPECT_FALSE(dateButton->isEnabled());
  EXPECT_EQ(flagCombo->geometry(), valueCombo->geometry())
      << "the True/False list lies exactly over the value field";
}

// Every field in turn, first in a new header, then with values set in the
// model; the editor's visible state follows the field.
TEST_F(OptionalFieldEditorTest, ChoosingAFieldShowsItsValueInItsEditor) {
  struct Case {
    int index;
    const char* fresh;  // shown for a new header
    std::uint32_t set;  // then stored with SetField
    const char* shown;  // and shown so
  } cases[] = {
      {kRevision, "1", 200, "200"},
      {kBuild, "1", 0, "0"},
      {kExpiration, "0", 2147483647u, "2147483647"},
      {kOveruse, "0", 16, "16"},
      {kMaxHardware, "0", 255, "255"},
      {kBasecode, "0.00", 0x010D, "1.13"},
      {kBasecode, "0.00", 0x0263, "2.99"},
      {kBasecode, "0.00", 0x0264, "3.00"},  // 100 hundredths carry into the whole part
      {kBasecode, "0.00", 0xFF00, "255.00"},
  };
  for (const Case& c : cases) {
    Choose(c.index);
    EXPECT_EQ(Shown(), c.fresh) << c.index;
    EXPECT_EQ(ValueCombo(*dialog)->currentText(), c.fresh) << c.index;
    EXPECT_TRUE(valueCombo->isVisible()) << c.index;
    EXPECT_FALSE(flagCombo->isVisible()) << c.index;
    EXPECT_EQ(flagCombo->count(), 0) << c.index;
    EXPECT_EQ(dateButton->isEnabled(), c.index == kExpiration) << c.index;
    EXPECT_EQ(valueCombo->count(), 0) << c.index;
  }
  const FieldKind kinds[] = {kFieldRevision, kFieldBuild, kFieldExpiration, kFieldOveruse,
                             kFieldNoSplash, kFieldMaxHardware, kFieldLowestBasecode};
  for (const Case& c : cases) {
    HeaderModel set = dialog->Model();
    set.SetField(kinds[c.index], c.set);
    dialog->Document().Take(QString(), set);  // as a header opened
    Choose(c.index);
    EXPECT_EQ(Shown(), c.shown) << c.index << " holding " << c.set;
  }
  Choose(kSplash);
  EXPECT_FALSE(valueCombo->isVisible());
  EXPECT_TRUE(flagCombo->isVisible());
  EXPECT_FALSE(dateButton->isEnabled());
}

TEST_F(OptionalFieldEditorTest, CommittingZeroKeepsRevisionAndBuildAndRemovesTheOthers) {
  const struct {
    int index;
    FieldKind kind;
    bool kept;
  } cases[] = {
      {kRevision, kFieldRevision, true},       {kBuild, kFieldBuild, true},
      {kExpiration, kFieldExpiration, false},  {kOveruse, kFieldOveruse, false},
      {kMaxHardware, kFieldMaxHardware, false}, {kBasecode, kFieldLowestBasecode, false},
  };
  for (const auto& c : cases) {
    Choose(c.index);
    TypeAndTab("5");
    EXPECT_EQ(Stored(c.kind), c.index == kBasecode ? 5 * 256 : 5) << c.index;
    EXPECT_EQ(Preview(), Expected()) << c.index;
    Choose(c.index);
    TypeAndTab("0");
    EXPECT_EQ(Stored(c.kind), c.kept ? 0 : -1) << c.index;
    EXPECT_EQ(Preview(), Expected()) << c.index;
    // Text that is no number commits as 0 too.
    TypeAndTab("x7");
    EXPECT_EQ(Stored(c.kind), c.kept ? 0 : -1) << c.index;
  }
}

TEST_F(OptionalFieldEditorTest, BasecodeEntriesStoreMajorAndHundredths) {
  const struct {
    const char* typed;
    std::int64_t stored;  // -1: removed
    const char* shownAgain;
  } cases[] = {
      {"1.13", 0x010D, "1.13"}, {"1.5", 0x0132, "1.50"},  {"2.999", 0x0264, "3.00"},
      {"0", -1, "0.00"},        {"-1.5", -1, "0.00"},     {"abc", -1, "0.00"},
      {" 2.55e1", 0x1932, "25.50"}, {"0.004", -1, "0.00"},
  };
  for (const auto& c : cases) {
    HeaderModel set = dialog->Model();
    set.SetField(kFieldLowestBasecode, 0x0101);
    dialog->Document().Take(QString(), set);  // as a header opened
    Choose(kBasecode);
    TypeAndTab(c.typed);
    EXPECT_EQ(Stored(kFieldLowestBasecode), c.stored) << c.typed;
    EXPECT_EQ(Shown(), c.typed) << "the typed text stays until the field is chosen again";
    EXPECT_EQ(Preview(), Expected()) << c.typed;
    Choose(kBasecode);
    EXPECT_EQ(Shown(), c.shownAgain) << c.typed;
  }
}

TEST_F(OptionalFieldEditorTest, ValueOverTheWidthIsLimitedWhileTheFieldKeepsTheTypedText) {
  const struct {
    int index;
    FieldKind kind;
    const char* typed;
    std::int64_t stored;
  } cases[] = {
      {kBuild, kFieldBuild, "300", 255},
      {kMaxHardware, kFieldMaxHardware, "-1", 255},      // wraps to 2^32 - 1, then limited
      {kOveruse, kFieldOveruse, "200", 16},              // the model's own limit
      {kExpiration, kFieldExpiration, "4294967296", -1}, // wraps to 0: removed
      {kExpiration, kFieldExpiration, "4291660800", 4291660800},
      {kBasecode, kFieldLowestBasecode, "300.5", 0xFFFF},
      {kBasecode, kFieldLowestBasecode, "16777216", 0xFFFF},    // 2^24: no wrap to 0
      {kBasecode, kFieldLowestBasecode, "16777216.5", 0xFFFF},
  };
  for (const auto& c : cases) {
    Choose(c.index);
    TypeAndTab(c.typed);
    EXPECT_EQ(Stored(c.kind), c.stored) << c.typed;
    EXPECT_EQ(Shown(), c.typed) << c.typed;
    EXPECT_EQ(Preview(), Expected()) << c.typed;
  }
  Choose(kBuild);
  EXPECT_EQ(Shown(), "255");
}

// The expiration date is shown as a signed number; stamps from 2065-01-20
// on show negative, and committing what is shown keeps the stamp unchanged.
// 0xFFFFFFFF is a stored value, not an absent field: it shows as -1.
TEST_F(OptionalFieldEditorTest, ExpirationStampsAboveTheSignedRangeSurviveAnotherCommit) {
  const struct {
    const char* typed;
    const char* shown;
    std::int64_t stored;
  } cases[] = {
      {"2147558400", "-2147408896", 2147558400},
      {"-1", "-1", 0xFFFFFFFF},
      {"4294967295", "-1", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    Choose(kExpiration);
    TypeAndTab(c.typed);
    EXPECT_EQ(Stored(kFieldExpiration), c.stored) << c.typed;
    Choose(kExpiration);
    EXPECT_EQ(Shown(), c.shown) << c.typed;
    QTest::mouseClick(valueCombo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(valueCombo, Qt::Key_Tab);
    EXPECT_EQ(Stored(kFieldExpiration), c.stored) << c.typed << " after a second commit";
  }
}

TEST_F(OptionalFieldEditorTest, SplashScreenTrueFalseAddsAndRemovesTheField) {
  const QString withField = Preview();
  Choose(kSplash);
  ASSERT_EQ(flagCombo->count(), 2);
  EXPECT_EQ(flagCombo->itemText(0), "True");
  EXPECT_EQ(flagCombo->itemText(1), "False");
  EXPECT_EQ(flagCombo->currentText(), "True") << "a new header has the field";

  Pick(flagCombo, 1);
  EXPECT_EQ(Stored(kFieldNoSplash), -1);
  EXPECT_NE(Preview(), withField) << "the preview changes at once";
  EXPECT_EQ(Preview(), Expected());

  Choose(kRevision);
  Choose(kSplash);
  EXPECT_EQ(flagCombo->currentText(), "False") << "shown as the header has it";

  Pick(flagCombo, 0);
  EXPECT_EQ(Stored(kFieldNoSplash), 0);
  EXPECT_EQ(dialog->Model().fields[dialog->Model().FindField(kFieldNoSplash)].tag, kFieldNoSplash);
  EXPECT_EQ(Preview(), withField);

  // Picking with the keyboard does the same.
  flagCombo->setFocus();
  QTest::keyClick(flagCombo, Qt::Key_Down);
  EXPECT_EQ(Stored(kFieldNoSplash), -1);
  QTest::keyClick(flagCombo, Qt::Key_Up);
  EXPECT_EQ(Stored(kFieldNoSplash), 0);
  EXPECT_EQ(Preview(), withField);
}

// The value field loses the focus to the field list before the list's new choice
// is made, so the typed value goes to the field chosen before.
TEST_F(OptionalFieldEditorTest, TypedValueIsCommittedBeforeTheNextFieldIsShown) {
  Choose(kRevision);
  Type("7");
  QTest::mouseClick(fieldList, Qt::LeftButton);
  QAbstractItemView* view = fieldList->view();
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(Stored(kFieldRevision), 7) << "committed when the list takes the focus";
  // The open list ignores a release within the double-click time of opening.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QRect item = view->visualRect(view->model()->index(kOveruse, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  ASSERT_FALSE(view->isVisible());
  EXPECT_EQ(fieldList->currentIndex(), kOveruse);
  EXPECT_EQ(Stored(kFieldRevision), 7);
  EXPECT_EQ(Shown(), "0") << "then the new field's value";
  EXPECT_EQ(Stored(kFieldOveruse), -1);

  // Keyboard: Shift+Tab back to the list, then the arrow key.
  Type("9");
  QTest::keyClick(valueCombo, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(fieldList->hasFocus());
  QTest::keyClick(fieldList, Qt::Key_Down);
  EXPECT_EQ(fieldList->currentIndex(), kSplash);
  EXPECT_EQ(Stored(kFieldOveruse), 9);
  QTest::keyClick(fieldList, Qt::Key_Down);
  EXPECT_EQ(Shown(), "0");

  // The mouse wheel over the list takes the focus before it scrolls.
  Type("3");
  const QPointF centre = QRectF(fieldList->rect()).center();
  QWheelEvent wheel(centre, fieldList->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Delivered as the window system delivers it (sendEvent would clear the flag).
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(fieldList, &wheel);
  EXPECT_TRUE(fieldList->hasFocus());
  EXPECT_EQ(Stored(kFieldMaxHardware), 3);
  EXPECT_EQ(fieldList->currentIndex(), kBasecode);
  EXPECT_EQ(Shown(), "0.00");
}

// The page spin pushes without pulling; its arrows take the focus first, so
// the typed value is committed, not overwritten.
TEST_F(OptionalFieldEditorTest, ClickingThePageSpinCommitsTheTypedValueFirst) {
  Choose(kOveruse);
  Type("12");
  auto arrows = PagesSpin(*dialog)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(dialog->Model().GetFieldValue(kFieldPages), 2);
  EXPECT_EQ(Stored(kFieldOveruse), 12);
  EXPECT_EQ(Shown(), "12");
  EXPECT_EQ(Preview(), Expected());
}

TEST_F(OptionalFieldEditorTest, EnterNeitherCommitsNorClosesAndTabCommits) {
  Choose(kRevision);
  Type("42");
  QTest::keyClick(valueCombo, Qt::Key_Return);
  QTest::keyClick(valueCombo->lineEdit(), Qt::Key_Return);
  QTest::keyClick(valueCombo, Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_TRUE(valueCombo->hasFocus());
  EXPECT_EQ(Shown(), "42");
  EXPECT_EQ(Stored(kFieldRevision), 1) << "Enter does not commit";
  EXPECT_EQ(valueCombo->count(), 0) << "Enter adds nothing to the list";
  QTest::keyClick(valueCombo, Qt::Key_Tab);
  EXPECT_EQ(Stored(kFieldRevision), 42);
  EXPECT_EQ(Preview(), Expected());
  EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "the dialog was not closed";
}

// "&Value:" leads to whichever editor is shown: the True/False list while
// it lies over the hidden value field, the value field otherwise.
TEST_F(OptionalFieldEditorTest, ValueMnemonicFocusesTheEditorThatIsShown) {
  auto* name = dialog->Item<QLineEdit>(kMainNameEdit);
  for (int index : {kSplash, kRevision, kSplash, kExpiration}) {
    Choose(index);
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_V, Qt::AltModifier);
    QComboBox* editor = index == kSplash ? flagCombo : valueCombo;
    EXPECT_TRUE(editor->hasFocus()) << index;
  }
}

TEST_F(OptionalFieldEditorTest, WithNothingChosenTypedTextChangesNothing) {
  const HeaderModel before = dialog->Model();
  const QString preview = Preview();
  TypeAndTab("12");
  EXPECT_EQ(dialog->Model().fieldCount, before.fieldCount);
  for (std::uint32_t i = 0; i < before.fieldCount; ++i) {
    EXPECT_EQ(dialog->Model().fields[i].tag, before.fields[i].tag) << i;
    EXPECT_EQ(dialog->Model().fields[i].value, before.fields[i].value) << i;
  }
  EXPECT_EQ(Preview(), preview);
}

// Qt sets the C library's locale from the environment; a decimal comma there
// must change nothing in what is read, shown or summarised.
TEST_F(OptionalFieldEditorTest, BasecodeUsesAPointUnderAGermanLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, test::kGermanLocale), nullptr)
      << "locale " << test::kGermanLocale << " is missing";
  const QLocale previousLocale;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  Choose(kBasecode);
  TypeAndTab("1.13");
  EXPECT_EQ(Stored(kFieldLowestBasecode), 0x010D);
  QTest::mouseClick(dialog->Item<QCheckBox>(kMainAsTextCheck), Qt::LeftButton);
  EXPECT_TRUE(Preview().contains("Lowest Basecode: 1.13")) << Preview().toStdString();
  EXPECT_EQ(Preview(), Expected(true));
  Choose(kBasecode);
  EXPECT_EQ(Shown(), "1.13");
  TypeAndTab("2,75");  // the comma is no decimal point: reading stops there
  EXPECT_EQ(Stored(kFieldLowestBasecode), 0x0200);
  Choose(kBasecode);
  EXPECT_EQ(Shown(), "2.00");
  EXPECT_TRUE(Preview().contains("Lowest Basecode: 2.00"));

  QLocale::setDefault(previousLocale);
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
}  // namespace quorvel
