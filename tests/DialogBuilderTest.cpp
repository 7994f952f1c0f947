#include "ui/platform/DialogBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "tests/UiTestSupport.h"
#include "ui/Translators.h"
#include "ui/platform/Dialog.h"

namespace quorvel {
namespace {

// The id of every template of the program.
std::vector<int> TemplateIds() {
  std::vector<int> ids;
  for (const DialogTemplate& t : DialogTemplates()) ids.push_back(t.id);
  return ids;
}

// Room a caption needs: its text plus what the style draws around it.
int NeededWidth(QWidget* widget, const QString& caption) {
  const int text = widget->fontMetrics().horizontalAdvance(StripMnemonic(caption));
  QStyle* style = widget->style();
  if (qobject_cast<QCheckBox*>(widget)) {
    return text + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  }
  if (qobject_cast<QPushButton*>(widget)) {
    return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
  }
  if (qobject_cast<QGroupBox*>(widget)) {
    return text + 2 * style->pixelMetric(QStyle::PM_LayoutLeftMargin);
  }
  return text;
}

TEST(DialogBuilderTest, ControlsAreNamedPlacedAndOrderedAsTheTemplateSays) {
  for (int id : TemplateIds()) {
    CDialog dialog(id);
    ASSERT_TRUE(dialog.Create()) << id;
    const DialogTemplate& t = *dialog.Template();
    const DialogUnits& units = dialog.Units();
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(t.caption));
    EXPECT_EQ(dialog.size(), QSize(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy)));
    QWidget* previous = nullptr;
    for (const ControlTemplate& c : t.controls) {
      if (c.id == kStaticId) continue;
      QWidget* widget = dialog.GetDlgItem(c.id);
      ASSERT_NE(widget, nullptr) << id << "/" << c.id;
      EXPECT_EQ(widget->objectName(), QString::number(c.id));
      const QRect expected = units.ToRect(c.x, c.y, c.cx, c.cy);
      // An up-down control moves to its buddy's right edge.
      if (c.kind != ControlKind::UpDown) {
        EXPECT_EQ(widget->pos(), expected.topLeft()) << id << "/" << c.id;
      }
      // Combo boxes show their closed height, the up-down control takes room
      // from its buddy, a check box may grow to its caption, and the Date
      // button lines up with the value field beside it.
      if (c.kind == ControlKind::CheckBox) {
        EXPECT_GE(widget->width(), expected.width()) << id << "/" << c.id;
        EXPECT_EQ(widget->height(), expected.height()) << id << "/" << c.id;
      } else if (c.kind != ControlKind::DropList && c.kind != ControlKind::DropDown &&
                 c.kind != ControlKind::UpDown && c.id != kMainPagesEdit &&
                 c.id != kMainDateButton) {
        EXPECT_EQ(widget->size(), expected.size()) << id << "/" << c.id;
      }
      EXPECT_EQ(widget->isEnabled(), !(c.style & kStyleDisabled)) << id << "/" << c.id;
      EXPECT_EQ(widget->isHidden(), (c.style & kStyleHidden) != 0) << id << "/" << c.id;
      if (c.style & kStyleTabStop) {
        if (previous) {
          QWidget* next = previous->nextInFocusChain();
          while (next && (next->focusPolicy() == Qt::NoFocus || next->parentWidget() != &dialog)) {
            next = next->nextInFocusChain();
          }
          EXPECT_EQ(next, widget) << "tab order " << id << "/" << c.id;
        }
        previous = widget;
      }
    }
  }
}

// The desktop's style and font, as qt6ct or a desktop would set them, for
// one test; the previous ones come back at its end.
class ScopedLook {
 public:
  ScopedLook(const char* style, qreal pointSize)
      : style_(QApplication::style()->name()), font_(QApplication::font()) {
    if (style) QApplication::setStyle(QString::fromLatin1(style));
    QFont font = font_;
    if (pointSize > 0) font.setPointSizeF(pointSize);
    QApplication::setFont(font);
  }
  ~ScopedLook() {
    QApplication::setStyle(style_);
    QApplication::setFont(font_);
  }

 private:
  QString style_;
  QFont font_;
};

struct Look {
  const char* style;  // nullptr: the default
  qreal pointSize;    // 0: the default
};
constexpr Look kLooks[] = {{nullptr, 0}, {nullptr, 14}, {nullptr, 6}, {"Windows", 0}};

std::string Describe(const Look& look) {
  return std::string(look.style ? look.style : "default style") + ", " +
         (look.pointSize > 0 ? std::to_string(look.pointSize) + " pt" : "default font");
}

// Every widget of a built dialog with its template entry, in template order.
std::vector<std::pair<const ControlTemplate*, QWidget*>> Controls(const CDialog& dialog) {
  const auto& controls = dialog.Template()->controls;
  const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<std::pair<const ControlTemplate*, QWidget*>> pairs;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    pairs.emplace_back(&controls[i], widgets[static_cast<qsizetype>(i)]);
  }
  return pairs;
}

// The languages of the program: English, in which its texts are written,
// and its translations.
constexpr const char* kLanguages[] = {"en", "de", "fr"};

// Every caption in every language fits its control at the default size and
// in every look; one that grew stays inside the window and clear of the
// controls beside it (by 2 dialog units), but the group box around it.
TEST(DialogBuilderTest, EveryCaptionFitsInEveryLookAndLanguage) {
  if (const char* why = test::WhyNoDesktopTextMetrics()) GTEST_SKIP() << why;
  for (const char* language : kLanguages) {
    const Translators translators{QLocale(QString::fromLatin1(language))};
    ASSERT_EQ(translators.Language(), QString::fromLatin1(language));
    for (const Look& look : kLooks) {
      ScopedLook scoped(look.style, look.pointSize);
      for (int id : TemplateIds()) {
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create());
        const auto controls = Controls(dialog);
        for (const auto& [c, widget] : controls) {
          const QString caption = TemplateText(*dialog.Template(), c->text);
          if (caption.isEmpty() || c->kind == ControlKind::Icon) continue;
          const std::string where = std::string(language) + ", " + Describe(look) + ", " +
                                    std::to_string(id) + ": \"" + caption.toStdString() + "\" in " +
                                    std::to_string(widget->width()) + " px";
          auto* label = qobject_cast<QLabel*>(widget);
          if (label && label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height() + 2) << where;
          } else {
            EXPECT_LE(NeededWidth(widget, caption), widget->width()) << where;
            EXPECT_LE(widget->fontMetrics().height(), widget->height() + 2) << where;
          }
          EXPECT_TRUE(dialog.rect().contains(widget->geometry())) << where;
          if (c->kind != ControlKind::Label && c->kind != ControlKind::CheckBox) continue;
          const QRect clear = widget->geometry().adjusted(0, 0, dialog.Units().ToPixelsX(2), 0);
          for (const auto& [other, otherWidget] : controls) {
            if (other == c || other->kind == ControlKind::GroupBox || otherWidget->isHidden()) {
              continue;
            }
            EXPECT_FALSE(clear.intersects(otherWidget->geometry()))
                << where << " reaches control " << other->id << " at " << other->x << ","
                << other->y;
          }
        }
      }
    }
  }
}

// A larger font makes every window larger by the font's base units, and the
// preview's fixed-pitch font follows the dialog's size.
TEST(DialogBuilderTest, WindowsGrowWithTheFont) {
  const std::vector<int> ids = TemplateIds();
  std::vector<QSize> normal(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    CDialog dialog(ids[i]);
    ASSERT_TRUE(dialog.Create());
    normal[i] = dialog.size();
  }
  const qreal normalPoints = QApplication::font().pointSizeF();
  ScopedLook larger(nullptr, 2 * normalPoints);
  const QFontMetrics metrics(QApplication::font());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    CDialog dialog(ids[i]);
    ASSERT_TRUE(dialog.Create());
    const DialogTemplate& t = *dialog.Template();
    EXPECT_EQ(dialog.size(), QSize(dialog.Units().ToPixelsX(t.cx), dialog.Units().ToPixelsY(t.cy)));
    EXPECT_EQ(dialog.Units().ToPixelsY(8), metrics.height()) << "units of the application's font";
    EXPECT_GE(dialog.width(), normal[i].width() * 17 / 10) << t.id;
    EXPECT_GE(dialog.height(), normal[i].height() * 17 / 10) << t.id;
  }
}

// The template lets a group's contents begin one line below its top, and
// draws the title on the frame; styles that put the title above the frame
// must still leave it room: the controls inside lie within the style's
// content area, and the title touches no control.
TEST(DialogBuilderTest, GroupBoxesLeaveTheirTitlesRoomInEveryLook) {
  for (const Look& look : kLooks) {
    ScopedLook scoped(look.style, look.pointSize);
    for (int id : TemplateIds()) {
      CDialog dialog(id);
      ASSERT_TRUE(dialog.Create());
      const auto controls = Controls(dialog);
      for (const auto& [c, widget] : controls) {
        if (c->kind != ControlKind::GroupBox) continue;
        auto* group = static_cast<QGroupBox*>(widget);
        const QRect area = group->contentsRect().translated(group->pos());
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = group->style()
                                ->subControlRect(QStyle::CC_GroupBox, &option,
                                                 QStyle::SC_GroupBoxLabel, group)
                                .translated(group->pos());
        const QRect inside(c->x, c->y, c->cx, c->cy);
        for (const auto& [other, otherWidget] : controls) {
          if (other == c || otherWidget->isHidden()) continue;
          const std::string where = Describe(look) + ", " + std::to_string(id) + ": \"" +
                                    c->text + "\" and control " + std::to_string(other->id) +
                                    " at " + std::to_string(other->x) + "," +
                                    std::to_string(other->y);
          if (inside.contains(QPoint(other->x, other->y))) {
            EXPECT_TRUE(area.contains(otherWidget->geometry())) << where;
          }
          EXPECT_FALSE(title.intersects(otherWidget->geometry())) << where;
        }
      }
    }
  }
}

// A right-to-left layout direction (a right-to-left language, or -reverse)
// mirrors every window whole: each control sits where the left-to-right one
// puts it, seen in a mirror, also once a sizable window has grown.
TEST(DialogBuilderTest, RightToLeftMirrorsEveryControlsPlace) {
  for (int id : TemplateIds()) {
    for (const int grow : {0, 90}) {
      // Each control's place left to right, then right to left.
      std::vector<QRect> leftToRight, rightToLeft;
      QRect window;
      for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QApplication::setLayoutDirection(direction);
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create());
        if (dialog.Template()->style & kDialogSizable) {
          dialog.resize(dialog.size() + QSize(grow, grow));
        }
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, test::kGiveUpMs));
        for (const auto& [c, widget] : Controls(dialog)) {
          (direction == Qt::LeftToRight ? leftToRight : rightToLeft).push_back(widget->geometry());
        }
        window = dialog.rect();
      }
      QApplication::setLayoutDirection(Qt::LeftToRight);
      const auto& controls = FindDialogTemplate(id)->controls;
      for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(rightToLeft[i], QStyle::visualRect(Qt::RightToLeft, window, leftToRight[i]))
            << id << ", " << grow << " px larger: control " << controls[i].id << " at "
            << controls[i].x << "," << controls[i].y;
      }
    }
  }
}

TEST(DialogBuilderTest, ADateButtonLinesUpWithTheValueFieldBesideIt) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  const QRect value = dialog.GetDlgItem(kMainValueCombo)->geometry();
  const QRect date = dialog.GetDlgItem(kMainDateButton)->geometry();
  EXPECT_EQ(date.top(), value.top());
  EXPECT_EQ(date.height(), value.height());
  EXPECT_EQ(date.left(), dialog.Units().ToPixelsX(212));
}

TEST(DialogBuilderTest, LabelsFocusTheNextControlByMnemonicAndNameIt) {
  CDialog dialog(kMainTemplate);
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(test::ShowActive(&dialog));
  struct Case {
    Qt::Key key;
    int focused;
    const char* accessibleName;
  } cases[] = {
      {Qt::Key_N, kMainNameEdit, "Name"},  {Qt::Key_D, kMainKeyEdit, "Developer Key"},
      {Qt::Key_P, kMainPagesEdit, "Pages"}, {Qt::Key_O, kMainFieldList, "Optional Header fields"},
      {Qt::Key_V, kMainValueCombo, "Value"},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&dialog, c.key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(c.focused)) << c.accessibleName;
    EXPECT_EQ(dialog.GetDlgItem(c.focused)->accessibleName(), c.accessibleName);
  }
  // Buttons and check boxes are named by the text they show.
  const auto name = [&](int id) {
    return QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id))->text(QAccessible::Name);
  };
  EXPECT_EQ(name(kMainCloseButton), "Close");
  EXPECT_EQ(name(kMainAsTextCheck), "Display as text");
  EXPECT_EQ(name(kMainPreviewEdit), "Preview");
  QTest::keyClick(&dialog, Qt::Key_X, Qt::AltModifier);
  // A mnemonic clicks at the end of the button's short press animation.
  auto* asText = dialog.Item<QCheckBox>(kMainAsTextCheck);
  EXPECT_TRUE(test::WaitFor([asText] { return asText->isChecked(); }))
      << "a check box's own mnemonic";
}

TEST(DialogBuilderTest, ANoPrefixLabelShowsItsTextAsItIs) {
  CDialog about(kAboutTemplate);
  ASSERT_TRUE(about.Create());
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
    if (label->text().isEmpty() && label->objectName().isEmpty()) {
      EXPECT_FALSE(label->pixmap().isNull()) << "the icon";  // the others the dialog fills in
    }
  }
  EXPECT_EQ(texts, QStringList{"Quorvel Version %1"});
}

TEST(DialogBuilderTest, StripMnemonicGivesTheTextAUserReads) {
  const struct {
    const char* caption;
    const char* text;
  } cases[] = {{"&Close", "Close"}, {"Display as te&xt", "Display as text"},
               {" Preview ", "Preview"}, {"Fish && Chips", "Fish & Chips"}, {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(StripMnemonic(QString::fromLatin1(c.caption)), c.text) << c.caption;
  }
}

}  // namespace
}  // namespace quorvel
