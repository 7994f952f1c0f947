// The file layer on POSIX systems.

#include "output/FileOutput.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace quorvel {
namespace {

constexpr int kMaxLinkHops = 40;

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

// The tries at a lock file that its holder removed the moment it was locked.
constexpr int kMaxLockTries = 8;

// What a lock file says about its holder, such as "quorvel-cli, process 4242".
std::string HolderNote() {
  std::string note = "process " + std::to_string(::getpid());
#ifdef __GLIBC__
  note = std::string(program_invocation_short_name) + ", " + note;
#endif
  return note;
}

// The system's own rule for links in shared folders (such as /tmp, which
// every user may write to and whose sticky bit keeps each user's files his
// own): such a link is followed only when its owner is the user or the
// folder's owner, so that no other user can plant one that sends a save to
// a file of the user's. Links elsewhere are followed.
bool MayFollow(const std::string& link, const struct stat& info) {
  const std::string folder = FolderOf(link);
  struct stat shared {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &shared) != 0) return false;
  const bool sticky = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
  return !sticky || info.st_uid == ::geteuid() || info.st_uid == shared.st_uid;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

bool DiskFileOutput::ResolveLinks(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) return false;
      target = current;  // a new file, or a dangling link's target to create
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      target = current;
      return true;
    }
    if (!MayFollow(current, info)) {
      errno = EPERM;
      return false;
    }
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return false;
    const std::string link(buffer.data(), static_cast<std::size_t>(length));
    current = !link.empty() && link[0] == '/' ? link : FolderOf(current) + link;
  }
  return false;
}

bool DiskFileOutput::GetStatus(const std::string& path, FileStatus& status) {
  status = FileStatus();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  status.exists = true;
  status.regular = S_ISREG(info.st_mode);
  status.folder = S_ISDIR(info.st_mode);
  status.writable = ::access(path.c_str(), W_OK) == 0;
  status.mode = static_cast<std::uint32_t>(info.st_mode & 07777);
  status.device = static_cast<std::uint64_t>(info.st_dev);
  status.index = static_cast<std::uint64_t>(info.st_ino);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

int DiskFileOutput::Open(const std::string& path, int mode) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          mode < 0 ? 0666 : mode);
  if (file < 0 || mode < 0) return file;
  // The creation mask may have dropped bits that the replaced file had.
  if (::fchmod(file, static_cast<mode_t>(mode)) != 0) {
    const int error = errno;
    ::close(file);
    ::unlink(path.c_str());
    errno = error;
    return -1;
  }
  return file;
}

bool DiskFileOutput::Write(int file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(file, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool DiskFileOutput::Sync(int file) { return ::fsync(file) == 0; }

bool DiskFileOutput::Close(int file) { return ::close(file) == 0; }

bool DiskFileOutput::Rename(const std::string& from, const std::string& to) {
  // The new file keeps the owner and the group of the one it replaces where
  // the user may give them: root both, others a group they belong to.
  struct stat replaced {};
  struct stat staged {};
  if (::lstat(to.c_str(), &replaced) == 0 && ::lstat(from.c_str(), &staged) == 0 &&
      (replaced.st_uid != staged.st_uid || replaced.st_gid != staged.st_gid) &&
      ::chown(from.c_str(), replaced.st_uid, replaced.st_gid) != 0 &&
      replaced.st_gid != staged.st_gid) {
    [[maybe_unused]] const int ignored =
        ::chown(from.c_str(), static_cast<uid_t>(-1), replaced.st_gid);
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

void DiskFileOutput::SyncFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const int handle =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

bool DiskFileOutput::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool DiskFileOutput::Read(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that a pipe or device in the file's place cannot hold
  // the program up before it is refused.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file < 0) return false;
  struct stat info {};
  bool ok = ::fstat(file, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ok = false;
  }
  if (ok) {
    // Room for all of it at once: growing the text step by step would need
    // up to twice its size.
    const auto size = static_cast<std::size_t>(info.st_size);
    bytes.reserve((size < limit ? size : limit) + 1);
    ok = ReadAll(file, limit, bytes);
  }
  const int error = errno;
  ::close(file);
  errno = error;
  if (!ok) bytes = std::string();
  return ok;
}

bool DiskFileOutput::ReadStandardInput(std::size_t limit, std::string& bytes) {
  return ReadAll(STDIN_FILENO, limit, bytes);
}

int DiskFileOutput::Lock(const std::string& path, std::string& holder) {
  holder.clear();
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int attempt = 0; attempt < kMaxLockTries; ++attempt) {
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    bool mine = file >= 0;
    if (file < 0 && errno == EACCES) {
      // Another user's lock file in a shared folder: it can be locked all
      // the same, but not written.
      file = ::open(path.c_str(), O_RDONLY | kFlags);
      if (file < 0 && errno == ENOENT) errno = EACCES;
    }
    if (file < 0) return -1;
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(file);
      errno = EINVAL;  // a folder, pipe or device under the lock file's name
      return -1;
    }
    // A file system that has no locks (ENOLCK, EOPNOTSUPP: some network
    // ones) leaves the lock file alone, which holds nothing back.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
      const int error = errno;
      if (error == EWOULDBLOCK) {
        char buffer[200];
        const ssize_t got = ::pread(file, buffer, sizeof buffer, 0);
        if (got > 0) holder.assign(buffer, static_cast<std::size_t>(got));
      }
      ::close(file);
      errno = error;
      return -1;
    }
    // A holder removes its lock file before it releases the lock: a lock on
    // a file that is no longer there holds nothing back.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
      if (mine) {
        const std::string note = HolderNote() + "\n";
        if (::ftruncate(file, 0) == 0) {
          [[maybe_unused]] const ssize_t written = ::pwrite(file, note.data(), note.size(), 0);
        }
      }
      return file;
    }
    ::close(file);
  }
  errno = EWOULDBLOCK;
  return -1;
}

void DiskFileOutput::Unlock(int lock, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  if (::fstat(lock, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
      SameFile(opened, named)) {
    ::unlink(path.c_str());  // in a shared folder, another user's file stays
  }
  ::close(lock);
}

void DiskFileOutput::Pause(int milliseconds) {
  struct timespec wait {};
  wait.tv_sec = milliseconds / 1000;
  wait.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
  ::nanosleep(&wait, nullptr);  // a signal ends it early, as it should
}

void DiskFileOutput::BeginStopSignals() {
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

int DiskFileOutput::StopSignal() { return noted; }

void DiskFileOutput::EndStopSignals() {
  for (std::size_t i = 0; i < kStopSignalCount; ++i) {
    if (caught[i]) ::sigaction(kStopSignals[i], &handledBefore[i], nullptr);
    caught[i] = false;
  }
  const int signal = noted;
  noted = 0;
  if (signal != 0) std::raise(signal);
}

}  // namespace quorvel
