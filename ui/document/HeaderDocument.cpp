#include "ui/document/HeaderDocument.h"

#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>

#include "model/FileNameFormat.h"
#include "ui/document/ModelCommand.h"
#include "ui/document/RecentPageFormats.h"
#include "ui/platform/FileClaim.h"
#include "ui/platform/FileNames.h"

namespace quorvel {

HeaderDocument::HeaderDocument(FileSystem& files, QWidget& window)
    : QObject(&window),
      files_(files),
      undoStack_(new QUndoStack(this)),
      claim_(new FileClaim(&window)) {
  connect(undoStack_, &QUndoStack::indexChanged, this, &HeaderDocument::UpdateModified);
  connect(undoStack_, &QUndoStack::cleanChanged, this, &HeaderDocument::UpdateModified);
}

// The claim is the window's child: without this it would hold the file for
// as long as the window lives.
HeaderDocument::~HeaderDocument() {
  WriteRecentFiles();
  delete claim_.data();
}

FileClaim& HeaderDocument::WindowClaim() const { return *claim_; }

bool HeaderDocument::HasUnsavedChanges() const {
  HeaderModel copy = model_;
  std::string source;
  copy.WriteHeaderSource(source);
  return source != savedSource_;
}

bool HeaderDocument::Modified() const { return !undoStack_->isClean() && HasUnsavedChanges(); }

void HeaderDocument::Start(const Settings& stored) {
  model_.SetDeveloperKey(stored.lastDevKey);
  ApplyPreferences(stored, model_);
  preferences_ = stored;
  KeepFile(QString(), HeaderOrigin::kQuorvel);
}

std::string HeaderDocument::RenderPreview(bool asText) {
  std::string rendered;
  model_.RenderPreview(rendered, asText);
  return rendered;
}

bool HeaderDocument::Change(const QString& text, int mergeId, int session,
                            const HeaderModel& changed) {
  if (changed.SameContents(model_)) return false;
  undoStack_->push(new ModelCommand(
      text, mergeId, session, model_, changed,
      [this](const HeaderModel& shown, ModelCommand::Shown how) {
        model_ = shown;
        emit ModelShown(how == ModelCommand::Shown::Made ? Shown::Made : Shown::Restored);
      }));
  return true;
}

void HeaderDocument::New() {
  HeaderModel fresh;
  ApplyPreferences(preferences_, fresh);
  fresh.SetDeveloperKey(ReadSettings().lastDevKey);
  Take(QString(), fresh);
}

// The new model starts from the preferences; the reader keeps the page-file
// format and takes the include file and the jump-table format that names
// the file the header includes from the file.
HeaderFileRead HeaderDocument::Read(const QString& path, HeaderModel& read) const {
  return ReadWith(preferences_, path, read);
}

HeaderFileRead HeaderDocument::ReadWith(const Preferences& values, const QString& path,
                                        HeaderModel& read) const {
  read = HeaderModel();
  ApplyPreferences(values, read);
  std::string name;
  if (!ToFileName(path, name)) {
    HeaderFileRead unnamed;
    unnamed.status = HeaderFileStatus::kUnexamined;
    return unnamed;
  }
  return ReadHeaderFile(files_, name, read);
}

HeaderFileRead HeaderDocument::Open(const QString& path) {
  HeaderModel read;
  const HeaderFileRead result = Read(path, read);
  if (result.status == HeaderFileStatus::kRead) Take(path, read, result.origin);
  return result;
}

HeaderFileRead HeaderDocument::Reload() {
  const QString path = currentFile_;  // Take replaces it
  return Open(path);
}

void HeaderDocument::Take(const QString& path, const HeaderModel& read, HeaderOrigin origin) {
  model_ = read;
  KeepFile(path, origin);
  undoStack_->clear();
  emit ModelShown(Shown::Replaced);
  UpdateModified();
}

// The companion files go into the header's own folder, whatever the
// process's current folder is. A save over an imported header is read back:
// with its other lines kept it is still one, and those lines may say
// otherwise than the model saved (an include file changed since).
HeaderDocument::Saving HeaderDocument::Save(const QString& path, const SaveChoices& choices) {
  Saving saving;
  std::string name;
  if (!ToFileName(path, name)) {
    saving.result.status = SaveStatus::kFailed;
    return saving;
  }
  saving.plan = PlanSave(model_, name, FolderOf(name));
  saving.plan.formerPageFileFormats = FormerPageFileFormats(path);
  saving.result = SavePlannedFiles(saving.plan, files_, choices);
  if (saving.result.status != SaveStatus::kSaved) return saving;
  WriteLastPageFormat(path, saving.plan.pageFileFormat);
  HeaderOrigin origin = HeaderOrigin::kQuorvel;
  std::string onDisk;
  if (saving.result.imported.found) onDisk = HeaderOnDisk(preferences_, path, origin);
  KeepFile(path, origin);
  if (saving.result.imported.found) diskHeader_ = onDisk;
  undoStack_->setClean();
  UpdateModified();
  return saving;
}

// The format that the last save of path used, kept with it; without one
// the default, which saves made before formats were kept used unless
// Preferences named another. For the current file also the format it was
// opened or saved with here.
std::vector<std::string> HeaderDocument::FormerPageFileFormats(const QString& path) const {
  const std::string last = ReadLastPageFormat(path);
  std::vector<std::string> formats;
  for (const std::string& format :
       {last.empty() ? std::string(kDefaultPageFileFormat) : last,
        path == currentFile_ ? keptPageFormat_ : std::string()}) {
    if (!format.empty() && format != model_.pageFileFormat &&
        std::find(formats.begin(), formats.end(), format) == formats.end())
      formats.push_back(format);
  }
  return formats;
}

// A file whose header still reads as it did was changed below it only, in
// the code that a save keeps, or in the notation of an imported header:
// nothing to reload or lose.
bool HeaderDocument::HeaderChangedOnDisk() {
  if (currentFile_.isEmpty()) return false;
  const FileStatus now = DiskStateOf(currentFile_);
  if (!now.exists || SameUnchanged(now, savedState_)) return false;
  HeaderOrigin origin = HeaderOrigin::kQuorvel;
  if (HeaderOnDisk(diskPreferences_, currentFile_, origin) == diskHeader_) {
    savedState_ = now;
    return false;
  }
  return true;
}

std::string HeaderDocument::HeaderOnDisk(const Preferences& values, const QString& path,
                                         HeaderOrigin& origin) const {
  HeaderModel read;
  const HeaderFileRead result = ReadWith(values, path, read);
  if (result.status != HeaderFileStatus::kRead) return std::string();
  origin = result.origin;
  std::string source;
  read.WriteHeaderSource(source);
  return source;
}

void HeaderDocument::CheckDisk() {
  if (currentFile_.isEmpty()) return;
  const FileStatus now = DiskStateOf(currentFile_);
  if (SameUnchanged(now, savedState_) || SameUnchanged(now, askedState_) ||
      !HeaderChangedOnDisk()) {
    return;
  }
  askedState_ = now;
  emit ChangedOnDisk();
}

// A file that cannot be examined counts as gone: there is nothing to compare.
FileStatus HeaderDocument::DiskStateOf(const QString& path) {
  std::string name;
  FileStatus status;
  if (!ToFileName(path, name) || !files_.GetStatus(name, status)) return FileStatus();
  return status;
}

void HeaderDocument::KeepFile(const QString& path, HeaderOrigin origin) {
  currentFile_ = path;
  HeaderModel copy = model_;
  copy.WriteHeaderSource(savedSource_);
  diskHeader_ = savedSource_;
  diskPreferences_ = preferences_;
  keptPageFormat_ = model_.pageFileFormat;
  imported_ = !path.isEmpty() && origin == HeaderOrigin::kImported;
  claim_->Claim(path);
  savedState_ = askedState_ = path.isEmpty() ? FileStatus() : DiskStateOf(path);
  if (!path.isEmpty()) {
    // Several opens before the window is idle again write the list once.
    if (recentFiles_.isEmpty()) QTimer::singleShot(0, this, &HeaderDocument::WriteRecentFiles);
    recentFiles_.append(path);
  }
  emit FileChanged(path);
}

QStringList HeaderDocument::RecentFiles() {
  WriteRecentFiles();
  return ReadRecentFiles();
}

// Read first, as other windows may have listed files meanwhile; a list that
// would not change is not written again.
void HeaderDocument::WriteRecentFiles() {
  if (recentFiles_.isEmpty()) return;
  const QStringList stored = ReadRecentFiles();
  QStringList listed = stored;
  for (const QString& path : recentFiles_) listed = WithRecentFile(listed, path);
  recentFiles_.clear();
  if (listed != stored) quorvel::WriteRecentFiles(listed);
}

void HeaderDocument::UpdateModified() {
  const bool modified = Modified();
  if (modified == modified_) return;
  modified_ = modified;
  emit ModifiedChanged(modified);
}

}  // namespace quorvel
