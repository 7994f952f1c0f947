#include "model/FileNameFormat.h"

#include <cstdio>
#include <vector>

#include "model/LineText.h"

namespace quorvel {
namespace {

constexpr int kMaxFieldSize = 255;  // largest width or precision accepted

// One piece of a parsed format: literal text, or one conversion with its flags, width and precision.
struct Piece {
  enum Kind { kLiteral, kText, kNumber } kind = kLiteral;
  std::string text;  // the literal, or the whole conversion ("%-8.3s")
};

// A text that can stand between the quotes of an include line.
bool IsQuotable(const std::string& text) {
  return text.find('"') == std::string::npos && !HasControlCharacter(text);
}

// Reads decimal digits at pos; false when the number exceeds kMaxFieldSize.
bool ReadFieldSize(const std::string& format, std::size_t& pos) {
  int value = 0;
  while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
    value = value * 10 + (format[pos] - '0');
    if (value > kMaxFieldSize) return false;
    ++pos;
  }
  return true;
}

bool Parse(const std::string& format, std::vector<Piece>& pieces) {
  if (format.empty()) return false;  // it could name no file
  // A conversion holds neither, so this checks the literal text.
  if (!IsQuotable(format)) return false;
  bool haveText = false;
  bool haveNumber = false;
  std::string literal;
  std::size_t pos = 0;
  while (pos < format.size()) {
    if (format[pos] != '%') {
      literal += format[pos++];
      continue;
    }
    const std::size_t start = pos++;
    if (pos < format.size() && format[pos] == '%') {
      literal += '%';
      ++pos;
      continue;
    }
    std::string flags;
    while (pos < format.size() && std::string("-+ 0#'").find(format[pos]) != std::string::npos) {
      flags += format[pos++];
    }
    if (!ReadFieldSize(format, pos)) return false;
    if (pos < format.size() && format[pos] == '.') {
      ++pos;
      if (!ReadFieldSize(format, pos)) return false;
    }
    if (pos >= format.size()) return false;  // a lone % or an unfinished conversion
    const char conversion = format[pos++];
    Piece piece;
    if (conversion == 's') {
      if (haveText || haveNumber || flags.find_first_not_of('-') != std::string::npos) return false;
      haveText = true;
      piece.kind = Piece::kText;
    } else if (conversion == 'd') {
      if (!haveText || haveNumber || flags.find_first_not_of("-+ 0") != std::string::npos) {
        return false;
      }
      haveNumber = true;
      piece.kind = Piece::kNumber;
    } else {
      return false;  // other conversions, '*', length modifiers, positions
    }
    piece.text = format.substr(start, pos - start);
    if (!literal.empty()) pieces.push_back({Piece::kLiteral, literal});
    literal.clear();
    pieces.push_back(piece);
  }
  if (!literal.empty()) pieces.push_back({Piece::kLiteral, literal});
  return true;
}

// snprintf of a single checked conversion with its single argument.
template <typename Arg>
void AppendConversion(std::string& out, const std::string& conversion, Arg arg) {
  const int size = std::snprintf(nullptr, 0, conversion.c_str(), arg);
  if (size <= 0) return;
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), conversion.c_str(), arg);
  out.append(buffer.data(), static_cast<std::size_t>(size));
}

}  // namespace

bool IsSupportedIncludeFile(const std::string& name) { return !name.empty() && IsQuotable(name); }

bool IsSupportedFileNameFormat(const std::string& format) {
  std::vector<Piece> pieces;
  return Parse(format, pieces);
}

bool GivesEachPageItsOwnName(const std::string& format) {
  return IsSupportedFileNameFormat(format) &&
         FormatFileName(format, "A", 1) != FormatFileName(format, "A", 2);
}

std::string FormatFileName(const std::string& format, const std::string& name, int page) {
  std::vector<Piece> pieces;
  if (!Parse(format, pieces)) return std::string();
  std::string out;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case Piece::kLiteral:
        out += piece.text;
        break;
      case Piece::kText:
        AppendConversion(out, piece.text, name.c_str());
        break;
      case Piece::kNumber:
        AppendConversion(out, piece.text, page);
        break;
    }
  }
  return out;
}

}  // namespace quorvel
