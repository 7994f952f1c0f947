#pragma once

// Reading a header source that Quorvel did not write: one written by hand,
// or by another program, in the notations that assemblers for these devices
// take. What counts is the byte stream the device reads: the same tagged
// fields, signature block, closing field and fill as Quorvel writes, and for
// two or more pages the jump table after them, in any of these notations:
//
//   - data directives db, defb and byte for bytes, dw, defw and word for the
//     jump table's labels, in any case, with or without a leading dot, at the
//     start of the line or indented by spaces or tabs;
//   - numbers 080h (a digit first), $80, 0x80, %10000000, 10000000b and
//     decimal 128, in any case; strings and characters in double or single
//     quotes, mixed with numbers;
//   - the bytes of one field over several lines, or several fields on one
//     line;
//   - comments (; to the end of the line), blank lines, labels (Name:) on
//     their own lines or before a directive, and include lines (include,
//     .include or #include, in any case, the name in double or single quotes,
//     in <> or bare);
//   - the jump table as Quorvel writes it: jp StartApp, then for each entry
//     a word with its label and a byte with its page, then StartApp:.
//
// Before the header's first byte the importer takes blank lines, comments,
// labels, include lines and the page-0 prologue (DEFINE PAGE0, SEGMENT PAGE0,
// extern and public lines): the first include line names the device include
// file, and in a header of two or more pages the second one the jump-table
// include file; further ones are left as they are. Whatever follows the
// header is the code, which is not read.
//
// An import does not make the file Quorvel's: a save over it replaces a
// foreign file, unless the header part can be bounded exactly (HeaderImport)
// and the user keeps the rest.
//
//   HeaderModel model;                     // the user's formats and include file
//   std::string error;
//   OpenedHeader opened;
//   if (!ReadOrImportHeaderSource(text, model, error, &opened)) ... "line 12: ..."
//   if (opened.origin == HeaderOrigin::kImported) ... a note; the save asks first
//   // Later, saving over the file and keeping its code: import what is
//   // there now, and replace its header part with the plan's header.
//   if (ImportHeaderSource(old, scratch, error, true, &import) && import.bounded)
//     newText = ReplaceImportedHeader(old, import, plannedHeaderSource);

#include <cstddef>
#include <string>

#include "output/GeneratedFiles.h"
#include "output/HeaderSourceReader.h"

namespace quorvel {

class HeaderModel;

// What a save over an imported file needs besides the model.
//
// The header part is bounded when it can be replaced alone: the lines from
// the one that holds the header's first byte (the header start's tag) to the
// one that holds its last (for two or more pages: the StartApp: line after
// the jump table) hold nothing but the header's data directives, its jp,
// comments and blank lines; no label among them but that StartApp:, nothing
// on the first line before the first byte nor on the last after the last;
// and, for two or more pages, StartApp: follows the jump table. Everything
// before begin (include lines, the page-0 prologue, labels, comments) and
// from end on (the code) is then the user's, kept byte for byte by
// ReplaceImportedHeader. A save that keeps it should say so, and that the
// comments inside the part (commentLines) are replaced with it; the lines
// before begin keep what they say even where the model now says otherwise
// (its include file, page count or jump labels).
struct HeaderImport {
  TextForm form;  // the file's byte-order mark and the line end of its first line
  bool bounded = false;
  // Offsets into the text as given, the byte-order mark counted: where the
  // line of the header's first byte starts, and where the line end of its
  // last line ends. Set only when bounded.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t commentLines = 0;  // lines of the part that hold a comment
  // When not bounded, why: "line 14: the label AppName: inside the header
  // would be lost"; "" when bounded.
  std::string unbounded;
};

// Reads a header written in the notations above into model: its fields,
// name, key, page count, creation stamp, signature, jump entries in order
// (with keepJumps), and where present the device include file and the
// jump-table file-name format that names the include file as the text does
// (the model's own otherwise). Everything else in model is replaced by the
// defaults; its page-file format is kept. Fails, leaving model unchanged,
// with "line N: reason" in error for what it cannot read, for a value that
// the model cannot hold as the file has it, and for a text larger than
// kMaxHeaderSourceBytes (a reason alone). import, when given, receives what
// a save over the file needs.
bool ImportHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                        bool keepJumps = true, HeaderImport* import = nullptr);

// text, an imported file, with its header part replaced by that of
// headerSource (a header source as WriteHeaderSource writes it, such as the
// save plan's) in the file's line end: headerSource's lines from its first
// header byte to its end (StartApp: for two or more pages), between text's
// part before import.begin and its part from import.end on.
// REQUIRES: import.bounded, import from ImportHeaderSource of this very text
// (offsets into another text, even the same file read again after a change,
// mean nothing).
std::string ReplaceImportedHeader(const std::string& text, const HeaderImport& import,
                                  const std::string& headerSource);

// Where an opened header came from.
enum class HeaderOrigin {
  kQuorvel,   // Quorvel's layout, with any signature: the file is the header's own
  kImported,  // read by ImportHeaderSource: the file stays foreign to Quorvel
};

struct OpenedHeader {
  HeaderOrigin origin = HeaderOrigin::kQuorvel;
  HeaderSourceText parts;  // kQuorvel: the file's form and the code after the header
  HeaderImport import;     // kImported: what a save over the file needs
};

// What File > Open and quorvel-cli --from read: text as a header source of
// Quorvel's layout (ReadHeaderSource), else as an import
// (ImportHeaderSource), and which of the two it was in opened. Fails, model
// unchanged, with the import's "line N: reason" when neither can read it.
bool ReadOrImportHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                              OpenedHeader* opened = nullptr, bool keepJumps = true);

}  // namespace quorvel
