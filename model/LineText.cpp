/*
 * Finds control characters and strips them from one-line texts.
 */
#include "model/LineText.h"

#include <algorithm>

namespace quorvel {

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

std::string OneLineText(const std::string& text) {
  // Without a line break find_first_of gives npos, so substr keeps the whole text.
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  line.erase(std::remove_if(line.begin(), line.end(), IsControlCharacter), line.end());
  return line;
}

}  // namespace quorvel
