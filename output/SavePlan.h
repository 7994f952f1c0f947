#pragma once

// The plan of a save: every file's name and text, worked out from the model
// without touching the disk. SaveTransaction.h puts a plan on the disk.
//
//   DiskFileSystem disk;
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
  // Page-file formats that earlier saves of this header may have used, whose
  // page files a save offers to carry over like those of a renamed application.
  std::vector<std::string> formerPageFileFormats;
  // The names of the pages beyond the last, up to the highest page there
  // can be, without text: such a file that holds code is warned about, never written.
  std::vector<PlannedFile> laterPages;
  // What the model alone says may be lost: jump entries beyond the last page
  // (their labels as the model holds them).
  std::vector<std::string> warnings;
};

// The plan for saving model with its header source at path and the companion
// files, under the names BuildFileName gives them, in folder (with its
// trailing separator; "" for the current directory) unless a name format
// gives an absolute path. Sets byteCount as WriteHeaderSource does; reads and
// writes no file.
SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder);

// The name that model's formats give the companion file of kind (and page)
// in folder, as PlanSave names it: "" when its format gives none.
std::string CompanionName(const HeaderModel& model, PlannedFileKind kind, int page,
                          const std::string& folder);

}  // namespace quorvel
