#include "output/SavePlan.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

#include "model/HeaderModel.h"
#include "output/FileOutput.h"
#include "output/GeneratedFiles.h"
#include "output/HeaderSourceReader.h"
#include "output/SaveLock.h"

namespace quorvel {
namespace {

// Page files hold a page's code, a few hundred kilobytes at most; reading
// stops beyond this, so that a device or a huge file cannot exhaust memory.
constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

// What saving learns about one planned file, and what it does with it.
struct Target {
  const PlannedFile* planned = nullptr;
  std::string path;  // the name with symbolic links followed
  FileStatus status;  // as examined under the lock, before anything was read
  std::string old;   // an existing companion file's bytes, for its code and to undo
  std::string text;  // what goes into the file
  std::string temp;  // the staged file, until it is renamed
  FileStatus staged;  // the staged file, which keeps its identity when renamed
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

// A file name format's name in folder: one that names no file gives no name
// at all, not the bare folder; one that names an absolute path keeps it.
std::string InFolder(const std::string& folder, const std::string& name) {
  return name.empty() || std::filesystem::path(name).is_absolute() ? name : folder + name;
}

SaveResult Refuse(SaveStatus status, const std::string& file, const std::string& message) {
  SaveResult result;
  result.status = status;
  result.file = file;
  result.message = message;
  return result;
}

// "cannot VERB FILE: REASON".
SaveResult Fail(const std::string& verb, const std::string& file, const std::string& reason) {
  SaveResult result =
      Refuse(SaveStatus::kFailed, file, "cannot " + verb + " " + file + ": " + reason);
  result.reason = reason;
  return result;
}

// Replace for a file that is there, create for one that is not yet.
SaveResult Fail(const Target& target, const std::string& reason) {
  return Fail(target.status.exists ? "replace" : "create", target.planned->name, reason);
}

// A name for std::filesystem as the file layer takes it: on Windows each
// byte is the Latin-1 character of its value, whatever the C runtime's code page.
std::filesystem::path NameAsPath(const std::string& name) {
#ifdef _WIN32
  std::wstring wide;
  for (const char c : name) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
#else
  return name;
#endif
}

// The form in which two names of one file are equal. Windows names ignore
// case: there Latin-1 letters compare as their lower-case forms.
std::filesystem::path ComparedName(const std::filesystem::path& name) {
#ifdef _WIN32
  std::wstring folded = name.native();
  for (wchar_t& c : folded) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  }
  return folded;
#else
  return name;
#endif
}

// What saving learns about a folder that targets lie in; most share one.
struct Folder {
  std::filesystem::path canonical;  // absolute, links followed, for comparing names
  std::string problem;              // why no file can be put there; "" when it can
  FileStatus status;                // which folder it is, for taking its lock once
};

// The folder part of a target's path (with links followed), examined once.
const Folder& FolderOfTarget(FileOutput& output, const Target& target,
                             std::map<std::string, Folder>& folders) {
  const std::string name = FolderOf(target.path);
  const auto known = folders.find(name);
  if (known != folders.end()) return known->second;
  Folder& folder = folders[name];
  const std::string path = name.empty() ? "." : name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NameAsPath(path), error);
  folder.canonical = error ? NameAsPath(path).lexically_normal()
                           : std::filesystem::weakly_canonical(absolute, error);
  if (error) folder.canonical = absolute.lexically_normal();

  // The temporary file is created in the target's folder and renamed there.
  const std::string shown = name.empty() ? "the current folder" : "its folder " + name;
  FileStatus& status = folder.status;
  errno = 0;
  if (!output.GetStatus(path, status)) {
    folder.problem = shown + " cannot be examined" + ErrorSuffix();
  } else if (!status.exists) {
    folder.problem = shown + " does not exist";
  } else if (!status.writable) {
    folder.problem = shown + " is read-only";
  }
  return folder;
}

// Follows the links of the target's name; false with the refusal in result
// when that cannot be done.
bool FollowLinks(FileOutput& output, Target& target, SaveResult& result) {
  const std::string& name = target.planned->name;
  errno = 0;
  if (!output.ResolveLinks(name, target.path)) {
    result = Fail("save", name,
                  errno == EPERM ? "it is, or leads through, a symbolic link that another user "
                                   "made in a folder that every user may write to; such a link "
                                   "is not followed"
                                 : "its links or folders cannot be followed" + ErrorSuffix());
    return false;
  }
  return true;
}

// Examines the file that the target's name ends at; false with the refusal
// in result when it cannot be examined.
bool Examine(FileOutput& output, Target& target, SaveResult& result) {
  errno = 0;
  if (!output.GetStatus(target.path, target.status)) {
    result = Fail("save", target.planned->name, "it cannot be examined" + ErrorSuffix());
    return false;
  }
  return true;
}

// Why the examined target may not be replaced or created; "" when it may.
std::string Obstacle(const Target& target, const Folder& folder) {
  const FileStatus& status = target.status;
  if (status.exists && status.folder) return "it is a folder";
  if (status.exists && !status.regular) return "it is not a plain file but a device, pipe or the like";
  if (status.exists && !status.writable) return "it is read-only";
  return folder.problem;
}

// Reads an existing target, whose bytes tell whether Quorvel wrote it and
// hold the code to keep. False with the refusal when it cannot be read; a
// header source too large for one is read as no header (tooLarge).
bool ReadExisting(FileOutput& output, Target& target, bool& tooLarge, SaveResult& result) {
  tooLarge = false;
  if (!target.status.exists) return true;
  errno = 0;
  if (output.Read(target.path, kMaxReadBytes, target.old)) return true;
  const PlannedFileKind kind = target.planned->kind;
  if (kind == PlannedFileKind::kHeaderSource && errno == EFBIG) {
    tooLarge = true;
    return true;
  }
  result = Fail(target, "it cannot be read" + ErrorSuffix() +
                            (kind == PlannedFileKind::kJumpTableInclude
                                 ? ", so it cannot be told whether Quorvel wrote it"
                                 : ", so the code in it could not be kept"));
  return false;
}

// The header source that the save replaces, when Quorvel wrote it: the model
// it holds and the files it names, with what Quorvel wrote in them.
struct OldHeader {
  bool present = false;
  HeaderModel model;
  SavePlan plan;  // as PlanSave gives it for the header's own model
};

// The file of the old header's set for kind and page: one it wrote, or,
// beyond its last page, the name it gives that page (nullptr when it has none).
const PlannedFile* OldFile(const OldHeader& header, PlannedFileKind kind, int page,
                           bool& beyond) {
  for (const PlannedFile& file : header.plan.files) {
    if (file.kind == kind && file.page == page) return (beyond = false, &file);
  }
  for (const PlannedFile& file : header.plan.laterPages) {
    if (kind == PlannedFileKind::kPageFile && file.page == page) return (beyond = true, &file);
  }
  return nullptr;
}

// Reads the header target as a header source, and works out its new text:
// the new header in the file's form, the code after the old header kept.
// "" when it is Quorvel's (or new), or why it is foreign.
std::string JudgeHeader(const SavePlan& plan, Target& target, bool tooLarge, OldHeader& header) {
  target.text = target.planned->text;
  if (tooLarge) return "it is " + TooLargeForHeaderSource();
  if (target.old.empty()) return std::string();
  header.model.SetJumpTableFileFormat(plan.jumpTableFileFormat);
  header.model.SetPageFileFormat(plan.pageFileFormat);
  HeaderSourceText parts;
  std::string error;
  if (!ReadHeaderSource(target.old, header.model, error, true, &parts)) {
    return "it is not a header source that Quorvel wrote (" + error + ")";
  }
  header.present = true;
  header.plan = PlanSave(header.model, target.planned->name, plan.folder);
  target.text = InForm(target.planned->text, parts.form) + parts.code;
  return std::string();
}

// Works out an existing companion's new text when it belongs to the header
// replaced: a file of the old header's that starts with exactly what Quorvel
// wrote in it, or a page file beyond its last page that starts with a
// prologue for its page naming only the header's labels; with no header
// there, a file that already starts with what this save writes. "" then, or
// why it is foreign.
std::string JudgeCompanion(const OldHeader& header, const std::string& headerName,
                           Target& target) {
  const PlannedFile& planned = *target.planned;
  target.text = planned.text;
  if (target.old.empty()) return std::string();  // nothing in it to keep or to lose
  // A companion whose generated part is already what this save writes loses
  // nothing and stays the header's: without a header beside it (a build that
  // regenerates a missing header), or beside the old header when a save of
  // the same files was killed after renaming it and before the header.
  const std::size_t same = planned.kind == PlannedFileKind::kPageFile
                               ? MatchedLength(target.old, planned.text)
                               : (MatchedLength(target.old, planned.text) == target.old.size()
                                      ? target.old.size()
                                      : std::string::npos);
  if (same != std::string::npos) {
    target.text = InForm(planned.text, FormOf(target.old)) + target.old.substr(same);
    return std::string();
  }
  if (!header.present) return "no header source of Quorvel at " + headerName + " names it";
  const bool isPage = planned.kind == PlannedFileKind::kPageFile;
  const std::string what = isPage ? "page " + std::to_string(planned.page) : "its jump table";
  bool beyond = false;
  const PlannedFile* own = OldFile(header, planned.kind, planned.page, beyond);
  std::string ownName = own != nullptr ? own->name : std::string();
  if (!isPage && own == nullptr) {  // a header of one page names the file all the same
    ownName = InFolder(header.plan.folder,
                       header.model.BuildFileName(header.model.jumpTableFileFormat, 0));
    beyond = true;
  }
  if (ownName != planned.name) {
    return "Quorvel did not write it for " + headerName + ", which names " +
           (ownName.empty() ? "no file" : ownName) + " for " + what;
  }
  const TextForm form = FormOf(target.old);
  if (!isPage) {
    const bool written = beyond ? IsGeneratedJumpTableInclude(target.old)
                                : MatchedLength(target.old, own->text) == target.old.size();
    if (!written) return "it is not the jump-table include file that Quorvel wrote for " + headerName;
    target.text = InForm(planned.text, form);
    return std::string();
  }
  const std::size_t prologue = beyond
                                   ? GeneratedPrologueLength(target.old, planned.page, &header.model)
                                   : MatchedLength(target.old, own->text);
  if (prologue == std::string::npos) {
    return "it does not start with the prologue that Quorvel wrote for " + what + " of " +
           headerName;
  }
  target.text = InForm(planned.text, form) + target.old.substr(prologue);
  return std::string();
}

void RemoveTemporaries(FileOutput& output, std::vector<Target>& targets) {
  for (Target& target : targets) {
    if (!target.temp.empty()) output.Remove(target.temp);
    target.temp.clear();
  }
}

// Puts back the old content of a file already renamed into place (or removes
// it, when it was new); false when that fails too, or when another program
// has changed the file since, whose change is then kept.
bool Undo(FileOutput& output, const Target& target) {
  FileStatus now;
  if (!output.GetStatus(target.path, now) || !SameUnchanged(now, target.staged)) return false;
  if (!target.status.exists) return output.Remove(target.path);
  std::string reason;
  const std::string temp = WriteTemporaryBeside(
      output, target.path, static_cast<int>(target.status.mode), target.old, reason);
  if (temp.empty()) return false;
  if (output.Rename(temp, target.path)) return true;
  output.Remove(temp);
  return false;
}

// True, with the failure in result, when a stop signal has come: the save
// ends at the step it has reached and puts back what it changed.
bool Stopped(FileOutput& output, const Target& target, SaveResult& result) {
  if (output.StopSignal() == 0) return false;
  result = Fail("save", target.planned->name,
                "a signal (" + std::to_string(output.StopSignal()) + ") stopped the save");
  return true;
}

// Takes the save lock of every folder that a target lies in, once each and
// in one order for every save, so that two saves never wait for each other
// in a circle. A folder where no file can be put is left to the check that
// says so; where no lock can be made, lockProblem tells the first target.
bool LockFolders(FileOutput& output, const std::vector<Target>& targets,
                 std::map<std::string, Folder>& folders, SaveLock& lock,
                 std::pair<const Target*, std::string>& lockProblem, SaveResult& result) {
  std::vector<std::tuple<std::uint64_t, std::uint64_t, std::string, const Target*>> order;
  for (const Target& target : targets) {
    const Folder& folder = FolderOfTarget(output, target, folders);
    if (!folder.problem.empty()) continue;
    order.emplace_back(folder.status.device, folder.status.index, FolderOf(target.path), &target);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [device, index, folder, target] = order[i];
    if (i > 0 && std::get<0>(order[i - 1]) == device && std::get<1>(order[i - 1]) == index)
      continue;  // that folder's lock is taken
    std::string problem;
    switch (lock.Take(folder, problem)) {
      case SaveLock::Outcome::kTaken:
        continue;
      case SaveLock::Outcome::kUnavailable:
        if (!lockProblem.first) lockProblem = {target, problem};
        continue;
      case SaveLock::Outcome::kBusy:
      case SaveLock::Outcome::kStopped:
        result = Fail("save", target->planned->name, problem);
        return false;
    }
  }
  return true;
}

// Refuses two targets that are one file: the same name, or names that reach
// one file through links, "..", or case where names ignore it.
bool CheckNamesApart(FileOutput& output, const std::vector<Target>& targets,
                     std::map<std::string, Folder>& folders, SaveResult& result) {
  std::vector<std::filesystem::path> names;
  for (const Target& target : targets) {
    const std::string file = target.path.substr(FolderOf(target.path).size());
    const Folder& folder = FolderOfTarget(output, target, folders);
    names.push_back(ComparedName(folder.canonical / NameAsPath(file)));
    for (std::size_t j = 0; j + 1 < names.size(); ++j) {
      if (names[j] != names.back()) continue;
      const std::string& earlier = targets[j].planned->name;
      const std::string& name = target.planned->name;
      result = Refuse(SaveStatus::kNameClash, name,
                      earlier == name
                          ? "cannot save: two of the files would get the same name " + name
                          : "cannot save: " + earlier + " and " + name + " would be the same file");
      return false;
    }
  }
  return true;
}

// A file that the save looks at but does not write, examined (status) and
// read when it is a plain file; false when it is not there, not a plain file
// or cannot be read.
bool ReadOther(FileOutput& output, const std::string& name, std::string& path,
               FileStatus& status, std::string& bytes) {
  return output.ResolveLinks(name, path) && output.GetStatus(path, status) && status.exists &&
         status.regular && output.Read(path, kMaxReadBytes, bytes);
}

// A file that goes once every new file is in place, its code carried over.
struct Removal {
  std::string path;    // with links followed
  FileStatus status;   // as examined before it was read
};

bool IsTargetName(const std::vector<Target>& targets, const std::string& name) {
  return std::any_of(targets.begin(), targets.end(),
                     [&](const Target& target) { return target.planned->name == name; });
}

// The files of the old header under names that the plan gives otherwise,
// which a save after renaming the application would orphan: each page file
// that starts with what Quorvel wrote in it moves (its code into the target
// of its page), and the include file too. True when one of them holds code;
// a page file there that does not start with its prologue is warned about,
// as its code cannot move.
bool FindMovedFiles(FileOutput& output, const OldHeader& header, std::vector<Target>& targets,
                    std::vector<Target*>& to, std::vector<std::string>& carried,
                    std::vector<Removal>& removals, SaveResult& result) {
  bool code = false;
  for (Target& target : targets) {
    const PlannedFile& planned = *target.planned;
    if (planned.kind == PlannedFileKind::kHeaderSource) continue;
    bool beyond = false;
    const PlannedFile* own = OldFile(header, planned.kind, planned.page, beyond);
    if (own == nullptr || beyond || own->name == planned.name || IsTargetName(targets, own->name))
      continue;
    Removal removal;
    std::string bytes;
    if (!ReadOther(output, own->name, removal.path, removal.status, bytes) || bytes.empty())
      continue;
    const std::size_t end = MatchedLength(bytes, own->text);
    const bool whole = planned.kind == PlannedFileKind::kPageFile ? end != std::string::npos
                                                                  : end == bytes.size();
    if (!whole) {
      if (planned.kind == PlannedFileKind::kPageFile && HoldsCode(bytes, 0)) {
        result.warnings.push_back(own->name + " stays as it is: it does not start with the prologue "
                                  "that Quorvel wrote in it, so its code cannot go to " +
                                  planned.name);
      }
      continue;
    }
    code = code || (planned.kind == PlannedFileKind::kPageFile && HoldsCode(bytes, end));
    result.movedFiles.push_back({own->name, planned.name});
    to.push_back(&target);
    carried.push_back(InForm(planned.text, FormOf(bytes)) + bytes.substr(end));
    removals.push_back(removal);
  }
  return code;
}

// Warns about page files beyond the last page that hold code, under the
// names of this save or of the header replaced: they stay as they are.
void WarnAboutLaterPages(FileOutput& output, const SavePlan& plan, const OldHeader& header,
                         const std::vector<Target>& targets, SaveResult& result) {
  std::vector<const PlannedFile*> later;
  for (const PlannedFile& file : plan.laterPages) later.push_back(&file);
  for (const PlannedFile& file : header.plan.files) {
    if (header.present && file.kind == PlannedFileKind::kPageFile &&
        file.page >= plan.pages)
      later.push_back(&file);
  }
  const int pages = plan.pages;
  std::vector<std::string> seen;
  for (const PlannedFile* file : later) {
    if (file->name.empty() || IsTargetName(targets, file->name) ||
        std::find(seen.begin(), seen.end(), file->name) != seen.end())
      continue;
    seen.push_back(file->name);
    std::string path, bytes;
    FileStatus status;
    if (!ReadOther(output, file->name, path, status, bytes)) continue;
    const std::size_t prologue = GeneratedPrologueLength(bytes, file->page, nullptr);
    if (!HoldsCode(bytes, prologue == std::string::npos ? 0 : prologue)) continue;
    result.warnings.push_back(file->name + " holds code for page " + std::to_string(file->page) +
                              ", but the header has " + PageRange(pages) +
                              ": that code is no longer built; the file stays as it is");
  }
}

// The check, before the first byte is written: one target for each planned
// file, each named and its links followed; the lock of their folders taken;
// each examined, apart from the others and replaceable or creatable in its
// folder; then every existing target read, the header read as the header
// replaced, and the new text of every target worked out. Foreign files, page
// code under the old names and warnings are listed in result and stop the
// save as choices say. False with the refusal in result; removals are the
// files to remove once the new ones are in place.
bool CheckTargets(const SavePlan& plan, FileOutput& output, const SaveChoices& choices,
                  SaveLock& lock, std::vector<Target>& targets, std::vector<Removal>& removals,
                  SaveResult& result) {
  targets.assign(plan.files.size(), Target());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i].planned = &plan.files[i];
    if (plan.files[i].name.empty()) {
      result = Refuse(SaveStatus::kNameClash, "",
                      "cannot save: " + Describe(plan.files[i]) + " would get an empty name");
      return false;
    }
  }
  for (Target& target : targets) {
    if (!FollowLinks(output, target, result)) return false;
  }
  std::map<std::string, Folder> folders;
  std::pair<const Target*, std::string> lockProblem;
  if (!LockFolders(output, targets, folders, lock, lockProblem, result)) return false;
  for (Target& target : targets) {
    if (!Examine(output, target, result)) return false;
  }
  if (!CheckNamesApart(output, targets, folders, result)) return false;
  for (const Target& target : targets) {
    const std::string obstacle = Obstacle(target, FolderOfTarget(output, target, folders));
    if (!obstacle.empty()) {
      result = Fail(target, obstacle);
      return false;
    }
  }
  if (lockProblem.first) {
    result = Fail(*lockProblem.first, lockProblem.second);
    return false;
  }
  bool tooLarge = false;
  for (Target& target : targets) {
    if (!ReadExisting(output, target, tooLarge, result)) return false;
  }

  OldHeader header;
  const std::string& headerPath = targets[0].planned->name;
  const std::string headerName = headerPath.substr(FolderOf(headerPath).size());
  std::string reason = JudgeHeader(plan, targets[0], tooLarge, header);
  if (!reason.empty()) result.foreignFiles.push_back({headerPath, reason});
  for (std::size_t i = 1; i < targets.size(); ++i) {
    reason = JudgeCompanion(header, headerName, targets[i]);
    if (!reason.empty()) result.foreignFiles.push_back({targets[i].planned->name, reason});
  }
  std::vector<Target*> movedTo;
  std::vector<std::string> carried;
  const bool codeElsewhere =
      header.present &&
      FindMovedFiles(output, header, targets, movedTo, carried, removals, result);
  if (!codeElsewhere) {  // nothing would be orphaned: the old files stay, unasked
    result.movedFiles.clear();
    removals.clear();
  }
  WarnAboutLaterPages(output, plan, header, targets, result);
  if (Stopped(output, targets[0], result)) return false;

  if (!result.foreignFiles.empty() && !choices.replaceForeign) {
    result.status = SaveStatus::kForeignFiles;
    result.message = "files that Quorvel did not write would be replaced, and their content lost";
    return false;
  }
  if (codeElsewhere && choices.elsewhere == SaveChoices::Elsewhere::kAsk) {
    result.status = SaveStatus::kCodeElsewhere;
    result.message = "page code lies in files named after the application's old name";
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
    removals.clear();
    result.movedFiles.clear();
  }
  return true;
}

// The stage: each target's new text in a temporary file beside it, with the
// permission bits of the file it replaces, flushed to the disk. False with
// the failure in result and no temporary file left.
bool StageTargets(FileOutput& output, std::vector<Target>& targets, SaveResult& result) {
  for (Target& target : targets) {
    if (Stopped(output, target, result)) {
      RemoveTemporaries(output, targets);
      return false;
    }
    std::string reason;
    const int mode = target.status.exists ? static_cast<int>(target.status.mode) : -1;
    target.temp = WriteTemporaryBeside(output, target.path, mode, target.text, reason);
    if (!target.temp.empty()) {
      errno = 0;
      if (output.GetStatus(target.temp, target.staged) && target.staged.exists) continue;
      reason = "its temporary file cannot be examined" + ErrorSuffix();
    }
    RemoveTemporaries(output, targets);
    result = Fail(target, reason);
    return false;
  }
  return true;
}

// Flushes the renames into the folders of the first count targets of
// order, each folder once.
void SyncFolders(FileOutput& output, const std::vector<Target*>& order, std::size_t count) {
  std::vector<std::string> done;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string folder = FolderOf(order[i]->path);
    if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
    done.push_back(folder);
    output.SyncFolderOf(order[i]->path);
  }
}

// Why the target may not be replaced now: "" when it is as it was examined
// before anything was read, else that another program has changed it.
std::string ChangedSince(FileOutput& output, const Target& target) {
  FileStatus now;
  errno = 0;
  if (!output.GetStatus(target.path, now)) return "it cannot be examined again" + ErrorSuffix();
  if (SameUnchanged(now, target.status)) return std::string();
  if (!target.status.exists) return "another program created it during the save";
  if (!now.exists) return "another program removed it during the save";
  return "another program changed it during the save";
}

// The replacement: each staged file renamed into its target's place, the
// header last, each target checked just before for a change by another
// program. When a target has changed, a stop signal has come or a rename
// fails, every temporary file is removed and the files replaced before get
// their old content back; false with the failure in result, which says
// whether that worked.
bool ReplaceTargets(FileOutput& output, std::vector<Target>& targets, SaveResult& result) {
  // The header goes last: until it is in place, every file that a failed
  // rename leaves replaced is a companion, whose old bytes were read.
  std::vector<Target*> order;
  for (std::size_t i = 1; i < targets.size(); ++i) order.push_back(&targets[i]);
  order.push_back(&targets[0]);
  for (std::size_t i = 0; i < order.size(); ++i) {
    Target& target = *order[i];
    // The companions' renames reach the disk before the header's, so that
    // a power loss never leaves a new header beside old companions.
    if (i + 1 == order.size()) SyncFolders(output, order, i);
    if (!Stopped(output, target, result)) {
      const std::string changed = ChangedSince(output, target);
      if (changed.empty()) {
        errno = 0;
        if (output.Rename(target.temp, target.path)) {
          target.temp.clear();
          continue;
        }
        result = Fail(target, "putting the new file in its place failed" + ErrorSuffix());
      } else {
        result = Fail(target, changed);
      }
    }
    RemoveTemporaries(output, targets);
    std::string notRestored;
    for (std::size_t j = i; j-- > 0;) {
      if (Undo(output, *order[j])) continue;
      notRestored += (notRestored.empty() ? "" : ", ") + order[j]->planned->name;
    }
    SyncFolders(output, order, i);
    result.filesTouched = i > 0;
    if (i > 0 && notRestored.empty()) {
      result.message += "; the files replaced before it have their old content again";
    } else if (!notRestored.empty()) {
      result.message += "; these files could not get their old content back: " + notRestored;
      result.oldFilesKept = false;
    }
    return false;
  }
  SyncFolders(output, order, order.size());
  return true;
}

// Removes the files whose code went to new names, now that those are in
// place; one that cannot be removed, or that another program has changed
// since it was read, stays and is warned about, as its code is now twice there.
void RemoveMovedFiles(FileOutput& output, const std::vector<Removal>& removals,
                      SaveResult& result) {
  for (std::size_t i = 0; i < removals.size(); ++i) {
    const MovedFile& moved = result.movedFiles[i];  // the same file, in the same order
    FileStatus now;
    errno = 0;
    if (output.GetStatus(removals[i].path, now) && !SameUnchanged(now, removals[i].status)) {
      result.warnings.push_back(moved.from + " stays: another program changed it during the "
                                "save; what it held before is now in " + moved.to + " as well");
      continue;
    }
    errno = 0;
    if (output.Remove(removals[i].path)) continue;
    result.warnings.push_back(moved.from + " could not be removed" + ErrorSuffix() +
                              "; what it held is now in " + moved.to + " as well");
  }
}

}  // namespace

SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder) {
  SavePlan plan;
  plan.folder = folder;
  plan.jumpTableFileFormat = model.jumpTableFileFormat;
  plan.pageFileFormat = model.pageFileFormat;
  PlannedFile header;
  header.name = path;
  model.WriteHeaderSource(header.text);  // also sets byteCount for the include file
  plan.files.push_back(std::move(header));

  const std::int32_t pages = model.GetFieldValue(kFieldPages);
  plan.pages = pages;
  for (std::uint32_t i = 0; i < model.jumpCount; ++i) {
    const JumpEntry& entry = model.jumpEntries[i];
    if (entry.label.empty() || entry.page < pages) continue;
    plan.warnings.push_back("jump entry \"" + entry.label + "\" is on page " +
                            std::to_string(entry.page) + ", but the header has " +
                            PageRange(pages));
  }
  for (std::int32_t page = std::max(pages, 1); page < static_cast<std::int32_t>(kMaxPages); ++page) {
    PlannedFile later;
    later.kind = PlannedFileKind::kPageFile;
    later.page = page;
    later.name = InFolder(folder, model.BuildFileName(model.pageFileFormat, page));
    plan.laterPages.push_back(std::move(later));
  }
  if (pages < 2) return plan;

  PlannedFile include;
  include.kind = PlannedFileKind::kJumpTableInclude;
  include.name = InFolder(folder, model.BuildFileName(model.jumpTableFileFormat, 0));
  model.WriteJumpTableInclude(include.text);
  plan.files.push_back(std::move(include));
  for (std::int32_t page = 1; page < pages; ++page) {
    PlannedFile pageFile;
    pageFile.kind = PlannedFileKind::kPageFile;
    pageFile.page = page;
    pageFile.name = InFolder(folder, model.BuildFileName(model.pageFileFormat, page));
    model.WritePagePrologue(pageFile.text, page);
    plan.files.push_back(std::move(pageFile));
  }
  return plan;
}

SaveResult SavePlannedFiles(const SavePlan& plan, FileOutput& output, const SaveChoices& choices) {
  // Declared first, so that the lock is released, and the temporaries are
  // gone, before a noted signal is delivered.
  struct StopSignalsNoted {
    explicit StopSignalsNoted(FileOutput& layer) : layer(layer) { layer.BeginStopSignals(); }
    ~StopSignalsNoted() { layer.EndStopSignals(); }
    FileOutput& layer;
  } stopSignals(output);
  SaveLock lock(output);
  SaveResult result;
  std::vector<Target> targets;
  std::vector<Removal> removals;
  if (CheckTargets(plan, output, choices, lock, targets, removals, result) &&
      StageTargets(output, targets, result) && ReplaceTargets(output, targets, result)) {
    RemoveMovedFiles(output, removals, result);
  }
  return result;
}

}  // namespace quorvel
