/*
 * Converts between Qt's UTF-16 text and the model's one-byte Latin-1 text, and keeps edits to
 * characters that survive the trip, since ToModelText turns others into question marks.
 */
#include "ui/ModelText.h"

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

QValidator::State Latin1Validator::validate(QString& input, int& /*pos*/) const {
  for (QChar& c : input) {
    if (c.unicode() > 0xFF) return Invalid;
    if (upperCase_) {
      const QChar upper = c.toUpper();
      // The capital of U+00FF is U+0178, outside Latin-1, so that letter stays as typed.
      if (upper.unicode() <= 0xFF) c = upper;
    }
  }
  return Acceptable;
}

}  // namespace quorvel
