#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace quorvel {

// Appends value in decimal, as "%d" writes it; locale-independent.
inline void AppendDecimal(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Appends one byte as "%03Xh": three upper-case hexadecimal digits and an h.
inline void AppendHexByte(std::string& out, std::uint32_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '0';
  out += kDigits[(byte >> 4) & 0xF];
  out += kDigits[byte & 0xF];
  out += 'h';
}

}  // namespace quorvel
