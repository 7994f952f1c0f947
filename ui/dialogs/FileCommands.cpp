// CMainDialog's file commands: New, Open, a recent file, a file dropped on
// the window, "&Save..." (the button, which asks for a name and ends with a
// message), File > Save and Save As (reported in the status bar), the window
// title that names the file, the question whether to save changes before
// they are lost, and a file changed on disk by another program. The document
// reads and saves; these ask, and say what it did.
//
// A save asks at most one question about replacing the file chosen for it:
// the save-file dialog asks none, and Quorvel asks what replacing that file
// would lose, together with every other file the save would replace (see
// MayReplaceChosen and SaveQuestion).
//
// Opening is one more model operation: the file is read into a new model,
// and only when it decodes does that model replace the document's; every
// control then shows it, and the undo stack starts again.

#include "ui/dialogs/MainDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "output/FileSystem.h"
#include "output/HeaderFile.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "settings/Settings.h"
#include "ui/dialogs/MainMenu.h"
#include "ui/dialogs/OptionalFieldEditor.h"
#include "ui/dialogs/SaveReport.h"
#include "ui/dialogs/WindowTitle.h"
#include "ui/platform/FileClaim.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/OpenFileDialog.h"
#include "ui/platform/SaveFileDialog.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

// The filters of both file dialogs; the first is chosen.
QStringList HeaderFileFilters() {
  return {CMainDialog::tr("Assembly files (*.asm)"), CMainDialog::tr("Include Files (*.inc)"),
          CMainDialog::tr("All Files (*)")};
}

// The statuses for which the user is asked before the save goes on.
bool NeedsAnswer(SaveStatus status) {
  return status == SaveStatus::kForeignFiles || status == SaveStatus::kCodeElsewhere ||
         status == SaveStatus::kWarnings;
}

// Why the header source shown (a path as the user writes it) did not open,
// as one sentence that names the file and the cause.
QString OpenProblem(const QString& shown, const HeaderFileRead& read) {
  const QString systemReason =
      read.problem.empty() ? QString() : QStringLiteral(" (%1)").arg(FromFileName(read.problem));
  QString cause;
  switch (read.status) {
    case HeaderFileStatus::kRead:
      return QString();
    case HeaderFileStatus::kUnexamined:
      //: %2 is empty or the system's reason in parentheses, after a space.
      return CMainDialog::tr("Cannot open %1%2.").arg(shown, systemReason);
    case HeaderFileStatus::kUnreadable:
      //: %2 is empty or the system's reason in parentheses, after a space.
      return CMainDialog::tr("Cannot read %1%2.").arg(shown, systemReason);
    case HeaderFileStatus::kNotHeader:
      //: %2 is the reader's reason, such as "Line 18: ...", which stays in English.
      return CMainDialog::tr("Cannot open %1: it is not a header source that Quorvel can read.\n%2")
          .arg(shown, AsSentence(FromModelText(read.problem)));
    case HeaderFileStatus::kMissing:
      cause = CMainDialog::tr("there is no such file");
      break;
    case HeaderFileStatus::kFolder:
      cause = CMainDialog::tr("it is a folder");
      break;
    case HeaderFileStatus::kNotRegular:
      cause = CMainDialog::tr("it is not a plain file");
      break;
    case HeaderFileStatus::kTooLarge:
      cause = CMainDialog::tr("it is larger than %1 MiB, which no header source of Quorvel is")
                  .arg(kMaxHeaderSourceBytes / (1024 * 1024));
      break;
  }
  //: %2 is one of the reasons "there is no such file", "it is a folder", ...
  return CMainDialog::tr("Cannot open %1: %2.").arg(shown, cause);
}

// The document's save under the wait cursor: a save may wait a few seconds
// for another one that holds its folder.
HeaderDocument::Saving SaveBusy(HeaderDocument& document, const QString& path,
                                const SaveChoices& choices) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  HeaderDocument::Saving saving = document.Save(path, choices);
  QApplication::restoreOverrideCursor();
  return saving;
}

// True when read says that path was read; otherwise says why not first.
bool Opened(QWidget* owner, const QString& path, const HeaderFileRead& read) {
  if (read.status == HeaderFileStatus::kRead) return true;
  ShowMessageBox(owner, OpenProblem(QDir::toNativeSeparators(path), read),
                 CMainDialog::tr("Error opening"), MessageIcon::Error);
  return false;
}

// Whether the header may be saved at path, as window tells or asks: not
// under a name the file layer cannot take, nor over a file that another
// window shows; over the current file changed on disk since, only when the
// user says so.
bool MaySaveAt(CMainDialog& window, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  std::string fileName;
  if (!ToFileName(path, fileName)) {
    ShowMessageBox(&window,
                   CMainDialog::tr("Cannot save %1: %2.\nChoose another folder or name.")
                       .arg(QDir::toNativeSeparators(path), UnnamableFileReason()),
                   CMainDialog::tr("Error saving"), MessageIcon::Error);
    return false;
  }
  if (FileClaim::RaiseHolder(path, &window)) {
    //: %1 is a file's name, %2 its folder.
    ShowMessageBox(&window,
                   CMainDialog::tr("%1 in %2 is open in another Quorvel window, which has been "
                                   "brought to the front. Close it there, or save under another "
                                   "name.")
                       .arg(name, QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
                   CMainDialog::tr("Error saving"), MessageIcon::Warning);
    return false;
  }
  HeaderDocument& document = window.Document();
  return path != document.CurrentFile() || !document.HeaderChangedOnDisk() ||
         AskMessageBox(&window,
                       CMainDialog::tr("%1 has been changed by another program since Quorvel "
                                       "opened or saved it.\n\nSave over it?")
                           .arg(name),
                       window.Caption(), CMainDialog::tr("&Save Over"));
}

std::string HeaderSourceOf(HeaderModel model) {
  std::string source;
  model.WriteHeaderSource(source);
  return source;
}

// Whether the header may go into path, chosen in the save-file dialog, which
// asks nothing itself: only a header source that Quorvel wrote (any
// signature) holding another header than this one is asked about here, as
// the save replaces its header and keeps its code without a question of its
// own. The file shown is saved as File > Save saves it; a new or empty file
// loses nothing; any other file the save asks about, saying what is lost
// (SaveQuestion).
bool MayReplaceChosen(CMainDialog& window, const QString& path) {
  HeaderDocument& document = window.Document();
  if (path == document.CurrentFile()) return true;
  HeaderModel there;
  const HeaderFileRead read = document.Read(path, there);
  if (read.status != HeaderFileStatus::kRead || read.origin != HeaderOrigin::kQuorvel ||
      HeaderSourceOf(there) == HeaderSourceOf(document.Model()))
    return true;
  return AskMessageBox(&window,
                       CMainDialog::tr("%1 already exists and holds another header.\n\n"
                                       "Replace that header with this one? The code below it "
                                       "stays as it is.")
                           .arg(QFileInfo(path).fileName()),
                       window.Caption(), CMainDialog::tr("&Replace"));
}

// Asks about what the save found that choices do not cover yet, and widens
// them by the answer, so that a question is asked again only for what a
// later check finds; false when the user cancels.
bool AskSaveChoices(CMainDialog& window, const HeaderDocument::Saving& saving,
                    SaveChoices& choices) {
  const SaveResult& result = saving.result;
  const bool moved = !result.movedFiles.empty();
  const bool mayKeep = MayKeepImportedCode(result);
  QStringList actions;
  if (moved) {
    actions << CMainDialog::tr("Carry &Over") << CMainDialog::tr("&Leave Them");
  } else if (mayKeep) {
    actions << CMainDialog::tr("&Keep Code") << CMainDialog::tr("&Replace");
  } else {
    actions << (result.foreignFiles.empty() ? CMainDialog::tr("&Save")
                                            : CMainDialog::tr("&Replace"));
  }
  const int answer =
      AskChoice(&window, SaveQuestion(saving.plan, result), window.Caption(), actions);
  if (answer < 0) return false;
  if (mayKeep && answer == 0) {
    // The header is then no foreign file; any other listed is replaced, as
    // the question said. Alone, a header changed since so that its lines
    // can no longer be kept is asked about again rather than replaced.
    choices.keepImportedCode = true;
    if (result.foreignFiles.size() > 1) choices.replaceForeign = true;
  } else if (!result.foreignFiles.empty()) {
    choices.replaceForeign = true;
  }
  if (moved) {
    choices.elsewhere =
        answer == 0 ? SaveChoices::Elsewhere::kCarryOver : SaveChoices::Elsewhere::kLeave;
  }
  choices.stopForWarnings = false;
  return true;
}

// A rolled-back save changed files and put them back; its message says so.
void ShowSaveFailure(QWidget* owner, const HeaderDocument::Saving& saving) {
  const SaveResult& result = saving.result;
  ShowMessageBox(owner,
                 CMainDialog::tr("A problem occurred while saving the file!") + u'\n' +
                     AsSentence(ShownNames(result.message, saving.plan.folder)) +
                     (result.filesTouched ? QString()
                                          : u'\n' + CMainDialog::tr("No file was changed.")),
                 CMainDialog::tr("Error saving"), MessageIcon::Error);
}

// How a save that saved name ends: with a message where report asks for
// one, and wherever what the files said after the save needs one; in the
// status line where report asks for it. Either says what was written and
// what was up to date already.
void ReportSaved(CMainDialog& window, const QString& name, const HeaderDocument::Saving& saving,
                 SaveReport report) {
  const QString saved = SavedReport(name, saving.plan, saving.result);
  const std::vector<std::string>& warnings = saving.result.warnings;
  if (report == SaveReport::MessageBox || !warnings.empty()) {
    QString done = WroteAnyFile(saving.plan, saving.result)
                       ? CMainDialog::tr("Header file(s) successfully created!") + u'\n' + saved
                       : saved;
    for (const std::string& warning : warnings) {
      done += u'\n' + AsSentence(ShownNames(warning, saving.plan.folder));
    }
    ShowMessageBox(&window, done, window.Caption(),
                   warnings.empty() ? MessageIcon::Information : MessageIcon::Warning);
  }
  if (report == SaveReport::StatusLine) window.ShowStatus(saved);
}

// The path of the one local file that data carries, or "" for anything else.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return QString();
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
  return urls.first().toLocalFile();
}

}  // namespace

// As at start-up: the defaults, the preferences and the key last stored.
void CMainDialog::OnNew() {
  if (!MayDiscardChanges(tr("before starting a new header"))) return;
  document->New();
}

// In the folder of the file last opened or saved, else in the current one.
void CMainDialog::OnOpen() {
  fields->CommitPendingValue();
  const QString& currentFile = document->CurrentFile();
  const QString folder =
      currentFile.isEmpty() ? QDir::currentPath() : QFileInfo(currentFile).absolutePath();
  QString path;
  if (RunOpenFileDialog(this, folder, HeaderFileFilters(), path)) OpenFile(path);
}

// A file of "Open R&ecent"; one that is gone is dropped from the list.
void CMainDialog::OnOpenRecent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QStringList files = quorvel::ReadRecentFiles();
    files.removeAll(path);
    WriteRecentFiles(files);
    ShowMessageBox(this,
                   tr("%1 is no longer there, so it has been removed from the recent files.")
                       .arg(QDir::toNativeSeparators(path)),
                   tr("Open Recent"), MessageIcon::Warning);
    return;
  }
  OpenFile(path);
}

// Reads path into read as the document reads it, and where it came from
// into origin; false after showing why it cannot.
bool CMainDialog::ReadForOpening(const QString& path, HeaderModel& read, HeaderOrigin& origin) {
  std::string name;
  if (!ToFileName(path, name)) {
    ShowMessageBox(this,
                   tr("Cannot open %1: %2.").arg(QDir::toNativeSeparators(path),
                                                 UnnamableFileReason()),
                   tr("Error opening"), MessageIcon::Error);
    return false;
  }
  const HeaderFileRead result = document->Read(path, read);
  origin = result.origin;
  return Opened(this, path, result);
}

// A file that does not open is refused before anyone is asked about the
// changes it would replace. After a question the file is read again: the
// answer may have saved it (it may be the file shown), and another program
// may have written it meanwhile.
bool CMainDialog::OpenFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (FileClaim::RaiseHolder(absolute, this)) return false;
  HeaderModel read;
  HeaderOrigin origin = HeaderOrigin::kQuorvel;
  if (!ReadForOpening(absolute, read, origin)) return false;
  fields->CommitPendingValue();
  const bool asks = document->HasUnsavedChanges();
  //: Completes "Save the changes to %1 %2?"; %1 is the file about to be opened.
  if (!MayDiscardChanges(tr("before opening %1").arg(QFileInfo(absolute).fileName()))) {
    return false;
  }
  if (asks) return Opened(this, absolute, document->Open(absolute));
  document->Take(absolute, read, origin);
  return true;
}

void CMainDialog::changeEvent(QEvent* event) {
  CDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !document->CurrentFile().isEmpty()) {
    // After the activation, so that the question has a window in front.
    QTimer::singleShot(0, this, &CMainDialog::CheckFileOnDisk);
    // A Quorvel that was killed left its window's record behind.
    QTimer::singleShot(0, this, [] { FileClaim::RecheckPeers(); });
  }
}

// Has the document look at its file, which asks (OnChangedOnDisk) whether to
// reload it when its header has changed on disk.
void CMainDialog::CheckFileOnDisk() {
  if (checkingDisk || !isActiveWindow() || QApplication::activeModalWidget()) return;
  document->CheckDisk();
}

// A file that is gone has nothing to reload; saving writes it again.
void CMainDialog::OnChangedOnDisk() {
  const QString path = document->CurrentFile();
  checkingDisk = true;
  QString text = tr("%1 has been changed by another program since Quorvel opened or saved it.")
                     .arg(QFileInfo(path).fileName());
  text += document->HasUnsavedChanges() ? tr("\n\nReload it and lose the changes made here?")
                                        : tr("\n\nReload it?");
  const bool reload =
      AskMessageBox(this, text, Caption(), tr("&Reload"));
  checkingDisk = false;
  if (reload) Opened(this, path, document->Reload());
}

void CMainDialog::SetCurrentFile(const QString& path) {
  setWindowFilePath(path);
  UpdateTitle();
  ShowModified(document->Modified());
}

// Where another window shows a file of the same name, the folder tells them
// apart.
void CMainDialog::UpdateTitle() {
  const QString& path = document->CurrentFile();
  const QString caption = Caption();
  if (path.isEmpty()) {
    setWindowTitle(caption + QStringLiteral("[*]"));
    return;
  }
  QStringList others;
  for (const FileClaim::Peer& peer : FileClaim::Peers(this)) {
    if (!peer.path.isEmpty()) others << peer.path;
  }
  const QString name = QFileInfo(path).fileName();
  const QString folder = DistinguishingFolder(path, others);
  //: %1 is the file's name, %2 the folder that tells it from another window's
  //: file of that name, %3 the program's name.
  setWindowTitle(folder.isEmpty() ? tr("%1[*] - %2").arg(name, caption)
                                  : tr("%1[*] - %2 - %3").arg(name, folder, caption));
}

// Lets unsaved changes go: at once without any, else after asking whether to
// save them before what the caller does ("before closing"): Save, which must
// then succeed, Discard or Cancel. A value typed but not yet committed
// counts: it is committed first, as leaving the field would commit it.
bool CMainDialog::MayDiscardChanges(const QString& before) {
  fields->CommitPendingValue();
  if (!document->HasUnsavedChanges()) return true;
  const QString& currentFile = document->CurrentFile();
  //: Fills %1 of "Save the changes to %1 %2?" for a header not yet opened or saved.
  const QString header =
      currentFile.isEmpty() ? tr("the header") : QFileInfo(currentFile).fileName();
  //: %1 is a file name or "the header", %2 "before closing" or "before opening %1".
  switch (AskSaveChanges(this, tr("Save the changes to %1 %2?").arg(header, before),
                         Caption())) {
    case SaveChoice::Save:
      return SaveCurrentFile(SaveReport::MessageBox);
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

// "&Save...": the save-file dialog, then the save, ended with a message.
void CMainDialog::OnSave() { SaveHeader(SaveReport::MessageBox); }

// File > Save: the current file without asking for a name, reported in the
// status line; without a current file, Save As.
bool CMainDialog::OnSaveFile() {
  fields->CommitPendingValue();
  return SaveCurrentFile(SaveReport::StatusLine);
}

// The current file saved without asking for a name; without one, the
// save-file dialog first.
bool CMainDialog::SaveCurrentFile(SaveReport report) {
  const QString& currentFile = document->CurrentFile();
  return currentFile.isEmpty() ? SaveHeader(report) : WriteHeader(currentFile, report, false);
}

// File > Save As: the save-file dialog, then the save, reported in the
// status line.
bool CMainDialog::OnSaveAs() {
  fields->CommitPendingValue();
  return SaveHeader(SaveReport::StatusLine);
}

// The save-file dialog, then the save. The file last opened or saved is
// proposed in its folder; otherwise the name the model gives, in the current
// directory. Replacing the file chosen is asked about by the save, which
// knows what it would lose, not by the dialog.
bool CMainDialog::SaveHeader(SaveReport report) {
  const QString& currentFile = document->CurrentFile();
  const QString proposed =
      currentFile.isEmpty() ? FromModelText(Model().BuildFileName("%s.asm", 0)) : currentFile;
  // A file that another window shows is refused while the dialog is open,
  // before it asks whether to replace the file.
  const auto mayChoose = [this](QWidget* dialog, const QString& chosen) {
    if (!FileClaim::HeldElsewhere(chosen, this)) return true;
    //: %1 is a file's name, %2 its folder.
    ShowMessageBox(dialog,
                   tr("%1 in %2 is open in another Quorvel window. Close it there, or choose "
                      "another name.")
                       .arg(QFileInfo(chosen).fileName(),
                            QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())),
                   tr("Error saving"), MessageIcon::Warning);
    return false;
  };
  QString path;
  if (!RunSaveFileDialog(this, proposed, QStringLiteral("asm"), HeaderFileFilters(), path,
                         ReplacePrompt::kCallerAsks, mayChoose)) {
    return false;
  }
  return WriteHeader(path, report, true);
}

// Saves the header at path (chosen: in the save-file dialog) with its
// companion files, asking first where a file is open in another window, was
// changed on disk since it was opened or saved, holds another header of
// Quorvel's, or would replace files Quorvel did not write. Each answer
// widens the choices, so that the save is tried again until it needs no more.
bool CMainDialog::WriteHeader(const QString& path, SaveReport report, bool chosen) {
  if (!MaySaveAt(*this, path) || (chosen && !MayReplaceChosen(*this, path))) return false;
  SaveChoices choices;
  choices.stopForWarnings = true;
  HeaderDocument::Saving saving = SaveBusy(*document, path, choices);
  while (NeedsAnswer(saving.result.status)) {
    if (!AskSaveChoices(*this, saving, choices)) return false;
    saving = SaveBusy(*document, path, choices);
  }
  if (saving.result.status != SaveStatus::kSaved) {
    ShowSaveFailure(this, saving);
    return false;
  }
  ReportSaved(*this, QFileInfo(path).fileName(), saving, report);
  return true;
}

// Only a drag of one local file is taken, and only as a copy: a file manager
// that was told "move" would remove the file it dragged.
bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedFile(drop->mimeData());
    if (!path.isEmpty() && (drop->possibleActions() & Qt::CopyAction)) {
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // Opened once the drop has ended, so that a question or a message
      // does not keep the program the file came from waiting.
      if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
      return true;
    }
  }
  return CDialog::eventFilter(watched, event);
}

}  // namespace quorvel
