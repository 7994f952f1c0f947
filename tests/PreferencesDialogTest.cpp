// The Preferences dialog on its own, and through the main dialog's context menu.

#include "ui/dialogs/PreferencesDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "model/HeaderModel.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/SettingsLocation.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

// The edit of a value: the include file's combo box edit field, or a line edit.
QLineEdit* Edit(CDialog& dialog, int id) {
  if (auto* combo = dialog.Item<QComboBox>(id)) return combo->lineEdit();
  return dialog.Item<QLineEdit>(id);
}

QString Note(const CDialog& dialog, int id) { return dialog.Item<QLabel>(id)->text(); }

void Retype(CDialog& dialog, int id, const QString& text) {
  QLineEdit* edit = Edit(dialog, id);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  test::TypeText(edit, text);
}

QString Stored(const char* key) {
  return QSettings().value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
}

class PreferencesDialogTest : public test::MainDialogFixture {
 protected:
  // Opens "&Preferences..." from the main dialog's context menu and runs act on it.
  static void RunPreferences(CMainDialog& main, const std::function<void(CDialog*)>& act) {
    ModalWatcher<CPreferencesDialog> preferences(act);
    ModalWatcher<QMenu> menu([](QMenu* menu) {
      for (QAction* action : menu->actions()) {
        if (action->text() == "&Preferences...") menu->setActiveAction(action);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint background(main.width() - 5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, main.mapToGlobal(background));
    QApplication::sendEvent(&main, &event);
    EXPECT_TRUE(test::WaitFor([&] { return preferences.seen(); }));
  }
};

// Each value shows what it gives for the current name, or why it cannot be
// stored; OK is enabled only while nothing is refused.
TEST_F(PreferencesDialogTest, NotesShowFileNamesAndRefusalsKeepOkDisabled) {
  HeaderModel model;
  model.SetName("DEMO");
  CPreferencesDialog dialog(nullptr, model);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Edit(dialog, kPreferencesIncludeCombo)->text(), "zentrix.inc");
  EXPECT_EQ(dialog.Item<QComboBox>(kPreferencesIncludeCombo)->itemText(0), "zentrix.inc")
      << "offers the default";
  EXPECT_EQ(dialog.Item<QLabel>(kPreferencesJumpFormatNote)->text(), "Gives DEMO-JumpTable.inc");
  EXPECT_EQ(dialog.Item<QLabel>(kPreferencesPageFormatNote)->text(),
            "Gives DEMO-P01.asm for page 1");
  struct Case {
    int id;
    const char* typed;
    int noteId;
    const char* note;
    bool ok;
  } const cases[] = {
      {kPreferencesJumpFormatEdit, "%s-Jumps.inc", kPreferencesJumpFormatNote,
       "Gives DEMO-Jumps.inc", true},
      {kPreferencesJumpFormatEdit, "%s-%x.inc", kPreferencesJumpFormatNote,
       "Not a supported format.", false},
      {kPreferencesJumpFormatEdit, "%s-JumpTable.inc", kPreferencesJumpFormatNote,
       "Gives DEMO-JumpTable.inc", true},
      {kPreferencesPageFormatEdit, "%s_%03d.asm", kPreferencesPageFormatNote,
       "Gives DEMO_001.asm for page 1", true},
      {kPreferencesPageFormatEdit, "%d-%s.asm", kPreferencesPageFormatNote,
       "Not a supported format.", false},
      {kPreferencesPageFormatEdit, "", kPreferencesPageFormatNote,
       "Not a supported format.", false},
      {kPreferencesPageFormatEdit, "%s-P%02d.asm", kPreferencesPageFormatNote,
       "Gives DEMO-P01.asm for page 1", true},
      {kPreferencesIncludeCombo, "", kPreferencesIncludeNote,
       "Enter the name of the include file.", false},
      {kPreferencesIncludeCombo, "ovalin.inc", kPreferencesIncludeNote, "", true},
      {kPreferencesIncludeCombo, "oval\"in.inc", kPreferencesIncludeNote,
       "The include line cannot hold a double quote or a control character.", false},
  };
  for (const Case& c : cases) {
    Retype(dialog, c.id, QString::fromLatin1(c.typed));
    EXPECT_EQ(Note(dialog, c.noteId), c.note) << c.typed;
    EXPECT_EQ(dialog.Item<QPushButton>(kIdOk)->isEnabled(), c.ok) << c.typed;
  }
}

// A stored value that counts as absent is named once, when the window
// shows, and in Preferences beside the default shown in its place until
// the value is changed.
TEST_F(PreferencesDialogTest, StoredValuesThatCountAsAbsentAreNamedAtStartAndInPreferences) {
  QSettings().setValue(QStringLiteral("Settings/IncludeFile"), QStringLiteral("\u20AC.inc"));
  QSettings().setValue(QStringLiteral("Settings/MPIFormat"), QString(5000, u'x'));
  QSettings().sync();
  QString warning;
  int warnings = 0;
  ModalWatcher<QMessageBox> box([&](QMessageBox* shown) {
    warning = shown->text();
    ++warnings;
    test::PressOk(shown);
  });
  auto main = std::make_unique<CMainDialog>(Disk());  // shown, as the program shows it
  ASSERT_TRUE(main->Create());
  main->show();
  ASSERT_TRUE(test::WaitFor([&] { return box.seen(); }));
  ASSERT_TRUE(test::ShowActive(main.get())) << "active again after the warning";
  EXPECT_EQ(warning,
            "These stored settings are not used; their defaults apply:\n\n"
            "    IncludeFile: it holds a character beyond Latin-1 (U+20AC)\n"
            "    MPIFormat: it is longer than 4096 characters\n\n"
            "Settings > Preferences... shows them and stores the values you choose.");
  EXPECT_NE(Preview(*main).indexOf("include \"zentrix.inc\""), -1) << "the default applies";

  RunPreferences(*main, [](CDialog* dialog) {
    EXPECT_EQ(Edit(*dialog, kPreferencesIncludeCombo)->text(), "zentrix.inc");
    EXPECT_EQ(Note(*dialog, kPreferencesIncludeNote),
              "Stored value not used: it holds a character beyond Latin-1 (U+20AC).");
    EXPECT_EQ(Note(*dialog, kPreferencesJumpFormatNote),
              "Stored value not used: it is longer than 4096 characters.");
    Retype(*dialog, kPreferencesIncludeCombo, QStringLiteral("ovalin.inc"));
    EXPECT_EQ(Note(*dialog, kPreferencesIncludeNote), "");
    QTest::mouseClick(dialog->Item<QPushButton>(kIdCancel), Qt::LeftButton);
  });
  EXPECT_EQ(warnings, 1) << "named once";
}

// What the user types is stored exactly, also the characters the settings
// file treats specially, and only the values changed are written; the model
// and the preview follow at once, and the next start reads the same.
TEST_F(PreferencesDialogTest, OkStoresChangedValuesExactlyAsTyped) {
  const QString include = QStringLiteral("..\\inc\\zentrix.inc");
  const QString jumps = QStringLiteral("%s;Jumps,1.inc");
  const QString pages = QStringLiteral("  %s,P%02d.asm");
  {
    auto main = Open();
    RunPreferences(*main, [](CDialog* dialog) {
      Retype(*dialog, kPreferencesIncludeCombo, QStringLiteral("ovalin.inc"));
      QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(Stored("IncludeFile"), "ovalin.inc");
    EXPECT_FALSE(QSettings().contains("Settings/MPIFormat")) << "unchanged values stay unwritten";
    EXPECT_FALSE(QSettings().contains("Settings/PageFormat"));
    EXPECT_EQ(main->Model().includeFile, "ovalin.inc");

    RunPreferences(*main, [&](CDialog* dialog) {
      EXPECT_EQ(Edit(*dialog, kPreferencesIncludeCombo)->text(), "ovalin.inc")
          << "opens with the stored value";
      Retype(*dialog, kPreferencesIncludeCombo, include);
      Retype(*dialog, kPreferencesJumpFormatEdit, jumps);
      Retype(*dialog, kPreferencesPageFormatEdit, pages);
      QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(main->Model().includeFile, include.toStdString());
    EXPECT_EQ(main->Model().jumpTableFileFormat, jumps.toStdString());
    EXPECT_EQ(main->Model().pageFileFormat, pages.toStdString());
    EXPECT_TRUE(PreviewEdit(*main)->toPlainText().contains("include \"" + include + "\""));
  }
  EXPECT_EQ(Stored("IncludeFile"), include);
  EXPECT_EQ(Stored("MPIFormat"), jumps);
  EXPECT_EQ(Stored("PageFormat"), pages);
  auto next = Open();
  EXPECT_EQ(next->Model().includeFile, include.toStdString());
  EXPECT_EQ(next->Model().jumpTableFileFormat, jumps.toStdString());
  EXPECT_EQ(next->Model().pageFileFormat, pages.toStdString());
}

// A header opened from a file keeps the include file and jump-table name it
// was read with; only the value changed reaches the model.
TEST_F(PreferencesDialogTest, OkKeepsAnOpenedHeadersOwnNamesUnlessChanged) {
  test::ScopedTempDir folder;
  HeaderModel saved = test::MakeTwoPageModel();
  saved.SetIncludeFile("ovalin.inc");
  saved.SetJumpTableFileFormat("jumps.inc");
  std::string text;
  saved.WriteHeaderSource(text);
  test::WriteFile(folder.path() / "MYAPP.asm", text);
  auto main = Open();
  ASSERT_TRUE(main->OpenFile(QStringLiteral("MYAPP.asm")));
  RunPreferences(*main, [](CDialog* dialog) {
    Retype(*dialog, kPreferencesPageFormatEdit, QStringLiteral("%s-Page%02d.asm"));
    QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(main->Model().includeFile, "ovalin.inc");
  EXPECT_EQ(main->Model().jumpTableFileFormat, "jumps.inc");
  EXPECT_EQ(main->Model().pageFileFormat, "%s-Page%02d.asm");
  EXPECT_FALSE(main->Document().HasUnsavedChanges()) << "the header itself is as opened";
}

TEST_F(PreferencesDialogTest, CancelStoresNothingAndLeavesTheModel) {
  auto main = Open();
  const QString previewBefore = PreviewEdit(*main)->toPlainText();
  RunPreferences(*main, [](CDialog* dialog) {
    Retype(*dialog, kPreferencesIncludeCombo, QStringLiteral("ovalin.inc"));
    Retype(*dialog, kPreferencesJumpFormatEdit, QStringLiteral("%s.jt"));
    QTest::mouseClick(dialog->Item<QPushButton>(kIdCancel), Qt::LeftButton);
  });
  EXPECT_TRUE(QSettings().allKeys().isEmpty());
  EXPECT_EQ(main->Model().includeFile, "zentrix.inc");
  EXPECT_EQ(PreviewEdit(*main)->toPlainText(), previewBefore);
}

// A format put into the file by hand that the program cannot use: the model
// works with the default, and the dialog shows the stored text as refused.
TEST_F(PreferencesDialogTest, UnsupportedStoredFormatIsShownAsSuch) {
  QSettings().setValue(QStringLiteral("Settings/PageFormat"), QStringLiteral("%s-%x.asm"));
  auto main = Open();
  EXPECT_EQ(main->Model().pageFileFormat, "%s-P%02d.asm");
  RunPreferences(*main, [](CDialog* dialog) {
    EXPECT_EQ(Edit(*dialog, kPreferencesPageFormatEdit)->text(), "%s-%x.asm");
    EXPECT_EQ(dialog->Item<QLabel>(kPreferencesPageFormatNote)->text(), "Not a supported format.");
    EXPECT_FALSE(dialog->Item<QPushButton>(kIdOk)->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Return);  // the default button is disabled
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->Item<QPushButton>(kIdCancel), Qt::LeftButton);
  });
  EXPECT_EQ(Stored("PageFormat"), "%s-%x.asm");
}

// A store that cannot be written: the values still reach the model, and a
// message says that they could not be stored.
TEST_F(PreferencesDialogTest, UnwritableStoreIsReported) {
  const test::UnwritableSettings unwritable;
  auto main = Open();
  QString message;
  ModalWatcher<QMessageBox> box([&](QMessageBox* box) {
    message = box->text();
    test::PressOk(box);
  });
  RunPreferences(*main, [](CDialog* dialog) {
    Retype(*dialog, kPreferencesIncludeCombo, QStringLiteral("ovalin.inc"));
    QTest::mouseClick(dialog->Item<QPushButton>(kIdOk), Qt::LeftButton);
  });
  EXPECT_TRUE(box.seen());
  EXPECT_EQ(message, "The preferences could not be stored; they hold until Quorvel is closed.");
  EXPECT_EQ(main->Model().includeFile, "ovalin.inc");
}

}  // namespace
}  // namespace quorvel
