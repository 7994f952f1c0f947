// The main dialog's file commands, driven through the real widgets: a header
// opened with Ctrl+O or dropped on the window, refused files, the title and
// the name "&Save..." proposes, the question before changes are lost,
// File > Save and Save As, New, the recent files, a file changed on disk and
// one window per file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QLabel>
#include <QTest>
#include <QUndoStack>
#include <QTreeWidget>
#include <QUrl>

#include "output/HeaderImport.h"
#include "output/HeaderSourceReader.h"
#include "settings/Settings.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestModels.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/ButtonST.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ModalWatcher;
using test::Native;
using test::SourceOf;

// 16 pages and all 63 jump entries, the last on the highest page.
std::string SixteenPages() {
  HeaderModel model = test::MakeModel();
  model.SetName("BIGAPP");
  model.SetField(kFieldPages, 16);
  for (int i = 0; i < 63; ++i) model.AddJumpEntry("Routine" + std::to_string(i), i % 16);
  return SourceOf(model);
}

// Every optional field, a 3-byte key, a Latin-1 name, another include file,
// a jump-table name without the application name, and an entry deleted.
std::string EveryField() {
  HeaderModel model = test::MakeEveryFieldModel();
  model.SetName("M\xDCNZE");
  model.SetDeveloperKey("1F00A");
  model.SetIncludeFile("ovalin.inc");
  model.SetJumpTableFileFormat("jumps.inc");
  model.SetField(kFieldPages, 3);
  model.SetField(kFieldRevision, 7);
  model.SetField(kFieldBuild, 42);
  model.SetField(kFieldExpiration, 4291660800u);
  model.SetField(kFieldOveruse, 16);
  model.SetField(kFieldMaxHardware, 255);
  model.AddJumpEntry("First", 0);
  model.AddJumpEntry("Gone", 1);
  model.AddJumpEntry("Third", 2);
  model.ClearJumpEntry(1);
  return SourceOf(model);
}

class FileCommandsTest : public test::MainDialogFixture {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
  }

  // name is UTF-8.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = folder.path() / test::Utf8Path(name);
    test::WriteFile(path, text);
    return path;
  }

  // Ctrl+O, then path chosen in the open-file dialog; returns the folder it opened in.
  QString OpenWithCtrlO(const fs::path& path) {
    QString shownFolder;
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      shownFolder = Native(files->directory().absolutePath());
      test::ChooseInFileDialog(files, Native(path));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(files.seen());
    return shownFolder;
  }

  // A drop of urls on the preview as a file manager makes it; true when taken.
  bool Drop(const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QMimeData data;
    data.setUrls(urls);
    QWidget* target = PreviewEdit(*dialog)->viewport();
    const QPoint at = target->rect().center();
    // Shift proposes a move where one is offered.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "never a move, which would remove the file";
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }

  // What the dialog shows, to compare before and after.
  struct Shown {
    QString title, name, key, pages, preview, field, value;
    int height = 0;
    std::vector<std::string> rows;  // "label page index", top first
    std::string source;
    bool operator==(const Shown&) const = default;
  };
  Shown Look() const {
    Shown shown;
    shown.title = test::ShownTitle(*dialog);
    shown.name = dialog->Item<QLineEdit>(kMainNameEdit)->text();
    shown.key = dialog->Item<QLineEdit>(kMainKeyEdit)->text();
    shown.pages = dialog->Item<QLineEdit>(kMainPagesEdit)->text();
    shown.preview = PreviewEdit(*dialog)->toPlainText();
    shown.field = dialog->Item<QComboBox>(kMainFieldList)->currentText();
    shown.value = ValueCombo(*dialog)->currentText();
    shown.height = dialog->height();
    for (int row = 0; row < JumpList(*dialog)->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = JumpList(*dialog)->topLevelItem(row);
      shown.rows.push_back((item->text(0) + ' ' + item->text(1) + ' ' +
                            item->data(0, Qt::UserRole).toString()).toStdString());
    }
    shown.source = SourceOf(dialog->Model());
    return shown;
  }

  // Where a key goes, with the window active again after a question it
  // asked, as the window manager makes it.
  QWidget* Focused() {
    if (!dialog->isActiveWindow()) {
      EXPECT_TRUE(test::ShowActive(dialog.get()));
    }
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : dialog.get();
  }

  // The whole text of the status line, which its tooltip holds where the
  // line shows it cut short.
  QString StatusText() const {
    const QLabel* status = StatusLabel(*dialog);
    return status->toolTip().isEmpty() ? status->text() : status->toolTip();
  }

  void ChooseField(int index) {
    auto* fields = dialog->Item<QComboBox>(kMainFieldList);
    fields->setFocus();
    QTest::keyClick(fields, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(fields, Qt::Key_Down);
  }

  test::ScopedTempDir folder;
  std::unique_ptr<CMainDialog> dialog;
};

// One dialog opens the files in turn, so that the window grows and shrinks
// again; each is saved back over itself with the name "&Save..." proposes.
TEST_F(FileCommandsTest, OpenedHeaderShowsEverywhereAndSavesBackByteForByte) {
  // The header is saved back as it is: only its new companions are written.
  struct Case {
    const char* file;
    std::string text;
    const char* message;
  } const cases[] = {
      {"BIGAPP.asm", SixteenPages(),
       "Header file(s) successfully created!\nSaved 16 files; BIGAPP.asm was up to date."},
      {"M\xC3\x9CNZE.asm", EveryField(),
       "Header file(s) successfully created!\nSaved 3 files; M\xC3\x9CNZE.asm was up to date."},
      {"default.asm", test::ReadFixture("default.asm"), "default.asm is up to date."},
  };
  const int shortHeight = dialog->height();
  for (const Case& c : cases) {
    const fs::path path = Write(c.file, c.text);
    const QString file = QString::fromUtf8(c.file);
    ASSERT_TRUE(test::ShowActive(dialog.get())) << "active again after the last save's boxes";
    ChooseField(1);  // the option editor shows a field before the open
    EXPECT_EQ(OpenWithCtrlO(path), Native(folder.path())) << "the current or last file's folder";
    fs::current_path(fs::temp_directory_path());  // the file's folder comes from the file

    HeaderModel read = test::MakeModel();
    std::string error;
    ASSERT_TRUE(ReadHeaderSource(c.text, read, error)) << c.file << ": " << error;
    const Shown shown = Look();
    EXPECT_EQ(shown.source, c.text) << c.file;
    EXPECT_EQ(shown.title, file + " - Quorvel");
    EXPECT_EQ(shown.name, FromModelText(read.fields[read.FindField(kFieldName)].text));
    EXPECT_EQ(shown.key, FromModelText(read.fields[read.FindField(kFieldDeveloperKey)].text));
    const int pages = read.GetFieldValue(kFieldPages);
    EXPECT_EQ(shown.pages, QString::number(pages)) << c.file;
    EXPECT_EQ(dialog->pageCount, pages) << c.file;
    EXPECT_EQ(shown.height, pages > 1 ? shortHeight + dialog->jumpAreaHeight : shortHeight);
    EXPECT_EQ(shown.preview,
              FromModelText(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(dialog->Item<QComboBox>(kMainFieldList)->currentIndex(), -1)
        << "the option editor is back to no choice";
    EXPECT_EQ(shown.field, "");
    EXPECT_EQ(shown.value, "");
    EXPECT_FALSE(dialog->Item<QPushButton>(kMainDateButton)->isEnabled());
    // Newest first, each with its model index; a deleted entry has no row.
    std::vector<std::string> rows;
    for (std::uint32_t i = 0; i < read.jumpCount; ++i) {
      const JumpEntry& entry = read.jumpEntries[i];
      rows.insert(rows.begin(), FromModelText(entry.label).toStdString() + ' ' +
                                    std::to_string(entry.page) + ' ' + std::to_string(i));
    }
    EXPECT_EQ(shown.rows, rows) << c.file;
    EXPECT_EQ(AddButton(*dialog)->toolTip().contains(QStringLiteral("full")),
              read.IsJumpTableFull())
        << c.file << ": Add's tooltip follows the table read";
    EXPECT_FALSE(dialog->Document().HasUnsavedChanges()) << c.file;

    // No question: the file chosen is the one shown.
    QString proposedFolder, proposedName, message;
    ModalWatcher<QMessageBox> done([&](QMessageBox* result) {
      message = result->text();
      test::PressOk(result);
    });
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      proposedFolder = Native(files->directory().absolutePath());
      proposedName = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      test::ChooseInFileDialog(files, QString());  // the name proposed
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    EXPECT_EQ(proposedFolder, Native(folder.path())) << c.file;
    EXPECT_EQ(proposedName, file);
    EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.file;
    EXPECT_EQ(test::ReadFile(path), c.text) << c.file << " saved back unchanged";
    fs::current_path(folder.path());
  }
  EXPECT_TRUE(fs::exists(folder.path() / "jumps.inc")) << "the jump-table name read from the file";
}

// A file that cannot be opened leaves every control and the model as they
// were, and the message names the file and the cause; neither is asked
// about the changes, which only a file that opens would replace.
TEST_F(FileCommandsTest, RefusedFileLeavesTheDialogAsItWas) {
  ASSERT_TRUE(dialog->OpenFile(Native(Write("MYAPP.asm", test::ReadFixture("two-pages.asm")))));
  QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "Z");
  ChooseField(0);

  std::string signature = test::ReadFixture("default.asm");
  signature.replace(signature.find("00Dh, 040h"), 10, "00Dh, 041h");  // the block's lead
  fs::create_directory(folder.path() / "folder.asm");
  const fs::path huge = folder.path() / "huge.asm";
  test::WriteFile(huge, "");
  fs::resize_file(huge, kMaxHeaderSourceBytes + 1);
  // Windows has no named pipes among its files: that case is left out there.
  const fs::path pipe = folder.path() / "pipe.asm";
  const bool havePipe = test::WhyNoPipesOrDevices() == nullptr;
  if (havePipe) {
    ASSERT_TRUE(test::MakePipe(pipe.string()));
  }
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {Write("notes.asm", "; my notes\r\n"),
       ": it is not a header source that Quorvel can read.\nLine 2: "},
      {Write("edited.asm", signature), ".\nLine 18: expected the signature block"},
      {folder.path() / "missing.asm", ": there is no such file."},
      {folder.path() / "folder.asm", ": it is a folder."},
      {huge, ": it is larger than 16 MiB"},
      {pipe, ": it is not a plain file."},
  };
  const Shown before = Look();
  for (const auto& c : cases) {
    if (c.path == pipe && !havePipe) continue;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      test::PressOk(box);
    });
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(Native(c.path))}));
    EXPECT_TRUE(test::WaitFor([&] { return message.seen(); })) << c.path;
    EXPECT_TRUE(text.startsWith("Cannot open " + Native(c.path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    EXPECT_EQ(caption, "Error opening");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(Look() == before) << c.path;
    EXPECT_EQ(Native(dialog->Document().CurrentFile()), Native(folder.path() / "MYAPP.asm"));
  }

  // A good file does replace the changes, once the user lets them go. (A
  // copy: the fixture itself could be claimed by a test running beside.)
  const QUrl good = QUrl::fromLocalFile(
      QString::fromStdString(Write("default.asm", test::ReadFixture("default.asm")).string()));
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
    QString question;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      box->button(answer)->click();
    });
    ASSERT_TRUE(Drop({good}));
    EXPECT_TRUE(test::WaitFor([&] { return ask.seen(); }));
    EXPECT_EQ(question, "Save the changes to MYAPP.asm before opening default.asm?");
    if (answer == QMessageBox::Cancel) {
      EXPECT_TRUE(Look() == before) << "Cancel keeps them";
    }
  }
  EXPECT_EQ(test::ShownTitle(*dialog), "default.asm - Quorvel");
  EXPECT_EQ(SourceOf(dialog->Model()), test::ReadFixture("default.asm"));
}

// The save's question lists every file that is not the header's own, the
// header source itself included, and Cancel writes nothing; Replace discards
// their content.
TEST_F(FileCommandsTest, SaveQuestionListsForeignFilesTheHeaderIncluded) {
  const std::string notes = "; my notes\r\n";
  const std::string code = "Main:\r\n ret\r\n";
  ASSERT_TRUE(dialog->OpenFile(Native(Write("MYAPP.asm", test::ReadFixture("two-pages.asm")))));
  Write("MYAPP.asm", notes);  // written over by another program since
  Write("MYAPP-P01.asm", code);
  for (const bool replace : {false, true}) {
    QString changed, question, outcome;
    std::unique_ptr<ModalWatcher<QMessageBox>> done;
    std::unique_ptr<ModalWatcher<QMessageBox>> ask;
    // The file opened was changed since: that is asked first, and the
    // save-file dialog asks nothing.
    ModalWatcher<QMessageBox> changedOnDisk([&](QMessageBox* box) {
      changed = box->text();
      ask = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* box) {
        question = box->text();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
        if (!replace) {
          box->button(QMessageBox::Cancel)->click();
          return;
        }
        done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
          outcome = result->text();
          test::PressOk(result);
        });
        test::ClickButton(box, QStringLiteral("&Replace"));
      });
      test::ClickButton(box, QStringLiteral("&Save Over"));
    });
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      test::ChooseInFileDialog(files, QString());  // the name proposed
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    EXPECT_TRUE(changed.startsWith("MYAPP.asm has been changed by another program"))
        << changed.toStdString();
    // The files in the header's folder by their bare names.
    EXPECT_TRUE(question.startsWith(
        "These files exist, but are not this header's own:\n\n"
        "    MYAPP.asm: it is not a header source that Quorvel wrote (line 1: "))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(
        "\n    MYAPP-P01.asm: it does not start with a prologue that Quorvel writes for page 1\n\n"
        "Replacing them discards everything in them."))
        << question.toStdString();
    if (!replace) {
      EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP.asm"), notes) << "Cancel writes nothing";
      EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP-P01.asm"), code);
      EXPECT_FALSE(fs::exists(folder.path() / "MYAPP-JumpTable.inc"));
      continue;
    }
    EXPECT_EQ(outcome, "Header file(s) successfully created!\nSaved MYAPP.asm and 2 companion files.");
    EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP.asm"), test::ReadFixture("two-pages.asm"));
    EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP-P01.asm"), test::ReadFixture("two-pages-P01.asm"));
  }
}

// After the application is renamed, the save offers to carry the page code
// over to the new names; Carry Over moves it and removes the old files, and
// page 0's code stays below the header.
TEST_F(FileCommandsTest, RenamedApplicationCarriesItsPageCodeOver) {
  const std::string code0 = "Loop:\n jr Loop\n";
  const std::string code1 = "DrawScreen:\r\n ret\r\n";
  const std::string p1 = test::ReadFixture("two-pages-P01.asm");
  Write("MYAPP.asm", test::ReadFixture("two-pages.asm") + code0);
  Write("MYAPP-JumpTable.inc", test::ReadFixture("two-pages-JumpTable.inc"));
  Write("MYAPP-P01.asm", p1 + code1);
  ASSERT_TRUE(dialog->OpenFile(Native(folder.path() / "MYAPP.asm")));
  auto* name = dialog->Item<QLineEdit>(kMainNameEdit);
  name->selectAll();
  QTest::keyClicks(name, "DEMO");

  QString question, outcome;
  QStringList buttons;
  std::unique_ptr<ModalWatcher<QMessageBox>> done;
  ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
    question = box->text();
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
      outcome = result->text();
      test::PressOk(result);
    });
    test::ClickButton(box, QStringLiteral("Carry &Over"));
  });
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    test::ChooseInFileDialog(files, QString());  // the name proposed
  });
  QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
  EXPECT_EQ(question,
            "The page code of this header is in files named after the application's old name:\n\n"
            "    MYAPP-JumpTable.inc  \u2192  DEMO-JumpTable.inc\n"
            "    MYAPP-P01.asm  \u2192  DEMO-P01.asm\n"
            "\nCarry Over puts their code into the new files and removes the old ones once the "
            "new ones are in place; Leave Them keeps them as they are.");
  EXPECT_TRUE(buttons.contains("&Leave Them")) << buttons.join(' ').toStdString();
  EXPECT_EQ(outcome, "Header file(s) successfully created!\nSaved MYAPP.asm and 2 companion files.");
  EXPECT_EQ(folder.Listing(), "DEMO-JumpTable.inc\nDEMO-P01.asm\nMYAPP.asm\n");
  EXPECT_EQ(test::ReadFile(folder.path() / "DEMO-P01.asm"), p1 + code1);
  EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP.asm"), SourceOf(dialog->Model()) + code0);
}

// After Preferences changed the page-file format, the save names the page
// files it finds under the format used before and offers to carry them
// over; Leave Them keeps them, and the next save asks nothing.
TEST_F(FileCommandsTest, ChangedPageFileFormatOffersTheOldPageFiles) {
  const std::string code1 = "DrawScreen:\r\n ret\r\n";
  const std::string p1 = test::ReadFixture("two-pages-P01.asm");
  Write("MYAPP.asm", test::ReadFixture("two-pages.asm"));
  Write("MYAPP-JumpTable.inc", test::ReadFixture("two-pages-JumpTable.inc"));
  Write("MYAPP-P01.asm", p1 + code1);
  ASSERT_TRUE(dialog->OpenFile(Native(folder.path() / "MYAPP.asm")));
  {
    ModalWatcher<CPreferencesDialog> preferences([](CPreferencesDialog* d) {
      auto* format = d->Item<QLineEdit>(kPreferencesPageFormatEdit);
      format->selectAll();
      QTest::keyClicks(format, "%s_P%d.asm");
      QTest::mouseClick(d->Item<QPushButton>(kIdOk), Qt::LeftButton);
    });
    dialog->Menu().actions.preferences->trigger();
    ASSERT_TRUE(preferences.seen());
  }
  QString question;
  ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
    question = box->text();
    test::ClickButton(box, QStringLiteral("&Leave Them"));
  });
  QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(question,
            "The page code of this header is in files named by the page-file format used "
            "before:\n\n"
            "    MYAPP-P01.asm  \u2192  MYAPP_P1.asm\n"
            "\nCarry Over puts their code into the new files and removes the old ones once the "
            "new ones are in place; Leave Them keeps them as they are.");
  EXPECT_EQ(folder.Listing(), "MYAPP-JumpTable.inc\nMYAPP-P01.asm\nMYAPP.asm\nMYAPP_P1.asm\n");
  EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP-P01.asm"), p1 + code1) << "left as it was";
  EXPECT_EQ(StatusText(), "Saved 1 companion file; MYAPP.asm and one other were up to date.");
  {
    ModalWatcher<QWidget> none([](QWidget* shown) {
      ADD_FAILURE() << "unexpected " << shown->metaObject()->className();
      shown->close();
    }, test::Appears::Maybe);
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(StatusLabel(*dialog)->text(), "MYAPP.asm and its 2 files are up to date.");
}

// Headers that other programs wrote open and save. One in Quorvel's layout
// with another signature is the header's own: no note, and saving over it
// asks nothing and keeps its code. One written by hand is not: the status
// line says so, and saving over it asks one question (the save-file dialog
// asks none) that says what is lost and offers to keep every line but the
// header's; after Replace it is Quorvel's, and a save asks nothing.
TEST_F(FileCommandsTest, HeadersOtherProgramsWroteOpenAndSavingOverThemAsksOnce) {
  const std::string code = "Main:\r\n ret\r\n";
  const std::string signedText = test::ReadFixture("other-signature.asm") + code;
  const std::string hand = test::ReadFixture("hand-written.asm");
  const QString note =
      "Read a header that Quorvel did not write; saving writes it in Quorvel's form.";
  const QString handQuestion =
      "These files exist, but are not this header's own:\n\n"
      "    MYAPP.asm: it is a header that Quorvel did not write (by hand or by another "
      "program); replacing it writes the header in Quorvel's form\n\n"
      "Replacing them discards everything in them.\n\n"
      "Keep Code replaces only the header of MYAPP.asm, lines 14 to 41 with their comments, "
      "and keeps every other line as it is. To keep MYAPP.asm as it is, cancel and save under "
      "another name with Save As.";
  const struct {
    const char* what;
    std::string text;
    QString note, question;
    const char* answer;  // the question's button
    bool imported;       // after the save
  } cases[] = {
      {"another signature", signedText, "", "", "", false},
      {"by hand, cancelled", hand, note, handQuestion, "Cancel", true},
      {"by hand, its code kept", hand, note, handQuestion, "&Keep Code", true},
      {"by hand, replaced", hand, note, handQuestion, "&Replace", false},
  };
  for (const auto& c : cases) {
    const fs::path path = Write("MYAPP.asm", c.text);
    fs::remove(folder.path() / "MYAPP-JumpTable.inc");
    fs::remove(folder.path() / "MYAPP-P01.asm");
    ASSERT_TRUE(test::ShowActive(dialog.get())) << c.what;
    OpenWithCtrlO(path);
    HeaderModel read;
    HeaderImport import;
    std::string error;
    ASSERT_TRUE(ReadOrImportHeaderSource(c.text, read, error)) << c.what << ": " << error;
    EXPECT_EQ(SourceOf(dialog->Model()), SourceOf(read)) << c.what;
    EXPECT_EQ(test::ShownTitle(*dialog), "MYAPP.asm - Quorvel") << c.what;
    EXPECT_EQ(StatusText(), c.note) << c.what;

    QString question, outcome;
    QStringList buttons;
    std::unique_ptr<ModalWatcher<QMessageBox>> done;
    const auto finish = [&](QMessageBox* result) {
      outcome = result->text();
      test::PressOk(result);
    };
    ModalWatcher<QMessageBox> first([&](QMessageBox* box) {
      if (c.question.isEmpty()) return finish(box);
      question = box->text();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      if (QString::fromLatin1(c.answer) != "Cancel") {
        done = std::make_unique<ModalWatcher<QMessageBox>>(finish);
      }
      test::ClickButton(box, QString::fromLatin1(c.answer));
    });
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      test::ChooseInFileDialog(files, QString());  // the file shown, proposed
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    EXPECT_EQ(question, c.question) << c.what;
    if (!c.question.isEmpty()) {
      EXPECT_EQ(buttons, QStringList({"&Keep Code", "&Replace", "Cancel"})) << c.what;
    }
    const std::string saved = test::ReadFile(path);
    if (c.answer == std::string("Cancel")) {
      EXPECT_EQ(saved, c.text) << c.what;
      EXPECT_EQ(outcome, "") << c.what;
    } else if (c.answer == std::string("&Keep Code")) {
      ASSERT_TRUE(ImportHeaderSource(c.text, read, error, true, &import)) << error;
      EXPECT_EQ(saved, ReplaceImportedHeader(c.text, import, SourceOf(dialog->Model())));
      EXPECT_EQ(outcome, "Header file(s) successfully created!\n"
                         "Saved MYAPP.asm and 2 companion files.");
    } else if (c.answer == std::string("&Replace")) {
      EXPECT_EQ(saved, SourceOf(dialog->Model())) << "its code discarded, as the question said";
    } else {
      EXPECT_EQ(saved, c.text) << "header and code as they were";
      EXPECT_EQ(outcome, "Header file(s) successfully created!\n"
                         "Saved 2 files; MYAPP.asm was up to date.");
    }
    EXPECT_EQ(dialog->Document().CurrentFileImported(), c.imported) << c.what;
    if (c.imported || c.answer == std::string("Cancel")) continue;
    ModalWatcher<QWidget> none([](QWidget* shown) {
      ADD_FAILURE() << "unexpected " << shown->metaObject()->className();
      shown->close();
    }, test::Appears::Maybe);
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(StatusLabel(*dialog)->text(), "MYAPP.asm and its 2 files are up to date.")
        << c.what;
  }
}

// A file chosen in the save-file dialog that exists is asked about once, by
// Quorvel, and only where the save would lose something: another header of
// Quorvel's (its code stays), or a file that is not a header's own (the
// save's question). The same header, or an empty file, is saved unasked.
TEST_F(FileCommandsTest, AnExistingFileChosenForTheSaveIsAskedAboutOnce) {
  const std::string code = "Main:\r\n ret\r\n";
  const std::string other = test::ReadFixture("two-pages.asm") + code;
  const std::string mine = test::ReadFixture("default.asm");
  const struct {
    const char* what;
    std::string before;
    const char* asks;  // the start of the question; "" for none
    const char* answer;
    std::string after;  // "" for the header saved alone
  } cases[] = {
      {"another header, kept", other, "OTHER.asm already exists and holds another header.\n\n"
       "Replace that header with this one? The code below it stays as it is.", "Cancel", other},
      {"another header, replaced", other, "OTHER.asm already exists", "&Replace", mine + code},
      {"a file of notes", "; my notes\r\n", "These files exist, but are not this header's own:",
       "&Replace", mine},
      {"the same header", mine + code, "", "", mine + code},
      {"an empty file", "", "", "", mine},
  };
  for (const auto& c : cases) {
    // The file shown is never the one chosen.
    ASSERT_TRUE(dialog->OpenFile(Native(Write("MINE.asm", mine)))) << c.what;
    const fs::path path = Write("OTHER.asm", c.before);
    QString question;
    std::unique_ptr<ModalWatcher<QMessageBox>> second;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      second = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* again) {
        ADD_FAILURE() << c.what << ": asked again: " << again->text().toStdString();
        again->reject();
      }, test::Appears::Maybe);
      test::ClickButton(box, QString::fromLatin1(c.answer));
    }, test::Appears::Maybe);
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      test::ChooseInFileDialog(files, Native(path));
    });
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(files.seen()) << c.what;
    EXPECT_EQ(question.left(static_cast<int>(std::strlen(c.asks))), QString::fromLatin1(c.asks))
        << c.what;
    EXPECT_EQ(question.isEmpty(), *c.asks == '\0') << c.what;
    EXPECT_EQ(test::ReadFile(path), c.after) << c.what;
  }
}

// Only a drag of one local file is the window's; anything else goes on to
// the control under the pointer.
TEST_F(FileCommandsTest, OnlyOneLocalFileDraggedAsACopyIsTaken) {
  const QUrl file = QUrl::fromLocalFile(Native(Write("A.asm", "")));
  const struct {
    const char* what;
    QList<QUrl> urls;
    Qt::DropActions actions;
    bool taken;
  } cases[] = {
      {"one local file", {file}, Qt::CopyAction, true},
      {"two files", {file, file}, Qt::CopyAction, false},
      {"a web address", {QUrl(QStringLiteral("https://example.invalid/A.asm"))}, Qt::CopyAction,
       false},
      {"a file that may only be moved", {file}, Qt::MoveAction, false},
  };
  for (const auto& c : cases) {
    ModalWatcher<QMessageBox> refused(test::PressOk, test::Appears::Maybe);
    EXPECT_EQ(Drop(c.urls, c.actions), c.taken) << c.what;
    if (c.taken) {
      EXPECT_TRUE(test::WaitFor([&] { return refused.seen(); })) << "the empty file";
    }
  }
}

// Close, Escape and the close box ask only when saving would write another
// header than the one last opened or saved.
TEST_F(FileCommandsTest, ClosingAsksOnlyAfterAChange) {
  enum class Way { Close, Escape, CloseBox };
  const fs::path saved = Write("SAVED.asm", test::ReadFixture("default.asm"));
  const struct {
    const char* what;
    std::function<void(CMainDialog&)> change;
    Way way;
    QMessageBox::StandardButton answer;  // NoButton: no question expected
    bool closes;
  } cases[] = {
      {"nothing changed", [](CMainDialog&) {}, Way::Close, QMessageBox::NoButton, true},
      {"nothing changed", [](CMainDialog&) {}, Way::Escape, QMessageBox::NoButton, true},
      {"a name typed and taken back",
       [](CMainDialog& d) {
         QTest::keyClicks(d.Item<QLineEdit>(kMainNameEdit), "X");
         QTest::keyClick(d.Item<QLineEdit>(kMainNameEdit), Qt::Key_Backspace);
       },
       Way::CloseBox, QMessageBox::NoButton, true},
      {"a file opened", [&](CMainDialog& d) { d.OpenFile(Native(saved)); }, Way::Escape,
       QMessageBox::NoButton, true},
      {"a page more", [](CMainDialog& d) { PagesSpin(d)->Step(1); }, Way::Escape,
       QMessageBox::Cancel, false},
      {"a value typed and not yet committed",
       [](CMainDialog& d) {
         TypeRevision(d, "9");
       },
       Way::Escape, QMessageBox::Cancel, false},
      {"a key typed",
       [](CMainDialog& d) { QTest::keyClicks(d.Item<QLineEdit>(kMainKeyEdit), "A"); },
       Way::Close, QMessageBox::Discard, true},
      {"a key typed",
       [](CMainDialog& d) { QTest::keyClicks(d.Item<QLineEdit>(kMainKeyEdit), "A"); },
       Way::CloseBox, QMessageBox::Save, true},
  };
  for (const auto& c : cases) {
    QSettings().clear();  // "&Close" stored the key typed before
    auto tried = Open();
    c.change(*tried);
    QString question;
    bool savedOnClose = false;
    std::unique_ptr<ModalWatcher<QFileDialog>> files;
    std::unique_ptr<ModalWatcher<QMessageBox>> done;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      EXPECT_EQ(box->button(QMessageBox::Save)->text(), "&Save");
      EXPECT_EQ(box->button(QMessageBox::Discard)->text(), "&Discard");
      if (c.answer == QMessageBox::Save) {
        files = std::make_unique<ModalWatcher<QFileDialog>>([&](QFileDialog* files) {
          test::ChooseInFileDialog(files, Native(folder.path() / "ON-CLOSE.asm"));
        });
        done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
          savedOnClose = result->text() == "Header file(s) successfully created!\nSaved ON-CLOSE.asm.";
          test::PressOk(result);
        });
      }
      box->button(c.answer == QMessageBox::NoButton ? QMessageBox::Cancel : c.answer)->click();
    }, test::Appears::Maybe);
    switch (c.way) {
      case Way::Close:
        QTest::mouseClick(tried->Item<QPushButton>(kMainCloseButton), Qt::LeftButton);
        break;
      case Way::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
      case Way::CloseBox:
        tried->close();
        break;
    }
    const bool expectAsked = c.answer != QMessageBox::NoButton;
    EXPECT_EQ(ask.seen(), expectAsked) << c.what;
    if (expectAsked) {
      EXPECT_EQ(question, "Save the changes to the header before closing?") << c.what;
    }
    EXPECT_EQ(tried->isVisible(), !c.closes) << c.what;
    if (c.answer == QMessageBox::Save) {
      EXPECT_TRUE(savedOnClose);
      EXPECT_EQ(test::ReadFile(folder.path() / "ON-CLOSE.asm"), SourceOf(tried->Model()));
    }
  }
}

// File > Save writes the file last opened or saved without a dialog and
// without a message box, the companion files beside it wherever the current
// directory has gone, and says what it did in the status line; Save As asks
// for the name first and reports the same way.
TEST_F(FileCommandsTest, SaveWritesTheCurrentFileWithoutADialog) {
  const fs::path path = Write("TWO.asm", test::ReadFixture("two-pages.asm"));
  ASSERT_TRUE(dialog->OpenFile(Native(path)));
  fs::current_path(fs::temp_directory_path());
  dialog->Item<QLineEdit>(kMainKeyEdit)->setFocus();
  QTest::keyClicks(dialog->Item<QLineEdit>(kMainKeyEdit), "F");
  EXPECT_EQ(test::ShownTitle(*dialog), "TWO.asm* - Quorvel");
  {
    // A dialog or message box would run its own loop inside the key press.
    ModalWatcher<QWidget> nothing([](QWidget* shown) {
      ADD_FAILURE() << "unexpected " << shown->metaObject()->className();
      shown->close();
    }, test::Appears::Maybe);
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(test::ReadFile(path), SourceOf(dialog->Model()));
  EXPECT_TRUE(fs::exists(folder.path() / "MYAPP-JumpTable.inc")) << "beside the header";
  EXPECT_TRUE(fs::exists(folder.path() / "MYAPP-P01.asm"));
  EXPECT_EQ(StatusLabel(*dialog)->text(), "Saved TWO.asm and 2 companion files.");
  EXPECT_EQ(test::ShownTitle(*dialog), "TWO.asm - Quorvel");
  EXPECT_TRUE(dialog->Document().UndoStack().isClean());
  QTest::keyClick(dialog->Item<QLineEdit>(kMainKeyEdit), Qt::Key_Backspace);
  EXPECT_EQ(StatusLabel(*dialog)->text(), "") << "an edit clears the report";

  // Save As: another name, chosen in the file dialog, and the status bar again.
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    EXPECT_EQ(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), "TWO.asm");
    test::ChooseInFileDialog(files, Native(folder.path() / "COPY.asm"));
  });
  QTest::keyClick(Focused(), Qt::Key_S,
                  Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(files.seen());
  EXPECT_EQ(test::ReadFile(folder.path() / "COPY.asm"), SourceOf(dialog->Model()));
  EXPECT_EQ(StatusLabel(*dialog)->text(), "Saved COPY.asm; 2 files were up to date.")
      << "the companions beside it are the same";
  EXPECT_EQ(test::ShownTitle(*dialog), "COPY.asm - Quorvel");
  EXPECT_EQ(Native(dialog->Document().CurrentFile()), Native(folder.path() / "COPY.asm"));
}

// New starts again as at start-up, after asking about changes.
TEST_F(FileCommandsTest, NewStartsAgainAfterAskingAboutChanges) {
  QSettings().setValue(QStringLiteral("Settings/LastDevKey"), QStringLiteral("0BAD"));
  ASSERT_TRUE(dialog->OpenFile(Native(Write("TWO.asm", test::ReadFixture("two-pages.asm")))));
  QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "Z");
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
    QString question;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      box->button(answer)->click();
    });
    ASSERT_TRUE(test::ShowActive(dialog.get())) << "active again after the question";
    QTest::keyClick(dialog.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(question, "Save the changes to TWO.asm before starting a new header?");
  }
  EXPECT_EQ(test::ShownTitle(*dialog), "Quorvel");
  EXPECT_EQ(dialog->Document().CurrentFile(), "");
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainNameEdit)->text(), "MYAPP");
  EXPECT_EQ(dialog->Item<QLineEdit>(kMainKeyEdit)->text(), "0BAD") << "the key last stored";
  EXPECT_EQ(dialog->pageCount, 1);
  EXPECT_EQ(JumpList(*dialog)->topLevelItemCount(), 0);
  EXPECT_FALSE(dialog->Menu().actions.undo->isEnabled());
  EXPECT_FALSE(dialog->isWindowModified());
}

// Files opened and saved are listed newest first, eight of them; a recent
// file opens from the menu with the keyboard, and one that is gone is
// dropped from the list with a message.
TEST_F(FileCommandsTest, RecentFilesOpenFromTheMenuAndGoneOnesAreDropped) {
  std::vector<fs::path> paths;
  for (int i = 1; i <= 9; ++i) {
    paths.push_back(Write("R" + std::to_string(i) + ".asm", test::ReadFixture("default.asm")));
    ASSERT_TRUE(dialog->OpenFile(Native(paths.back()))) << i;
  }
  const auto entries = [&] {
    QStringList texts;
    QMenu* recent = dialog->Menu().RecentMenu();
    emit recent->aboutToShow();
    for (QAction* action : recent->actions()) texts << action->text();
    return texts;
  };
  QStringList expected;
  for (int i = 9; i >= 2; --i) {
    expected << QStringLiteral("&%1 ").arg(10 - i) + Native(paths[i - 1]);
  }
  EXPECT_EQ(entries(), expected) << "newest first, eight";

  // Alt+F, E for "Open R&ecent", 2 for its second entry: R8.asm.
  ASSERT_TRUE(test::ShowActive(dialog.get()));
  QTest::keyClick(dialog.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E);
  ASSERT_TRUE(test::WaitFor(
      [&] { return QApplication::activePopupWidget() == dialog->Menu().RecentMenu(); }));
  QTest::keyClick(dialog->Menu().RecentMenu(), Qt::Key_2);
  EXPECT_TRUE(test::WaitFor(
      [&] { return Native(dialog->Document().CurrentFile()) == Native(paths[7]); }));
  EXPECT_EQ(entries().first(), "&1 " + Native(paths[7])) << "moved to the top";

  fs::remove(paths[5]);  // R6.asm
  QString message;
  ModalWatcher<QMessageBox> gone([&](QMessageBox* box) {
    message = box->text();
    test::PressOk(box);
  });
  for (QAction* action : dialog->Menu().RecentMenu()->actions()) {
    if (action->text().endsWith("R6.asm")) action->trigger();
  }
  EXPECT_TRUE(gone.seen());
  EXPECT_EQ(message, Native(paths[5]) +
                         " is no longer there, so it has been removed from the recent files.");
  EXPECT_FALSE(ReadRecentFiles().contains(Native(paths[5])));
  EXPECT_EQ(ReadRecentFiles().size(), 7);
  EXPECT_EQ(Native(dialog->Document().CurrentFile()), Native(paths[7])) << "nothing else happened";
}

// Another program changes the file's header: back in front, the window
// offers to reload it, once for that change. Declined, a save over the file
// asks first. Code changed below the header is no such change.
TEST_F(FileCommandsTest, FileChangedOnDiskOffersReloadAndSaveOverItAsks) {
  const fs::path path = Write("DISK.asm", test::ReadFixture("default.asm"));
  ASSERT_TRUE(dialog->OpenFile(Native(path)));
  const std::string changed = test::ReadFixture("two-pages.asm");
  QWidget other;
  const auto changeAndComeBack = [&] {
    test::WriteFile(path, changed);
    ASSERT_TRUE(test::ShowActive(&other));
    ASSERT_TRUE(test::ShowActive(dialog.get()));
  };
  QString question;
  {
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      box->button(QMessageBox::Cancel)->click();
    });
    changeAndComeBack();
    EXPECT_TRUE(test::WaitFor([&] { return ask.seen(); }));
  }
  EXPECT_EQ(question,
            "DISK.asm has been changed by another program since Quorvel opened or saved it.\n\n"
            "Reload it?");
  EXPECT_EQ(SourceOf(dialog->Model()), test::ReadFixture("default.asm")) << "kept";
  {
    // The question would open in the check that the activation posts.
    ModalWatcher<QMessageBox> again([](QMessageBox* box) { box->reject(); }, test::Appears::Maybe);
    ASSERT_TRUE(test::ShowActive(&other));
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(again.seen()) << "asked once for one change";
  }
  for (const bool saveOver : {false, true}) {
    QString asked;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      asked = box->text();
      test::ClickButton(box, QString::fromLatin1(saveOver ? "&Save Over" : "Cancel"));
    });
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ask.seen());
    EXPECT_EQ(asked,
              "DISK.asm has been changed by another program since Quorvel opened or saved it."
              "\n\nSave over it?");
    EXPECT_EQ(test::ReadFile(path) == changed, !saveOver);
  }

  // Code written below the header changes nothing Quorvel shows: no
  // question either way, and the save keeps the code.
  test::WriteFile(path, test::ReadFile(path) + "Main:\r\n ret\r\n");
  {
    ModalWatcher<QMessageBox> none([](QMessageBox* box) {
      ADD_FAILURE() << "unexpected " << box->text().toStdString();
      box->reject();
    }, test::Appears::Maybe);
    ASSERT_TRUE(test::ShowActive(&other));
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    QCoreApplication::processEvents();
    PagesSpin(*dialog)->Step(1);
    QTest::keyClick(Focused(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(test::ReadFile(path), SourceOf(dialog->Model()) + "Main:\r\n ret\r\n");

  // Changed again, with an edit made here: Reload says what it loses, and takes the file.
  QTest::keyClicks(dialog->Item<QLineEdit>(kMainNameEdit), "Q");
  ModalWatcher<QMessageBox> reload([&](QMessageBox* box) {
    question = box->text();
    test::ClickButton(box, QStringLiteral("&Reload"));
  });
  changeAndComeBack();
  EXPECT_TRUE(test::WaitFor([&] { return reload.seen(); }));
  EXPECT_TRUE(question.endsWith("Reload it and lose the changes made here?"));
  EXPECT_EQ(SourceOf(dialog->Model()), changed);
  EXPECT_EQ(dialog->pageCount, 2);
  EXPECT_FALSE(dialog->isWindowModified());
  EXPECT_FALSE(dialog->Menu().actions.undo->isEnabled());
}

// Opening the file the window shows, with changes, asks first and opens
// what the file holds after the answer: Save there writes the changes, and
// the window shows them as saved. Without changes it asks nothing and opens
// the file as it is on disk now.
TEST_F(FileCommandsTest, OpeningTheShownFileAsksFirstAndOpensWhatTheAnswerLeft) {
  const fs::path path = Write("REPRO.asm", test::ReadFixture("default.asm"));
  ASSERT_TRUE(dialog->OpenFile(Native(path)));
  auto* name = dialog->Item<QLineEdit>(kMainNameEdit);
  name->setFocus();
  name->end(false);
  QTest::keyClicks(name, "x");
  ASSERT_EQ(test::ShownTitle(*dialog), "REPRO.asm* - Quorvel");
  QString question, outcome;
  std::unique_ptr<ModalWatcher<QMessageBox>> done;
  ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
    question = box->text();
    done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
      outcome = result->text();
      test::PressOk(result);
    });
    box->button(QMessageBox::Save)->click();
  });
  EXPECT_TRUE(dialog->OpenFile(Native(path)));
  EXPECT_EQ(question, "Save the changes to REPRO.asm before opening REPRO.asm?");
  EXPECT_EQ(outcome, "Header file(s) successfully created!\nSaved REPRO.asm.");
  EXPECT_EQ(name->text(), "MYAPPx") << "the file as the answer left it";
  EXPECT_EQ(SourceOf(dialog->Model()), test::ReadFile(path));
  EXPECT_EQ(test::ShownTitle(*dialog), "REPRO.asm - Quorvel");
  EXPECT_FALSE(dialog->Document().HasUnsavedChanges());

  // Unchanged here, changed by another program: opened as it is now, unasked.
  test::WriteFile(path, test::ReadFixture("two-pages.asm"));
  {
    ModalWatcher<QWidget> none([](QWidget* shown) {
      ADD_FAILURE() << "unexpected " << shown->metaObject()->className();
      shown->close();
    }, test::Appears::Maybe);
    EXPECT_TRUE(dialog->OpenFile(Native(path)));
  }
  EXPECT_EQ(SourceOf(dialog->Model()), test::ReadFixture("two-pages.asm"));
  EXPECT_EQ(dialog->pageCount, 2);
}

// One file, one window: a second window that would open a file the first
// shows brings the first to the front and changes nothing; it may not save
// over that file either.
TEST_F(FileCommandsTest, AFileShownInAnotherWindowRaisesThatWindow) {
  const fs::path path = Write("ONE.asm", test::ReadFixture("two-pages.asm"));
  ASSERT_TRUE(dialog->OpenFile(Native(path)));
  auto second = Open();
  const Shown before = [&] {
    std::swap(dialog, second);
    const Shown shown = Look();
    std::swap(dialog, second);
    return shown;
  }();
  ASSERT_TRUE(second->isActiveWindow());
  EXPECT_FALSE(second->OpenFile(Native(path)));
  EXPECT_TRUE(test::WaitFor([&] { return dialog->isActiveWindow(); })) << "the first raised";
  std::swap(dialog, second);
  EXPECT_TRUE(Look() == before) << "the second unchanged";
  std::swap(dialog, second);

  // Save As onto it is refused while the file dialog is open, before the
  // dialog asks whether to replace the file (a question there would be the
  // first message), and the dialog stays for another name.
  ASSERT_TRUE(test::ShowActive(second.get()));
  QString refused;
  bool stillChoosing = false;
  ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
    refused = box->text();
    test::PressOk(box);
  });
  ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
    test::ChooseInFileDialog(files, Native(path));
    stillChoosing = files->isVisible();
    files->reject();
  });
  second->Menu().actions.saveAs->trigger();
  EXPECT_EQ(refused, "ONE.asm in " + Native(folder.path()) +
                         " is open in another Quorvel window. Close it there, or choose another "
                         "name.");
  EXPECT_TRUE(stillChoosing);
  EXPECT_EQ(test::ReadFile(path), test::ReadFixture("two-pages.asm"));

  // Once the first window has let the file go, the second may open it.
  dialog.reset();
  EXPECT_TRUE(second->OpenFile(Native(path)));
}

// Two windows of files with one name in two folders name the folder that
// tells them apart, and go back to the name alone once one has gone. A new
// window restored where another lies moves aside, down and right.
TEST_F(FileCommandsTest, WindowsOfFilesWithOneNameNameTheirFoldersAndLieApart) {
  fs::create_directories(folder.path() / "work" / "src");
  fs::create_directories(folder.path() / "work2" / "src");
  const fs::path one = Write("work/src/DEMO.asm", test::ReadFixture("two-pages.asm"));
  const fs::path two = Write("work2/src/DEMO.asm", test::ReadFixture("two-pages.asm"));
  const fs::path other = Write("work2/OTHER.asm", test::ReadFixture("default.asm"));
  const auto titled = [](const char* name, const char* folders) {
    return QStringLiteral("%1 - %2 - Quorvel").arg(name, Native(QString::fromLatin1(folders)));
  };
  const QRect screen = dialog->screen()->availableGeometry();
  dialog->move(screen.topLeft() + QPoint(40, 30));
  ASSERT_TRUE(test::WaitFor([&] { return dialog->pos() == screen.topLeft() + QPoint(40, 30); }));
  ASSERT_TRUE(dialog->OpenFile(Native(one)));
  EXPECT_EQ(test::ShownTitle(*dialog), "DEMO.asm - Quorvel");
  WriteWindowGeometry(dialog->saveGeometry());  // as if a window had closed there

  auto second = Open();
  EXPECT_GT(second->x(), dialog->x()) << "moved aside";
  EXPECT_EQ(second->x() - dialog->x(), second->y() - dialog->y()) << "down as far as right";
  ASSERT_TRUE(second->OpenFile(Native(other)));
  EXPECT_EQ(test::ShownTitle(*second), "OTHER.asm - Quorvel");
  EXPECT_EQ(test::ShownTitle(*dialog), "DEMO.asm - Quorvel") << "another name";
  ASSERT_TRUE(second->OpenFile(Native(two)));
  EXPECT_EQ(test::ShownTitle(*second), titled("DEMO.asm", "work2/src"));
  EXPECT_TRUE(test::WaitFor(
      [&] { return test::ShownTitle(*dialog) == titled("DEMO.asm", "work/src"); }))
      << test::ShownTitle(*dialog).toStdString();
  PagesSpin(*dialog)->Step(1);
  EXPECT_EQ(test::ShownTitle(*dialog), titled("DEMO.asm*", "work/src"));

  auto third = Open();
  EXPECT_GT(third->x(), second->x()) << "aside from both";
  second.reset();
  EXPECT_TRUE(test::WaitFor([&] { return test::ShownTitle(*dialog) == "DEMO.asm* - Quorvel"; }))
      << test::ShownTitle(*dialog).toStdString();
}

}  // namespace
}  // namespace quorvel
