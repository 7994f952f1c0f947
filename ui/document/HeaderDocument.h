#pragma once

// HeaderDocument: the header that the main window edits, without the window.
// It holds the model, the file it was last opened from or saved to, the
// header source as then (what counts as saved), the undo stack of its
// changes, the window's claim on the file (one file, one window), what the
// disk said of the file then and whether Quorvel wrote it, and it lists the
// file first among the recent ones with the page-file format it was saved
// with (once the window is idle again, so that the stored list's write does
// not hold up the window showing the file). It reads and saves through the
// file layer it is given, and asks and shows nothing: the window asks the
// user, hands the answers to Save as its choices, and shows what the signals
// say.
//
//   HeaderDocument document(files, window);
//   document.Start(ReadSettings());
//   connect(&document, &HeaderDocument::ModelShown, ...);
//   document.Change(tr("Name"), kMergeName, session, changed);  // one step to undo
//   if (document.Open(path).status != HeaderFileStatus::kRead) ... // say why
//   const HeaderDocument::Saving saving = document.Save(path, choices);
//
// A change is what saving would write differently: the header source the
// model renders now against the one last opened or saved (at start, the one
// the document started with). An edit typed and taken back again is none.
//
// A header that Quorvel did not write (by hand or by another program) opens
// as the model it describes, but the file stays foreign until a save writes
// it in Quorvel's form: CurrentFileImported() says so, and a save over it
// stops for the window's question (SaveStatus::kForeignFiles). Opening it
// is no change, as closing the window loses nothing of it.

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "model/HeaderModel.h"
#include "output/FileSystem.h"
#include "output/HeaderFile.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "settings/Settings.h"

class QUndoStack;
class QWidget;

namespace quorvel {

class FileClaim;

class HeaderDocument : public QObject {
  Q_OBJECT

 public:
  // How the model came to be the one to show.
  enum class Shown {
    Made,      // a change pushed just now; the control it was made in shows it
    Restored,  // undo or redo: every control shows the model again
    Replaced,  // a header opened, reloaded or started anew: shown as at start-up
  };
  Q_ENUM(Shown)

  // The result of one try of a save.
  struct Saving {
    SavePlan plan;
    SaveResult result;
  };

  // files: the file layer that every read and save goes through; window: the
  // window that shows the document, which another window that would open its
  // file brings to the front. Both must outlive the document, which is a
  // child of window.
  HeaderDocument(FileSystem& files, QWidget& window);
  ~HeaderDocument() override;

  const HeaderModel& Model() const { return model_; }
  // The absolute path last opened or saved; "" for none.
  const QString& CurrentFile() const { return currentFile_; }
  // The model's changes; clean at start, open and save.
  QUndoStack& UndoStack() const { return *undoStack_; }
  // The window's claim on the current file, which knows the user's other
  // windows too.
  FileClaim& WindowClaim() const;
  // The preferences last handed to the model, which a header read starts from.
  const Preferences& ModelPreferences() const { return preferences_; }
  // True when saving would write another header source than the one last
  // opened or saved.
  bool HasUnsavedChanges() const;
  // Changed as the window's title marks it: the undo stack away from its
  // clean state and unsaved changes.
  bool Modified() const;
  // True while the current file is a header that Quorvel did not write: read
  // as an import, and not saved in Quorvel's form since (a save that kept its
  // other lines leaves it so).
  bool CurrentFileImported() const { return imported_; }

  // The header as at start-up: the defaults with stored's preferences and
  // key, counted as saved, without a file.
  void Start(const Settings& stored);
  // The model's header source, or with asText its summary.
  std::string RenderPreview(bool asText);
  // Makes changed the model, as one step of the undo stack named text
  // (mergeId and session as ModelCommand takes them); false, with nothing
  // pushed, when it holds what the model holds.
  bool Change(const QString& text, int mergeId, int session, const HeaderModel& changed);
  // From now on a header read starts from values; handing them to the model
  // itself is the caller's change.
  void SetPreferences(const Preferences& values) { preferences_ = values; }

  // A header as at start-up: the preferences and the key last stored.
  void New();
  // Reads the header source at path into read, a new model with the
  // preferences, changing nothing of the document. A path that the file
  // layer cannot name (FileNames.h) is kUnexamined.
  HeaderFileRead Read(const QString& path, HeaderModel& read) const;
  // Reads path and, when it reads, takes it as Take does.
  HeaderFileRead Open(const QString& path);
  // Opens the current file again.
  HeaderFileRead Reload();
  // Takes read as the model of path, as opened ("" for a new header) from a
  // file of that origin: the undo stack starts again, and the file is claimed
  // and listed first among the recent files (a new header gives up the file
  // claimed before).
  void Take(const QString& path, const HeaderModel& read,
            HeaderOrigin origin = HeaderOrigin::kQuorvel);
  // Saves the model at path with its companion files in path's folder,
  // through the file layer as choices allow; page files that an earlier save
  // left under another page-file format are found as those of a renamed
  // application (SaveStatus::kCodeElsewhere). Once every file is saved, path
  // is the current file, the model counts as saved there, and the page-file
  // format is kept with path.
  // REQUIRES: the file layer can name path (FileNames.h); else nothing is
  // written and the result is kFailed.
  Saving Save(const QString& path, const SaveChoices& choices);

  // The stored list of recent files, newest first, with the file last opened
  // or saved first: a list that waits to be written is written now.
  QStringList RecentFiles();

  // True when the current file on disk holds another header than it did
  // when it was last opened or saved; a file that is gone has none to
  // compare, and a change below the header, or in the lines of an imported
  // header that only restate it, counts as the file as it was.
  bool HeaderChangedOnDisk();
  // Emits ChangedOnDisk when the current file's header has changed on disk
  // since it was opened or saved, once for each change.
  void CheckDisk();

 signals:
  void ModelShown(Shown how);
  // The current file is path ("" for none), just opened, saved or given up.
  void FileChanged(const QString& path);
  void ModifiedChanged(bool modified);
  void ChangedOnDisk();

 private:
  // What the disk says of a file, to notice that another program changed it.
  FileStatus DiskStateOf(const QString& path);
  // Read with the preferences a header read starts from.
  HeaderFileRead ReadWith(const Preferences& values, const QString& path, HeaderModel& read) const;
  // The header in the file at path as Quorvel writes it, read with values,
  // and where it came from; "" when it does not read.
  std::string HeaderOnDisk(const Preferences& values, const QString& path,
                           HeaderOrigin& origin) const;
  // The page-file formats that earlier saves may have left path's page files under.
  std::vector<std::string> FormerPageFileFormats(const QString& path) const;
  // path as the current file, read from a file of that origin, the model as
  // saved there, claimed and listed.
  void KeepFile(const QString& path, HeaderOrigin origin);
  void UpdateModified();
  // Lists the files of recentFiles_ first among the stored recent files.
  void WriteRecentFiles();

  FileSystem& files_;
  HeaderModel model_;
  Preferences preferences_;
  QString currentFile_;
  std::string savedSource_;  // the header source as last opened or saved
  // The current file's header as read when it was last opened or saved, as
  // Quorvel writes it, and the preferences it was read with: savedSource_,
  // unless a save kept the lines of an imported header that now say otherwise.
  std::string diskHeader_;
  Preferences diskPreferences_;
  std::string keptPageFormat_;  // the model's page-file format when last opened or saved
  bool imported_ = false;       // CurrentFileImported()
  QUndoStack* undoStack_;
  QPointer<FileClaim> claim_;  // currentFile_, as the window's
  FileStatus savedState_;      // currentFile_ when it was opened or saved
  FileStatus askedState_;      // currentFile_ when ChangedOnDisk last told of it
  bool modified_ = false;      // as last told by ModifiedChanged
  QStringList recentFiles_;    // opened or saved and not yet listed as recent; newest last
};

}  // namespace quorvel
