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

// Reads an existing companion file and works out its new text; marks foreign
// files, which Quorvel did not write. False with the refusal when it cannot be read.
bool ReadCompanion(FileOutput& output, Target& target, bool& foreign, SaveResult& result) {
  const PlannedFile& planned = *target.planned;
  target.text = planned.text;
  foreign = false;
  if (planned.kind == PlannedFileKind::kHeaderSource || !target.status.exists) return true;
  errno = 0;
  if (!output.Read(target.path, kMaxReadBytes, target.old)) {
    const bool page = planned.kind == PlannedFileKind::kPageFile;
    result = Fail(target, "it cannot be read" + ErrorSuffix() +
                              (page ? ", so the code in it could not be kept"
                                    : ", so it cannot be told whether Quorvel wrote it"));
    return false;
  }
  if (target.old.empty()) return true;  // nothing in it to keep or to lose
  if (planned.kind == PlannedFileKind::kJumpTableInclude) {
    foreign = !IsGeneratedJumpTableInclude(target.old);
    return true;
  }
  const std::size_t prologue = GeneratedPrologueLength(target.old, planned.page);
  if (prologue == std::string::npos) {
    foreign = true;
  } else {
    target.text.append(target.old, prologue, std::string::npos);
  }
  return true;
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

// The check, before the first byte is written: one target for each planned
// file, each named and its links followed; the lock of their folders taken;
// each examined, apart from the others and replaceable or creatable in its
// folder; then each existing companion read and the new text of every
// target worked out. Foreign files are listed in result and, unless
// replaceForeign, refused. False with the refusal in result.
bool CheckTargets(const SavePlan& plan, FileOutput& output, bool replaceForeign, SaveLock& lock,
                  std::vector<Target>& targets, SaveResult& result) {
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
  for (Target& target : targets) {
    bool foreign = false;
    if (!ReadCompanion(output, target, foreign, result)) return false;
    if (foreign) result.foreignFiles.push_back(target.planned->name);
  }
  if (Stopped(output, targets[0], result)) return false;
  if (!result.foreignFiles.empty() && !replaceForeign) {
    result.status = SaveStatus::kForeignFiles;
    result.message = "files that Quorvel did not write would be replaced";
    return false;
  }
  result.foreignFiles.clear();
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

}  // namespace

SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder) {
  SavePlan plan;
  PlannedFile header;
  header.name = path;
  model.WriteHeaderSource(header.text);  // also sets byteCount for the include file
  plan.files.push_back(std::move(header));

  const std::int32_t pages = model.GetFieldValue(kFieldPages);
  if (pages < 2) return plan;
  // A format that names no file gives no name at all, not the bare folder;
  // one that names an absolute path keeps it.
  auto inFolder = [&folder](const std::string& name) {
    return name.empty() || std::filesystem::path(name).is_absolute() ? name : folder + name;
  };

  PlannedFile include;
  include.kind = PlannedFileKind::kJumpTableInclude;
  include.name = inFolder(model.BuildFileName(model.jumpTableFileFormat, 0));
  model.WriteJumpTableInclude(include.text);
  plan.files.push_back(std::move(include));
  for (std::int32_t page = 1; page < pages; ++page) {
    PlannedFile pageFile;
    pageFile.kind = PlannedFileKind::kPageFile;
    pageFile.page = page;
    pageFile.name = inFolder(model.BuildFileName(model.pageFileFormat, page));
    model.WritePagePrologue(pageFile.text, page);
    plan.files.push_back(std::move(pageFile));
  }
  return plan;
}

SaveResult SavePlannedFiles(const SavePlan& plan, FileOutput& output, bool replaceForeign) {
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
  if (CheckTargets(plan, output, replaceForeign, lock, targets, result) &&
      StageTargets(output, targets, result)) {
    ReplaceTargets(output, targets, result);
  }
  return result;
}

}  // namespace quorvel
