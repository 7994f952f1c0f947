#pragma once

// Texts that go into one line of a generated file: the name, the developer
// key, jump labels, the include file and the file-name formats. No such line
// may hold a control character, least of all a line break.

#include <string>

namespace quorvel {

// True for the characters below 0x20 and for 0x7F.
constexpr bool IsControlCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7F;
}

bool HasControlCharacter(const std::string& text);

// text as a one-line edit takes it: cut at its first line break (CR or LF),
// every other control character dropped. A text without control characters
// comes back unchanged.
std::string OneLineText(const std::string& text);

}  // namespace quorvel
