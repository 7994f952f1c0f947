#include "ui/DialogBuilder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "ui/Dialog.h"

namespace quorvel {
namespace {

constexpr int kTemplateIds[] = {100, 102, 130, 134};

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
  for (int id : kTemplateIds) {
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
      if (c.kind != ControlKind::DropList && c.kind != ControlKind::DropDown &&
          c.kind != ControlKind::UpDown && c.id != 1013) {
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

TEST(DialogBuilderTest, EveryCaptionFits) {
  for (int id : kTemplateIds) {
    CDialog dialog(id);
    ASSERT_TRUE(dialog.Create());
    const auto& controls = dialog.Template()->controls;
    const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlTemplate& c = controls[i];
      if (QString::fromLatin1(c.text).isEmpty() || c.kind == ControlKind::Icon) continue;
      QWidget* widget = widgets[static_cast<qsizetype>(i)];
      const QString caption = QString::fromLatin1(c.text);
      const int lines = c.cy * 2 >= 16 * 2 && c.kind == ControlKind::Label ? 2 : 1;
      EXPECT_LE(NeededWidth(widget, caption), widget->width() * lines)
          << id << ": \"" << c.text << "\" in " << widget->width() << " px";
      EXPECT_LE(widget->fontMetrics().height() * lines, widget->height() + 2)
          << id << ": \"" << c.text << "\"";
    }
  }
}

TEST(DialogBuilderTest, LabelsFocusTheNextControlByMnemonicAndNameIt) {
  CDialog dialog(102);
  ASSERT_TRUE(dialog.Create());
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  struct Case {
    Qt::Key key;
    int focused;
    const char* accessibleName;
  } cases[] = {
      {Qt::Key_N, 1011, "Name"},  {Qt::Key_D, 1012, "Developer Key"},
      {Qt::Key_P, 1013, "Pages"}, {Qt::Key_O, 1000, "Optional Header fields"},
      {Qt::Key_V, 1003, "Value"},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&dialog, c.key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(c.focused)) << c.accessibleName;
    EXPECT_EQ(dialog.GetDlgItem(c.focused)->accessibleName(), c.accessibleName);
  }
  EXPECT_EQ(dialog.GetDlgItem(1)->accessibleName(), "Close");
  EXPECT_EQ(dialog.GetDlgItem(1009)->accessibleName(), "Display as text");
  EXPECT_EQ(dialog.GetDlgItem(1004)->accessibleName(), "Preview");
  QTest::keyClick(&dialog, Qt::Key_X, Qt::AltModifier);
  QTest::qWait(200);  // a mnemonic clicks with the button's short press animation
  EXPECT_TRUE(dialog.Item<QCheckBox>(1009)->isChecked()) << "a check box's own mnemonic";
}

TEST(DialogBuilderTest, ANoPrefixLabelShowsItsTextAsItIs) {
  CDialog about(100);
  ASSERT_TRUE(about.Create());
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
    if (label->text().isEmpty()) {
      EXPECT_FALSE(label->pixmap().isNull()) << "the icon";
    }
  }
  EXPECT_EQ(texts, QStringList{"Quorvel Version 1.0"});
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
