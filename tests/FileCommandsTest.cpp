// The main dialog's file commands, driven through the real widgets: a header
// opened with Ctrl+O or dropped on the window, refused files, the title and
// the name "&Save..." proposes, and the question before changes are lost.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "output/HeaderSourceReader.h"
#include "res/ResourceIds.h"
#include "tests/MainDialogFixture.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/ButtonST.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ModalWatcher;

std::string Source(HeaderModel model) {
  std::string text;
  model.WriteHeaderSource(text);
  return text;
}

QString Native(const fs::path& path) { return QString::fromStdString(path.string()); }

// 16 pages and all 63 jump entries, the last on the highest page.
std::string SixteenPages() {
  HeaderModel model = test::MakeModel();
  model.SetName("BIGAPP");
  model.SetField(kFieldPages, 16);
  for (int i = 0; i < 63; ++i) model.AddJumpEntry("Routine" + std::to_string(i), i % 16);
  return Source(model);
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
  return Source(model);
}

class FileCommandsTest : public test::MainDialogFixture {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    dialog = Open();
  }

  fs::path Write(const std::string& name, const std::string& text) {
    test::WriteFile(folder.path() / name, text);
    return folder.path() / name;
  }

  // Ctrl+O, then path chosen in the open-file dialog; returns the folder it opened in.
  QString OpenWithCtrlO(const fs::path& path) {
    QString shownFolder;
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      shownFolder = files->directory().absolutePath();
      files->selectFile(Native(path));
      auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(files.seen());
    return shownFolder;
  }

  // A drop of urls on the preview as a file manager makes it; true when taken.
  bool Drop(const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QMimeData data;
    data.setUrls(urls);
    QWidget* target = dialog->previewEdit->viewport();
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
    shown.preview = dialog->previewEdit->toPlainText();
    shown.field = dialog->Item<QComboBox>(kMainFieldList)->currentText();
    shown.value = dialog->valueCombo->currentText();
    shown.height = dialog->height();
    for (int row = 0; row < dialog->jumpList->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = dialog->jumpList->topLevelItem(row);
      shown.rows.push_back((item->text(0) + ' ' + item->text(1) + ' ' +
                            item->data(0, Qt::UserRole).toString()).toStdString());
    }
    shown.source = Source(dialog->model);
    return shown;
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
  struct Case {
    const char* file;
    std::string text;
  } const cases[] = {
      {"BIGAPP.asm", SixteenPages()},
      {"M\xC3\x9CNZE.asm", EveryField()},
      {"default.asm", test::ReadFixture("default.asm")},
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
    EXPECT_EQ(dialog->fieldIndex, -1) << "the option editor is back to no choice";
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
    EXPECT_EQ(dialog->addButton->toolTip().contains(QStringLiteral("full")), read.IsJumpTableFull())
        << c.file << ": Add's tooltip follows the table read";
    EXPECT_FALSE(dialog->HasUnsavedChanges()) << c.file;

    QString proposedFolder, proposedName, message;
    std::unique_ptr<ModalWatcher<QMessageBox>> done;
    ModalWatcher<QMessageBox> replace([&](QMessageBox* box) {  // the file dialog's own question
      done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
        message = result->text();
        test::PressOk(result);
      });
      box->button(QMessageBox::Yes)->click();
    });
    ModalWatcher<QFileDialog> files([&](QFileDialog* files) {
      proposedFolder = files->directory().absolutePath();
      proposedName = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->Item<QPushButton>(kMainSaveButton), Qt::LeftButton);
    EXPECT_EQ(proposedFolder, Native(folder.path())) << c.file;
    EXPECT_EQ(proposedName, file);
    EXPECT_EQ(message, "Header file(s) successfully created!") << c.file;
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
  signature.replace(signature.find("040h, 0A5h"), 10, "040h, 0A6h");
  fs::create_directory(folder.path() / "folder.asm");
  const fs::path huge = folder.path() / "huge.asm";
  test::WriteFile(huge, "");
  fs::resize_file(huge, kMaxHeaderSourceBytes + 1);
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.asm").c_str(), 0600), 0);
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {Write("notes.asm", "; my notes\r\n"),
       ": it is not a header source as Quorvel writes it.\nLine 1: "},
      {Write("edited.asm", signature), ".\nLine 18: the signature block"},
      {folder.path() / "missing.asm", ": there is no such file."},
      {folder.path() / "folder.asm", ": it is a folder."},
      {huge, ": it is larger than 16 MiB"},
      {folder.path() / "pipe.asm", ": it is not a plain file."},
  };
  const Shown before = Look();
  for (const auto& c : cases) {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatcher<QMessageBox> message([&](QMessageBox* box) {
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      test::PressOk(box);
    });
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(Native(c.path))}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return message.seen(); })) << c.path;
    EXPECT_TRUE(text.startsWith("Cannot open " + Native(c.path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    EXPECT_EQ(caption, "Error opening");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(Look() == before) << c.path;
    EXPECT_EQ(dialog->currentFile, Native(folder.path() / "MYAPP.asm"));
  }

  // A good file does replace the changes, once the user lets them go.
  for (const auto answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
    QString question;
    ModalWatcher<QMessageBox> ask([&](QMessageBox* box) {
      question = box->text();
      box->button(answer)->click();
    });
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(QStringLiteral(QUORVEL_FIXTURES_DIR "/default.asm"))}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ask.seen(); }));
    EXPECT_EQ(question, "Save the changes to MYAPP.asm before opening default.asm?");
    if (answer == QMessageBox::Cancel) {
      EXPECT_TRUE(Look() == before) << "Cancel keeps them";
    }
  }
  EXPECT_EQ(test::ShownTitle(*dialog), "default.asm - Quorvel");
  EXPECT_EQ(Source(dialog->model), test::ReadFixture("default.asm"));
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
    ModalWatcher<QMessageBox> refused(test::PressOk, 2000, test::Appears::Maybe);
    EXPECT_EQ(Drop(c.urls, c.actions), c.taken) << c.what;
    if (c.taken) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return refused.seen(); })) << "the empty file";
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
      {"a page more", [](CMainDialog& d) { d.pagesSpin->Step(1); }, Way::Escape,
       QMessageBox::Cancel, false},
      {"a value typed and not yet committed",
       [](CMainDialog& d) {
         auto* fields = d.Item<QComboBox>(kMainFieldList);
         fields->setFocus();
         QTest::keyClick(fields, Qt::Key_Down);  // "Program Revision"
         d.valueCombo->setFocus();
         d.valueCombo->lineEdit()->selectAll();
         QTest::keyClicks(d.valueCombo, "9");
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
      if (c.answer == QMessageBox::Save) {
        files = std::make_unique<ModalWatcher<QFileDialog>>([&](QFileDialog* files) {
          files->selectFile(Native(folder.path() / "ON-CLOSE.asm"));
          auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
          QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        done = std::make_unique<ModalWatcher<QMessageBox>>([&](QMessageBox* result) {
          savedOnClose = result->text() == "Header file(s) successfully created!";
          test::PressOk(result);
        });
      }
      box->button(c.answer == QMessageBox::NoButton ? QMessageBox::Cancel : c.answer)->click();
    }, 1000, test::Appears::Maybe);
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
    if (!expectAsked) QTest::qWait(50);
    EXPECT_EQ(ask.seen(), expectAsked) << c.what;
    if (expectAsked) {
      EXPECT_EQ(question, "Save the changes to the header before closing?") << c.what;
    }
    EXPECT_EQ(tried->isVisible(), !c.closes) << c.what;
    if (c.answer == QMessageBox::Save) {
      EXPECT_TRUE(savedOnClose);
      EXPECT_EQ(test::ReadFile(folder.path() / "ON-CLOSE.asm"), Source(tried->model));
    }
  }
}

}  // namespace
}  // namespace quorvel
