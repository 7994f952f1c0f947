#include "ui/platform/SaveFileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"

namespace quorvel {
namespace {

using test::ModalWatcher;

// The order matters: the first entry is the filter that the dialog is expected to preselect.
const QStringList kFilters = {QStringLiteral("Assembly files (*.asm)"),
                              QStringLiteral("All Files (*)")};

// Hands over a full path, so folder and name are chosen in one step: "/tmp/t" and "Out" give
// "/tmp/t/Out", with no extension added here.
void ChooseAndSave(QFileDialog* files, const QString& dir, const QString& name) {
  test::ChooseInFileDialog(files, QDir(dir).filePath(name));
}

TEST(SaveFileDialogTest, ProposesTheNameAndMakesTheChosenFolderCurrent) {
  test::ScopedTempDir start;
  test::ScopedTempDir target;
  // Starting away from the target means that the last check passes only if the save itself changed
  // the directory.
  QDir::setCurrent(QString::fromStdString(start.path().string()));
  const QString dir = QString::fromStdString(target.path().string());
  QString proposed, filter;
  ModalWatcher<QFileDialog> watcher([&](QFileDialog* files) {
    // Read before ChooseAndSave replaces the name. The field is found by the object name it has in
    // Qt's own widget dialog.
    proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    filter = files->selectedNameFilter();
    EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(files->testOption(QFileDialog::DontConfirmOverwrite));
    ChooseAndSave(files, dir, QStringLiteral("Out"));
  });
  QString path;
  ASSERT_TRUE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                kFilters, path));
  EXPECT_EQ(proposed, "MYAPP.asm");
  EXPECT_EQ(filter, kFilters.first());
  // "Out" comes back as "Out.asm", completed from the "asm" argument. The expected folder is
  // canonical, so a temporary folder reached through a link still compares equal.
  EXPECT_EQ(std::filesystem::path(path.toStdString()),
            std::filesystem::canonical(target.path()) / "Out.asm");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(target.path()));
}

// The name chosen is the one saved however soon the dialog became active:
// once it is, the name field has the focus, and QFileDialog::selectFile
// leaves a focused field as it is.
TEST(SaveFileDialogTest, TheNameChosenHoldsWhetherOrNotTheDialogIsActiveYet) {
  test::ScopedTempDir target;
  const QString dir = QString::fromStdString(target.path().string());
  for (const bool activeFirst : {false, true}) {
    ModalWatcher<QFileDialog> watcher([&](QFileDialog* files) {
      if (activeFirst) {
        // The wait gives up after kGiveUpMs and returns false, so a window that never becomes
        // active fails here instead of hanging the test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(files, test::kGiveUpMs));
        EXPECT_TRUE(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->hasFocus());
      }
      ChooseAndSave(files, dir, QStringLiteral("Out"));
    });
    QString path;
    ASSERT_TRUE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                  kFilters, path))
        << activeFirst;
    EXPECT_EQ(std::filesystem::path(path.toStdString()),
              std::filesystem::canonical(target.path()) / "Out.asm")
        << activeFirst;
  }
}

// Unless the caller asks about replacing a file itself, in its own words.
TEST(SaveFileDialogTest, AsksBeforeReplacingAFileAndCancelKeepsTheDirectory) {
  test::ScopedTempDir target;
  test::WriteFile(target.path() / "Old.asm", "old");
  const QString dir = QString::fromStdString(target.path().string());
  for (const ReplacePrompt prompt : {ReplacePrompt::kDialogAsks, ReplacePrompt::kCallerAsks}) {
    bool asked = false;
    ModalWatcher<QFileDialog> watcher([&](QFileDialog* files) {
      // The question runs inside the click on Save.
      ModalWatcher<QMessageBox> question([&](QMessageBox* box) {
        asked = true;
        box->button(QMessageBox::Yes)->click();
      }, test::Appears::Maybe);
      ChooseAndSave(files, dir, QStringLiteral("Old.asm"));
    });
    QString path;
    EXPECT_TRUE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                  kFilters, path, prompt));
    EXPECT_EQ(asked, prompt == ReplacePrompt::kDialogAsks);
    EXPECT_EQ(std::filesystem::path(path.toStdString()),
              std::filesystem::canonical(target.path()) / "Old.asm");
  }

  const std::filesystem::path before = std::filesystem::current_path();
  ModalWatcher<QFileDialog> cancel([](QFileDialog* files) { files->reject(); });
  QString path = QStringLiteral("unchanged");
  EXPECT_FALSE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                 kFilters, path));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

// mayChoose hears of the file chosen before the dialog asks whether to
// replace it; refused, the dialog stays open for another name, and asks
// about that one as before.
TEST(SaveFileDialogTest, AFileRefusedKeepsTheDialogOpenBeforeItAsksToReplaceIt) {
  test::ScopedTempDir target;
  test::WriteFile(target.path() / "Held.asm", "held");
  test::WriteFile(target.path() / "Old.asm", "old");
  const QString dir = QString::fromStdString(target.path().string());
  QStringList heard;
  const auto mayChoose = [&](QWidget* dialog, const QString& chosen) {
    heard << QFileInfo(chosen).fileName();
    EXPECT_TRUE(qobject_cast<QFileDialog*>(dialog)) << "says why over the dialog";
    EXPECT_TRUE(dialog->isVisible());
    return !chosen.endsWith(QLatin1String("Held.asm"));
  };
  bool askedToReplace = false;
  bool stayed = false;
  ModalWatcher<QFileDialog> watcher([&](QFileDialog* files) {
    ModalWatcher<QMessageBox> prompt([&](QMessageBox* box) {
      askedToReplace = true;
      box->button(QMessageBox::Yes)->click();
    }, test::Appears::Maybe);
    ChooseAndSave(files, dir, QStringLiteral("Held.asm"));
    stayed = files->isVisible();
    EXPECT_FALSE(askedToReplace) << "refused first";
    ChooseAndSave(files, dir, QStringLiteral("Old.asm"));
  });
  QString path;
  EXPECT_TRUE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                kFilters, path, ReplacePrompt::kDialogAsks, mayChoose));
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(askedToReplace) << "the next name as before";
  EXPECT_EQ(heard, QStringList({"Held.asm", "Old.asm"}));
  EXPECT_EQ(QFileInfo(path).fileName(), "Old.asm");
}

TEST(SaveFileDialogTest, OpensInTheCurrentDirectory) {
  test::ScopedTempDir first;
  test::ScopedTempDir second;
  QString opened;
  auto openAndSave = [&](const std::filesystem::path& dir) {
    ModalWatcher<QFileDialog> watcher([&](QFileDialog* files) {
      // Noted before ChooseAndSave moves to another folder; each run overwrites it, so the final
      // check sees the second dialog's folder.
      opened = files->directory().absolutePath();
      ChooseAndSave(files, QString::fromStdString(dir.string()), QStringLiteral("Out"));
    });
    QString path;
    EXPECT_TRUE(RunSaveFileDialog(nullptr, QStringLiteral("MYAPP.asm"), QStringLiteral("asm"),
                                  kFilters, path));
  };
  // The first save goes elsewhere, so Qt remembers that folder; the second
  // dialog still opens where the process is now.
  QDir::setCurrent(QString::fromStdString(second.path().string()));
  openAndSave(first.path());
  QDir::setCurrent(QString::fromStdString(second.path().string()));
  openAndSave(second.path());
  EXPECT_EQ(std::filesystem::path(opened.toStdString()), std::filesystem::canonical(second.path()));
}

}  // namespace
}  // namespace quorvel
