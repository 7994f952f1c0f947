#pragma once

// Opening a header source, for the dialog and the command line alike: the
// file is examined and read through the file layer, and its text becomes a
// model in one place, ReadHeaderText. Each front end turns the status into
// its own words, as it does for a save's result.
//
//   HeaderModel model;
//   ApplyPreferences(settings, model);  // what the file does not say
//   const HeaderFileRead read = ReadHeaderFile(disk, path, model);
//   if (read.status != HeaderFileStatus::kRead) ... // say why, model unchanged

#include <string>

#include "output/HeaderImport.h"
#include "output/HeaderSourceReader.h"

namespace quorvel {

class FileSystem;
class HeaderModel;

enum class HeaderFileStatus {
  kRead,         // the model holds the header
  kUnexamined,   // the file could not be examined: problem
  kMissing,      // there is no such file
  kFolder,       // it is a folder
  kNotRegular,   // a pipe, a device or the like, neither read nor waited for
  kTooLarge,     // larger than kMaxHeaderSourceBytes
  kUnreadable,   // reading it failed: problem
  kNotHeader,    // not a header source that Quorvel reads: problem
};

struct HeaderFileRead {
  HeaderFileStatus status = HeaderFileStatus::kRead;
  // kNotHeader: the reader's "line N: reason". kUnexamined and kUnreadable:
  // the system's reason ("Permission denied"), "" when it gave none.
  std::string problem;
  // kRead: whether the header is in Quorvel's layout (the file its own) or
  // was imported from a header written by hand or by another program, and
  // for Quorvel's layout the file's form and the code below the header.
  HeaderOrigin origin = HeaderOrigin::kQuorvel;
  HeaderSourceText parts;
};

// Reads the header source text into model as ReadOrImportHeaderSource does:
// Quorvel's layout first, else a header written by hand or by another
// program (without keepJumps the jump entries are checked, not added); kRead
// or kNotHeader, model unchanged on kNotHeader.
HeaderFileRead ReadHeaderText(const std::string& text, HeaderModel& model, bool keepJumps = true);

// Reads the header source at path through files into model, as
// ReadHeaderText reads it. Only a regular file of at most
// kMaxHeaderSourceBytes is read; anything else is refused before a byte of
// it is read or waited for. On any status but kRead, model is unchanged.
HeaderFileRead ReadHeaderFile(FileSystem& files, const std::string& path, HeaderModel& model,
                              bool keepJumps = true);

}  // namespace quorvel
