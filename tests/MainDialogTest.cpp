/*
 * Drives the main dialog with simulated keys, clicks and resizes, and checks that its controls,
 * header model, rendered preview, stored settings and saved files agree. Tests usually prepare
 * settings or folders first, then open the dialog through the fixture, act on it, and compare the
 * preview with a fresh rendering of the model. Message boxes, file dialogs and menus hold up the
 * code that opens them, so a watcher that answers them has to exist before the click or key that
 * brings them up. Going from one page to two shows the jump table area, which the layout tests use
 * as their switch.
 */
#include "ui/dialogs/MainDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QTreeWidget>

#include "Version.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "settings/Settings.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/PreviewPane.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ModalWatcher;

// Adds to the shared fixture two lookups that the tests below use: the developer key as it stands
// in the settings, and a control by id with its type and presence checked.
class MainDialogTest : public test::MainDialogFixture {
 protected:
  // Opens a new QSettings for each call, so it reads what the dialog has stored by then. A missing
  // key comes back as an empty string, which the tests take to mean that nothing was stored.
  static QString StoredKey() {
    return QSettings().value(QStringLiteral("Settings/LastDevKey")).toString();
  }

  // Looks a control up by its id and expected widget class. The check is an EXPECT because a fatal
  // gtest assertion cannot stand in a function that returns a value; a null pointer is therefore
  // reported with its id and still returned to the caller.
  template <typename T>
  static T* Find(CMainDialog& dialog, int id) {
    T* widget = dialog.Item<T>(id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }
};

TEST_F(MainDialogTest, StartsWithDefaultsFocusOnCloseAndNothingStored) {
  auto dialog = Open();
  EXPECT_EQ(Find<QLineEdit>(*dialog, kMainNameEdit)->text(), "MYAPP");
  EXPECT_EQ(Find<QLineEdit>(*dialog, kMainKeyEdit)->text(), "0104");
  EXPECT_EQ(Find<QLineEdit>(*dialog, kMainPagesEdit)->text(), "1");
  EXPECT_EQ(dialog->Model().includeFile, "zentrix.inc");
  EXPECT_EQ(dialog->Model().jumpTableFileFormat, "%s-JumpTable.inc");
  EXPECT_EQ(dialog->Model().pageFileFormat, "%s-P%02d.asm");
  // Expected() with false stands for the assembler source and with true for the text summary,
  // matching the state of the "Display as text" check box. The box starts off, so the source is
  // compared here.
  EXPECT_EQ(Preview(*dialog), Expected(*dialog, false));
  EXPECT_EQ(QApplication::focusWidget(), dialog->GetDlgItem(kMainCloseButton));
  EXPECT_EQ(Find<QComboBox>(*dialog, kMainFieldList)->count(), 7);
  // An index of -1 is Qt's "nothing selected": the list holds its seven fields, but none is chosen
  // until the user picks one.
  EXPECT_EQ(Find<QComboBox>(*dialog, kMainFieldList)->currentIndex(), -1);
  EXPECT_TRUE(dialog->windowIcon().availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(dialog->windowIcon().availableSizes().contains(QSize(32, 32)));
  // This holds only if the store was empty before Open(), and it shows that starting the dialog
  // reads settings without writing any. It comes after the checks of the defaults, so reading
  // those has not stored them either.
  EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "defaults are not written back";

  const QFont previewFont = Find<QPlainTextEdit>(*dialog, kMainPreviewEdit)->font();
  const QString family = QFontInfo(previewFont).family();
  // The desktop's fixed-pitch font; one installed when the system lacks the
  // font it names.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // QFontInfo describes the font that was really matched, not the one asked for. If the system's
  // own fixed font resolves to one of fixed pitch, the preview must use that family or Courier
  // New; otherwise no family is demanded and just the pitch checks below apply.
  if (QFontInfo(fixed).fixedPitch()) {
    EXPECT_TRUE(family == "Courier New" || family == QFontInfo(fixed).family())
        << family.toStdString();
  }
  EXPECT_TRUE(QFontInfo(previewFont).fixedPitch()) << family.toStdString();
  const QFontMetrics metrics(previewFont);
  // Measures the glyphs instead of relying on the font's own description: the narrowest and widest
  // letters must take the same room, or the columns of the source would not line up.
  EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW")) << "fixed width";
}

// The settings have to be written before Open(), since the dialog takes them over at its start.
// The developer key is checked in two places, the edit and the model's field, because the two
// could drift apart; the include file is also followed as far as the rendered preview.
TEST_F(MainDialogTest, StoredSettingsReachTheModel) {
  QSettings settings;
  settings.setValue(QStringLiteral("Settings/IncludeFile"), QStringLiteral("ovalin.inc"));
  settings.setValue(QStringLiteral("Settings/MPIFormat"), QStringLiteral("%s-Jumps.inc"));
  settings.setValue(QStringLiteral("Settings/PageFormat"), QStringLiteral("%s-Page%02d.asm"));
  settings.setValue(QStringLiteral("Settings/LastDevKey"), QStringLiteral("0102"));
  settings.sync();
  auto dialog = Open();
  EXPECT_EQ(dialog->Model().includeFile, "ovalin.inc");
  EXPECT_EQ(dialog->Model().jumpTableFileFormat, "%s-Jumps.inc");
  EXPECT_EQ(dialog->Model().pageFileFormat, "%s-Page%02d.asm");
  EXPECT_EQ(Find<QLineEdit>(*dialog, kMainKeyEdit)->text(), "0102");
  EXPECT_EQ(dialog->Model().fields[dialog->Model().FindField(kFieldDeveloperKey)].text, "0102");
  EXPECT_TRUE(Preview(*dialog).contains("ovalin.inc"));
}

// Keys the dialog never writes, put into the file by hand: they go through
// the edit's rule (upper case, hexadecimal digits, at most 5), so that the
// field, the model's key bytes and what "&Close" stores agree, and pulls
// keep working.
TEST_F(MainDialogTest, StoredKeyGoesThroughTheEditsRule) {
  // Worked through the rule: "01ab" is only raised to upper case; "1234567" is cut after five
  // digits; " 0x1f" loses its blank and the x, leaving 0, 1 and F; "Key" loses K and y, and the e
  // that remains becomes "E".
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"01ab", "01AB"}, {"1234567", "12345"}, {" 0x1f", "01F"}, {"Key", "E"}};
  for (const auto& c : cases) {
    // Written anew in each round before Open(), because "&Close" at the end of the round before
    // has stored that round's key.
    QSettings().setValue(QStringLiteral("Settings/LastDevKey"), QString::fromLatin1(c.stored));
    auto dialog = Open();
    const HeaderField& key = dialog->Model().fields[dialog->Model().FindField(kFieldDeveloperKey)];
    EXPECT_EQ(Find<QLineEdit>(*dialog, kMainKeyEdit)->text(), c.shown) << c.stored;
    EXPECT_EQ(dialog->developerKey, c.shown) << c.stored;
    EXPECT_EQ(key.text, c.shown) << c.stored;
    EXPECT_EQ(key.value, HeaderModel::ParseHex(c.shown)) << c.stored;
    // Here the box appearing is itself the failure, hence Maybe: not seeing one is the good
    // outcome. Rejecting it after reporting keeps the test from hanging in a modal loop that
    // nobody would answer.
    ModalWatcher<QMessageBox> noCheckMessage([](QMessageBox* box) {
      ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
      box->reject();
    }, test::Appears::Maybe);
    // A failing check would show its message inside the keystroke's pull;
    // the name typed and taken back leaves nothing to ask about on "&Close".
    QTest::keyClicks(Find<QLineEdit>(*dialog, kMainNameEdit), "X");
    // UpdateData(true) pulls the controls into the model and returns false when a check fails.
    // Called with a changed name in place, it shows that a key cleaned at the start passes the
    // check.
    EXPECT_TRUE(dialog->UpdateData(true)) << c.stored;
    QTest::keyClick(Find<QLineEdit>(*dialog, kMainNameEdit), Qt::Key_Backspace);
    QTest::mouseClick(Find<QPushButton>(*dialog, kMainCloseButton), Qt::LeftButton);
    // The store held the raw text when the dialog opened, so finding the cleaned form here proves
    // that closing wrote the key back as shown.
    EXPECT_EQ(StoredKey(), c.shown) << c.stored;
  }
}

TEST_F(MainDialogTest, EveryKeystrokeUpdatesThePreviewAndKeepsTheCaret) {
  auto dialog = Open();
  QLineEdit* name = Find<QLineEdit>(*dialog, kMainNameEdit);
  name->setFocus();
  // The caret stands between "MY" and "APP" so that a refresh which sets the edit's text again
  // would be noticed: QLineEdit::setText moves the caret to the end. After Z the text is "MYZAPP"
  // with the caret at 3, after Q "MYZQAPP" with the caret at 4, which is 3 + i.
  name->setCursorPosition(2);
  const QString typed = QStringLiteral("ZQ");
  for (int i = 0; i < typed.size(); ++i) {
    QTest::keyClick(name, typed[i].toLatin1());
    const QString expectedName = QStringLiteral("MY") + typed.left(i + 1) + QStringLiteral("APP");
    EXPECT_EQ(name->text(), expectedName);
    EXPECT_EQ(name->cursorPosition(), 3 + i) << "caret after key " << i;
    // The closing quote is part of the search, so a stale or longer name does not match. left(8)
    // follows the name's limit of eight characters; the names typed here have six and seven, so
    // nothing is cut.
    EXPECT_TRUE(Preview(*dialog).contains("\"" + expectedName.left(8) + "\"")) << i;
    EXPECT_EQ(Preview(*dialog), Expected(*dialog, false)) << i;
  }
  QLineEdit* key = Find<QLineEdit>(*dialog, kMainKeyEdit);
  key->setFocus();
  key->setCursorPosition(1);
  // With the caret at 1, Delete takes the second character of "0104" and leaves "004". The model
  // keeps the three digits as typed, without filling them up to four, and the caret stays where it
  // was.
  QTest::keyClick(key, Qt::Key_Delete);
  EXPECT_EQ(key->text(), "004");
  EXPECT_EQ(key->cursorPosition(), 1);
  EXPECT_EQ(dialog->Model().fields[dialog->Model().FindField(kFieldDeveloperKey)].text, "004");
  EXPECT_EQ(Preview(*dialog), Expected(*dialog, false));
}

// Qt's plain text gives a no-break space back as a plain space. A pull must
// still read the preview as rendered, and a push must then leave it alone
// instead of rewriting it and losing its scroll position.
TEST_F(MainDialogTest, NoBreakSpaceInTheNameSurvivesThePreviewExchange) {
  auto dialog = Open();
  QLineEdit* name = Find<QLineEdit>(*dialog, kMainNameEdit);
  name->selectAll();
  test::TypeText(name, QString::fromUtf8("MY\u00a0APP"));
  // A precondition, hence ASSERT: if the character had not reached the rendered preview, the
  // checks that follow would pass without testing anything.
  ASSERT_TRUE(dialog->previewText.contains(QChar(0xA0)));

  QPlainTextEdit* preview = PreviewEdit(*dialog);
  QScrollBar* bar = preview->verticalScrollBar();
  // Scrolls to the bottom so that a rewrite of the text would show up as a jump. The ASSERT on the
  // value makes sure that the preview is long enough to scroll at all.
  bar->setValue(bar->maximum());
  const int scrolled = bar->value();
  ASSERT_GT(scrolled, 0);
  int rewrites = 0;
  // Counts calls of textChanged, which QPlainTextEdit emits on setting its text even if the new
  // text equals the old. That makes a needless rewrite visible where comparing contents would not.
  QObject::connect(preview, &QPlainTextEdit::textChanged, [&rewrites] { ++rewrites; });

  EXPECT_TRUE(dialog->UpdateData(true));
  // Renders from a copy, so that the dialog's own model stays exactly as the pull left it.
  HeaderModel copy = dialog->Model();
  std::string rendered;
  copy.RenderPreview(rendered, false);
  EXPECT_EQ(dialog->previewText, FromModelText(rendered)) << "the pull lost a character";
  dialog->previewText = FromModelText(rendered);  // as every refresh renders it
  dialog->UpdateData(false);
  EXPECT_EQ(rewrites, 0) << "the push rewrote an unchanged preview";
  EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(MainDialogTest, EditsLimitLengthUpperCaseTheKeyAndRefuseNonLatin1) {
  auto dialog = Open();
  struct Case {
    int id;
    QString typed;
    QString shown;
  } cases[] = {
      {kMainNameEdit, "ABCDEFGHIJ", "ABCDEFGH"},
      {kMainNameEdit, QString::fromUtf8("caf\u00e9\u20ac"), QString::fromUtf8("caf\u00e9")},
      {kMainKeyEdit, "abcdefg", "ABCDE"},
      {kMainKeyEdit, "1f", "1F"},
      {kMainKeyEdit, "1g2-z3", "123"},  // hexadecimal digits only
  };
  // The cases share one dialog and run in order. The last one for the name leaves "café" in the
  // edit, and the checks after the loop depend on that.
  for (const Case& c : cases) {
    QLineEdit* edit = Find<QLineEdit>(*dialog, c.id);
    edit->setFocus();
    // Select all and Delete empty the edit through its normal input path, so each case starts from
    // an empty field and the length limit counts just the characters typed in that case.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    test::TypeText(edit, c.typed);
    // The euro sign lies outside Latin-1 and is refused, while é is within it and stays. In
    // "abcdefg" the limit of five is reached at e; in "1g2-z3" the letters g and z and the hyphen
    // drop out, which leaves "123".
    EXPECT_EQ(edit->text(), c.shown) << c.id << " " << c.typed.toStdString();
  }
  // Latin-1 both ways: the model holds one byte per character.
  EXPECT_EQ(dialog->Model().fields[dialog->Model().FindField(kFieldName)].text, "caf\xE9");
  // The model's single byte E9 has to be turned back into é for the preview; reading it as UTF-8
  // would give a replacement character instead.
  EXPECT_TRUE(Preview(*dialog).contains(QString::fromUtf8("\"caf\u00e9")));
}

TEST_F(MainDialogTest, SpinStaysWithinOneToSixteenAndResizesOnlyAcrossOne) {
  auto dialog = Open();
  QLineEdit* pages = Find<QLineEdit>(*dialog, kMainPagesEdit);
  const int jumpArea = dialog->jumpAreaHeight;
  // The template below the menu bar.
  const int fullHeight = dialog->ClientTop() + dialog->Units().ToPixelsY(dialog->Template()->cy);
  const int shortHeight = dialog->height();
  const int width = dialog->width();
  EXPECT_EQ(shortHeight, fullHeight - jumpArea);
  // The template's 72 units, and room for the group box's title where the style needs it.
  EXPECT_GE(jumpArea, dialog->Units().ToPixelsY(276) - dialog->Units().ToPixelsY(204));
  EXPECT_LE(jumpArea, dialog->Units().ToPixelsY(276) - dialog->Units().ToPixelsY(204) +
                          dialog->fontMetrics().height());
  EXPECT_LE(dialog->GetDlgItem(kMainAsTextCheck)->geometry().bottom(), shortHeight)
      << "the preview and its check box show";
  for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
    // The title is compared with its surrounding blanks, as it is set on the group box. If the
    // title were changed, this loop would find no group and check nothing.
    if (group->title() == " Jump Table Entries ") {
      EXPECT_GE(group->y(), shortHeight) << "no part of the jump table area shows";
    }
  }

  // The height changes just where the count crosses between 1 and 2: up from 1 adds the jump table
  // area, 2 to 3 and back leaves the height alone, and down to 1 takes the area away again.
  struct Step {
    Qt::Key key;
    const char* shown;
    int height;
  } steps[] = {
      {Qt::Key_Down, "1", shortHeight},        // refused at 1
      {Qt::Key_Up, "2", shortHeight + jumpArea},
      {Qt::Key_Up, "3", shortHeight + jumpArea},
      {Qt::Key_Down, "2", shortHeight + jumpArea},
      {Qt::Key_Down, "1", shortHeight},
  };
  pages->setFocus();
  for (const Step& s : steps) {
    QTest::keyClick(pages, s.key);
    EXPECT_EQ(pages->text(), s.shown);
    EXPECT_EQ(dialog->height(), s.height) << "at " << s.shown;
    EXPECT_EQ(dialog->width(), width);
    // The page count lives in the edit, in the model and in the dialog's pageCount. All three are
    // compared after each key, because a refused step must leave them alike as well.
    EXPECT_EQ(dialog->Model().GetFieldValue(kFieldPages), pages->text().toInt());
    EXPECT_EQ(dialog->pageCount, pages->text().toInt());
    EXPECT_EQ(Preview(*dialog), Expected(*dialog, false)) << "at " << s.shown;
  }

  // The arrows do the same as the keys; at 16 the up arrow is refused.
  auto arrows = PagesSpin(*dialog)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  // Picks the arrow by its type, since the order in which findChildren returns the two buttons is
  // not something to build on.
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  // The steps above end at 1, so fifteen clicks reach 16 and the other five have to be refused.
  for (int i = 0; i < 20; ++i) QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(pages->text(), "16");
  EXPECT_EQ(dialog->Model().GetFieldValue(kFieldPages), 16);
  EXPECT_EQ(dialog->height(), fullHeight);
  // A pull after the refused clicks must still succeed, and pagesShown, the count the layout was
  // last made for, must have followed to 16.
  EXPECT_TRUE(dialog->UpdateData(true));
  EXPECT_EQ(dialog->pagesShown, 16u);
}

// Smaller than its template, the window takes room from the preview alone,
// down to a few lines of it; larger, the extra width goes to the preview and
// the jump list, the extra height to the preview, and with the jump table
// shown half of it to the jump list. Every other control keeps its distance
// to the edges it sits at, and the jump list's columns stay side by side.
TEST_F(MainDialogTest, ExtraRoomGoesToThePreviewAndTheJumpList) {
  auto dialog = Open();
  PagesSpin(*dialog)->Step(1);  // the jump table area shows
  const QSize start = dialog->size();
  EXPECT_EQ(dialog->minimumWidth(), start.width()) << "the template's width";
  EXPECT_LT(dialog->minimumHeight(), start.height()) << "the preview can give room";
  EXPECT_EQ(dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  // Finds a group box by its title, as these have no id used here. The casts give both returns the
  // same type, which a lambda without a declared return type needs.
  auto group = [&](const char* title) {
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
      if (box->title() == QLatin1String(title)) return static_cast<QWidget*>(box);
    }
    return static_cast<QWidget*>(nullptr);
  };
  // How each control follows dx and dy: moves with them or grows by them;
  // ByShare: by the preview's part of dy, or the jump list's.
  enum Y { Stays, Moves, Grows, MovesByPreview, GrowsByPreview, GrowsByList };
  // One row per control: whether it moves or widens with the extra width, and which part of the
  // extra height it follows. The row's position doubles as its index into the geometries recorded
  // below.
  struct Case {
    const char* name;
    QWidget* widget;
    bool moveX, growX;
    Y y;
  } const cases[] = {
      {"Close", dialog->GetDlgItem(kMainCloseButton), true, false, Stays},
      {"Save", dialog->GetDlgItem(kMainSaveButton), true, false, Stays},
      {"Name", dialog->GetDlgItem(kMainNameEdit), false, false, Stays},
      {"Pages", dialog->GetDlgItem(kMainPagesEdit), false, false, Stays},
      {"spin", PagesSpin(*dialog), false, false, Stays},
      {"fields", dialog->GetDlgItem(kMainFieldList), false, true, Stays},
      {"value", ValueCombo(*dialog), false, true, Stays},
      {"Date", dialog->GetDlgItem(kMainDateButton), true, false, Stays},
      {"Preview group", group(" Preview "), false, true, GrowsByPreview},
      {"preview", PreviewEdit(*dialog), false, true, GrowsByPreview},
      {"Display as text", dialog->GetDlgItem(kMainAsTextCheck), false, false, MovesByPreview},
      {"Jump group", group(" Jump Table Entries "), false, true, GrowsByList},
      {"jump list", JumpList(*dialog), false, true, GrowsByList},
      {"Add", dialog->GetDlgItem(kMainAddButton), true, false, MovesByPreview},
      {"Edit", dialog->GetDlgItem(kMainEditButton), true, false, MovesByPreview},
  };
  // Records the places at the starting size, in the order of the cases. Later checks measure from
  // these and not from the previous step, so errors of several resizes cannot add up unnoticed or
  // cancel out.
  std::vector<QRect> before;
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.name;
    before.push_back(c.widget->geometry());
  }
  // Splits dy into the jump list's share and the rest for the preview. With dy = 200 and a list
  // share of 100, the preview grows by 100, its check box moves down by 100, and the list's top
  // moves by 100 while its bottom moves by 200, so it grows by 100 too.
  const auto expectPlaces = [&](int dx, int dy, int listShare, const char* what) {
    const int previewShare = dy - listShare;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      QRect expected = before[i].translated(c.moveX ? dx : 0, 0);
      if (c.growX) expected.setWidth(expected.width() + dx);
      if (c.y == MovesByPreview) expected.translate(0, previewShare);
      if (c.y == GrowsByPreview) expected.setHeight(expected.height() + previewShare);
      if (c.y == GrowsByList) expected.adjust(0, previewShare, 0, dy);
      EXPECT_EQ(c.widget->geometry(), expected) << c.name << ", " << what;
    }
  };
  const int labelColumn = JumpList(*dialog)->columnWidth(0);
  const int pageColumn = JumpList(*dialog)->columnWidth(1);

  // Asks for less than the minimum both ways. The width cannot shrink because the minimum is the
  // starting width, so dx is 0. The height falls to its minimum, which makes "shrunk" negative,
  // and a list share of 0 says that the preview bears all of it.
  dialog->resize(start.width() - 40, 1);
  EXPECT_EQ(dialog->size(), dialog->minimumSize()) << "never below the smallest size";
  const int shrunk = dialog->height() - start.height();
  expectPlaces(0, shrunk, 0, "smallest");
  const QFontMetrics lines(PreviewEdit(*dialog)->font());
  // The viewport is measured and not the widget, because the frame and a horizontal scroll bar
  // take room in which no text can be read.
  EXPECT_GE(PreviewEdit(*dialog)->viewport()->height(),
            CMainDialog::kMinPreviewLines * lines.lineSpacing())
      << "the preview keeps its lines";

  const int dx = 150, dy = 200;
  dialog->resize(start + QSize(dx, dy));
  ASSERT_EQ(dialog->size(), start + QSize(dx, dy));
  expectPlaces(dx, dy, dy / 2, "larger");
  EXPECT_EQ(JumpList(*dialog)->columnWidth(0), labelColumn) << "the page stays by its label";
  EXPECT_EQ(JumpList(*dialog)->columnWidth(1), pageColumn);

  // One page: the window loses the jump table area's height, the preview
  // takes all the room there is beyond the template, and the jump table
  // lies below the edge. Back at two pages all is as before.
  PagesSpin(*dialog)->Step(-1);
  // At one page the list no longer takes half: of the 200 extra pixels the preview now has all,
  // not 100. The index 9 is the "preview" row of the cases, so a row added above it would shift
  // this number.
  const int jumpArea = dialog->jumpAreaHeight;
  EXPECT_EQ(dialog->height(), start.height() + dy - jumpArea);
  EXPECT_EQ(PreviewEdit(*dialog)->height(), before[9].height() + dy);
  EXPECT_GE(JumpList(*dialog)->y(), dialog->height());
  PagesSpin(*dialog)->Step(1);
  EXPECT_EQ(dialog->size(), start + QSize(dx, dy));
  expectPlaces(dx, dy, dy / 2, "two pages again");
}

// The window comes back with the size and place it was closed with, in the
// size it has with the jump table hidden, which is how it starts; a place
// on no screen there is now, or garbage, leaves it as it starts.
TEST_F(MainDialogTest, WindowComesBackWhereItWasClosed) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Kept outside the block, since the first dialog has to be destroyed before the second is
  // opened, and the size it started with is needed for both later comparisons.
  QSize startSize;
  {
    auto dialog = Open();
    startSize = dialog->size();
    PagesSpin(*dialog)->Step(1);
    const QRect placed(screen.topLeft() + QPoint(40, 30), dialog->size() + QSize(60, 70));
    dialog->setGeometry(placed);
    // A window system may apply a move or resize later than the call, so the geometry is waited
    // for. Closing too early would store some place in between.
    ASSERT_TRUE(test::WaitFor([&] { return dialog->geometry() == placed; }));
    // Hides and shows the jump table area once more: the round trip must not alter the size and
    // place that are stored on closing.
    PagesSpin(*dialog)->Step(-1);
    PagesSpin(*dialog)->Step(1);
    // The second page is an unsaved change, so "&Close" asks before it closes; Discard lets it go
    // on.
    ModalWatcher<QMessageBox> discard([](QMessageBox* box) {
      box->button(QMessageBox::Discard)->click();
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainCloseButton), Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible());
  }
  auto again = Open();
  // The window was placed with the area shown: starting height plus area plus 70. It comes back at
  // one page, so the area is taken off and 70 pixels over the starting height remain. The next
  // step up adds the area again.
  EXPECT_EQ(again->geometry(),
            QRect(screen.topLeft() + QPoint(40, 30), startSize + QSize(60, 70)))
      << "as closed, less the jump table area";
  PagesSpin(*again)->Step(1);
  EXPECT_EQ(again->height(), startSize.height() + 70 + again->jumpAreaHeight);

  const struct {
    const char* what;
    QByteArray stored;
  } refused[] = {
      {"garbage", QByteArray("not a geometry")},
      {"too large for any screen", [&] {
         QWidget probe;
         probe.setGeometry(QRect(screen.topLeft(), screen.size() * 3));
         return probe.saveGeometry();
       }()},
  };
  for (const auto& r : refused) {
    // Clears what the dialogs before have stored, so that the bytes written next are the only
    // geometry the new dialog can find.
    QSettings().clear();
    WriteWindowGeometry(r.stored);
    auto dialog = Open();
    EXPECT_EQ(dialog->size(), startSize) << r.what;
    // Any one screen will do, but it must hold the whole window without its frame; being spread
    // over two screens does not count.
    bool onScreen = false;
    for (const QScreen* each : QGuiApplication::screens()) {
      onScreen |= each->availableGeometry().contains(dialog->geometry());
    }
    EXPECT_TRUE(onScreen) << r.what;
  }
}

// At a 14 point font the window still fits a 1366 x 768 screen with room
// for a title bar: the preview gives up its lines first.
TEST_F(MainDialogTest, SmallestSizeFitsASmallScreenAtALargeFont) {
  // The application's font is shared by all tests in the process, so the old one is kept here. The
  // large one has to be set before Open() for the dialog to be laid out with it.
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(14);
  QApplication::setFont(large);
  auto dialog = Open();
  PagesSpin(*dialog)->Step(1);  // the tallest the window gets
  EXPECT_LE(dialog->minimumWidth(), 1366);
  EXPECT_LE(dialog->minimumHeight(), 768 - 40) << "a title bar's room";
  EXPECT_LT(dialog->minimumHeight(), dialog->height()) << "the preview gives up room";
  dialog->resize(dialog->minimumSize());
  QPlainTextEdit* preview = PreviewEdit(*dialog);
  EXPECT_GE(preview->viewport()->height(),
            CMainDialog::kMinPreviewLines * QFontMetrics(preview->font()).lineSpacing());
  // Puts the font back for the tests that follow. The checks above are EXPECTs, which do not leave
  // the function, so this line is reached even when one of them fails.
  QApplication::setFont(before);
}

// After a change the lines it touched come into view in the preview and are
// marked for a moment.
TEST_F(MainDialogTest, PreviewShowsAndMarksTheLinesAChangeTouched) {
  auto dialog = Open();
  QPlainTextEdit* preview = PreviewEdit(*dialog);
  // Reads the marks back from the preview's extra selections as the text of their lines. Comparing
  // text shows which lines were touched without depending on line numbers or colours.
  const auto markedLines = [&] {
    QStringList lines;
    for (const QTextEdit::ExtraSelection& mark : preview->extraSelections()) {
      lines << mark.cursor.block().text();
    }
    return lines;
  };
  // cursorRect gives the place of the line's start in viewport coordinates, so being contained in
  // the viewport's rectangle means that the start of the line is wholly visible, not just partly.
  const auto inView = [&](const QString& line) {
    const QTextBlock block = preview->document()->find(line).block();
    const QRect at = preview->cursorRect(QTextCursor(block));
    return preview->viewport()->rect().contains(at);
  };
  QLineEdit* name = Find<QLineEdit>(*dialog, kMainNameEdit);
  name->setFocus();
  name->end(false);
  // The sixth character changes one line: the name fills eight bytes, so "MYAPPQ" is followed by
  // two zero bytes where "MYAPP" needed three.
  QTest::keyClick(name, 'Q');
  EXPECT_EQ(markedLines(), QStringList{" db \"MYAPPQ\", 000h, 000h"});
  EXPECT_TRUE(inView(" db \"MYAPPQ\", 000h, 000h"));
  EXPECT_TRUE(dialog->preview->markTimer->isActive());
  EXPECT_EQ(dialog->preview->markTimer->interval(), CMainDialog::kChangeMarkMs);
  // Restarting the timer with 0 makes it fire at the next turn of the event loop, so the test need
  // not wait for the real interval, which was checked just before.
  dialog->preview->markTimer->start(0);  // the moment over now
  EXPECT_TRUE(test::WaitFor([&] { return markedLines().isEmpty(); }))
      << "the mark goes again";

  TypeRevision(*dialog, "7");
  // Tab leaves the value box and so commits the 7. The line expected next also shows that new
  // marks replace old ones, as the name's line is not among them.
  QTest::keyClick(ValueCombo(*dialog), Qt::Key_Tab);
  EXPECT_EQ(markedLines(), QStringList{" db 007h"});
  EXPECT_TRUE(inView(" db 007h"));
  // A second page adds lines at both ends: those are marked, the first in
  // view, and not the fields between them.
  PagesSpin(*dialog)->Step(1);
  const QStringList marked = markedLines();
  EXPECT_EQ(marked.first(), " DEFINE PAGE0, SPACE=ROM");
  const std::string all = marked.join('|').toStdString();
  EXPECT_TRUE(marked.contains(" include \"MYAPPQ-JumpTable.inc\"")) << all;
  EXPECT_TRUE(marked.contains(" jp StartApp")) << all;
  // The revision's line was marked by the change before and has not changed since, so finding it
  // here would mean that old marks linger or that too wide a range is marked.
  EXPECT_FALSE(marked.contains(" db 007h"));
  EXPECT_TRUE(inView(" DEFINE PAGE0, SPACE=ROM"));
  dialog->preview->markTimer->start(0);
  EXPECT_TRUE(test::WaitFor([&] { return markedLines().isEmpty(); }));
  // Waiting for the marks to go first matters: the switch replaces the whole text, and an empty
  // list afterwards then shows that it added no marks of its own.
  QTest::mouseClick(Find<QCheckBox>(*dialog, kMainAsTextCheck), Qt::LeftButton);
  EXPECT_TRUE(markedLines().isEmpty()) << "a switch of the view changes no line";
}

// The jump table area comes within the screen: the window moves up, and
// where the screen is too short the preview gives up the rest; without the
// area the window has its height from before again.
TEST_F(MainDialogTest, JumpTableAreaComesWithinTheScreen) {
  auto dialog = Open();
  const QRect room = dialog->screen()->availableGeometry();
  // The height of the title bar and borders, which the window system adds outside the dialog's own
  // size. It has to be taken off wherever the window is to fit the screen.
  const int frame = dialog->frameGeometry().height() - dialog->height();
  // Leaves 60 pixels above the frame and 20 below: 60 + frame + (room - frame - 80) ends 20 short
  // of the bottom. Moving up can thus win 80 pixels at most, and the full height expected below
  // relies on the jump table area needing at least that much.
  const QRect tall(room.left() + 20, room.top() + 60, dialog->width(),
                   room.height() - frame - 80);
  dialog->setGeometry(tall);
  ASSERT_TRUE(test::WaitFor([&] { return dialog->geometry() == tall; }));
  PagesSpin(*dialog)->Step(1);
  ASSERT_TRUE(test::WaitFor([&] { return room.contains(dialog->frameGeometry()); }))
      << "within the screen";
  EXPECT_EQ(dialog->height(), room.height() - frame) << "as tall as the screen lets it be";
  EXPECT_LE(JumpList(*dialog)->geometry().bottom(), dialog->height()) << "the jump list shows";
  PagesSpin(*dialog)->Step(-1);
  // The height from before returns, and not the screen's height less the area, so the dialog has
  // to remember what it had to give up when the area came.
  EXPECT_EQ(dialog->height(), tall.height());
}

// Maximised, the window keeps its size when the jump table area comes and
// goes; the preview gives it the room, and half the rest to the jump list.
TEST_F(MainDialogTest, MaximisedWindowKeepsItsSizeAcrossPageCounts) {
  auto dialog = Open();
  const int width = dialog->width();
  dialog->showMaximized();
  // Waits for the state and for the width, since the maximised state can be reported before the
  // new size has arrived, and sizes read in between would be wrong.
  ASSERT_TRUE(test::WaitFor([&] { return dialog->isMaximized() && dialog->width() > width; }));
  const QSize maximised = dialog->size();
  // Both heights are taken at one page, with the list hidden, and serve as the base for what is
  // gained and lost below.
  const int previewHeight = PreviewEdit(*dialog)->height();
  const int listHeight = JumpList(*dialog)->height();
  const int jumpArea = dialog->jumpAreaHeight;
  PagesSpin(*dialog)->Step(1);
  EXPECT_EQ(dialog->size(), maximised);
  const int listGained = JumpList(*dialog)->height() - listHeight;
  EXPECT_GT(listGained, 0) << "the jump list takes extra height too";
  // The window's height is fixed here, so the preview has to pay for the area itself and also for
  // what the list grows by. Going back to one page must return exactly the height it had.
  EXPECT_EQ(PreviewEdit(*dialog)->height(), previewHeight - jumpArea - listGained);
  EXPECT_LE(JumpList(*dialog)->geometry().bottom(), dialog->height());
  PagesSpin(*dialog)->Step(-1);
  EXPECT_EQ(dialog->size(), maximised);
  EXPECT_EQ(PreviewEdit(*dialog)->height(), previewHeight);
}

// The program's window is one of its own: a normal window, modal to nothing
// and owned by no other, which desktops give a taskbar button. The Jump Table
// Entry and Date Creator dialogs are modal to it; the About box has no owner.
TEST_F(MainDialogTest, MainWindowIsModalToNothingAndItsDialogsAreModalToIt) {
  // Built directly and not through Open(), because RunAsMainWindow() below has to show the window
  // itself and run its loop; it returns the code that EndDialog() was given.
  CMainDialog dialog(Disk());
  // Looks at the running window and what it opens; may stop at a failure.
  auto inspect = [&dialog] {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowType(), Qt::Window);
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);

    auto* fields = dialog.Item<QComboBox>(kMainFieldList);
    fields->setFocus();
    // The list starts without a selection at -1, so three presses go through 0 and 1 to index 2.
    // The date button is used further down and needs a date field selected.
    for (int i = 0; i < 3; ++i) QTest::keyClick(fields, Qt::Key_Down);  // the expiration date
    const struct {
      const char* caption;
      std::function<void()> open;
      QWidget* owner;
    } cases[] = {
      {"Jump Table Entry",
       [&] { QTest::mouseClick(dialog.GetDlgItem(kMainAddButton), Qt::LeftButton); }, &dialog},
      {"Date Creator",
       [&] { QTest::mouseClick(dialog.Item<QPushButton>(kMainDateButton), Qt::LeftButton); },
       &dialog},
      {"About Quorvel", [&] { QTest::keyClick(&dialog, Qt::Key_F1); }, nullptr},
    };
    for (const auto& c : cases) {
      // The watcher looks at the dialog while it is open, when its modality and owner can be seen,
      // and then rejects it so that the call which opened it can return. One is made per case, so
      // a dialog seen earlier cannot count for the next.
      ModalWatcher<QDialog> watcher([&](QDialog* opened) {
        EXPECT_EQ(opened->windowTitle(), c.caption);
        EXPECT_EQ(opened->windowType(), Qt::Dialog) << c.caption;
        EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal) << c.caption;
        EXPECT_EQ(opened->parentWidget(), c.owner) << c.caption;
        if (c.owner) {
          EXPECT_EQ(opened->windowHandle()->transientParent(), dialog.windowHandle()) << c.caption;
        }
        opened->reject();
      });
      // Makes the main window the active one again after the previous dialog has closed. F1 is an
      // action's shortcut, and Qt matches those against the active window.
      ASSERT_TRUE(test::ShowActive(&dialog));
      c.open();
      EXPECT_TRUE(watcher.seen()) << c.caption;
    }
  };
  // Queued before the loop exists and run as soon as it turns, by when the window is up.
  // RunAsMainWindow() does not return until EndDialog() is called from here.
  QTimer::singleShot(0, &dialog, [&] {
    inspect();
    dialog.EndDialog(kIdCancel);
  });
  EXPECT_EQ(dialog.RunAsMainWindow(), kIdCancel);
  EXPECT_FALSE(dialog.isVisible());
}

// Each view starts at its top and left, wherever the other was scrolled to.
TEST_F(MainDialogTest, DisplayAsTextFlipsThePreviewAndLeavesTheModel) {
  auto dialog = Open();
  PagesSpin(*dialog)->Step(1);  // a longer source, and a summary that scrolls too
  // At the smallest size both views are longer than the viewport, which the scroll checks need;
  // without something to scroll, "starts at the top" would hold by itself.
  dialog->resize(dialog->minimumSize());
  ASSERT_TRUE(test::WaitFor([&] { return dialog->size() == dialog->minimumSize(); }));
  // The source is kept from before the switch, so the last comparison is with the old text and not
  // with a new rendering of a model that might have changed meanwhile.
  const std::string sourceBefore = Expected(*dialog, false).toStdString();
  const std::uint32_t fieldsBefore = dialog->Model().fieldCount;
  QPlainTextEdit* preview = PreviewEdit(*dialog);
  QScrollBar* down = preview->verticalScrollBar();
  QScrollBar* across = preview->horizontalScrollBar();
  const auto scrollToTheEnd = [&] {
    down->setValue(down->maximum());
    across->setValue(across->maximum());
    ASSERT_GT(down->value(), 0) << "the view scrolls";
  };
  // Checks the scroll bars and also the line really found at the viewport's corner, so a bar at 0
  // over text that is not laid out from its start would be caught.
  const auto firstLineInView = [&](const char* line) {
    EXPECT_EQ(down->value(), 0) << line;
    EXPECT_EQ(across->value(), 0) << line;
    EXPECT_EQ(preview->cursorForPosition(QPoint(0, 0)).block().text(), line);
  };
  QCheckBox* box = Find<QCheckBox>(*dialog, kMainAsTextCheck);
  // The range of the horizontal bar is set when the text has been laid out for the new size, which
  // can come after the resize, so it is waited for before scrolling.
  ASSERT_TRUE(test::WaitFor([&] { return across->maximum() > 0; }))
      << "the source scrolls sideways";
  scrollToTheEnd();
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(Preview(*dialog), Expected(*dialog, true));
  EXPECT_TRUE(Preview(*dialog).startsWith("Application:  MYAPP."));
  firstLineInView("Application:  MYAPP.");
  scrollToTheEnd();
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(Preview(*dialog).toStdString(), sourceBefore);
  firstLineInView(" DEFINE PAGE0, SPACE=ROM");
  EXPECT_EQ(dialog->Model().fieldCount, fieldsBefore);
}

// The preview's horizontal scroll bar comes only while a line is wider than
// the view: at the smallest size, and not once the window is wide enough.
TEST_F(MainDialogTest, PreviewScrollsSidewaysOnlyForALineWiderThanTheView) {
  auto dialog = Open();
  QPlainTextEdit* preview = PreviewEdit(*dialog);
  const QFontMetrics metrics(preview->font());
  // The widest line is measured in the preview's own font, so the test follows whatever font the
  // system provides instead of assuming a number of pixels.
  int widest = 0;
  for (const QString& line : Preview(*dialog).split(u'\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // The document keeps this margin on both sides of the text, so a line fits only if the viewport
  // has room for the line and both margins.
  const int margins = 2 * static_cast<int>(preview->document()->documentMargin());
  dialog->resize(dialog->minimumSize());
  ASSERT_TRUE(test::WaitFor([&] { return dialog->size() == dialog->minimumSize(); }));
  ASSERT_GT(widest + margins, preview->viewport()->width()) << "a line wider than the view";
  EXPECT_TRUE(test::WaitFor([&] { return preview->horizontalScrollBar()->isVisible(); }));
  // Adds what the viewport lacks to the window's width, and 40 to spare. For instance, with text
  // and margins of 700 in a viewport of 500 and a window of 600, it asks for 600 + 200 + 40 = 840.
  const int wide = dialog->width() + widest + margins - preview->viewport()->width() + 40;
  dialog->resize(wide, dialog->height());
  ASSERT_TRUE(test::WaitFor([&] { return dialog->width() == wide; }));
  ASSERT_LT(widest + margins, preview->viewport()->width());
  EXPECT_TRUE(test::WaitFor([&] { return !preview->horizontalScrollBar()->isVisible(); }));
  EXPECT_TRUE(preview->verticalScrollBar()->isVisible()) << "the vertical one stays";
}

// The changed key is an unsaved change, so each way asks first; Discard closes.
TEST_F(MainDialogTest, CloseStoresTheKeyAndEscapeOrCloseBoxDoNot) {
  // Returns the watcher on the heap so that it lives on in the calling block: it has to exist
  // before the closing action and be asked afterwards whether the question came.
  const auto discard = [] {
    return std::make_unique<ModalWatcher<QMessageBox>>(
        [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
  };
  {
    auto dialog = Open();
    QLineEdit* key = Find<QLineEdit>(*dialog, kMainKeyEdit);
    key->selectAll();
    QTest::keyClicks(key, "beef");
    auto asked = discard();
    QTest::mouseClick(Find<QPushButton>(*dialog, kMainCloseButton), Qt::LeftButton);
    EXPECT_TRUE(asked->seen());
    EXPECT_FALSE(dialog->isVisible());
    // "&Close" ends with kIdOk and stores the key, even though the header's changes were
    // discarded. The two ways below end with kIdCancel and store nothing.
    EXPECT_EQ(dialog->result(), kIdOk);
    EXPECT_EQ(StoredKey(), "BEEF");
  }
  {
    auto dialog = Open();
    EXPECT_EQ(Find<QLineEdit>(*dialog, kMainKeyEdit)->text(), "BEEF") << "the next start shows it";
    QLineEdit* key = Find<QLineEdit>(*dialog, kMainKeyEdit);
    key->selectAll();
    QTest::keyClicks(key, "1234");
    auto asked = discard();
    // Escape goes to the edit that has the focus, not to the dialog, so this also shows that the
    // edit passes the key on.
    QTest::keyClick(key, Qt::Key_Escape);
    EXPECT_TRUE(asked->seen());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), kIdCancel);
  }
  {
    auto dialog = Open();
    QLineEdit* key = Find<QLineEdit>(*dialog, kMainKeyEdit);
    key->selectAll();
    QTest::keyClicks(key, "5678");
    auto asked = discard();
    // QWidget::close() sends the same close event as the window's close box does.
    dialog->close();
    EXPECT_TRUE(asked->seen());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), kIdCancel);
  }
  // Neither "1234" nor "5678" has reached the store; the key from the first block has outlived
  // both dialogs.
  EXPECT_EQ(StoredKey(), "BEEF");
}

TEST_F(MainDialogTest, EnterInAnEditKeepsTheDialogOpenAndOnCloseClosesIt) {
  auto dialog = Open();
  for (int id : {kMainNameEdit, kMainKeyEdit, kMainPagesEdit, kMainPreviewEdit, kMainValueCombo}) {
    dialog->GetDlgItem(id)->setFocus();
    // The keys go to the widget that really holds the focus, which can be a child of the control
    // with the id. Both Enter keys are tried, since Qt gives the keypad's one a code of its own.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "focus in " << id;
    QTest::keyClick(focused, Qt::Key_Return);
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(dialog->isVisible()) << "Enter in " << id;
  }
  // Nothing stored yet means that none of the Enter keys so far has pressed "&Close", the default
  // button, which would have written the key.
  EXPECT_TRUE(StoredKey().isEmpty());
  dialog->GetDlgItem(kMainAsTextCheck)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible()) << "Enter on the check box presses the default button";
  EXPECT_EQ(StoredKey(), "0104");

  // Empties the store, so the "0104" found at the end must come from the second dialog and not
  // from the first.
  QSettings().clear();
  auto second = Open();
  ASSERT_EQ(QApplication::focusWidget(), second->GetDlgItem(kMainCloseButton));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(second->result(), kIdOk);
  EXPECT_EQ(StoredKey(), "0104");
}

// The file dialog's handling: the proposed name, then fileName chosen in dir.
struct SaveRun {
  // The name that stood in the file dialog when it opened, read before anything is typed over it.
  // The remaining fields describe the message that follows and keep their defaults if none
  // appears.
  QString proposed;
  bool messageShown = false;
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Clicks "&Save..." and answers what it opens: first the file dialog, then the message with the
// outcome. Both watchers are set up before the click, since it returns only after both are closed.
// An empty fileName cancels the file dialog, in which case a message is not required but would
// still be recorded. filterSteps moves that many entries down in the list of file types before the
// name is chosen.
SaveRun Save(CMainDialog& dialog, const QString& dir, const QString& fileName,
             int filterSteps = 0) {
  SaveRun run;
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    // fileNameEdit and fileTypeCombo are the object names inside Qt's own file dialog, so this
    // relies on that one being shown and not the platform's.
    run.proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    if (fileName.isEmpty()) {
      files->reject();
      return;
    }
    auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; i < filterSteps; ++i) QTest::keyClick(types, Qt::Key_Down);
    test::ChooseInFileDialog(files, QDir(dir).filePath(fileName));
  });
  ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
    run.messageShown = true;
    run.text = box->text();
    run.caption = box->windowTitle();
    run.icon = box->icon();
    test::PressOk(box);
  }, fileName.isEmpty() ? test::Appears::Maybe : test::Appears::Surely);
  QTest::mouseClick(dialog.Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
  return run;
}

TEST_F(MainDialogTest, SaveWritesTheFilesNextToTheChosenOne) {
  test::ScopedTempDir start;
  test::ScopedTempDir target;
  const QString targetDir = QString::fromStdString(target.path().string());
  // Start and target are different folders, so a companion file written relative to the current
  // directory would turn up in the wrong one and be noticed.
  QDir::setCurrent(QString::fromStdString(start.path().string()));
  auto dialog = Open();
  // The second page is what brings the companions. Their names come from the Name field and not
  // from the file chosen: "%s-P%02d.asm" with MYAPP and page 1 gives "MYAPP-P01.asm", though the
  // header itself is saved as Demo.asm.
  PagesSpin(*dialog)->Step(1);
  const SaveRun run = Save(*dialog, targetDir, QStringLiteral("Demo"));
  EXPECT_EQ(run.proposed, "MYAPP.asm");
  EXPECT_EQ(run.text, "Header file(s) successfully created!\nSaved Demo.asm and 2 companion files.");
  EXPECT_EQ(run.caption, "Quorvel");
  EXPECT_EQ(run.icon, QMessageBox::Information);
  EXPECT_TRUE(fs::exists(target.path() / "Demo.asm")) << "the default suffix is added";
  EXPECT_TRUE(fs::exists(target.path() / "MYAPP-JumpTable.inc"));
  EXPECT_TRUE(fs::exists(target.path() / "MYAPP-P01.asm"));
  EXPECT_TRUE(fs::is_empty(start.path())) << "nothing lands in the old current directory";
  // Saving moves the current directory to the chosen folder. The expected path is made canonical
  // because the current path comes back with links resolved, while the temporary folder's path may
  // contain some.
  EXPECT_EQ(fs::current_path(), fs::canonical(target.path()));
  HeaderModel copy = dialog->Model();
  std::string source;
  copy.WriteHeaderSource(source);
  EXPECT_EQ(test::ReadFile(target.path() / "Demo.asm"), source);
}

TEST_F(MainDialogTest, SaveSuffixFollowsTheChosenFilter) {
  test::ScopedTempDir target;
  auto dialog = Open();
  const QString dir = QString::fromStdString(target.path().string());
  // Zero steps would leave the first filter, which the test above covers with its default suffix.
  // One step down has to add .inc and two steps .asm to the same bare name.
  struct Case {
    int filterSteps;
    const char* created;
  } cases[] = {{1, "Table.inc"}, {2, "Table.asm"}};
  for (const Case& c : cases) {
    Save(*dialog, dir, QStringLiteral("Table"), c.filterSteps);
    EXPECT_TRUE(fs::exists(target.path() / c.created)) << c.created;
    // Removed so that the next round saves into an empty folder and is not asked about replacing
    // an existing file.
    fs::remove(target.path() / c.created);
  }
}

// Ctrl+S is "&Save...", and like a click it first commits a value being typed.
TEST_F(MainDialogTest, CtrlSSavesAfterCommittingTheValueBeingTyped) {
  auto dialog = Open();
  TypeRevision(*dialog, "7");
  QString proposed;
  // Starts with a number that cannot be mistaken for the 7 typed, so the check fails if the
  // watcher never ran.
  std::int32_t revision = -2;
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    // Read while the file dialog is open, which shows that the value was committed before the
    // dialog came up and not merely after it closed.
    revision = dialog->Model().GetFieldValue(kFieldRevision);
    files->reject();
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(files.seen());
  EXPECT_EQ(proposed, "MYAPP.asm");
  EXPECT_EQ(revision, 7) << "the value typed was saved";
}

TEST_F(MainDialogTest, CancelledSaveWritesAndShowsNothing) {
  test::ScopedTempDir target;
  auto dialog = Open();
  // The empty name makes Save() reject the file dialog. Its watcher for messages then tolerates
  // that none comes, so messageShown tells whether one did.
  const SaveRun run = Save(*dialog, QString(), QString());
  EXPECT_EQ(run.proposed, "MYAPP.asm");
  EXPECT_FALSE(run.messageShown);
  EXPECT_TRUE(fs::is_empty(target.path()));
}

TEST_F(MainDialogTest, FailingSaveShowsTheErrorAndKeepsEverything) {
  test::ScopedTempDir target;
  fs::create_directory(target.path() / "MYAPP-JumpTable.inc");  // a folder in the file's place
  auto dialog = Open();
  // With two pages the save includes the jump table file. The name MYAPP in "%s-JumpTable.inc"
  // gives exactly the folder made above, so that write cannot succeed.
  PagesSpin(*dialog)->Step(1);
  const QString previewBefore = Preview(*dialog);
  const SaveRun run =
      Save(*dialog, QString::fromStdString(target.path().string()), QStringLiteral("MYAPP.asm"));
  EXPECT_EQ(run.text, "A problem occurred while saving the file!\n"
                      "Cannot replace MYAPP-JumpTable.inc: it is a folder.\nNo file was changed.")
      << "the companion in the header's folder by its bare name";
  EXPECT_EQ(run.caption, "Error saving");
  EXPECT_EQ(run.icon, QMessageBox::Critical);
  EXPECT_EQ(Preview(*dialog), previewBefore);
  EXPECT_TRUE(dialog->isVisible());
  // The listing is the same as before the save, so the obstacle was found before the header or the
  // page file was put in place.
  EXPECT_EQ(target.Listing(), "MYAPP-JumpTable.inc\n") << "not even the header is written";
}

TEST_F(MainDialogTest, SaveAsksBeforeReplacingFilesQuorvelDidNotWrite) {
  test::ScopedTempDir target;
  const QString dir = QString::fromStdString(target.path().string());
  const std::string code = "Main:\r\n ret\r\n";  // a page file written by hand
  test::WriteFile(target.path() / "MYAPP-P01.asm", code);
  auto dialog = Open();
  PagesSpin(*dialog)->Step(1);
  // Cancel comes first, then Replace, in the same dialog and folder. The second round needs the
  // hand-written file still there, which the checks at the end of the first confirm.
  for (const bool replace : {false, true}) {
    QString question, outcome;
    std::unique_ptr<ModalWatcher<QMessageBox>> result;
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      test::ChooseInFileDialog(files, QDir(dir).filePath(QStringLiteral("MYAPP.asm")));
    });
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      // Cancel has to be the default, so that an Enter pressed by habit does not discard a file
      // written by hand.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
      if (!replace) {
        box->button(QMessageBox::Cancel)->click();
        return;
      }
      // The question and the final message are both QMessageBoxes. The watcher for the second is
      // therefore made only now, while the question is open; made earlier, it could catch the
      // question itself. Its pointer lives outside, so it is still there after this handler
      // returns.
      result = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* done) {
        outcome = done->text();
        test::PressOk(done);
      });
      test::ClickButton(box, QStringLiteral("&Replace"));
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    EXPECT_EQ(question, "These files exist, but are not this header's own:\n\n"
                        "    MYAPP-P01.asm: it does not start with a prologue that Quorvel "
                        "writes for page 1\n\n"
                        "Replacing them discards everything in them.");
    if (!replace) {
      EXPECT_EQ(target.Listing(), "MYAPP-P01.asm\n") << "Cancel writes nothing";
      EXPECT_EQ(test::ReadFile(target.path() / "MYAPP-P01.asm"), code);
      continue;
    }
    EXPECT_EQ(outcome, "Header file(s) successfully created!\nSaved MYAPP.asm and 2 companion files.");
    EXPECT_EQ(target.Listing(), "MYAPP-JumpTable.inc\nMYAPP-P01.asm\nMYAPP.asm\n");
    std::string prologue;
    dialog->Model().WritePagePrologue(prologue, 1);
    // The hand-written code is gone and the file holds just what the model writes as the prologue
    // of page 1.
    EXPECT_EQ(test::ReadFile(target.path() / "MYAPP-P01.asm"), prologue);
  }
}

TEST_F(MainDialogTest, AboutBoxOpensFromF1AndTheContextMenu) {
  auto dialog = Open();
  QString caption;
  QStringList lines;
  // Used for both ways of opening the box. It empties the list of lines first, so that two runs do
  // not add up, and skips labels without text.
  auto readAndClose = [&](QDialog* about) {
    caption = about->windowTitle();
    lines.clear();
    for (QLabel* label : about->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) lines << label->text();
    }
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
  };
  {
    ModalWatcher<CAboutDialog> about(readAndClose);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_TRUE(about.seen());
  }
  EXPECT_EQ(caption, "About Quorvel");
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Quorvel Version ") + kVersion,
                                "Free software under the MIT licence.",
                                QStringLiteral("<a href=\"%1\">%1</a>").arg(kHomepage)}))
      << "the build's version, the licence and the project's address";
  EXPECT_TRUE(dialog->isVisible());

  // Cleared so that the title read after F1 cannot satisfy the check for the context menu.
  caption.clear();
  {
    // The watcher for the About box is set up before the one for the menu, because choosing the
    // entry inside the menu's handler is what leads to the box.
    ModalWatcher<CAboutDialog> about(readAndClose);
    ModalWatcher<QMenu> menu([](QMenu* menu) {
      QAction* entry = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->text() == "&About Quorvel...") entry = action;
      }
      ASSERT_NE(entry, nullptr);
      // The entry is chosen by keyboard: made the active one, then confirmed with Return, so its
      // place in the menu does not matter.
      menu->setActiveAction(entry);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // A point 5 pixels from the right edge and halfway down, sent straight to the dialog itself,
    // so that the dialog's own menu is asked for and not that of a control.
    const QPoint background(dialog->width() - 5, dialog->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, dialog->mapToGlobal(background));
    QApplication::sendEvent(dialog.get(), &event);
    EXPECT_TRUE(menu.seen());
    // The box may open only after the menu has closed and the event loop has turned, so it is
    // waited for instead of being expected at once.
    EXPECT_TRUE(test::WaitFor([&] { return about.seen(); }));
  }
  EXPECT_EQ(caption, "About Quorvel");
  EXPECT_TRUE(dialog->isVisible());

  // Qt shows its own About box as a QMessageBox, so this watcher is for a different class from the
  // two above.
  ModalWatcher<QMessageBox> aboutQt([&](QMessageBox* box) {
    caption = box->windowTitle();
    box->accept();
  });
  dialog->Menu().actions.aboutQt->trigger();
  EXPECT_TRUE(aboutQt.seen());
  EXPECT_EQ(caption, "About Qt");
}

// The menu bar and the context menu hold the same actions, the context menu
// with their keys shown, each with the platform's keys and the usual ones;
// Shift+F10 and the Menu key open it from a control without a menu of its own.
TEST_F(MainDialogTest, MenuBarAndContextMenuShareTheActionsAndTheirKeys) {
  auto dialog = Open();
  // Collects the entries' texts in order, leaving separators out, so regrouping a menu does not
  // break the comparison but reordering its entries does.
  const auto texts = [](const QList<QAction*>& actions) {
    QStringList shown;
    for (const QAction* action : actions) {
      if (!action->isSeparator()) shown << action->text();
    }
    return shown;
  };
  // Flattens the menu bar into one list: the title of a menu, then its entries set in by two
  // blanks. Submenus are not entered, so "Open R&ecent" counts as one entry whatever it holds.
  QStringList bar;
  for (QAction* menu : dialog->Menu().Bar()->actions()) {
    bar << menu->text();
    for (const QString& text : texts(menu->menu()->actions())) bar << "  " + text;
  }
  EXPECT_EQ(bar, (QStringList{"&File", "  &New", "  &Open...", "  Open R&ecent", "  &Save",
                              "  Sa&ve As...", "  &Quit", "&Edit", "  &Undo", "  &Redo",
                              "Se&ttings", "  &Preferences...", "&Help", "  &About Quorvel...",
                              "  About Q&t"}));
  const struct {
    QAction* action;
    QKeySequence key;
  } keys[] = {
      {dialog->Menu().actions.newHeader, QKeySequence::New},
      {dialog->Menu().actions.open, QKeySequence::Open},
      {dialog->Menu().actions.save, QKeySequence::Save},
      {dialog->Menu().actions.saveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {dialog->Menu().actions.quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {dialog->Menu().actions.undo, QKeySequence::Undo},
      {dialog->Menu().actions.redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      {dialog->Menu().actions.redo, QKeySequence::Redo},
      {dialog->Menu().actions.about, QKeySequence(Qt::Key_F1)},
  };
  for (const auto& k : keys) {
    // Looks for the key among all the shortcuts of the action, since one action can have several:
    // redo appears twice above, once with Ctrl+Shift+Z and once with the platform's own key.
    EXPECT_TRUE(k.action->shortcuts().contains(k.key))
        << k.action->text().toStdString() << " " << k.key.toString().toStdString();
  }
  EXPECT_FALSE(dialog->Menu().actions.undo->isEnabled()) << "nothing to undo yet";
  EXPECT_GE(dialog->GetDlgItem(kMainCloseButton)->y(), dialog->Menu().Bar()->height())
      << "the controls lie below the menu bar";

  const struct {
    const char* way;
    int control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Shift+F10 on Close", kMainCloseButton, Qt::Key_F10, Qt::ShiftModifier},
      {"Menu on the list", kMainJumpList, Qt::Key_Menu, Qt::NoModifier},
      {"Shift+F10 on the check box", kMainAsTextCheck, Qt::Key_F10, Qt::ShiftModifier},
  };
  for (const auto& c : cases) {
    QStringList shown;
    // Starts true and is cleared by the first action that has a key but hides it. Actions without
    // a key are passed over, as there is nothing to show.
    bool keysVisible = true;
    ModalWatcher<QMenu> menu([&](QMenu* menu) {
      shown = texts(menu->actions());
      for (const QAction* action : menu->actions()) {
        if (!action->shortcut().isEmpty()) keysVisible &= action->isShortcutVisibleInContextMenu();
      }
      menu->close();
    });
    QWidget* control = dialog->GetDlgItem(c.control);
    control->setFocus();
    QTest::keyClick(control, c.key, c.modifiers);
    // Fatal, because without a menu the list would be empty and the comparison below would only
    // add noise to the real failure.
    ASSERT_TRUE(menu.seen()) << c.way;
    EXPECT_EQ(shown, (QStringList{"&New", "&Open...", "Open R&ecent", "&Save", "Sa&ve As...",
                                  "&Undo", "&Redo", "&Preferences...", "&About Quorvel...",
                                  "About Q&t", "&Quit"}))
        << c.way;
    EXPECT_TRUE(keysVisible) << c.way;
  }
}

}  // namespace
}  // namespace quorvel
