#pragma once

// Which existing files of a header's set are the header's own: the part of
// each that Quorvel writes, which a save writes again, and the developer's
// part after it, which it keeps; and what a save can keep of a header source
// that Quorvel did not write but reads (HeaderImport.h).

#include <cstddef>
#include <string>

#include "output/GeneratedFiles.h"

namespace quorvel {

class HeaderModel;
struct PlannedFile;
struct SavePlan;

// A header source in place that Quorvel did not write but reads as a header:
// one written by hand or by another program.
struct ImportedHeader {
  bool found = false;
  // Whether its header lines, firstLine to lastLine (counted from 1), can be
  // replaced alone, keeping every other line (SaveChoices::keepImportedCode);
  // commentLines of them hold a comment, which goes with them.
  bool bounded = false;
  int firstLine = 0;
  int lastLine = 0;
  int commentLines = 0;
  std::string whyNotBounded;  // when not bounded: "line 14: ..."
};

// Where the part that Quorvel wrote ends in bytes, an existing file of a set
// at planned's place (the header, with its page-0 prologue, of a header
// source; the whole of a jump-table include file that Quorvel wrote, whatever
// labels it names; a page file's prologue for its page, whatever labels it
// names), with the file's form; the developer's part follows. For a header
// source, header receives the header it holds (nullptr: never the header's
// own). "" then, or why the file is foreign.
std::string FindOwnPart(const PlannedFile& planned, const std::string& bytes, HeaderModel* header,
                        std::size_t& end, TextForm& form);

// Reads bytes, a header source that is not Quorvel's, as a header written by
// hand or by another program, filling imported. With keep and a header part
// that can be bounded, text receives bytes with that part replaced by
// planned's header, every other line kept, and warning says so where those
// lines may no longer fit the header; true then.
bool JudgeImportedHeader(const std::string& bytes, const PlannedFile& planned, const SavePlan& plan,
                         bool keep, ImportedHeader& imported, std::string& text,
                         std::string& warning);

}  // namespace quorvel
