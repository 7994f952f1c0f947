#pragma once

// What the main window's title says of the file it shows beyond its name:
// where another window of the user's shows a file of the same name in
// another folder, the folder that tells the two apart, as editors do
// ("DEMO.asm - work2 - Quorvel").

#include <QString>
#include <QStringList>

namespace quorvel {

// The folder to name for path (absolute) beside otherPaths, the files the
// other windows show: "" where none of them has path's name; else as few of
// its folder's last folders as tell it from each of theirs ("work2",
// "a/work"), and the whole folder where that takes all of it ("/work").
// Names and folders compare as the system's do: on Windows regardless of
// case.
QString DistinguishingFolder(const QString& path, const QStringList& otherPaths);

}  // namespace quorvel
