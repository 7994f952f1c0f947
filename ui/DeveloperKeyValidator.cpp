#include "ui/DeveloperKeyValidator.h"

namespace quorvel {
namespace {

bool IsHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

DeveloperKeyValidator::DeveloperKeyValidator(int maxChars, QObject* parent)
    : QValidator(parent), maxChars_(maxChars) {}

QString DeveloperKeyValidator::Map(const QString& text, int maxChars) {
  QString key;
  for (const QChar c : text) {
    if (key.size() == maxChars) break;
    // Only ASCII letters: the upper case of a Latin-1 letter such as 'ß' is no digit.
    const QChar upper = c.unicode() < 0x80 ? c.toUpper() : c;
    if (IsHexDigit(upper)) key.append(upper);
  }
  return key;
}

QValidator::State DeveloperKeyValidator::validate(QString& input, int& /*pos*/) const {
  const QString key = Map(input, maxChars_);
  if (key.size() != input.size()) return Invalid;
  input = key;
  return Acceptable;
}

}  // namespace quorvel
