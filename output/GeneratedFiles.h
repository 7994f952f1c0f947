#pragma once

// How saving recognises the parts of existing files that Quorvel wrote
// itself, which it may change without asking, and how it writes them again in
// the form the file already has.
//
// A file's form: it may start with the UTF-8 byte-order mark, which is kept
// and otherwise ignored, and its lines may end in CR LF or LF, each line on
// its own. Recognising takes either line end on every line; the lines that
// Quorvel writes again take the line end of the file's first line, so that a
// file checked out with LF line ends stays LF. Everything after Quorvel's
// part is the developer's and is kept byte for byte, whatever its line ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

class HeaderModel;

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte-order mark that text starts with: 0 when none.
std::size_t ByteOrderMarkLength(const std::string& text);

// The byte-order mark and line end of an existing file's text.
struct TextForm {
  bool byteOrderMark = false;
  std::string_view lineEnd = "\r\n";  // of the first line; CR LF for a text without one
};

TextForm FormOf(const std::string& text);

// text as Quorvel writes it (CR LF lines) in form: the mark first when form
// has one, and every CR LF made form's line end.
std::string InForm(const std::string& text, const TextForm& form);

// Where the lines of expected (CR LF lines) end when text starts with them
// past its byte-order mark, each ending in CR LF or LF; std::string::npos
// when it does not.
std::size_t MatchedLength(const std::string& text, const std::string& expected);

// Where the page prologue that text starts with ends, when that prologue is
// one that WritePagePrologue writes for page and names only labels of known's
// jump table (any of them, on any page); std::string::npos otherwise. Pass
// nullptr to take any labels.
std::size_t GeneratedPrologueLength(const std::string& text, int page, const HeaderModel* known);

// True when text is a jump-table include file that WriteJumpTableInclude
// writes (with any jump table and header size), in any form.
bool IsGeneratedJumpTableInclude(const std::string& text);

// True when text holds more than blank lines and spaces from pos on.
bool HoldsCode(const std::string& text, std::size_t pos);

}  // namespace quorvel
