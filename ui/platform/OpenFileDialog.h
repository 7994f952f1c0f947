#pragma once

// The open-file dialog: a QFileDialog for opening one existing file, in a
// folder given by the caller, with name filters in Qt's syntax (the first one
// chosen). Unlike the save-file dialog it leaves the process's current
// directory alone: opening a file decides nothing about where files go.
//
//   QString path;
//   if (RunOpenFileDialog(this, QDir::currentPath(),
//                         {"Assembly files (*.asm)", "All Files (*)"}, path)) ...
//
// The QFileDialog's object name is kOpenFileDialogName; tests find it as the
// active modal widget.

#include <QString>
#include <QStringList>

class QWidget;

namespace quorvel {

inline constexpr const char* kOpenFileDialogName = "OpenFileDialog";

// True with the chosen file's absolute path after OK; false after Cancel.
bool RunOpenFileDialog(QWidget* owner, const QString& folder, const QStringList& filters,
                       QString& path);

}  // namespace quorvel
