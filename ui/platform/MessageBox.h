#pragma once

// A modal message box with one OK button, a question with buttons that do
// what they name and Cancel, and the question whether to save changes.
//
//   ShowMessageBox(this, "Header file(s) successfully created!", "Quorvel",
//                  MessageIcon::Information);
//   if (AskMessageBox(this, "Replace these files?", "Quorvel", "&Replace")) ...
//   switch (AskChoice(this, "Carry the code over?", "Quorvel", {"Carry &Over", "&Leave Them"})) ...
//   switch (AskSaveChanges(this, "Save the changes?", "Quorvel")) ...

#include <QStringList>

class QString;
class QWidget;

namespace quorvel {

enum class MessageIcon { Information, Warning, Error };
enum class SaveChoice { Save, Discard, Cancel };

// Shows text under caption, owned by owner (nullptr for none), until OK.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                    MessageIcon icon);

// Shows text under caption with a warning icon, the button action and Cancel,
// which is the default and Escape's; true when action was chosen.
bool AskMessageBox(QWidget* owner, const QString& text, const QString& caption,
                   const QString& action);

// Shows text under caption with a warning icon, a button for each of
// actions and Cancel, which is the default and Escape's; the index of the
// action chosen, or -1 for Cancel.
int AskChoice(QWidget* owner, const QString& text, const QString& caption,
              const QStringList& actions);

// Shows text under caption with "&Save", "&Discard" and Cancel; Save is the
// default, Escape and the close box are Cancel.
SaveChoice AskSaveChanges(QWidget* owner, const QString& text, const QString& caption);

}  // namespace quorvel
