#pragma once

#include <cstddef>
#include <string>

#include "model/HeaderModel.h"

namespace quorvel {

// A developer key as the key field takes it, typed or stored: letters in
// upper case, only the hexadecimal digits of text, at most maxDigits of them;
// every other character is dropped. "01ab" gives "01AB", " 0x1f" gives "01F".
std::string MapDeveloperKey(const std::string& text, std::size_t maxDigits = kMaxKeyDigits);

}  // namespace quorvel
