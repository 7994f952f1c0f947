/*
 * Converts between Qt's UTF-16 and single-byte Latin-1, and cleans up an edit's text as it changes
 * so that it converts without loss.
 */
#include "ui/platform/ModelText.h"

#include <algorithm>

#include "model/LineText.h"

namespace quorvel {

std::string ToModelText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    bytes.push_back(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
  }
  return bytes;
}

QString FromModelText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Latin1Validator::Latin1Validator(bool upperCase, QObject* parent)
    : QValidator(parent), upperCase_(upperCase) {}

QValidator::State Latin1Validator::validate(QString& input, int& pos) const {
  // The edit held no line break before, so one now came with the text just
  // inserted, which ends at the caret.
  const auto isLineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
  const qsizetype lineBreak =
      std::find_if(input.cbegin(), input.cend(), isLineBreak) - input.cbegin();
  if (lineBreak < input.size()) {
    // Pasting "x\ny" into "ab" after the a gives "ax\nyb" with the caret at 4 and the break at 2;
    // two characters go, leaving "axb" and the caret at 2.
    const qsizetype end = pos > lineBreak ? pos : input.size();
    input.remove(lineBreak, end - lineBreak);
    pos = static_cast<int>(std::min<qsizetype>(pos, lineBreak));
  }
  // Going backwards keeps the indexes still to be visited valid after a removal.
  for (qsizetype i = input.size() - 1; i >= 0; --i) {
    const char16_t code = input[i].unicode();
    if (code <= 0xFF && IsControlCharacter(static_cast<char>(code))) {
      input.remove(i, 1);
      if (i < pos) --pos;
    }
  }
  for (QChar& c : input) {
    if (c.unicode() > 0xFF) return Invalid;
    if (upperCase_) {
      const QChar upper = c.toUpper();
      // The capital of ÿ is U+0178, outside Latin-1, so ÿ stays as it is.
      if (upper.unicode() <= 0xFF) c = upper;
    }
  }
  return Acceptable;
}

}  // namespace quorvel
