#pragma once

// The small record that each Quorvel window of the user's keeps of the file
// it shows and of its place, in a folder that only the user may enter, so
// that the windows of other Quorvels can tell their titles apart and keep
// off each other's places. A record whose process has gone is removed by
// the next window that reads it.

#include <functional>
#include <optional>
#include <vector>

#include <QPoint>
#include <QString>
#include <QStringList>

namespace quorvel {

struct WindowRecord {
  qint64 pid = 0;               // the Quorvel that wrote it
  std::optional<QPoint> place;  // the window's top left corner, once it is shown
  QString key;                  // the canonical path the window claims, "" for none
  QString path;                 // the path it claims, absolute, "" for none
};

// The file of this process's record for the window id; "" where there is no
// record folder the user alone may enter.
QString WindowRecordFile(quintptr id);

// Writes a window's record to file whole (written under another name, then
// renamed into place); false when it could not be written.
bool WriteWindowRecord(const QString& file, const std::optional<QPoint>& place, const QString& key,
                       const QString& path);

// The records of the windows of other Quorvels that run, as read last while
// the watch (WatchWindowRecords) has seen no change since. ours are this
// process's own record files; other records of this process, and those
// whose process has gone, are removed.
std::vector<WindowRecord> OtherWindowRecords(const QStringList& ours);

// Watches the record folder from now on; changed runs after each change.
void WatchWindowRecords(std::function<void()> changed);

// Has the next OtherWindowRecords read the records again.
void ForgetWindowRecords();

}  // namespace quorvel
