#pragma once

// One save of a header, for the dialog and the command line alike: first the
// plan, every file's name and text worked out from the model without touching
// the disk; then SavePlannedFiles, which checks every target before anything
// is replaced, writes every file to a temporary file beside its target, and
// only when all of them are written and flushed renames them into place
// (in SavePlan.cpp: CheckTargets, StageTargets, ReplaceTargets, then
// RemoveMovedFiles for the files whose code went to new names). It holds the
// save lock of every folder it writes in (SaveLock.h) from before its first
// read to after its last rename, looks at each target once more just before
// its rename, and stops at a stop signal, which it delivers once it has put
// back what it changed.
//
// The files of a set belong to their header: what Quorvel wrote in the
// existing header source (the header, its page-0 prologue) and in the
// companions it names (the include file, each page file's prologue) is
// replaced, and everything after it, the code, is kept byte for byte in the
// form the file has (GeneratedFiles.h). Any other existing file that is not
// empty is foreign, and replacing it discards its content.
//
//   DiskFileOutput disk;
//   const SavePlan plan = PlanSave(model, path, FolderOf(path));
//   SaveChoices choices;
//   SaveResult result = SavePlannedFiles(plan, disk, choices);
//   if (result.status == SaveStatus::kForeignFiles && UserSaysReplace(result.foreignFiles)) {
//     choices.replaceForeign = true;
//     result = SavePlannedFiles(plan, disk, choices);
//   }

#include <string>
#include <vector>

namespace quorvel {

class FileOutput;
class HeaderModel;

enum class PlannedFileKind { kHeaderSource, kJumpTableInclude, kPageFile };

// One file of a save.
struct PlannedFile {
  PlannedFileKind kind = PlannedFileKind::kHeaderSource;
  int page = 0;      // the ROM page of a page file
  std::string name;  // as saving opens it; empty when its name format gives none
  std::string text;  // what Quorvel writes; for a page file, its prologue
};

// The header source file first; for 2 or more pages then the jump-table
// include file and the page files of pages 1 to count - 1, in that order.
struct SavePlan {
  std::vector<PlannedFile> files;
  int pages = 1;  // the model's page count
  // What names the files of the header that the save replaces, as PlanSave got it.
  std::string folder;
  std::string jumpTableFileFormat;
  std::string pageFileFormat;
  // The names of the pages beyond the last, up to the highest page there
  // can be: such a file that holds code is warned about, never written.
  std::vector<PlannedFile> laterPages;
  // What the model alone says may be lost: jump entries beyond the last page
  // (their labels as the model holds them).
  std::vector<std::string> warnings;
};

// The plan for saving model with its header source at path and the companion
// files, under the names BuildFileName gives them, in folder (with its
// trailing separator; "" for the current directory) unless a name format
// gives an absolute path. Sets byteCount as
// WriteHeaderSource does; reads and writes no file.
SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder);

// What the user said about the files that a save would otherwise ask about.
struct SaveChoices {
  bool replaceForeign = false;  // replace foreign files, discarding their content
  // Page files of the header replaced that hold code under the names its
  // application name gave them, where this save names the pages otherwise:
  enum class Elsewhere { kAsk, kCarryOver, kLeave } elsewhere = Elsewhere::kAsk;
  bool stopForWarnings = false;  // write nothing when the plan or the check warns
};

enum class SaveStatus {
  kSaved,          // every file is in place
  kNameClash,      // a file would get no name, or two files one: nothing written
  kForeignFiles,   // foreign files would be replaced: nothing written
  kCodeElsewhere,  // the header's page code lies under other names (movedFiles): nothing written
  kWarnings,       // warnings, and stopForWarnings: nothing written
  kFailed,         // a target was refused or a step failed: see oldFilesKept
};

// An existing file named in a result, and why it is there.
struct NamedFile {
  std::string name;  // as planned
  // Why, as "it does not start with the prologue that Quorvel wrote for page 1 of A.asm".
  std::string reason;
  bool operator==(const NamedFile&) const = default;
};

// A file of the header replaced (a page file, or its include file) that goes
// to the name this save gives it, with the code a page file holds.
struct MovedFile {
  std::string from;
  std::string to;
  bool operator==(const MovedFile&) const = default;
};

struct SaveResult {
  SaveStatus status = SaveStatus::kSaved;
  std::string file;     // the file that failed, as planned; "" when it has no name
  std::string reason;   // why, as "it is a folder"
  std::string message;  // one line with both: "cannot replace X.inc: it is a folder"
  // True when files were put in place before the failure; oldFilesKept
  // then says whether they all got their old content back. False: no file
  // was changed.
  bool filesTouched = false;
  // False only when a rename failed after others and a file replaced before
  // it could not be given its old content back (the message names it).
  bool oldFilesKept = true;
  // Found by the check, also when it stopped for another reason: existing
  // files that are neither empty nor the header's own, in plan order;
  // the page files whose code would move (or moved) to new names; what the
  // files on disk say may be lost without being written over, for the user
  // to see beside the plan's warnings.
  std::vector<NamedFile> foreignFiles;
  std::vector<MovedFile> movedFiles;
  std::vector<std::string> warnings;
};

// Saves plan through output. An existing header source that Quorvel wrote
// (with or without code after it) and each companion it names that starts
// with what Quorvel wrote for it get the new text in their own form, their
// code kept; an empty file counts as new. Foreign files are replaced only
// with choices.replaceForeign. When the header replaced names its page files
// otherwise than the plan (its application was renamed) and one of them
// holds code, choices.elsewhere says whether that code goes to the new page
// files, the old files (and the old include file) removed once every new
// file is in place, or stays where it is. No file is ever removed for a
// warning. A save that another one holds up for more than a few seconds
// fails. A target that another program changed, created or removed after it
// was examined is not replaced: the save fails, and so it does at a stop
// signal; an old file so changed is not removed. On any failure every
// temporary file is removed, and a failure after renames puts the files
// replaced before it back as they were, unless another program has changed
// them since.
SaveResult SavePlannedFiles(const SavePlan& plan, FileOutput& output, const SaveChoices& choices);

}  // namespace quorvel
