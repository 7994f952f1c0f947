#include "model/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvel {
namespace {

// The largest whole part whose major * 256 + 100 still fits 32 bits.
constexpr double kLargestMajor = 16777215.0;

bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::size_t SkipSpace(const std::string& text, std::size_t pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return pos;
}

std::size_t SkipDigits(const std::string& text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// The decimal number at the start of text, as strtod reads it in the C locale
// but without hexadecimal, infinity and NaN forms; 0 when there is none.
double ParseDecimal(const std::string& text) {
  std::size_t pos = SkipSpace(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t start = pos;
  std::size_t end = SkipDigits(text, pos);
  std::size_t digits = end - start;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    digits += fractionEnd - end - 1;
    end = fractionEnd;
  }
  if (digits == 0) return 0.0;
  bool negativeExponent = false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
      negativeExponent = text[exponent] == '-';
      ++exponent;
    }
    // The exponent belongs to the number only when it has a digit.
    if (exponent < text.size() && IsDigit(text[exponent])) end = SkipDigits(text, exponent);
    else negativeExponent = false;
  }

  double value = 0.0;
  const auto result = std::from_chars(text.data() + start, text.data() + end, value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Far too small or far too large: the sign of the exponent tells which.
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

std::uint32_t ParseIntegerValue(const std::string& text) {
  std::size_t pos = SkipSpace(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::uint32_t value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    value = value * 10 + static_cast<std::uint32_t>(text[pos] - '0');
  }
  return negative ? 0u - value : value;
}

std::uint32_t ParseBasecodeValue(const std::string& text) {
  const double number = ParseDecimal(text);
  if (!(number > 0.0)) return 0;
  const double whole = std::floor(number);
  // Infinity has no fraction; its hundredths are 0 like those of any whole number.
  const double fraction = std::isinf(number) ? 0.0 : number - whole;
  const auto minor = static_cast<std::uint32_t>((fraction + 0.005) * 100.0);
  // A whole part too large for major * 256 in 32 bits takes the largest that
  // fits, which is far beyond any field: SetField then limits it, as it limits
  // every other value too large for its field.
  const auto major = static_cast<std::uint32_t>(std::min(whole, kLargestMajor));
  return major * 256u + minor;
}

std::string FormatBasecodeValue(std::uint32_t value) {
  const double number =
      static_cast<double>((value >> 8) & 0xFF) + static_cast<double>(value & 0xFF) * 0.01;
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

}  // namespace quorvel
