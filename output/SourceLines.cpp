/*
 * Splits a header source into lines on demand, and tells why a text in a wider encoding cannot be
 * one. Has does all the scanning: it moves next forward and appends to found and ends together, so
 * a line can be read only once Has has reached it. The text is held by reference and must outlive
 * the object.
 */
#include "output/SourceLines.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "model/LineText.h"
#include "output/GeneratedFiles.h"

namespace quorvel {

SourceLines::SourceLines(const std::string& text)
    : text(text), first(ByteOrderMarkLength(text)), next(first) {}

bool SourceLines::Has(std::size_t i) {
  while (found.size() <= i && next < text.size()) {
    std::size_t end = text.find('\n', next);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::size_t length = end - next;
    // A CR goes only when an LF follows: "ab\r\n" gives "ab" with its end at 4, while a CR ending
    // an unterminated last line stays.
    if (!last && length > 0 && text[end - 1] == '\r') --length;
    found.emplace_back(text, next, length);
    next = last ? end : end + 1;
    ends.push_back(next);
  }
  return i < found.size();
}

std::string WideTextProblem(const std::string& text) {
  // The lengths are explicit because the first mark begins with zero bytes, which would otherwise
  // end the string at once.
  for (const std::string_view mark : {std::string_view("\0\0\xFE\xFF", 4),
                                      std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")}) {
    if (text.compare(0, mark.size(), mark) != 0) continue;
    std::string hex;
    for (const char c : mark) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
      hex += digits;
    }
    hex.pop_back();
    return "the file starts with the byte-order mark " + hex +
           " of a text of two or four bytes a character; a header source has one byte a "
           "character (Latin-1, or UTF-8 with or without its byte-order mark)";
  }
  return std::string();
}

bool SourceLines::FirstControlCharacter(std::size_t last, std::size_t& line,
                                        unsigned char& code) const {
  for (std::size_t i = 0; i <= last && i < found.size(); ++i) {
    const auto at = std::find_if(found[i].begin(), found[i].end(), IsControlCharacter);
    if (at == found[i].end()) continue;
    line = i;
    code = static_cast<unsigned char>(*at);
    return true;
  }
  return false;
}

}  // namespace quorvel
