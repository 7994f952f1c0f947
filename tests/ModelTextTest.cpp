#include "ui/platform/ModelText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "model/DeveloperKey.h"
#include "output/FileSystem.h"
#include "res/ResourceIds.h"
#include "tests/HostileTexts.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/MainDialog.h"

namespace quorvel {
namespace {

TEST(ModelTextTest, EveryLatin1ByteRoundTrips) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const QString text = FromModelText(bytes);
  EXPECT_EQ(text.size(), 255);
  EXPECT_EQ(text[0xE8], QChar(0xE9));
  EXPECT_EQ(ToModelText(text), bytes);
  EXPECT_EQ(ToModelText(QString::fromUtf8("\u20ac1")), "?1") << "not Latin-1";
}

TEST(ModelTextTest, ValidatorRefusesWhatLatin1CannotHoldAndUpperCases) {
  const struct {
    bool upperCase;
    const char* input;  // UTF-8
    QValidator::State state;
    const char* result;
  } cases[] = {
      {false, "caf\u00e9", QValidator::Acceptable, "caf\u00e9"},
      {false, "\u20ac", QValidator::Invalid, "\u20ac"},
      {true, "1f\u00e9x", QValidator::Acceptable, "1F\u00c9X"},
      // Their upper-case letters lie beyond Latin-1, so they stay.
      {true, "\u00ff\u00b5\u00df", QValidator::Acceptable, "\u00ff\u00b5\u00df"},
  };
  for (const auto& c : cases) {
    Latin1Validator validator(c.upperCase);
    QString input = QString::fromUtf8(c.input);
    int pos = 0;
    EXPECT_EQ(validator.validate(input, pos), c.state) << c.input;
    if (c.state == QValidator::Acceptable) {
      EXPECT_EQ(input, QString::fromUtf8(c.result)) << c.input;
    }
  }
}

// The edit's text after an insertion that ends at pos: a line break cuts
// what was inserted, what stood after the caret stays.
TEST(ModelTextTest, ValidatorCutsAtTheFirstLineBreakAndDropsOtherControlCharacters) {
  const struct {
    const char* input;
    int pos;
    const char* result;
    int resultPos;
  } cases[] = {
      {"AFoo\r\nBar\nBazZ", 13, "AFooZ", 4},  // "Foo\r\nBar\nBaz" pasted between A and Z
      {"A\nZ", 2, "AZ", 1},
      {"A\rB", 3, "A", 1},                   // a text set whole: the caret at its end
      {"A\tB\x7F" "C", 5, "ABC", 3},
      {"A\tBZ", 3, "ABZ", 2},
      {"\nA", 0, "", 0},                      // a break after the caret cuts the rest
      {"A\r\n\xe2\x82\xac", 5, "A", 1},       // what is cut cannot make a paste Invalid
  };
  for (const auto& c : cases) {
    Latin1Validator validator(false);
    QString input = QString::fromUtf8(c.input);
    int pos = c.pos;
    EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable) << c.input;
    EXPECT_EQ(input, QString::fromUtf8(c.result)) << c.input;
    EXPECT_EQ(pos, c.resultPos) << c.input;
  }
}

// The hostile texts pasted through the clipboard and typed key by key into
// every one-line edit of the dialogs: each edit keeps one line, and so does
// every output of the model behind them.
TEST(ModelTextTest, EveryOneLineEditOfTheDialogsKeepsToOneLine) {
  QSettings().clear();
  DiskFileSystem disk;
  CMainDialog main(disk);
  ASSERT_TRUE(main.Create());
  ASSERT_TRUE(test::ShowActive(&main));
  CJumpEntryDialog entry(&main);
  ASSERT_TRUE(entry.Create());
  const struct {
    const char* what;
    QLineEdit* edit;
    int maxChars;
    bool upperCase;
  } edits[] = {
      {"Name", main.Item<QLineEdit>(kMainNameEdit), static_cast<int>(kMaxNameChars), false},
      {"Developer Key", main.Item<QLineEdit>(kMainKeyEdit), static_cast<int>(kMaxKeyDigits), true},
      {"value", main.Item<QComboBox>(kMainValueCombo)->lineEdit(), -1, false},
      {"label", entry.Item<QLineEdit>(kJumpEntryLabelEdit), -1, false},
  };
  for (const auto& e : edits) {
    ASSERT_NE(e.edit, nullptr) << e.what;
    for (const test::HostileText& hostile : test::HostileTexts()) {
      const QString text = FromModelText("A" + hostile.text + "B");
      QString typed = text;
      typed.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
      const struct {
        const char* how;
        QString expected;
      } inputs[] = {{"pasted", FromModelText(hostile.oneLine)}, {"typed", typed}};
      for (const auto& input : inputs) {
        const std::string what = std::string(e.what) + ", " + input.how + ": " + hostile.what;
        e.edit->window()->activateWindow();
        e.edit->setFocus();
        e.edit->selectAll();
        QTest::keyClick(e.edit, Qt::Key_Backspace);
        if (input.how == std::string("pasted")) {
          QGuiApplication::clipboard()->setText(text);
          QTest::keyClick(e.edit, Qt::Key_V, Qt::ControlModifier);
        } else {
          for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e.edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QString expected = e.maxChars < 0 ? input.expected : input.expected.left(e.maxChars);
        if (e.upperCase) expected = expected.toUpper();
        // The key field takes hexadecimal digits only: typed, each other
        // character is refused on its own; pasted, a text with one is refused whole.
        if (e.edit == main.Item<QLineEdit>(kMainKeyEdit)) {
          if (input.how == std::string("typed")) {
            expected = FromModelText(MapDeveloperKey(ToModelText(input.expected.toUpper())));
          } else if (FromModelText(MapDeveloperKey(ToModelText(expected))) != expected) {
            expected.clear();
          }
        }
        EXPECT_EQ(e.edit->text(), expected) << what;
        for (bool asText : {false, true}) {
          std::string out;
          HeaderModel copy = main.Model();
          copy.RenderPreview(out, asText);
          EXPECT_EQ(test::FirstBrokenLine(out), 0) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
