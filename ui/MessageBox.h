#pragma once

// A modal message box with one OK button, and a question with a button that
// does what it names and Cancel.
//
//   ShowMessageBox(this, "Header file(s) successfully created!", "Quorvel",
//                  MessageIcon::Information);
//   if (AskMessageBox(this, "Replace these files?", "Quorvel", "&Replace")) ...

class QString;
class QWidget;

namespace quorvel {

enum class MessageIcon { Information, Warning, Error };

// Shows text under caption, owned by owner (nullptr for none), until OK.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                    MessageIcon icon);

// Shows text under caption with a warning icon, the button action and Cancel,
// which is the default and Escape's; true when action was chosen.
bool AskMessageBox(QWidget* owner, const QString& text, const QString& caption,
                   const QString& action);

}  // namespace quorvel
