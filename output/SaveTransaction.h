#pragma once

// A save of a plan (SavePlan.h), for the dialog and the command line alike:
// SavePlannedFiles checks every target before anything is replaced, writes
// every file that changes to a staged file beside its target, and only when
// all of them are written and flushed renames them into place, the header
// last. It works on folders held open (FileSystem.h), holds the save lock of
// every folder it writes in (SaveLock.h) from before its first read to after
// its last rename, looks at each target once more just before its rename,
// and stops at a stop signal, which it delivers once it has put back what
// it changed.
//
// The files of a set belong to their header: what Quorvel writes in the
// existing header source (the header, its page-0 prologue), in the include
// file and in each page file (its prologue for its page) is replaced, and
// everything after it, the code, is kept byte for byte in the form the file
// has (GeneratedFiles.h). Any other existing file that is not empty is
// foreign, and replacing it discards its content. A target whose bytes
// would not change is left as it is, its time and identity kept.

#include <string>
#include <vector>

#include "output/OwnFiles.h"

namespace quorvel {

class FileSystem;
struct SavePlan;

// What the user said about the files that a save would otherwise ask about.
struct SaveChoices {
  bool replaceForeign = false;  // replace foreign files, discarding their content
  // Page files of the header replaced that hold code under the names its
  // application name or an earlier page-file format gave them, where this
  // save names the pages otherwise:
  enum class Elsewhere { kAsk, kCarryOver, kLeave } elsewhere = Elsewhere::kAsk;
  bool stopForWarnings = false;  // write nothing when the plan or the check warns
  // Over a header source that Quorvel did not write but reads as a header
  // (ImportedHeader), whose header lines can be told from the rest: replace
  // those lines alone and keep everything else in the file.
  bool keepImportedCode = false;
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
  // Why, as "it does not start with a prologue that Quorvel writes for page 1".
  std::string reason;
  bool operator==(const NamedFile&) const = default;
};

// A file of the header replaced (a page file, or its include file) that goes
// to the name this save gives it, with the code a page file holds.
struct MovedFile {
  std::string from;
  std::string to;
  bool formerFormat = false;  // from names it under a former page-file format of the plan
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
  // The planned files that already held what the save would write, left as
  // they were, in plan order.
  std::vector<std::string> upToDate;
  // The header source in place, when it is a header that Quorvel did not write.
  ImportedHeader imported;
};

// Saves plan through files. An existing header source that Quorvel wrote
// (with or without code after it), an include file that Quorvel wrote and a
// page file that starts with a prologue that Quorvel writes for its page get
// the new text in their own form, their code kept; an empty file counts as
// new. Foreign files are replaced only with choices.replaceForeign. When the
// header replaced names its page files otherwise than the plan (its
// application was renamed, or the page-file format was one of the plan's
// former ones) and one of them holds code, choices.elsewhere says whether
// that code goes to the new page files, the old files (and the old include
// file) removed once every new file is in place, or stays where it is. No
// file is ever removed for a warning. A save that another one of the user's
// holds up for more than a few seconds fails. A target that another program
// changed, created or removed after it was examined is not replaced: the
// save fails, and so it does at a stop signal; an old file so changed is not
// removed. On any failure every staged file is removed, and a failure after
// renames puts the files replaced before it back as they were, unless
// another program has changed them since. Staged files that earlier saves
// of the user left in a target's folder are removed.
SaveResult SavePlannedFiles(const SavePlan& plan, FileSystem& files, const SaveChoices& choices);

}  // namespace quorvel
