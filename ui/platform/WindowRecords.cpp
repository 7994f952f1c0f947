#include "ui/platform/WindowRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPointer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "ui/platform/RuntimeFolder.h"

namespace quorvel {
namespace {

// The windows' records. Each window's is a file "window-PID-N" in the
// record folder, written whole under another name and then renamed into
// place (a rename is what a watch on the folder reports), holding
//   quorvel window 1
//   PID
//   X Y          (or "-" before the window is shown)
//   KEY          (the canonical path claimed, or an empty line)
//   PATH         (the path claimed, absolute, or an empty line)
// in UTF-8. A record whose process has gone is removed by the next window
// that reads it.

constexpr char kRecordHeader[] = "quorvel window 1";
constexpr char kRecordPrefix[] = "window-";
constexpr char kStagedSuffix[] = ".new";
constexpr qint64 kMaxRecordBytes = 8192;


#ifdef Q_OS_WIN

QString RecordFolder() {
  const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("quorvel-windows"));
  return QDir().mkpath(folder) ? folder : QString();
}

// Whether the process with that id runs; gone tells whether it surely ended.
bool Running(qint64 pid, bool& gone) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) {
    gone = GetLastError() == ERROR_INVALID_PARAMETER;
    return false;
  }
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  gone = !running;
  return running;
}

bool ReplaceFile(const QString& from, const QString& to) {
  return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                     reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

#else

// "quorvel-windows" in the runtime folder, made there when it is missing,
// and used only while it is this user's alone.
QString RecordFolder() {
  const QString runtime = OwnRuntimeFolder();
  if (runtime.isEmpty()) return {};
  const QString folder = QDir(runtime).filePath(QStringLiteral("quorvel-windows"));
  const QByteArray name = QFile::encodeName(folder);
  mkdir(name.constData(), 0700);  // there already, or made now
  struct stat status {};
  if (lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid() || (status.st_mode & 07777) != 0700) {
    return {};
  }
  return folder;
}

bool Running(qint64 pid, bool& gone) {
  const bool running = kill(static_cast<pid_t>(pid), 0) == 0;
  gone = !running && errno == ESRCH;
  return running;
}

bool ReplaceFile(const QString& from, const QString& to) {
  return rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

#endif

QByteArray RecordBytes(const std::optional<QPoint>& place, const QString& key,
                       const QString& path) {
  QByteArray bytes = QByteArray(kRecordHeader) + '\n';
  bytes += QByteArray::number(QCoreApplication::applicationPid()) + '\n';
  bytes += place ? QByteArray::number(place->x()) + ' ' + QByteArray::number(place->y()) : "-";
  bytes += '\n' + key.toUtf8() + '\n' + path.toUtf8() + '\n';
  return bytes;
}

// False for anything but a whole record.
bool ParseRecord(const QByteArray& bytes, WindowRecord& record) {
  const QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() != 6 || lines[0] != kRecordHeader || !lines[5].isEmpty()) return false;
  bool ok = false;
  record.pid = lines[1].toLongLong(&ok);
  if (!ok || record.pid <= 0) return false;
  if (lines[2] != "-") {
    const QList<QByteArray> xy = lines[2].split(' ');
    bool xOk = false;
    bool yOk = false;
    if (xy.size() != 2) return false;
    record.place = QPoint(xy[0].toInt(&xOk), xy[1].toInt(&yOk));
    if (!xOk || !yOk) return false;
  }
  record.key = QString::fromUtf8(lines[3]);
  record.path = QString::fromUtf8(lines[4]);
  return true;
}

// The records of the windows of other Quorvels that run; records of this
// process that no window of it wrote, and those whose process has gone, are
// removed.
std::vector<WindowRecord> ReadRecords(const QStringList& ours) {
  std::vector<WindowRecord> records;
  const QString folder = RecordFolder();
  if (folder.isEmpty()) return records;
  const QDir dir(folder);
  const qint64 self = QCoreApplication::applicationPid();
  // Without a name filter, whose pattern costs more than the listing.
  const QStringList names = dir.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
  for (const QString& name : names) {
    if (!name.startsWith(QLatin1String(kRecordPrefix)) ||
        name.endsWith(QLatin1String(kStagedSuffix))) {
      continue;
    }
    const QString file = dir.filePath(name);
    QFile reading(file);
    if (!reading.open(QIODevice::ReadOnly)) continue;
    WindowRecord record;
    const QByteArray bytes = reading.read(kMaxRecordBytes + 1);
    reading.close();
    if (bytes.size() > kMaxRecordBytes || !ParseRecord(bytes, record)) continue;
    bool gone = false;
    if (record.pid == self) {
      if (!ours.contains(file)) QFile::remove(file);  // an earlier process's with this id
      continue;
    }
    if (!Running(record.pid, gone)) {
      if (gone) QFile::remove(file);
      continue;
    }
    records.push_back(record);
  }
  return records;
}

// The other processes' records as last read, while a watch on their folder
// tells of every change.
struct KnownRecords {
  QPointer<QFileSystemWatcher> watcher;
  QString folder;  // the folder watched, "" for none
  std::optional<std::vector<WindowRecord>> records;
};

KnownRecords& Known() {
  static KnownRecords known;
  return known;
}

}  // namespace

// Once a window of this process shows a file, the record folder is watched,
// so that its title follows what the other Quorvels' windows show, and the
// records are read again only after a change.
void WatchWindowRecords(std::function<void()> changed) {
  KnownRecords& known = Known();
  const QString folder = RecordFolder();
  if (folder.isEmpty() || QCoreApplication::instance() == nullptr) return;
  if (!known.watcher) {
    known.watcher = new QFileSystemWatcher(QCoreApplication::instance());
    QObject::connect(known.watcher, &QFileSystemWatcher::directoryChanged, known.watcher,
                     [changed] {
                       Known().records.reset();
                       changed();
                     });
  }
  if (known.folder != folder) {
    if (!known.watcher->directories().isEmpty()) {
      known.watcher->removePaths(known.watcher->directories());
    }
    known.folder = known.watcher->addPath(folder) ? folder : QString();
    known.records.reset();
  }
}

std::vector<WindowRecord> OtherWindowRecords(const QStringList& ours) {
  KnownRecords& known = Known();
  if (known.folder.isEmpty() || known.folder != RecordFolder()) return ReadRecords(ours);
  if (!known.records) known.records = ReadRecords(ours);
  return *known.records;
}

void ForgetWindowRecords() { Known().records.reset(); }

QString WindowRecordFile(quintptr id) {
  const QString folder = RecordFolder();
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(QStringLiteral("%1%2-%3")
                                   .arg(QLatin1String(kRecordPrefix))
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(id, 0, 16));
}

bool WriteWindowRecord(const QString& file, const std::optional<QPoint>& place, const QString& key,
                       const QString& path) {
  const QByteArray bytes = RecordBytes(place, key, path);
  const QString staged = file + QLatin1String(kStagedSuffix);
  QFile writing(staged);
  if (!writing.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      writing.write(bytes) != bytes.size() || !writing.flush()) {
    writing.remove();
    return false;
  }
  writing.close();
  if (ReplaceFile(staged, file)) return true;
  QFile::remove(staged);
  return false;
}

}  // namespace quorvel
