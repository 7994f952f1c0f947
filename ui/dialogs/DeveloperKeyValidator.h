#pragma once

// The Developer Key edit's rule, the one a stored key goes through as well
// (MapDeveloperKey): letters become upper case, only hexadecimal digits are
// taken, at most maxChars of them.
//
//   edit->setValidator(new DeveloperKeyValidator(5, edit));

#include <QString>

#include "ui/platform/ModelText.h"

namespace quorvel {

// A one-line Latin-1 edit first (a pasted text is cut at its first line
// break), then the key's own rule.
class DeveloperKeyValidator : public Latin1Validator {
  Q_OBJECT

 public:
  explicit DeveloperKeyValidator(int maxChars, QObject* parent = nullptr);

  // Refuses text with anything but hexadecimal digits; upper-cases the rest.
  State validate(QString& input, int& pos) const override;

 private:
  int maxChars_;
};

}  // namespace quorvel
