#pragma once

// A modal message box with one OK button.
//
//   ShowMessageBox(this, "Header file(s) successfully created!", "Quorvel",
//                  MessageIcon::Information);

class QString;
class QWidget;

namespace quorvel {

enum class MessageIcon { Information, Warning, Error };

// Shows text under caption, owned by owner (nullptr for none), until OK.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                    MessageIcon icon);

}  // namespace quorvel
