#include "ui/dialogs/DeveloperKeyValidator.h"

#include "model/DeveloperKey.h"
#include "ui/platform/ModelText.h"

namespace quorvel {

namespace {

// text's hexadecimal digits in upper case, the first maxChars of them. A
// character beyond Latin-1 becomes '?' on the way, which is no digit either.
QString Map(const QString& text, int maxChars) {
  return FromModelText(MapDeveloperKey(ToModelText(text), static_cast<std::size_t>(maxChars)));
}

}  // namespace

DeveloperKeyValidator::DeveloperKeyValidator(int maxChars, QObject* parent)
    : Latin1Validator(true, parent), maxChars_(maxChars) {}

QValidator::State DeveloperKeyValidator::validate(QString& input, int& pos) const {
  if (Latin1Validator::validate(input, pos) == Invalid) return Invalid;
  const QString key = Map(input, maxChars_);
  if (key.size() != input.size()) return Invalid;
  input = key;
  return Acceptable;
}

}  // namespace quorvel
