#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// A decimal integer read as atol reads it (white space, sign, digits up to the
// first other character, 32-bit wrap-around, no digits gives 0), as unsigned.
std::uint32_t ParseIntegerValue(const std::string& text);

// A lowest basecode typed as major.minor: the decimal number at the start of
// text (always with '.' as the point, whatever the locale), 0 unless it is
// greater than 0, else major * 256 + minor with minor the hundredths, 0 to 100;
// a whole part of 2^24 or more counts as 2^24 - 1, so the value never wraps.
std::uint32_t ParseBasecodeValue(const std::string& text);

// A basecode value as "%.2f" of bits 8-15 plus bits 0-7 hundredths, with '.'
// whatever the locale: 0x010D gives "1.13".
std::string FormatBasecodeValue(std::uint32_t value);

}  // namespace quorvel
