/*
 * Compares file examinations, splits paths and stages new content through the FileSystem it is
 * handed. WriteStaged tries names from NewStagedName until one can be created, writes the bytes
 * and, unless told otherwise, has FlushStaged flush them. Failures become text built from errno,
 * so it is cleared before each such step.
 */
#include "output/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <random>

namespace quorvel {

bool SameUnchanged(const FileStatus& a, const FileStatus& b) {
  if (a.exists != b.exists) return false;
  // Two missing files count as unchanged, though SameFile alone is false for them.
  return !a.exists || (SameFile(a, b) && a.size == b.size && a.modified == b.modified);
}

bool SameFile(const FileStatus& a, const FileStatus& b) {
  return a.exists && b.exists && a.device == b.device && a.index == b.index;
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  // A drive colon also ends the folder part: "C:a.txt" gives "C:".
  const std::size_t slash = path.find_last_of("/\\:");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NewStagedName() {
  // Nobody can know the name before the file is there, so nobody can take
  // it first; short, so that it fits wherever the target's name fits.
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = kStagedPrefix;
  // sizeof counts the closing null, so 37 - 1 leaves the 36 letters and digits.
  for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name + kStagedSuffix;
}

std::string ErrorSuffix() {
  return errno == 0 ? std::string() : std::string(" (") + std::strerror(errno) + ")";
}

bool FlushStaged(FileSystem& files, int file, std::string& reason) {
  errno = 0;
  if (files.Sync(file)) return true;
  reason = "flushing it to the disk failed" + ErrorSuffix();
  return false;
}

int WriteStaged(FileSystem& files, int folder, const std::string& like, const std::string& bytes,
                std::string& temp, std::string& reason, bool flush) {
  int file = -1;
  for (int attempt = 0; attempt < 8 && file < 0; ++attempt) {
    temp = NewStagedName();
    errno = 0;
    file = files.CreateAt(folder, temp, like);
    // Only a taken name earns another try; other errors stop here with errno kept for the reason.
    if (file < 0 && errno != EEXIST) break;
  }
  if (file < 0) {
    reason = "no temporary file could be created beside it" + ErrorSuffix();
    temp.clear();
    return -1;
  }
  errno = 0;
  bool ok = files.Write(file, bytes.data(), bytes.size());
  if (!ok) reason = "writing it failed" + ErrorSuffix();
  if (ok && flush) ok = FlushStaged(files, file, reason);
  if (ok) return file;
  // The reason is already built, so cleanup may change errno without spoiling it.
  files.Close(file);
  files.RemoveAt(folder, temp);
  temp.clear();
  return -1;
}

}  // namespace quorvel
