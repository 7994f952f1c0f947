#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace quorvel {

// Why text cannot be a header source when it starts with the byte-order
// mark of a text of two or four bytes a character; "" when it does not.
std::string WideTextProblem(const std::string& text);

// The lines of a header source's text past a UTF-8 byte-order mark, split at
// LF with one CR before each LF dropped (a final line end adds no line), each
// found when it is first asked for: a reader that stops at its first bad
// line has looked at no more lines than that, so its memory follows what it
// read, whatever the number of lines in the text. The reader of Quorvel's
// layout and the importer of other headers share it.
class SourceLines {
 public:
  explicit SourceLines(const std::string& text);
  SourceLines(const SourceLines&) = delete;
  SourceLines& operator=(const SourceLines&) = delete;

  // Whether the text has a line i.
  bool Has(std::size_t i);

  // Line i. REQUIRES: Has(i). References stay valid as further lines are found.
  const std::string& operator[](std::size_t i) const { return found[i]; }

  // Where line i starts in the text, and where its line end ends. REQUIRES: Has(i).
  std::size_t Start(std::size_t i) const { return i == 0 ? first : ends[i - 1]; }
  std::size_t End(std::size_t i) const { return ends[i]; }

  // The text the lines are of.
  const std::string& Text() const { return text; }

  // The first of lines 0 to last that has been found and holds a control
  // character; false when none does.
  bool FirstControlCharacter(std::size_t last, std::size_t& line, unsigned char& code) const;

 private:
  const std::string& text;
  std::size_t first;  // where line 0 starts, past the byte-order mark
  std::size_t next;   // where the next line starts
  std::deque<std::string> found;
  std::vector<std::size_t> ends;
};

}  // namespace quorvel
