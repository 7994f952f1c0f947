#pragma once

// One save of a header, for the dialog and the command line alike: first the
// plan, every file's name and text worked out from the model without touching
// the disk; then SavePlannedFiles, which checks every target before anything
// is replaced, writes every file to a temporary file beside its target, and
// only when all of them are written and flushed renames them into place
// (in SavePlan.cpp: CheckTargets, StageTargets, ReplaceTargets). It holds the
// save lock of every folder it writes in (SaveLock.h) from before its first
// read to after its last rename, looks at each target once more just before
// its rename, and stops at a stop signal, which it delivers once it has put
// back what it changed.
//
//   DiskFileOutput disk;
//   const SavePlan plan = PlanSave(model, path, FolderOf(path));
//   SaveResult result = SavePlannedFiles(plan, disk, false);
//   if (result.status == SaveStatus::kForeignFiles && UserSaysReplace(result.foreignFiles))
//     result = SavePlannedFiles(plan, disk, true);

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
};

// The plan for saving model with its header source at path and the companion
// files, under the names BuildFileName gives them, in folder (with its
// trailing separator; "" for the current directory) unless a name format
// gives an absolute path. Sets byteCount as
// WriteHeaderSource does; reads and writes no file.
SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder);

enum class SaveStatus {
  kSaved,         // every file is in place
  kNameClash,     // a file would get no name, or two files one: nothing written
  kForeignFiles,  // files that Quorvel did not write would be replaced: nothing written
  kFailed,        // a target was refused or a step failed: see oldFilesKept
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
  // kForeignFiles: the existing page files that do not start with a prologue
  // as Quorvel writes it, and an include file that is not one Quorvel wrote.
  std::vector<std::string> foreignFiles;
};

// Saves plan through output. An existing page file that starts with a
// prologue Quorvel wrote for its page gets the new prologue, and everything
// after the old one is kept byte for byte; an empty one counts as new. Foreign
// files (see SaveResult) are replaced only when replaceForeign is set.
// A save that another one holds up for more than a few seconds fails. A
// target that another program changed, created or removed after it was
// examined is not replaced: the save fails, and so it does at a stop signal.
// On any failure every temporary file is removed, and a failure after
// renames puts the files replaced before it back as they were, unless
// another program has changed them since.
SaveResult SavePlannedFiles(const SavePlan& plan, FileOutput& output, bool replaceForeign);

}  // namespace quorvel
