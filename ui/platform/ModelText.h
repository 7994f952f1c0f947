#pragma once

// The model's texts are single-byte Latin-1 strings; Qt's are UTF-16. These
// convert between the two so that one character is always one byte, and the
// validator keeps edits to characters Latin-1 can hold.
//
//   model.SetName(ToModelText(appName));
//   previewText = FromModelText(rendered);

#include <string>

#include <QString>
#include <QValidator>

namespace quorvel {

// Latin-1 bytes of text; a character Latin-1 cannot hold becomes '?'.
std::string ToModelText(const QString& text);
QString FromModelText(const std::string& text);

// Keeps an edit to one line of Latin-1 characters: refuses a character that
// Latin-1 cannot hold, cuts a pasted text at its first line break (what the
// paste brought after it is dropped, what stood after the caret stays) and
// drops every other control character; with upperCase it turns letters into
// upper case where the upper-case letter is Latin-1 too. The builder puts one
// on every single-line edit.
class Latin1Validator : public QValidator {
  Q_OBJECT

 public:
  explicit Latin1Validator(bool upperCase, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

 private:
  bool upperCase_;
};

}  // namespace quorvel
