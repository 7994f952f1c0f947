#include "model/DeveloperKey.h"

namespace quorvel {

std::string MapDeveloperKey(const std::string& text, std::size_t maxDigits) {
  std::string key;
  for (char c : text) {
    if (key.size() == maxDigits) break;
    // ASCII letters only: a Latin-1 byte such as 0xE1 is no digit in any case.
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) key += c;
  }
  return key;
}

}  // namespace quorvel
