// The open header without its window: what counts as a change, open, save,
// reload and the watch on the file's disk, each through the file layer the
// document is given (the fault-injecting one where a step must fail). The
// window it belongs to is a plain widget that is never shown: only the claim
// on the file needs one.

#include "ui/document/HeaderDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWidget>

#include "settings/Settings.h"
#include "tests/FailingFileSystem.h"
#include "tests/TestModels.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/platform/FileClaim.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FailingFileSystem;
using test::Native;
using test::SourceOf;

class HeaderDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings().clear();
    document.Start(ReadSettings());
  }

  // The model with page count pages, as the spin would change it.
  HeaderModel WithPages(int pages) const {
    HeaderModel changed = document.Model();
    changed.SetField(kFieldPages, static_cast<std::uint32_t>(pages), 1);
    return changed;
  }

  fs::path Write(const std::string& name, const std::string& text) {
    test::WriteFile(folder.path() / name, text);
    return folder.path() / name;
  }

  test::ScopedTempDir folder;
  FailingFileSystem files;  // fails nothing unless a test says so
  QWidget window;
  HeaderDocument document{files, window};
};

// A change is what saving would write differently: the stack away from its
// clean state is one only while the header differs from the one last opened
// or saved. Clean at start, after a save and after an open, with nothing
// left to undo after an open.
TEST_F(HeaderDocumentTest, CleanAtStartOpenAndSaveAndAHeaderComeBackIsNoChange) {
  QSignalSpy modified(&document, &HeaderDocument::ModifiedChanged);
  EXPECT_TRUE(document.UndoStack().isClean());
  EXPECT_FALSE(document.HasUnsavedChanges());
  EXPECT_FALSE(document.Change(QStringLiteral("Pages"), -1, 0, document.Model()))
      << "the same header is no step";
  EXPECT_EQ(document.UndoStack().count(), 0);

  ASSERT_TRUE(document.Change(QStringLiteral("Pages"), -1, 0, WithPages(2)));
  EXPECT_TRUE(document.Modified());
  ASSERT_TRUE(document.Change(QStringLiteral("Pages"), -1, 1, WithPages(1)));
  EXPECT_EQ(document.UndoStack().count(), 2);
  EXPECT_FALSE(document.UndoStack().isClean());
  EXPECT_FALSE(document.HasUnsavedChanges()) << "the same header as at start";
  EXPECT_FALSE(document.Modified());
  ASSERT_EQ(modified.count(), 2);
  EXPECT_EQ(modified[0][0].toBool(), true);
  EXPECT_EQ(modified[1][0].toBool(), false);

  // Saved with two pages: clean there, and a step back is a change again.
  ASSERT_TRUE(document.Change(QStringLiteral("Pages"), -1, 2, WithPages(2)));
  const QString path = Native(folder.path() / "SAVED.asm");
  ASSERT_EQ(document.Save(path, SaveChoices()).result.status, SaveStatus::kSaved);
  EXPECT_TRUE(document.UndoStack().isClean());
  EXPECT_FALSE(document.Modified());
  document.UndoStack().undo();
  EXPECT_TRUE(document.Modified()) << "one page, the file has two";
  document.UndoStack().redo();
  EXPECT_FALSE(document.Modified());

  ASSERT_EQ(document.Open(path).status, HeaderFileStatus::kRead);
  EXPECT_TRUE(document.UndoStack().isClean());
  EXPECT_EQ(document.UndoStack().count(), 0) << "an open starts again";
}

// A file that does not read leaves everything as it was and tells nothing;
// one that reads becomes the model and the current file, claimed and listed
// first among the recent files. New gives the file up again.
TEST_F(HeaderDocumentTest, OpenTakesOnlyAFileThatReads) {
  ASSERT_TRUE(document.Change(QStringLiteral("Pages"), -1, 0, WithPages(3)));
  const std::string before = SourceOf(document.Model());
  const fs::path good = Write("GOOD.asm", test::ReadFixture("two-pages.asm"));
  const struct {
    fs::path path;
    FailingFileSystem::Step fails;
    HeaderFileStatus status;
  } refused[] = {
      {Write("notes.asm", "; my notes\r\n"), FailingFileSystem::kNone,
       HeaderFileStatus::kNotHeader},
      {folder.path() / "missing.asm", FailingFileSystem::kNone, HeaderFileStatus::kMissing},
      {good, FailingFileSystem::kRead, HeaderFileStatus::kUnreadable},
  };
  for (const auto& c : refused) {
    FailingFileSystem failing(c.fails);
    QWidget otherWindow;
    HeaderDocument other(failing, otherWindow);
    other.Start(ReadSettings());
    ASSERT_TRUE(other.Change(QStringLiteral("Pages"), -1, 0, WithPages(3)));
    QSignalSpy otherShown(&other, &HeaderDocument::ModelShown);
    QSignalSpy otherFile(&other, &HeaderDocument::FileChanged);
    EXPECT_EQ(other.Open(Native(c.path)).status, c.status) << c.path;
    EXPECT_EQ(SourceOf(other.Model()), before) << c.path;
    EXPECT_EQ(other.CurrentFile(), "") << c.path;
    EXPECT_EQ(other.UndoStack().count(), 1) << c.path;
    EXPECT_EQ(otherShown.count() + otherFile.count(), 0) << c.path;
  }

  QSignalSpy shown(&document, &HeaderDocument::ModelShown);
  QSignalSpy file(&document, &HeaderDocument::FileChanged);
  ASSERT_EQ(document.Open(Native(good)).status, HeaderFileStatus::kRead);
  EXPECT_EQ(SourceOf(document.Model()), test::ReadFixture("two-pages.asm"));
  EXPECT_EQ(document.CurrentFile(), Native(good));
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown[0][0].value<HeaderDocument::Shown>(), HeaderDocument::Shown::Replaced);
  ASSERT_EQ(file.count(), 1);
  EXPECT_EQ(file[0][0].toString(), Native(good));
  EXPECT_EQ(document.RecentFiles().value(0), Native(good));
  QWidget elsewhere;
  EXPECT_TRUE(FileClaim::RaiseHolder(Native(good), &elsewhere)) << "claimed for the window";

  QSettings().setValue(QStringLiteral("Settings/LastDevKey"), QStringLiteral("0BAD"));
  document.New();
  EXPECT_EQ(document.CurrentFile(), "");
  EXPECT_FALSE(FileClaim::RaiseHolder(Native(good), &elsewhere)) << "given up";
  EXPECT_EQ(document.Model().fields[document.Model().FindField(kFieldDeveloperKey)].text, "0BAD");
  EXPECT_FALSE(document.HasUnsavedChanges());
}

// The header and its companions go into the header's own folder, whatever
// the current folder is; a save that fails keeps the file, the clean state
// and the old files; one that would replace a foreign file asks for the
// choice first and writes nothing until it has it.
TEST_F(HeaderDocumentTest, SaveWritesIntoTheHeadersFolderAsTheChoicesAllow) {
  ASSERT_TRUE(document.Change(QStringLiteral("Pages"), -1, 0, WithPages(2)));
  test::ScopedTempDir elsewhere;  // the current folder while it lives
  const QString path = Native(folder.path() / "MYAPP.asm");
  const std::string notes = "; my notes\r\n";
  Write("MYAPP-P01.asm", notes);

  HeaderDocument::Saving saving = document.Save(path, SaveChoices());
  EXPECT_EQ(saving.result.status, SaveStatus::kForeignFiles);
  EXPECT_EQ(saving.plan.files.size(), 3u);
  EXPECT_EQ(folder.Listing(), "MYAPP-P01.asm\n") << "nothing written";
  EXPECT_EQ(document.CurrentFile(), "");
  EXPECT_TRUE(document.Modified());

  {
    FailingFileSystem failing(FailingFileSystem::kRename, 2);
    QWidget otherWindow;
    HeaderDocument other(failing, otherWindow);
    other.Start(ReadSettings());
    ASSERT_TRUE(other.Change(QStringLiteral("Pages"), -1, 0, WithPages(2)));
    SaveChoices replace;
    replace.replaceForeign = true;
    EXPECT_EQ(other.Save(path, replace).result.status, SaveStatus::kFailed);
    EXPECT_EQ(other.CurrentFile(), "");
    EXPECT_TRUE(other.Modified());
    EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP-P01.asm"), notes) << "put back";
  }

  SaveChoices replace;
  replace.replaceForeign = true;
  QSignalSpy file(&document, &HeaderDocument::FileChanged);
  saving = document.Save(path, replace);
  ASSERT_EQ(saving.result.status, SaveStatus::kSaved) << saving.result.message;
  EXPECT_EQ(folder.Listing(), "MYAPP-JumpTable.inc\nMYAPP-P01.asm\nMYAPP.asm\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing in the current folder";
  EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP.asm"), SourceOf(document.Model()));
  EXPECT_EQ(document.CurrentFile(), path);
  ASSERT_EQ(file.count(), 1);
  EXPECT_EQ(file[0][0].toString(), path);
  EXPECT_FALSE(document.Modified());
}

// Another program changes the file: its header is told of once for each
// change, code changed below it is none, a file gone or that cannot be
// examined has nothing to compare; Reload takes what the file holds now.
TEST_F(HeaderDocumentTest, ChangedHeaderOnDiskIsToldOnceAndReloads) {
  const fs::path path = Write("DISK.asm", test::ReadFixture("default.asm"));
  ASSERT_EQ(document.Open(Native(path)).status, HeaderFileStatus::kRead);
  QSignalSpy told(&document, &HeaderDocument::ChangedOnDisk);
  document.CheckDisk();
  EXPECT_EQ(told.count(), 0) << "unchanged";

  test::WriteFile(path, test::ReadFixture("default.asm") + "Main:\r\n ret\r\n");
  document.CheckDisk();
  EXPECT_EQ(told.count(), 0) << "code below the header";
  EXPECT_FALSE(document.HeaderChangedOnDisk());

  const std::string changed = test::ReadFixture("two-pages.asm");
  test::WriteFile(path, changed);
  EXPECT_TRUE(document.HeaderChangedOnDisk());
  document.CheckDisk();
  document.CheckDisk();
  EXPECT_EQ(told.count(), 1) << "once for one change";
  EXPECT_EQ(SourceOf(document.Model()), test::ReadFixture("default.asm")) << "kept until reloaded";

  ASSERT_EQ(document.Reload().status, HeaderFileStatus::kRead);
  EXPECT_EQ(SourceOf(document.Model()), changed);
  EXPECT_FALSE(document.HeaderChangedOnDisk());

  fs::remove(path);
  document.CheckDisk();
  EXPECT_FALSE(document.HeaderChangedOnDisk()) << "a file gone";
  EXPECT_EQ(told.count(), 1);

  // Examined when it was opened, not any more since.
  document.New();  // gives the file up for the other window
  test::WriteFile(path, test::ReadFixture("default.asm"));
  FailingFileSystem unexamined(FailingFileSystem::kStatus, 3);
  unexamined.andLater = true;
  QWidget otherWindow;
  HeaderDocument other(unexamined, otherWindow);
  ASSERT_EQ(other.Open(Native(path)).status, HeaderFileStatus::kRead);
  QSignalSpy otherTold(&other, &HeaderDocument::ChangedOnDisk);
  test::WriteFile(path, changed);
  other.CheckDisk();
  EXPECT_FALSE(other.HeaderChangedOnDisk());
  EXPECT_EQ(otherTold.count(), 0) << "a file that cannot be examined has nothing to compare";
}

// A header that Quorvel did not write opens as the model it describes, with
// nothing to save, but the file stays foreign: a save over it stops for the
// window's question until one writes it in Quorvel's form. The disk watch
// tells only of a changed header, not of code or notation, also after a
// save that kept the file's other lines, whose include line then names
// another file than the model.
TEST_F(HeaderDocumentTest, AnImportedFileStaysForeignUntilSavedInQuorvelsForm) {
  const std::string hand = test::ReadFixture("hand-written.asm");
  const fs::path path = Write("MYAPP.asm", hand);
  const QString name = Native(path);
  ASSERT_EQ(document.Open(name).status, HeaderFileStatus::kRead);
  EXPECT_TRUE(document.CurrentFileImported());
  EXPECT_FALSE(document.HasUnsavedChanges());
  QSignalSpy told(&document, &HeaderDocument::ChangedOnDisk);
  std::string notation = hand + "\tret\n";
  notation.replace(notation.find("80h,12h"), 7, "$80, $12");  // the same two bytes
  test::WriteFile(path, notation);
  document.CheckDisk();
  EXPECT_EQ(told.count(), 0) << "code and notation";

  HeaderDocument::Saving saving = document.Save(name, SaveChoices());
  ASSERT_EQ(saving.result.status, SaveStatus::kForeignFiles);
  EXPECT_TRUE(saving.result.imported.bounded);
  EXPECT_EQ(test::ReadFile(path), notation) << "nothing written before the answer";

  HeaderModel changed = document.Model();
  changed.SetIncludeFile("ovalin.inc");
  ASSERT_TRUE(document.Change(QStringLiteral("Preferences"), -1, 0, changed));
  SaveChoices keep;
  keep.keepImportedCode = true;
  saving = document.Save(name, keep);
  ASSERT_EQ(saving.result.status, SaveStatus::kSaved) << saving.result.message;
  EXPECT_TRUE(document.CurrentFileImported()) << "its other lines are still the user's";
  EXPECT_FALSE(document.Modified());
  const std::string kept = test::ReadFile(path);
  EXPECT_NE(kept.find("\tINCLUDE\t\"zentrix.inc\""), std::string::npos) << kept;
  test::WriteFile(path, kept + "\tnop\n");
  EXPECT_FALSE(document.HeaderChangedOnDisk()) << "the include line kept is no change";
  document.CheckDisk();
  EXPECT_EQ(told.count(), 0);

  ASSERT_EQ(document.Save(name, SaveChoices()).result.status, SaveStatus::kForeignFiles)
      << "asked again";
  SaveChoices replace;
  replace.replaceForeign = true;
  ASSERT_EQ(document.Save(name, replace).result.status, SaveStatus::kSaved);
  EXPECT_FALSE(document.CurrentFileImported());
  EXPECT_EQ(test::ReadFile(path), SourceOf(document.Model()));
  EXPECT_EQ(document.Save(name, SaveChoices()).result.status, SaveStatus::kSaved)
      << "Quorvel's own now";
  document.New();
  EXPECT_FALSE(document.CurrentFileImported());
}

// Page files that an earlier save left under another page-file format are
// found as a renamed application's are: under the format the file was
// opened or saved with here, and under the one that its last save used,
// kept with it. Once saved, the new format is the one kept, and nothing is
// asked again.
TEST_F(HeaderDocumentTest, SaveFindsPageFilesUnderTheFormatUsedBefore) {
  const std::string code = "DrawScreen:\r\n ret\r\n";
  const std::string prologue = test::ReadFixture("two-pages-P01.asm");
  Write("MYAPP.asm", test::ReadFixture("two-pages.asm"));
  Write("MYAPP-JumpTable.inc", test::ReadFixture("two-pages-JumpTable.inc"));
  Write("MYAPP_P1.asm", prologue + code);
  const QString path = Native(folder.path() / "MYAPP.asm");
  const auto moved = [&](const char* from, const char* to) {
    return std::vector<MovedFile>{
        {(folder.path() / from).string(), (folder.path() / to).string(), true}};
  };
  Preferences preferences;
  preferences.pageFileFormat = "%s_P%d.asm";
  document.SetPreferences(preferences);
  ASSERT_EQ(document.Open(path).status, HeaderFileStatus::kRead);
  HeaderModel changed = document.Model();
  changed.SetPageFileFormat("%s.P%d.asm");
  ASSERT_TRUE(document.Change(QStringLiteral("Preferences"), -1, 0, changed));
  HeaderDocument::Saving saving = document.Save(path, SaveChoices());
  ASSERT_EQ(saving.result.status, SaveStatus::kCodeElsewhere);
  EXPECT_EQ(saving.result.movedFiles, moved("MYAPP_P1.asm", "MYAPP.P1.asm"));
  SaveChoices carry;
  carry.elsewhere = SaveChoices::Elsewhere::kCarryOver;
  ASSERT_EQ(document.Save(path, carry).result.status, SaveStatus::kSaved);
  EXPECT_EQ(folder.Listing(), "MYAPP-JumpTable.inc\nMYAPP.P1.asm\nMYAPP.asm\n");
  EXPECT_EQ(test::ReadFile(folder.path() / "MYAPP.P1.asm"), prologue + code);
  EXPECT_EQ(document.Save(path, SaveChoices()).result.status, SaveStatus::kSaved);

  // Another window later, with the default format: the one kept is found.
  document.New();  // gives the file up for the other window
  QWidget otherWindow;
  HeaderDocument other(files, otherWindow);
  other.Start(ReadSettings());
  ASSERT_EQ(other.Open(path).status, HeaderFileStatus::kRead);
  saving = other.Save(path, SaveChoices());
  ASSERT_EQ(saving.result.status, SaveStatus::kCodeElsewhere);
  EXPECT_EQ(saving.result.movedFiles, moved("MYAPP.P1.asm", "MYAPP-P01.asm"));
}

// The files opened and saved are listed first among the recent files, newest
// first, once the window is idle again (the store's write takes longer than
// the rest of an open), and at the latest when the document goes; a list
// asked for before that has them already. Another window's files listed
// meanwhile stay.
TEST_F(HeaderDocumentTest, OpenedAndSavedFilesAreListedOnceIdle) {
  const QString one = Native(Write("ONE.asm", test::ReadFixture("default.asm")));
  const QString two = Native(Write("TWO.asm", test::ReadFixture("default.asm")));
  const QString saved = Native(folder.path() / "SAVED.asm");
  const QString others = QStringLiteral("/elsewhere/OTHER.asm");
  ASSERT_TRUE(WriteRecentFiles({one, others}));
  ASSERT_EQ(document.Open(two).status, HeaderFileStatus::kRead);
  ASSERT_EQ(document.Open(one).status, HeaderFileStatus::kRead);
  ASSERT_EQ(document.Save(saved, SaveChoices()).result.status, SaveStatus::kSaved);
  const QStringList listed{saved, one, two, others};
  EXPECT_TRUE(test::WaitFor([&] { return ReadRecentFiles() == listed; }))
      << ReadRecentFiles().join(u' ').toStdString();

  ASSERT_TRUE(WriteRecentFiles({others}));
  ASSERT_EQ(document.Open(two).status, HeaderFileStatus::kRead);
  EXPECT_EQ(document.RecentFiles(), QStringList({two, others})) << "asked for at once";
  ASSERT_TRUE(WriteRecentFiles({others}));
  {
    QWidget otherWindow;
    HeaderDocument closing(files, otherWindow);
    closing.Start(ReadSettings());
    ASSERT_EQ(closing.Open(one).status, HeaderFileStatus::kRead);
  }
  EXPECT_EQ(ReadRecentFiles(), QStringList({one, others})) << "written as the document went";
}

}  // namespace
}  // namespace quorvel
