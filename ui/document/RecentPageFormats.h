#pragma once

// The page-file format that each of the files last saved was saved with, so
// that a later save of the same header, after Preferences has changed the
// format, finds the page files the earlier save left under the old names.
// Kept with the recent files: for as many files as the recent-file list
// holds, newest first, in the store's section "Recent Page Formats" ("File1"
// a path, "Format1" its format, and so on). The section is its own because
// the recent-file list rewrites its section whole.
//
//   WriteLastPageFormat(path, plan.pageFileFormat);  // after the save
//   const std::string former = ReadLastPageFormat(path);  // "" for none kept

#include <string>

#include <QString>

namespace quorvel {

// The format the last save of path used; "" when none is kept, or the one
// kept is not a single-byte text.
std::string ReadLastPageFormat(const QString& path);
// Keeps format as the one path was saved with, first, dropping the oldest
// beyond the recent-file list's length; false when the store could not be written.
bool WriteLastPageFormat(const QString& path, const std::string& format);

}  // namespace quorvel
