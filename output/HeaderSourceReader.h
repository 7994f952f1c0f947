#pragma once

#include <cstddef>
#include <string>

#include "output/GeneratedFiles.h"

namespace quorvel {

class HeaderModel;

// The largest text ReadHeaderSource takes. A header source is a few
// kilobytes; this leaves room for very long labels. Whoever reads the file
// should stop reading past it, so that a device or a huge file cannot
// exhaust memory.
inline constexpr std::size_t kMaxHeaderSourceBytes = 16 * 1024 * 1024;

// Why a text over kMaxHeaderSourceBytes is refused, for a message that puts
// what is too large before it: "larger than 16 MiB, which no header source of
// Quorvel is".
std::string TooLargeForHeaderSource();

// What a header source's file holds besides the header.
struct HeaderSourceText {
  TextForm form;     // its byte-order mark and the line end of its first line
  std::string code;  // every byte after the header's last line: page 0's code
};

// Reads a header source in Quorvel's layout into model: its fields, name,
// key, page count, creation stamp, signature (Quorvel's, or the 64 bytes of
// another program that writes this layout), include file, jump entries in
// order, and the jump-table file-name format that names the include file as
// the text does (the model's own when it does). Everything else in model is
// replaced by the defaults; its page-file format is kept. A file it reads is
// the header's own: a save replaces its header and keeps the code.
// Succeeds only when text starts with the lines that the model read writes
// (past a UTF-8 byte-order mark, each line ending in CR LF or LF); whatever
// follows the last of them is the code, which parts receives when given.
// Returns false with "line N: reason" in error otherwise (a reason alone for
// a text larger than kMaxHeaderSourceBytes), leaving model unchanged. Without
// keepJumps the jump entries are checked but not added to the model.
bool ReadHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                      bool keepJumps = true, HeaderSourceText* parts = nullptr);

}  // namespace quorvel
