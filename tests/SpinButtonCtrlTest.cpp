#include "ui/platform/SpinButtonCtrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace quorvel {
namespace {

struct Spin {
  QWidget parent;
  QLineEdit* buddy = new QLineEdit(&parent);
  CSpinButtonCtrl* spin = new CSpinButtonCtrl(&parent);
  Spin() {
    buddy->setGeometry(0, 0, 60, 20);
    spin->setGeometry(0, 0, 16, 20);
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
  s.spin->Step(5);
  EXPECT_EQ(s.buddy->text(), "3") << "limited to the range";
  s.buddy->setText("2");
  QTest::keyClick(s.buddy, Qt::Key_Down);
  EXPECT_EQ(s.buddy->text(), "1") << "the buddy's number is the position";
  const QList<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {2, 5}, {2, -1}};
  EXPECT_EQ(asked, expected);
  s.spin->SetPos(2);
  EXPECT_EQ(asked.size(), 4) << "SetPos does not ask";
}

}  // namespace
}  // namespace quorvel
