// The file layer on POSIX systems.

#include "output/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  status.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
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
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // Make the rename itself durable; the new file is complete either way, so a
  // folder that cannot be flushed does not fail the save.
  const std::string folder = FolderOf(to);
  const int handle =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle >= 0) {
    ::fsync(handle);
    ::close(handle);
  }
  return true;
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

}  // namespace quorvel
