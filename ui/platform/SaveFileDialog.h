#pragma once

// The save-file dialog: a QFileDialog for saving that opens in the process's
// current directory (or the folder of a proposed absolute path), with a
// proposed file name, a default suffix that follows the chosen filter, a
// prompt before an existing file is replaced unless the caller asks that
// itself, and name filters in Qt's syntax (the first one chosen). After OK
// the chosen file's folder becomes the process's current directory, so that
// the next save-file dialog that proposes a bare name starts there.
//
//   QString path;
//   if (RunSaveFileDialog(this, "MYAPP.asm", "asm",
//                         {"Assembly files (*.asm)", "All Files (*)"}, path)) ...
//
// The QFileDialog's object name is kSaveFileDialogName; tests find it as the
// active modal widget.

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace quorvel {

inline constexpr const char* kSaveFileDialogName = "SaveFileDialog";

// Who asks before an existing file is replaced: the dialog, with the
// system's own question, or the caller, which knows what replacing that file
// would lose and asks in its own words (the dialog then asks nothing).
enum class ReplacePrompt { kDialogAsks, kCallerAsks };

// True with the chosen file's absolute path after OK; false after Cancel.
// fileName is a bare name, proposed in the current directory, or an absolute
// path, proposed in its own folder. A name typed without suffix gets the chosen filter's suffix ("*.inc" gives
// "inc"), or defaultSuffix under a filter without one ("*").
// In Qt's own dialog, mayChoose (when given) is asked about the file chosen
// (absolute) as OK is pressed, before anything is asked about replacing it;
// false keeps the dialog open, mayChoose having said why over it (dialog).
// A desktop's own dialog has closed by then: its caller checks the path again.
bool RunSaveFileDialog(
    QWidget* owner, const QString& fileName, const QString& defaultSuffix,
    const QStringList& filters, QString& path, ReplacePrompt prompt = ReplacePrompt::kDialogAsks,
    const std::function<bool(QWidget* dialog, const QString& chosen)>& mayChoose = {});

}  // namespace quorvel
