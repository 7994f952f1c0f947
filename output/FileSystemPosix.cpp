// The file system on POSIX systems. Folders are held as descriptors (O_PATH
// where the system has it, so that a folder the user may only pass through
// can be held too); every step names a file relative to one, never a path.

#include "output/FileSystem.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef O_PATH
#define O_PATH O_RDONLY
#endif

namespace quorvel {
namespace {

constexpr int kMaxLinkHops = 40;

// Closes a descriptor when it goes out of scope, keeping errno as it was.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Reset(-1); }
  void Reset(int next) {
    if (fd >= 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
    }
    fd = next;
  }
  int get() const { return fd; }
  int release() {
    const int held = fd;
    fd = -1;
    return held;
  }

 private:
  int fd;
};

// Returns false with errno set to error.
bool Refuse(int error) {
  errno = error;
  return false;
}

// Reads file to its end into bytes; false with errno set when a read fails or
// there are more than limit bytes (EFBIG), bytes then empty. Appends only
// what was read, so that room reserved for a file's size is not outgrown.
bool ReadAll(int file, std::size_t limit, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) return true;
    const bool tooLarge = got > 0 && static_cast<std::size_t>(got) > limit - bytes.size();
    if (got < 0 || tooLarge) {
      if (tooLarge) errno = EFBIG;
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

void Fill(const struct stat& info, FileStatus& status) {
  status.exists = true;
  status.regular = S_ISREG(info.st_mode);
  status.folder = S_ISDIR(info.st_mode);
  status.link = S_ISLNK(info.st_mode);
  status.mine = info.st_uid == ::geteuid();
  status.mode = static_cast<std::uint32_t>(info.st_mode & 07777);
  status.owner = static_cast<std::uint32_t>(info.st_uid);
  status.group = static_cast<std::uint32_t>(info.st_gid);
  status.device = static_cast<std::uint64_t>(info.st_dev);
  status.index = static_cast<std::uint64_t>(info.st_ino);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The system's own rule for links in shared folders (such as /tmp, which
// every user may write to and whose sticky bit keeps each user's files his
// own): such a link is followed only when its owner is the user or the
// folder's owner, so that no other user can plant one that sends a save to
// a file of the user's. Links elsewhere are followed.
bool MayFollow(int folder, const struct stat& link) {
  struct stat shared {};
  if (::fstat(folder, &shared) != 0) return false;
  const bool sticky = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
  return !sticky || link.st_uid == ::geteuid() || link.st_uid == shared.st_uid;
}

// The parts of path, the last first, so that the next to look at is at the
// back; "" and "." parts name no step.
void PushParts(const std::string& path, std::vector<std::string>& parts) {
  std::vector<std::string> ahead;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") ahead.push_back(std::move(part));
    start = end + 1;
  }
  for (auto at = ahead.rbegin(); at != ahead.rend(); ++at) parts.push_back(*at);
}

// Opens "." or "/" as the folder where a path starts.
int OpenStart(bool absolute) {
  return ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The text of the link name in folder.
bool ReadLinkAt(int folder, const std::string& name, const struct stat& info, std::string& text) {
  std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
  const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
  if (length < 0) return false;
  if (static_cast<std::size_t>(length) >= buffer.size()) return Refuse(ELOOP);  // it changed
  text.assign(buffer.data(), static_cast<std::size_t>(length));
  return !text.empty() || Refuse(ENOENT);
}

// The effective user of process pid and its name, from /proc; false when
// /proc does not say.
bool ProcessOf(long pid, unsigned long& user, std::string& name) {
  const std::string base = "/proc/" + std::to_string(pid);
  std::ifstream status(base + "/status");
  std::string line;
  bool known = false;
  while (std::getline(status, line)) {
    if (line.compare(0, 4, "Uid:") != 0) continue;
    unsigned long real = 0;
    known = std::istringstream(line.substr(4)) >> real >> user ? true : false;
    break;
  }
  std::ifstream comm(base + "/comm");
  std::string command;
  std::getline(comm, command);
  name.clear();
  for (const char c : command) {
    if (c >= 0x20 && c < 0x7F && name.size() < 40) name += c;
  }
  return known;
}

// Who holds the flock of the folder that info describes: the processes the
// system lists in /proc/locks. True when one of them is a process of the
// user (holder then names it), or when the system does not say; false when
// only other users hold it.
bool HeldByTheUser(const struct stat& info, std::string& holder) {
  std::ifstream locks("/proc/locks");
  if (!locks) return true;
  std::string line;
  bool any = false;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, file;
    long pid = 0;
    if (!(fields >> number >> kind) || kind == "->" || kind != "FLOCK") continue;
    if (!(fields >> advisory >> access >> pid >> file)) continue;
    unsigned int deviceMajor = 0, deviceMinor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(file.c_str(), "%x:%x:%llu", &deviceMajor, &deviceMinor, &inode) != 3) continue;
    if (deviceMajor != major(info.st_dev) || deviceMinor != minor(info.st_dev) ||
        inode != info.st_ino)
      continue;
    any = true;
    unsigned long user = 0;
    std::string name;
    if (!ProcessOf(pid, user, name) || user == ::geteuid()) {
      holder = (name.empty() ? "" : name + ", ") + "process " + std::to_string(pid);
      return true;
    }
  }
  return !any;  // a lock the list does not show: the user's, to be safe
}

// Reads name in folder whole, never waiting for a pipe or device; a link
// at name is followed unless keepLink.
bool ReadFileAt(int folder, const std::string& name, std::size_t limit, std::string& bytes,
                bool keepLink) {
  bytes.clear();
  // Non-blocking, so that a pipe or device in the file's place cannot hold
  // the program up before it is refused.
  const Descriptor file(::openat(folder, name.c_str(),
                                 O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                     (keepLink ? O_NOFOLLOW : 0)));
  if (file.get() < 0) return keepLink && errno == ELOOP ? Refuse(EINVAL) : false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) return Refuse(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  // Room for all of it at once: growing the text step by step would need
  // up to twice its size.
  const auto size = static_cast<std::size_t>(info.st_size);
  bytes.reserve((size < limit ? size : limit) + 1);
  if (ReadAll(file.get(), limit, bytes)) return true;
  bytes = std::string();
  return false;
}

// The stop signals, what the program did with each before a save, and the
// one noted while it ran. One save at a time per process.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];
struct sigaction handledBefore[kStopSignalCount];
bool caught[kStopSignalCount] = {};
volatile std::sig_atomic_t noted = 0;

// Only this happens in the handler: a store to a sig_atomic_t is
// async-signal-safe, and the save looks at it between its steps.
void NoteStopSignal(int signal) { noted = signal; }

}  // namespace

bool DiskFileSystem::Locate(const std::string& path, Place& place, LastLink lastLink) {
  place = Place();
  if (path.empty()) return Refuse(ENOENT);
  if (path.back() == '/') return Refuse(EISDIR);
  Descriptor folder(OpenStart(path[0] == '/'));
  if (folder.get() < 0) return false;
  std::vector<std::string> parts;
  PushParts(path, parts);
  bool lastFromLink = false;  // the last part now looked for is a link's text
  int hops = 0;
  while (!parts.empty()) {
    const std::string part = parts.back();
    parts.pop_back();
    const bool last = parts.empty();
    struct stat info {};
    if (part != ".." && ::fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !last) return false;
      place.folder = folder.release();
      place.name = part;
      place.dangling = lastFromLink;
      return true;
    }
    if (part != ".." && S_ISLNK(info.st_mode) && !(last && lastLink == LastLink::kKeep)) {
      std::string text;
      if (++hops > kMaxLinkHops) return Refuse(ELOOP);
      if (!MayFollow(folder.get(), info)) return Refuse(EPERM);
      if (!ReadLinkAt(folder.get(), part, info, text)) return false;
      if (text[0] == '/') folder.Reset(OpenStart(true));
      if (folder.get() < 0) return false;
      PushParts(text, parts);
      if (last) lastFromLink = true;
      continue;
    }
    if (last) {
      if (part == ".." || S_ISDIR(info.st_mode)) return Refuse(EISDIR);
      place.folder = folder.release();
      place.name = part;
      return true;
    }
    if (part != ".." && !S_ISDIR(info.st_mode)) return Refuse(ENOTDIR);
    // Opened without following: a link put in its place since it was
    // looked at is refused, not followed.
    folder.Reset(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) return false;
  }
  return Refuse(EISDIR);
}

void DiskFileSystem::CloseFolder(int folder) { ::close(folder); }

bool DiskFileSystem::GetFolderStatus(int folder, FileStatus& status) {
  status = FileStatus();
  struct stat info {};
  if (::fstat(folder, &info) != 0) return false;
  Fill(info, status);
  status.writable = ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
  return true;
}

bool DiskFileSystem::GetStatusAt(int folder, const std::string& name, FileStatus& status) {
  status = FileStatus();
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  Fill(info, status);
  status.writable = !status.link && ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
  return true;
}

bool DiskFileSystem::ReadAt(int folder, const std::string& name, std::size_t limit,
                            std::string& bytes) {
  return ReadFileAt(folder, name, limit, bytes, true);
}

int DiskFileSystem::CreateAt(int folder, const std::string& name, const std::string& like) {
  // Only a plain file lends its mode and owner: never what a link points at.
  struct stat replaced {};
  const bool keep = !like.empty() &&
                    ::fstatat(folder, like.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(replaced.st_mode);
  const mode_t mode = keep ? replaced.st_mode & 07777 : 0666;
  Descriptor file(
      ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (file.get() < 0 || !keep) return file.release();
  // The owner and group first, as a change of owner clears the set-id bits;
  // root may give both, others a group they belong to. Through the handle,
  // so that no name swapped in meanwhile can take them.
  struct stat made {};
  bool ok = ::fstat(file.get(), &made) == 0;
  if (ok && (made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) &&
      ::fchown(file.get(), replaced.st_uid, replaced.st_gid) != 0 &&
      made.st_gid != replaced.st_gid) {
    [[maybe_unused]] const int ignored =
        ::fchown(file.get(), static_cast<uid_t>(-1), replaced.st_gid);
  }
  // The creation mask may have dropped bits that the replaced file had.
  ok = ok && ::fchmod(file.get(), mode) == 0;
  if (ok) return file.release();
  file.Reset(-1);
  const int error = errno;
  ::unlinkat(folder, name.c_str(), 0);
  errno = error;
  return -1;
}

bool DiskFileSystem::Write(int file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(file, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // Starts writing the file out now, so that a save that writes several
  // before it flushes any waits for the disk once rather than for each.
  ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  return true;
}

bool DiskFileSystem::Sync(int file) { return ::fsync(file) == 0; }

bool DiskFileSystem::GetOpenStatus(int file, FileStatus& status) {
  status = FileStatus();
  struct stat info {};
  if (::fstat(file, &info) != 0) return false;
  Fill(info, status);
  return true;
}

bool DiskFileSystem::Close(int file) { return ::close(file) == 0; }

bool DiskFileSystem::ReplaceAt(int folder, int staged, const std::string& from,
                               const std::string& to) {
  struct stat written {};
  struct stat named {};
  if (::fstat(staged, &written) != 0) return false;
  if (::fstatat(folder, from.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      named.st_dev != written.st_dev || named.st_ino != written.st_ino) {
    return Refuse(kStagedFileReplaced);
  }
  return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

bool DiskFileSystem::RemoveAt(int folder, const std::string& name) {
  return ::unlinkat(folder, name.c_str(), 0) == 0;
}

void DiskFileSystem::SyncFolder(int folder) {
  const Descriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.get() >= 0) ::fsync(handle.get());
}

bool DiskFileSystem::ListAt(int folder, const std::string& prefix, std::vector<std::string>& names) {
  names.clear();
  const int handle = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return false;
  DIR* entries = ::fdopendir(handle);
  if (entries == nullptr) {
    ::close(handle);
    return false;
  }
  while (const struct dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  ::closedir(entries);
  return true;
}

int DiskFileSystem::Lock(int folder, bool& exclusive, std::string& holder) {
  exclusive = false;
  holder.clear();
  // The lock is the folder's own (flock on it): no lock file that another
  // user could make first, fill or hold open. Saves of other users do not
  // wait for it, so that nobody can hold a user's saves back; in a folder
  // with the sticky bit they cannot replace each other's files anyway, and
  // a folder that another user may write is theirs to change at any time.
  Descriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder the user may write to but not read cannot be locked: saves
  // there go ahead as on a file system without locks.
  if (handle.get() < 0 && errno == EACCES) return ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (handle.get() < 0) return -1;
  if (::flock(handle.get(), LOCK_EX | LOCK_NB) == 0) {
    exclusive = true;
    return handle.release();
  }
  if (errno != EWOULDBLOCK) {
    // A file system without locks (some network ones) holds nothing back.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EBADF || errno == EINVAL)
      return handle.release();
    return -1;
  }
  struct stat info {};
  if (::fstat(handle.get(), &info) == 0 && !HeldByTheUser(info, holder)) return handle.release();
  errno = EWOULDBLOCK;
  return -1;
}

void DiskFileSystem::Unlock(int lock) { ::close(lock); }

bool DiskFileSystem::ReadStandardInput(std::size_t limit, std::string& bytes) {
  return ReadAll(STDIN_FILENO, limit, bytes);
}

bool DiskFileSystem::GetStatus(const std::string& path, FileStatus& status) {
  status = FileStatus();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  Fill(info, status);
  status.writable = ::access(path.c_str(), W_OK) == 0;
  return true;
}

bool DiskFileSystem::Read(const std::string& path, std::size_t limit, std::string& bytes) {
  return ReadFileAt(AT_FDCWD, path, limit, bytes, false);
}

void DiskFileSystem::Pause(int milliseconds) {
  struct timespec wait {};
  wait.tv_sec = milliseconds / 1000;
  wait.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
  ::nanosleep(&wait, nullptr);  // a signal ends it early, as it should
}

void DiskFileSystem::BeginStopSignals() {
  noted = 0;
  struct sigaction noting {};
  noting.sa_handler = NoteStopSignal;
  sigemptyset(&noting.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&noting.sa_mask, signal);
  noting.sa_flags = SA_RESTART;  // system calls go on; the save looks between its steps
  for (std::size_t i = 0; i < kStopSignalCount; ++i) {
    caught[i] = false;
    if (::sigaction(kStopSignals[i], nullptr, &handledBefore[i]) != 0) continue;
    const bool ignored =
        (handledBefore[i].sa_flags & SA_SIGINFO) == 0 && handledBefore[i].sa_handler == SIG_IGN;
    if (!ignored) caught[i] = ::sigaction(kStopSignals[i], &noting, nullptr) == 0;
  }
}

int DiskFileSystem::StopSignal() { return noted; }

void DiskFileSystem::EndStopSignals() {
  for (std::size_t i = 0; i < kStopSignalCount; ++i) {
    if (caught[i]) ::sigaction(kStopSignals[i], &handledBefore[i], nullptr);
    caught[i] = false;
  }
  const int signal = noted;
  noted = 0;
  if (signal != 0) std::raise(signal);
}

}  // namespace quorvel
