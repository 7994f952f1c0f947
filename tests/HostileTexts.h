#pragma once

// Texts that could break a line of a generated file, or that will not
// assemble, for the tests of every way a text comes in: the dialogs' edits,
// the model's setters, quorvel-cli and the header-source reader. Each is
// used as "A" + text + "B".

#include <string>
#include <vector>

namespace quorvel::test {

struct HostileText {
  const char* what;
  std::string text;
  std::string oneLine;  // what a one-line edit (on a paste) and the model keep of "A" text "B"
  bool control;         // holds a control character: quorvel-cli and the reader refuse it
  bool plainLabel;      // "A" text "B" is a plain assembler label: no warning
  bool quotable;        // it can stand between the quotes of the include line
};

inline const std::vector<HostileText>& HostileTexts() {
  static const std::vector<HostileText> texts = {
      {"CR", "\r", "A", true, false, false},
      {"LF", "\n", "A", true, false, false},
      {"CR LF and more", "\r\nC\nD", "A", true, false, false},
      {"TAB", "\t", "AB", true, false, false},
      {"NUL", std::string(1, '\0'), "AB", true, false, false},
      {"DEL", "\x7F", "AB", true, false, false},
      {"a double quote", "\"", "A\"B", false, false, false},
      {"a semicolon", ";", "A;B", false, false, true},
      {"a space", " ", "A B", false, false, true},
      {"1,000 letters", std::string(1000, 'L'), "A" + std::string(1000, 'L') + "B", false, true, true},
      {"Latin-1 letters", "\xE9\xFC", "A\xE9\xFC" "B", false, false, true},
  };
  return texts;
}

// The number (from 1) of the first line of text that holds a control
// character other than its CR LF end, or that has no CR LF end; 0 when every
// line is one line.
inline int FirstBrokenLine(const std::string& text) {
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) return number;
    for (std::size_t i = start; i < end; ++i) {
      const auto code = static_cast<unsigned char>(text[i]);
      if (code < 0x20 || code == 0x7F) return number;
    }
    start = end + 2;
  }
  return 0;
}

}  // namespace quorvel::test
