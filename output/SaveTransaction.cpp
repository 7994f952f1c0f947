#include "output/SaveTransaction.h"

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "model/HeaderModel.h"
#include "output/FileSystem.h"
#include "output/GeneratedFiles.h"
#include "output/HeaderSourceReader.h"
#include "output/OwnFiles.h"
#include "output/SaveLock.h"
#include "output/SavePlan.h"

namespace quorvel {
namespace {

// Page files hold a page's code, a few hundred kilobytes at most; reading
// stops beyond this, so that a device or a huge file cannot exhaust memory.
constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

// What the save learns about one planned file, and what it does with it.
struct Target {
  const PlannedFile* planned = nullptr;
  Place place;            // its folder, held open, and its name there, links followed
  FileStatus folder;      // that folder, as examined
  FileStatus status;      // the file, as examined under the lock before it was read
  bool tooLarge = false;  // larger than the save reads, which no header of Quorvel's is
  std::string old;        // its bytes, for its code and to put back
  std::string text;       // what goes into it
  bool upToDate = false;  // it holds text already and is left as it is
  std::string temp;       // its staged file, until renamed into place
  int staged = -1;        // the staged file's handle, open until then
  FileStatus written;     // the staged file, which keeps its identity when renamed
};

// An existing file that the save reads but does not write, found by name.
struct OtherFile {
  std::string name;   // as the plan's formats give it
  Place place;        // the name itself: a link there is removed, not what it points at
  FileStatus status;  // that name, as examined before it was read
  std::string bytes;  // what it holds, its links followed
};

// The file in words, for a message about a file that has no name.
std::string Describe(const PlannedFile& file) {
  switch (file.kind) {
    case PlannedFileKind::kHeaderSource:
      return "the header source file";
    case PlannedFileKind::kJumpTableInclude:
      return "the jump-table include file";
    case PlannedFileKind::kPageFile:
      break;
  }
  return "the page file of page " + std::to_string(file.page);
}

// The form in which two names of one file in one folder are equal. Windows
// names ignore case: there Latin-1 letters compare as their lower-case forms.
std::string ComparedName(const std::string& name) {
#ifdef _WIN32
  std::string folded = name;
  for (char& c : folded) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
      c = static_cast<char>(u + 0x20);
  }
  return folded;
#else
  return name;
#endif
}

// The stop signals are only noted while a save runs (FileSystem::BeginStopSignals).
class StopSignalsNoted {
 public:
  explicit StopSignalsNoted(FileSystem& files) : files(files) { files.BeginStopSignals(); }
  StopSignalsNoted(const StopSignalsNoted&) = delete;
  StopSignalsNoted& operator=(const StopSignalsNoted&) = delete;
  ~StopSignalsNoted() { files.EndStopSignals(); }

 private:
  FileSystem& files;
};

// One save: the check, the stage, the replacement, each a step below.
class Transaction {
 public:
  Transaction(const SavePlan& plan, FileSystem& files, const SaveChoices& choices)
      : plan(plan), files(files), choices(choices), lock(files) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();  // removes what is still staged and closes every handle

  SaveResult Run();

 private:
  bool Check();
  bool LocateTargets();
  bool LockFolders();
  bool ExamineTargets();
  bool KeepNamesApart();
  bool ReadTargets();
  void JudgeTargets();
  std::string JudgeImported(Target& target, const std::string& reason);
  bool FindMovedFiles();
  bool FindMovedFile(Target& target, const std::vector<std::string>& oldNames);
  void WarnAboutLaterPages();
  bool Decide(bool codeElsewhere);
  bool Stage();
  bool Replace();
  bool Rename(Target& target);
  void ForgetMovedFiles();
  void PutBack(const std::vector<Target*>& order, std::size_t count);
  bool Restore(Target& target);
  void SyncFolders(const std::vector<Target*>& order, std::size_t count);
  void RemoveMovedFiles();
  void RemoveLeftovers(int folder);
  void RemoveStaged();
  bool ReadOther(const std::string& name, OtherFile& file);
  bool Stopped(const Target& target);
  bool Fail(const std::string& verb, const std::string& file, const std::string& reason);
  bool Fail(const Target& target, const std::string& reason);
  bool Refuse(SaveStatus status, const std::string& file, const std::string& message);

  const SavePlan& plan;
  FileSystem& files;
  const SaveChoices& choices;
  SaveLock lock;
  std::vector<Target> targets;
  std::string lockProblem;        // why a folder cannot be locked, for the first target there
  const Target* lockProblemAt = nullptr;
  HeaderModel header;             // the header replaced, when hasHeader
  bool hasHeader = false;
  std::vector<Target*> movedTo;   // the targets that take a moved file's code ...
  std::vector<std::string> carried;  // ... and their text with it
  std::vector<OtherFile> removals;   // the moved files, in result.movedFiles' order
  SaveResult result;
};

Transaction::~Transaction() {
  RemoveStaged();
  for (Target& target : targets) {
    if (target.place.folder >= 0) files.CloseFolder(target.place.folder);
  }
  for (OtherFile& file : removals) {
    if (file.place.folder >= 0) files.CloseFolder(file.place.folder);
  }
}

bool Transaction::Refuse(SaveStatus status, const std::string& file, const std::string& message) {
  result.status = status;
  result.file = file;
  result.message = message;
  return false;
}

// "cannot VERB FILE: REASON".
bool Transaction::Fail(const std::string& verb, const std::string& file,
                       const std::string& reason) {
  result.reason = reason;
  return Refuse(SaveStatus::kFailed, file, "cannot " + verb + " " + file + ": " + reason);
}

// Replace for a file that is there, create for one that is not yet.
bool Transaction::Fail(const Target& target, const std::string& reason) {
  return Fail(target.status.exists ? "replace" : "create", target.planned->name, reason);
}

// True, with the failure in result, when a stop signal has come: the save
// ends at the step it has reached and puts back what it changed.
bool Transaction::Stopped(const Target& target) {
  if (files.StopSignal() == 0) return false;
  Fail("save", target.planned->name,
       "a signal (" + std::to_string(files.StopSignal()) + ") stopped the save");
  return true;
}

SaveResult Transaction::Run() {
  if (Check() && Stage() && Replace()) RemoveMovedFiles();
  for (const Target& target : targets) {
    if (target.upToDate) result.upToDate.push_back(target.planned->name);
  }
  return result;
}

// The check, before the first byte is written: each target named, its folder
// opened and locked, the target examined, apart from the others and
// replaceable or creatable; then every existing target read, the header read
// as the header replaced, and the new text of every target worked out.
// Foreign files, page code under old names and warnings are listed in result
// and stop the save as choices say.
bool Transaction::Check() {
  targets.assign(plan.files.size(), Target());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i].planned = &plan.files[i];
    if (plan.files[i].name.empty()) {
      return Refuse(SaveStatus::kNameClash, "",
                    "cannot save: " + Describe(plan.files[i]) + " would get an empty name");
    }
  }
  if (!LocateTargets() || !LockFolders() || !ExamineTargets() || !KeepNamesApart()) return false;
  if (lockProblemAt != nullptr) return Fail(*lockProblemAt, lockProblem);
  if (!ReadTargets()) return false;
  JudgeTargets();
  const bool codeElsewhere = hasHeader && FindMovedFiles();
  WarnAboutLaterPages();
  if (Stopped(targets[0])) return false;
  if (!Decide(codeElsewhere)) return false;
  for (Target& target : targets) {
    target.upToDate = target.status.exists && target.old == target.text;
  }
  return true;
}

// Opens the folder of each target, its links followed.
bool Transaction::LocateTargets() {
  for (Target& target : targets) {
    const std::string& name = target.planned->name;
    errno = 0;
    if (files.Locate(name, target.place, LastLink::kFollow)) continue;
    if (errno == EPERM) {
      return Fail("save", name,
                  "it is, or leads through, a symbolic link that another user made in a folder "
                  "that every user may write to; such a link is not followed");
    }
    const std::string folder = FolderOf(name);
    if (errno == EISDIR) return Fail("replace", name, "it is a folder");
    if (errno == ENOENT) {
      return Fail("create", name,
                  (folder.empty() ? "the current folder" : "its folder " + folder) +
                      " does not exist");
    }
    return Fail("save", name, "its links or folders cannot be followed" + ErrorSuffix());
  }
  return true;
}

// Takes the save lock of every folder that a target lies in, once each and
// in one order for every save, so that two saves never wait for each other
// in a circle; in a folder locked for this save alone, the staged files that
// killed saves left go. Where no lock can be had, lockProblem tells the
// first target there, for the check to say once the others have been looked at.
bool Transaction::LockFolders() {
  std::vector<std::tuple<std::uint64_t, std::uint64_t, Target*>> order;
  for (Target& target : targets) {
    errno = 0;
    if (!files.GetFolderStatus(target.place.folder, target.folder)) {
      return Fail(target, "its folder cannot be examined" + ErrorSuffix());
    }
    order.emplace_back(target.folder.device, target.folder.index, &target);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [device, index, target] = order[i];
    if (i > 0 && std::get<0>(order[i - 1]) == device && std::get<1>(order[i - 1]) == index)
      continue;  // that folder's lock is taken
    std::string problem;
    switch (lock.Take(target->place.folder, problem)) {
      case SaveLock::Outcome::kTaken:
        RemoveLeftovers(target->place.folder);
        continue;
      case SaveLock::Outcome::kShared:
        continue;
      case SaveLock::Outcome::kUnavailable:
        if (lockProblemAt == nullptr) lockProblem = problem, lockProblemAt = target;
        continue;
      case SaveLock::Outcome::kBusy:
      case SaveLock::Outcome::kStopped:
        return Fail("save", target->planned->name, problem);
    }
  }
  return true;
}

// Removes the staged files in folder that are the user's own: no save of
// the user's runs there now, so they are what killed saves left. Another
// user's file of that name is left alone.
void Transaction::RemoveLeftovers(int folder) {
  std::vector<std::string> names;
  if (!files.ListAt(folder, kStagedPrefix, names)) return;
  const std::string suffix = kStagedSuffix;
  for (const std::string& name : names) {
    FileStatus status;
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        !files.GetStatusAt(folder, name, status) || !status.regular || !status.mine)
      continue;
    files.RemoveAt(folder, name);
  }
}

// Why target may not be replaced or created; "" when it may.
std::string Obstacle(const Target& target) {
  const FileStatus& status = target.status;
  if (target.place.dangling) {
    return "it is a symbolic link that points at nothing; Quorvel does not create a file "
           "through such a link";
  }
  if (status.exists && status.folder) return "it is a folder";
  if (status.exists && !status.regular) return "it is not a plain file but a device, pipe or the like";
  if (status.exists && !status.writable) return "it is read-only";
  if (!target.folder.writable) {
    const std::string folder = FolderOf(target.planned->name);
    return (folder.empty() ? "the current folder" : "its folder " + folder) + " is read-only";
  }
  return std::string();
}

// Examines every target, and refuses one that cannot be replaced or created.
bool Transaction::ExamineTargets() {
  for (Target& target : targets) {
    errno = 0;
    if (!files.GetStatusAt(target.place.folder, target.place.name, target.status)) {
      return Fail("save", target.planned->name, "it cannot be examined" + ErrorSuffix());
    }
  }
  return true;
}

// Refuses two targets that are one file: the same name, or names that reach
// one file through links, "..", or case where names ignore it; then any
// target that cannot be replaced or created.
bool Transaction::KeepNamesApart() {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target& target = targets[i];
    for (std::size_t j = 0; j < i; ++j) {
      const Target& earlier = targets[j];
      if (earlier.folder.device != target.folder.device ||
          earlier.folder.index != target.folder.index ||
          ComparedName(earlier.place.name) != ComparedName(target.place.name))
        continue;
      const std::string& name = target.planned->name;
      const std::string& first = earlier.planned->name;
      return Refuse(SaveStatus::kNameClash, name,
                    first == name
                        ? "cannot save: two of the files would get the same name " + name
                        : "cannot save: " + first + " and " + name + " would be the same file");
    }
  }
  for (const Target& target : targets) {
    const std::string obstacle = Obstacle(target);
    if (!obstacle.empty()) return Fail(target, obstacle);
  }
  return true;
}

// Reads every existing target, whose bytes tell whether Quorvel wrote it and
// hold the code to keep; a header source too large for one is read as no header.
bool Transaction::ReadTargets() {
  for (Target& target : targets) {
    if (!target.status.exists) continue;
    errno = 0;
    if (files.ReadAt(target.place.folder, target.place.name, kMaxReadBytes, target.old)) continue;
    const PlannedFileKind kind = target.planned->kind;
    if (kind == PlannedFileKind::kHeaderSource && errno == EFBIG) {
      target.tooLarge = true;
      continue;
    }
    return Fail(target, "it cannot be read" + ErrorSuffix() +
                            (kind == PlannedFileKind::kJumpTableInclude
                                 ? ", so it cannot be told whether Quorvel wrote it"
                                 : ", so the code in it could not be kept"));
  }
  return true;
}

// Works out each target's new text: the new generated part in the file's
// own form with the developer's part kept, for a file that is the header's
// own; what Quorvel writes, for a new, empty or foreign file, which is
// listed with the reason.
void Transaction::JudgeTargets() {
  header.SetJumpTableFileFormat(plan.jumpTableFileFormat);
  header.SetPageFileFormat(plan.pageFileFormat);
  for (Target& target : targets) {
    const PlannedFile& planned = *target.planned;
    target.text = planned.text;
    std::string reason;
    if (target.tooLarge) {
      reason = "it is " + TooLargeForHeaderSource();
    } else if (!target.old.empty()) {
      std::size_t end = 0;
      TextForm form;
      const bool isHeader = planned.kind == PlannedFileKind::kHeaderSource;
      reason = FindOwnPart(planned, target.old, isHeader ? &header : nullptr, end, form);
      if (reason.empty()) target.text = InForm(planned.text, form) + target.old.substr(end);
      if (reason.empty() && isHeader) hasHeader = true;
      if (!reason.empty() && isHeader) reason = JudgeImported(target, reason);
    }
    if (!reason.empty()) result.foreignFiles.push_back({planned.name, reason});
  }
}


// For a header source that is not Quorvel's: when it reads as a header that
// Quorvel did not write, notes it in result, and with keepImportedCode and a
// header part that can be bounded gives the target its new text, the rest
// of the file kept. Returns why the file is foreign, "" when it is not now.
std::string Transaction::JudgeImported(Target& target, const std::string& reason) {
  std::string warning;
  const bool kept = JudgeImportedHeader(target.old, *target.planned, plan, choices.keepImportedCode,
                                        result.imported, target.text, warning);
  if (!warning.empty()) result.warnings.push_back(warning);
  if (kept) return std::string();
  if (!result.imported.found) return reason;
  return "it is a header that Quorvel did not write (by hand or by another program); replacing "
         "it writes the header in Quorvel's form";
}

// An existing file that the save looks at by name: the name itself examined
// and, when it is a plain file or a link to one, read. False when there is
// nothing to read there.
bool Transaction::ReadOther(const std::string& name, OtherFile& file) {
  file.name = name;
  if (!files.Locate(name, file.place, LastLink::kKeep)) return false;
  if (!files.GetStatusAt(file.place.folder, file.place.name, file.status) ||
      !file.status.exists)
    return false;
  if (file.status.link) return files.Read(name, kMaxReadBytes, file.bytes);
  return file.status.regular &&
         files.ReadAt(file.place.folder, file.place.name, kMaxReadBytes, file.bytes);
}

bool IsTargetName(const std::vector<Target>& targets, const std::string& name) {
  return std::any_of(targets.begin(), targets.end(),
                     [&](const Target& target) { return target.planned->name == name; });
}

// The files of the header replaced under names that the plan gives
// otherwise, which a save after renaming the application or changing the
// page-file format would orphan: each that is the header's own moves (its
// code into the target of its page), the include file too. True when a page
// file among them holds code; a page file there that is not the header's
// own is warned about, as its code cannot move.
bool Transaction::FindMovedFiles() {
  bool code = false;
  for (Target& target : targets) {
    const PlannedFile& planned = *target.planned;
    if (planned.kind == PlannedFileKind::kHeaderSource) continue;
    // The names of the header replaced: its own application name, under
    // the formats the plan uses, then under the ones it used before.
    std::vector<std::string> oldNames;
    HeaderModel named = header;
    oldNames.push_back(CompanionName(named, planned.kind, planned.page, plan.folder));
    for (const std::string& format : plan.formerPageFileFormats) {
      if (planned.kind != PlannedFileKind::kPageFile) break;
      named.SetPageFileFormat(format);
      oldNames.push_back(CompanionName(named, planned.kind, planned.page, plan.folder));
    }
    code = FindMovedFile(target, oldNames) || code;
  }
  return code;
}

// Looks for target's file among oldNames, the first that holds one of the
// header's; true when it is a page file with code.
bool Transaction::FindMovedFile(Target& target, const std::vector<std::string>& oldNames) {
  const PlannedFile& planned = *target.planned;
  for (std::size_t i = 0; i < oldNames.size(); ++i) {
    const std::string& name = oldNames[i];
    OtherFile file;
    const bool found = !name.empty() && name != planned.name && !IsTargetName(targets, name) &&
                       ReadOther(name, file) && !file.bytes.empty();
    std::size_t end = 0;
    TextForm form;
    const bool own = found && FindOwnPart(planned, file.bytes, nullptr, end, form).empty();
    if (!own) {
      if (found && planned.kind == PlannedFileKind::kPageFile && HoldsCode(file.bytes, 0)) {
        result.warnings.push_back(name + " stays as it is: it does not start with a prologue that "
                                  "Quorvel writes for page " + std::to_string(planned.page) +
                                  ", so its code cannot go to " + planned.name);
      }
      if (file.place.folder >= 0) files.CloseFolder(file.place.folder);
      continue;
    }
    result.movedFiles.push_back({name, planned.name, i > 0});
    movedTo.push_back(&target);
    carried.push_back(InForm(planned.text, form) + file.bytes.substr(end));
    const bool code = planned.kind == PlannedFileKind::kPageFile && HoldsCode(file.bytes, end);
    removals.push_back(std::move(file));
    return code;
  }
  return false;
}

// Warns about page files beyond the last page that hold code, under the
// names of this save or of the header replaced: they stay as they are.
void Transaction::WarnAboutLaterPages() {
  std::vector<std::pair<std::string, int>> later;
  for (const PlannedFile& file : plan.laterPages) later.emplace_back(file.name, file.page);
  for (int page = plan.pages; hasHeader && page < static_cast<int>(kMaxPages); ++page) {
    later.emplace_back(CompanionName(header, PlannedFileKind::kPageFile, page, plan.folder), page);
  }
  std::vector<std::string> seen;
  for (const auto& [name, page] : later) {
    if (name.empty() || IsTargetName(targets, name) ||
        std::find(seen.begin(), seen.end(), name) != seen.end())
      continue;
    seen.push_back(name);
    std::string bytes;
    if (!files.Read(name, kMaxReadBytes, bytes)) continue;
    const std::size_t prologue = GeneratedPrologueLength(bytes, page, nullptr);
    if (!HoldsCode(bytes, prologue == std::string::npos ? 0 : prologue)) continue;
    result.warnings.push_back(name + " holds code for page " + std::to_string(page) +
                              ", but the header has " + PageRange(plan.pages) +
                              ": that code is no longer built; the file stays as it is");
  }
}

// Stops the save where choices do not cover what the check found; otherwise
// gives the targets of moved files their carried text, or forgets the moved
// files when their code stays where it is.
bool Transaction::Decide(bool codeElsewhere) {
  if (!codeElsewhere) ForgetMovedFiles();  // nothing would be orphaned: the old files stay, unasked
  if (!result.foreignFiles.empty() && !choices.replaceForeign) {
    result.status = SaveStatus::kForeignFiles;
    result.message = "files that Quorvel did not write would be replaced, and their content lost";
    return false;
  }
  if (codeElsewhere && choices.elsewhere == SaveChoices::Elsewhere::kAsk) {
    result.status = SaveStatus::kCodeElsewhere;
    result.message = "page code lies in files named after the application's old name or the "
                     "page-file format used before";
    return false;
  }
  if ((!plan.warnings.empty() || !result.warnings.empty()) && choices.stopForWarnings) {
    result.status = SaveStatus::kWarnings;
    result.message = "the save would leave code or jump entries beyond the last page";
    return false;
  }
  if (codeElsewhere && choices.elsewhere == SaveChoices::Elsewhere::kCarryOver) {
    for (std::size_t i = 0; i < movedTo.size(); ++i) movedTo[i]->text = carried[i];
  } else {
    ForgetMovedFiles();
  }
  return true;
}

void Transaction::ForgetMovedFiles() {
  for (OtherFile& file : removals) files.CloseFolder(file.place.folder);
  removals.clear();
  movedTo.clear();
  carried.clear();
  result.movedFiles.clear();
}

// The stage: each changed target's new text in a staged file beside it,
// with the permission bits and owner of the file it replaces; then each
// flushed to the disk, once all are written, so that the system writes them
// out together. False with the failure in result and no staged file left.
bool Transaction::Stage() {
  for (Target& target : targets) {
    if (target.upToDate) continue;
    if (Stopped(target)) return false;
    std::string reason;
    target.staged = WriteStaged(files, target.place.folder,
                                target.status.exists ? target.place.name : std::string(),
                                target.text, target.temp, reason, false);
    if (target.staged >= 0) {
      errno = 0;
      if (files.GetOpenStatus(target.staged, target.written)) continue;
      reason = "its temporary file cannot be examined" + ErrorSuffix();
    }
    RemoveStaged();
    return Fail(target, reason);
  }
  for (Target& target : targets) {
    std::string reason;
    if (target.upToDate || FlushStaged(files, target.staged, reason)) continue;
    RemoveStaged();
    return Fail(target, reason);
  }
  return true;
}

void Transaction::RemoveStaged() {
  for (Target& target : targets) {
    if (target.staged >= 0) files.Close(target.staged);
    if (!target.temp.empty()) files.RemoveAt(target.place.folder, target.temp);
    target.staged = -1;
    target.temp.clear();
  }
}

// Flushes the renames into the folders of the first count targets of
// order, each folder once.
void Transaction::SyncFolders(const std::vector<Target*>& order, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const bool done = std::any_of(order.begin(), order.begin() + static_cast<long>(i),
                                  [&](const Target* before) {
                                    return SameFile(before->folder, order[i]->folder);
                                  });
    if (!done) files.SyncFolder(order[i]->place.folder);
  }
}

// Why the target may not be replaced now: "" when it is as it was examined
// before anything was read, else that another program has changed it.
std::string ChangedSince(FileSystem& files, const Target& target) {
  FileStatus now;
  errno = 0;
  if (!files.GetStatusAt(target.place.folder, target.place.name, now))
    return "it cannot be examined again" + ErrorSuffix();
  if (SameUnchanged(now, target.status)) return std::string();
  if (!target.status.exists) return "another program created it during the save";
  if (!now.exists) return "another program removed it during the save";
  return "another program changed it during the save";
}

// The replacement: each staged file renamed into its target's place, the
// header last, each target checked just before for a change by another
// program. When a target has changed, a stop signal has come or a rename
// fails, every staged file is removed and the files replaced before get
// their old content back; false with the failure in result, which says
// whether that worked.
bool Transaction::Replace() {
  // The header goes last: until it is in place, every file that a failed
  // rename leaves replaced is a companion, whose old bytes were read.
  std::vector<Target*> order;
  for (std::size_t i = 1; i < targets.size(); ++i) {
    if (!targets[i].upToDate) order.push_back(&targets[i]);
  }
  if (!targets[0].upToDate) order.push_back(&targets[0]);
  for (std::size_t i = 0; i < order.size(); ++i) {
    Target& target = *order[i];
    // The companions' renames reach the disk before the header's, so that
    // a power loss never leaves a new header beside old companions.
    if (i + 1 == order.size()) SyncFolders(order, i);
    if (Stopped(target) || !Rename(target)) {
      PutBack(order, i);
      return false;
    }
  }
  SyncFolders(order, order.size());
  return true;
}

// Renames target's staged file into its place, unless another program has
// changed the target since it was examined; false with the failure in result.
bool Transaction::Rename(Target& target) {
  const std::string changed = ChangedSince(files, target);
  if (!changed.empty()) return Fail(target, changed);
  errno = 0;
  if (!files.ReplaceAt(target.place.folder, target.staged, target.temp, target.place.name)) {
    return Fail(target, errno == kStagedFileReplaced
                            ? "its temporary file was replaced by another program during the save"
                            : "putting the new file in its place failed" + ErrorSuffix());
  }
  files.Close(target.staged);  // flushed already: nothing of it is lost
  target.staged = -1;
  target.temp.clear();
  return true;
}

// After a failure at order[count]: removes every staged file and gives the
// count files replaced before their old content back, saying in result
// whether that worked.
void Transaction::PutBack(const std::vector<Target*>& order, std::size_t count) {
  RemoveStaged();
  std::string notRestored;
  for (std::size_t j = count; j-- > 0;) {
    if (Restore(*order[j])) continue;
    notRestored += (notRestored.empty() ? "" : ", ") + order[j]->planned->name;
  }
  SyncFolders(order, count);
  result.filesTouched = count > 0;
  if (count > 0 && notRestored.empty()) {
    result.message += "; the files replaced before it have their old content again";
  } else if (!notRestored.empty()) {
    result.message += "; these files could not get their old content back: " + notRestored;
    result.oldFilesKept = false;
  }
}

// Puts back the old content of a file already renamed into place (or removes
// it, when it was new); false when that fails too, or when another program
// has changed the file since, whose change is then kept.
bool Transaction::Restore(Target& target) {
  FileStatus now;
  const int folder = target.place.folder;
  if (!files.GetStatusAt(folder, target.place.name, now) || !SameUnchanged(now, target.written))
    return false;
  if (!target.status.exists) return files.RemoveAt(folder, target.place.name);
  std::string temp, reason;
  const int staged = WriteStaged(files, folder, target.place.name, target.old, temp, reason);
  if (staged < 0) return false;
  const bool restored = files.ReplaceAt(folder, staged, temp, target.place.name);
  files.Close(staged);
  if (!restored) files.RemoveAt(folder, temp);
  return restored;
}

// Removes the files whose code went to new names, now that those are in
// place: the names themselves, a link and never what it points at. One that
// cannot be removed, or that another program has changed since it was read,
// stays and is warned about, as its code is now twice there.
void Transaction::RemoveMovedFiles() {
  for (std::size_t i = 0; i < removals.size(); ++i) {
    const OtherFile& file = removals[i];
    const MovedFile& moved = result.movedFiles[i];  // the same file, in the same order
    FileStatus now;
    errno = 0;
    if (files.GetStatusAt(file.place.folder, file.place.name, now) &&
        !SameUnchanged(now, file.status)) {
      result.warnings.push_back(moved.from + " stays: another program changed it during the "
                                "save; what it held before is now in " + moved.to + " as well");
      continue;
    }
    errno = 0;
    if (files.RemoveAt(file.place.folder, file.place.name)) continue;
    result.warnings.push_back(moved.from + " could not be removed" + ErrorSuffix() +
                              "; what it held is now in " + moved.to + " as well");
  }
}

}  // namespace

SaveResult SavePlannedFiles(const SavePlan& plan, FileSystem& files, const SaveChoices& choices) {
  // First, so that the lock is released and the staged files are gone
  // before a noted signal is delivered.
  const StopSignalsNoted stopSignals(files);
  Transaction transaction(plan, files, choices);
  return transaction.Run();
}

}  // namespace quorvel
