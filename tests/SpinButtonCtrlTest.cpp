/*
 * Drives a spin control and the line edit attached to it through keys, wheel, direct calls and the
 * accessibility interface, and reads the outcome mostly from the line edit's text. Each test
 * builds its own pair, so no position carries over between tests. A handler on DeltaPos records
 * the steps asked for or refuses them through its reference argument.
 */
#include "ui/platform/SpinButtonCtrl.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace quorvel {
namespace {

// The parent is declared first because the initializers of both pointers pass its address; as the
// Qt parent it also deletes both children.
struct Spin {
  QWidget parent;
  QLineEdit* buddy = new QLineEdit(&parent);
  CSpinButtonCtrl* spin = new CSpinButtonCtrl(&parent);
  Spin() {
    buddy->setGeometry(0, 0, 60, 20);
    spin->setGeometry(0, 0, 16, 20);
    // Both geometries are set before this call, which takes the control's width out of the buddy:
    // 60 - 16 leaves 44.
    spin->SetBuddy(buddy, true, true, true);
    spin->SetRange(1, 3);
    spin->SetPos(1);
  }
};

TEST(SpinButtonCtrlTest, SitsAtTheBuddysRightEdge) {
  Spin s;
  EXPECT_EQ(s.buddy->width(), 44);
  EXPECT_EQ(s.spin->geometry(), QRect(44, 0, 16, 20));
}

TEST(SpinButtonCtrlTest, StepsWithinTheRangeAndAsksFirst) {
  Spin s;
  QList<std::pair<int, int>> asked;
  bool refuseNext = false;
  // The handler logs before it answers, so a refused step is in the list too.
  QObject::connect(s.spin, &CSpinButtonCtrl::DeltaPos, [&](int pos, int delta, bool& refuse) {
    asked.append({pos, delta});
    refuse = refuseNext;
  });
  QTest::keyClick(s.buddy, Qt::Key_Up);
  EXPECT_EQ(s.buddy->text(), "2");
  refuseNext = true;
  QTest::keyClick(s.buddy, Qt::Key_Up);
  EXPECT_EQ(s.buddy->text(), "2") << "refused";
  refuseNext = false;
  // The handler is asked with the full delta of 5 from position 2, though the result stops at 3.
  s.spin->Step(5);
  EXPECT_EQ(s.buddy->text(), "3") << "limited to the range";
  // The position was 3; the next step must start from the typed 2, which the last pair {2, -1}
  // confirms.
  s.buddy->setText("2");
  QTest::keyClick(s.buddy, Qt::Key_Down);
  EXPECT_EQ(s.buddy->text(), "1") << "the buddy's number is the position";
  const QList<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {2, 5}, {2, -1}};
  EXPECT_EQ(asked, expected);
  s.spin->SetPos(2);
  EXPECT_EQ(asked.size(), 4) << "SetPos does not ask";
}

// A notch of the wheel over the control or its buddy, up (+1) or down (-1).
void Turn(QWidget* widget, int notches, int eighths = 120) {
  const QPointF at = widget->rect().center();
  // Qt counts the angle in eighths of a degree, so 120 is one notch of 15 degrees and 60 is half a
  // notch.
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notches * eighths),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// The wheel steps a notch at a time, half notches adding up; PageUp and
// PageDown step by ten as far as the range allows; every step asks first.
TEST(SpinButtonCtrlTest, WheelAndPageKeysStepIt) {
  Spin s;
  s.spin->SetRange(1, 16);
  QList<int> deltas;
  QObject::connect(s.spin, &CSpinButtonCtrl::DeltaPos,
                   [&](int, int delta, bool&) { deltas.append(delta); });
  // The steps share one control and each starts from the number the previous one left, so their
  // order matters.
  const struct {
    const char* what;
    std::function<void()> act;
    const char* shown;
  } steps[] = {
      {"wheel up on the buddy", [&] { Turn(s.buddy, 1); }, "2"},
      {"wheel up on the arrows", [&] { Turn(s.spin, 2); }, "4"},
      {"half a notch", [&] { Turn(s.buddy, 1, 60); }, "4"},
      {"another half", [&] { Turn(s.buddy, 1, 60); }, "5"},
      {"wheel down", [&] { Turn(s.buddy, -1); }, "4"},
      {"PageUp", [&] { QTest::keyClick(s.buddy, Qt::Key_PageUp); }, "14"},
      {"PageUp at the top", [&] { QTest::keyClick(s.buddy, Qt::Key_PageUp); }, "16"},
      {"PageUp past it", [&] { QTest::keyClick(s.buddy, Qt::Key_PageUp); }, "16"},
      {"PageDown", [&] { QTest::keyClick(s.buddy, Qt::Key_PageDown); }, "6"},
      {"PageDown at the bottom", [&] { QTest::keyClick(s.buddy, Qt::Key_PageDown); }, "1"},
  };
  s.spin->SetPos(1);
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(s.buddy->text(), step.shown) << step.what;
  }
  // Two notches in one event ask twice with 1, and two halves ask once. Page steps ask with the
  // delta already cut to the range: 14 to 16 gives 2, 6 to 1 gives -5, and PageUp at 16 asks
  // nothing.
  EXPECT_EQ(deltas, (QList<int>{1, 1, 1, 1, -1, 10, 2, -10, -5}));
}

// To assistive technology the buddy is a spin box: role, range, value, and
// a value set or an increase stepping it as the arrows do, refusal included.
TEST(SpinButtonCtrlTest, BuddyIsASpinBoxToAssistiveTechnology) {
  Spin s;
  s.spin->SetRange(1, 16);
  s.spin->SetPos(3);
  bool refuse = false;
  // The flag is captured by reference, so setting it later in the test changes the answer.
  QObject::connect(s.spin, &CSpinButtonCtrl::DeltaPos,
                   [&](int, int, bool& refused) { refused = refuse; });
  // Qt's accessibility cache owns the interface, so the test does not delete it.
  QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(s.buddy);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->role(), QAccessible::SpinBox);
  QAccessibleValueInterface* value = spin->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toInt(), 1);
  EXPECT_EQ(value->maximumValue().toInt(), 16);
  EXPECT_EQ(value->currentValue().toInt(), 3);
  EXPECT_EQ(spin->text(QAccessible::Value), "3");
  value->setCurrentValue(7);
  EXPECT_EQ(s.buddy->text(), "7");
  spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(value->currentValue().toInt(), 8);
  refuse = true;
  value->setCurrentValue(2);
  spin->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(s.buddy->text(), "8") << "the handler refused both";
}

}  // namespace
}  // namespace quorvel
