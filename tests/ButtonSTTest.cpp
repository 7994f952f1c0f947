/*
 * Drives a CButtonST in a shown window with synthetic pointer, key and help events, then checks
 * both the state it reports and the pixels it paints. Each test starts from a new window and
 * button made by the fixture. Faces are grabbed in device pixels and compared with palette
 * colours, with other grabs or with a face composed from the button's own background and the icon
 * resource, so the same checks hold at either pixel density.
 */
#include "ui/platform/ButtonST.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/Icons.h"

// Registered twice with CTest: on a normal screen and, with the suffix @2x,
// on one of twice the pixel density (QT_SCALE_FACTOR=2).

namespace quorvel {
namespace {

class ButtonSTTest : public ::testing::Test {
 protected:
  // A button of the size the main dialog gives its jump table buttons
  // (24 x 14 dialog units of Tahoma 8), shown in a window of its own.
  void SetUp() override {
    window.resize(80, 40);
    // The window is the parent and deletes the button, so the fixture holds a plain pointer and
    // frees nothing.
    button = new CButtonST(&window);
    button->setGeometry(10, 8, 36, 23);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kGiveUpMs));
  }

  // The event goes straight to the button, so the result does not depend on where the real pointer
  // is. The three positions are the same point relative to the button, the window and the screen.
  void Enter() {
    const QPointF inside(button->width() / 2.0, button->height() / 2.0);
    QEnterEvent enter(inside, button->mapTo(&window, inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
  }

  // The face as painted, in device pixels.
  QImage Face() const { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The face the button should paint without an edge: its background with
  // the image of iconId for this screen drawn at the centre.
  QImage ExpectedFace(int iconId) const {
    const qreal ratio = button->devicePixelRatio();
    const QImage face = Face();
    QImage expected(face.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    // The corner pixel stands for the background, which holds only while the button is flat. Call
    // this without a raised or sunken edge.
    expected.fill(face.pixel(0, 0));
    // The image drawn for this density, as the resources hold it (SetIcon
    // has registered them).
    const QPixmap image(QStringLiteral(":/icons/%1-%2.png").arg(iconId).arg(qRound(16 * ratio)));
    QPainter painter(&expected);
    // The painter works in logical units: for the 36 x 23 button the integer divisions give the
    // corner (10, 3). At ratio 2 the 32-pixel image fills these 16 units pixel for pixel, so a
    // scaled or blurred icon would differ.
    painter.drawImage(QRectF((button->width() - 16) / 2, (button->height() - 16) / 2, 16, 16),
                      image.toImage());
    return expected;
  }

  // True when every pixel has the colour of the first.
  static bool IsBlank(const QImage& face) {
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.width(); ++x) {
        if (face.pixel(x, y) != face.pixel(0, 0)) return false;
      }
    }
    return true;
  }

  QWidget window;
  CButtonST* button = nullptr;
};

TEST_F(ButtonSTTest, NewButtonIsFlatWithoutIconOrTooltip) {
  EXPECT_TRUE(button->isFlat());
  EXPECT_EQ(button->FaceEdge(), CButtonST::Edge::None);
  EXPECT_EQ(button->IconId(), 0);
  EXPECT_TRUE(button->FaceIconSize().isEmpty());
  EXPECT_TRUE(button->toolTip().isEmpty());
  EXPECT_TRUE(button->text().isEmpty());
  EXPECT_TRUE(IsBlank(Face()));
}

TEST_F(ButtonSTTest, EdgeIsRaisedUnderThePointerAndSunkenWhilePressed) {
  button->SetIcon(kIconAdd, 0);
  QSignalSpy clicks(button, &QPushButton::clicked);
  const QRgb light = button->palette().color(QPalette::Light).rgb();
  const QRgb dark = button->palette().color(QPalette::Dark).rgb();
  auto leftAndRight = [this] {
    const QImage face = Face();
    // Half height keeps the two samples on the vertical edges, away from the corners and outside
    // the centred icon.
    const int y = face.height() / 2;
    return std::make_pair(face.pixel(0, y), face.pixel(face.width() - 1, y));
  };
  const auto [flatLeft, flatRight] = leftAndRight();
  EXPECT_EQ(flatLeft, flatRight);
  // If the flat colour equalled either edge colour, the steps below could not tell a flat face
  // from an edged one.
  EXPECT_NE(flatLeft, light);
  EXPECT_NE(flatLeft, dark);

  const QPoint centre = button->rect().center();
  const QPoint outside(button->width() + 5, centre.y());
  // The steps run in order and each starts from the state the one before left, so they cannot be
  // reordered or dropped singly.
  struct Step {
    const char* what;
    std::function<void()> act;
    CButtonST::Edge edge;
    QRgb left, right;
  } steps[] = {
      {"pointer over", [&] { Enter(); }, CButtonST::Edge::Raised, light, dark},
      {"pressed", [&] { QTest::mousePress(button, Qt::LeftButton, {}, centre); },
       CButtonST::Edge::Sunken, dark, light},
      {"pressed, pointer moved off", [&] { QTest::mouseMove(button, outside); },
       CButtonST::Edge::None, flatLeft, flatRight},
      {"pressed, pointer back", [&] { QTest::mouseMove(button, centre); },
       CButtonST::Edge::Sunken, dark, light},
      {"released", [&] { QTest::mouseRelease(button, Qt::LeftButton, {}, centre); },
       CButtonST::Edge::Raised, light, dark},
      {"pressed again", [&] { QTest::mousePress(button, Qt::LeftButton, {}, centre); },
       CButtonST::Edge::Sunken, dark, light},
      {"moved off and released there, no click", [&] {
         QTest::mouseMove(button, outside);
         QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
       }, CButtonST::Edge::None, flatLeft, flatRight},
      {"pointer back", [&] { Enter(); }, CButtonST::Edge::Raised, light, dark},
      {"pointer gone", [&] { Leave(); }, CButtonST::Edge::None, flatLeft, flatRight},
      {"Space pressed", [&] { button->setFocus(); QTest::keyPress(button, Qt::Key_Space); },
       CButtonST::Edge::Sunken, dark, light},
      {"Space released", [&] { QTest::keyRelease(button, Qt::Key_Space); },
       CButtonST::Edge::None, flatLeft, flatRight},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(button->FaceEdge(), s.edge) << s.what;
    const auto [left, right] = leftAndRight();
    EXPECT_EQ(left, s.left) << s.what;
    EXPECT_EQ(right, s.right) << s.what;
  }
  // The release at the centre and the Space release count; the press released outside does not.
  EXPECT_EQ(clicks.count(), 2) << "a mouse click and a Space press, each the ordinary click";

  button->setEnabled(false);
  Enter();
  EXPECT_EQ(button->FaceEdge(), CButtonST::Edge::None) << "a disabled button stays flat";
}

TEST_F(ButtonSTTest, IconIsDrawnCentredAndSharpAtTheScreensDensity) {
  // Without this check a run whose scale factor had no effect would pass at ratio 1 and test
  // nothing new.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
    ASSERT_EQ(button->devicePixelRatio(), 2.0) << "the @2x run has a dense screen";
  }
  for (int id : {kIconAdd, kIconDelete, kIconEdit}) {
    button->SetIcon(id, 0);
    EXPECT_EQ(button->IconId(), id);
    EXPECT_EQ(button->FaceIconSize(), QSize(16, 16)) << id;
    const QImage face = Face();
    EXPECT_EQ(face.size(), button->size() * button->devicePixelRatio());
    EXPECT_EQ(face, ExpectedFace(id).convertToFormat(QImage::Format_RGB32))
        << "icon " << id << " at pixel ratio " << button->devicePixelRatio();
  }
}

TEST_F(ButtonSTTest, SetIconReplacesTheIconsAndTheAlternativeShowsUnderThePointer) {
  button->SetIcon(kIconAdd, kIconEdit);
  // This comparison must come before Enter, because the expected face has no edge.
  EXPECT_EQ(Face(), ExpectedFace(kIconAdd));
  Enter();
  const QImage hovered = Face();
  Leave();
  button->SetIcon(kIconEdit, 0);
  const QImage edit = Face();
  // Apart from the raised edge, the hovered face is the Edit face.
  const QRect inner = QRect(QPoint(0, 0), hovered.size()).adjusted(2, 2, -2, -2);
  EXPECT_EQ(hovered.copy(inner), edit.copy(inner));
  // The second SetIcon call passed 0, which must also clear the alternative set by the first.
  EXPECT_EQ(button->AlternativeIconId(), 0);

  Enter();
  EXPECT_EQ(Face().copy(inner), edit.copy(inner)) << "without alternative the icon stays";
  Leave();
  button->SetIcon(0, 0);
  EXPECT_TRUE(button->FaceIconSize().isEmpty());
  EXPECT_TRUE(IsBlank(Face())) << "icon 0 removes the picture";
}

TEST_F(ButtonSTTest, TooltipShowsOnlyWhenActivated) {
  const QPoint centre = button->rect().center();
  auto askForTooltip = [&] {
    QToolTip::hideText();
    // Hiding a tooltip can take effect after a delay. Waiting for it ensures that a tip seen later
    // comes from the new request and not from the previous one.
    EXPECT_TRUE(test::WaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &help);
  };
  button->SetTooltipText(QStringLiteral("Add a jump table entry"), true);
  EXPECT_EQ(button->TooltipText(), "Add a jump table entry");
  EXPECT_TRUE(button->TooltipActive());
  askForTooltip();
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Add a jump table entry");

  button->SetTooltipText(QStringLiteral("Delete a jump table entry"), false);
  EXPECT_EQ(button->TooltipText(), "Delete a jump table entry");
  askForTooltip();
  EXPECT_FALSE(QToolTip::isVisible()) << "an inactive tooltip does not show";

  // The text is the same as in the inactive case, so the flag alone decides whether the tip
  // appears.
  button->SetTooltipText(QStringLiteral("Delete a jump table entry"), true);
  askForTooltip();
  EXPECT_EQ(QToolTip::text(), "Delete a jump table entry");
  // The tooltip belongs to the whole application, so it is taken down before the next test.
  QToolTip::hideText();
}

}  // namespace
}  // namespace quorvel
