#include "output/FileOutput.h"

#include <cerrno>
#include <cstring>
#include <cstdint>

namespace quorvel {

bool SameUnchanged(const FileStatus& a, const FileStatus& b) {
  if (a.exists != b.exists) return false;
  return !a.exists || (a.device == b.device && a.index == b.index && a.size == b.size &&
                       a.modified == b.modified);
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\:");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TemporaryNameBeside(const std::string& target) {
  // FNV-1a of the target's own name: short, so that it fits where the target
  // fits, and the same for every save of that target (on Windows, whatever
  // the case of its letters).
  const std::string folder = FolderOf(target);
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = folder.size(); i < target.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(target[i]);
#ifdef _WIN32
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 0x20);
#endif
    hash = (hash ^ c) * 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = folder + ".quorvel-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
  return name + ".tmp";
}

std::string ErrorSuffix() {
  return errno == 0 ? std::string() : std::string(" (") + std::strerror(errno) + ")";
}

std::string WriteTemporaryBeside(FileOutput& output, const std::string& target, int mode,
                                 const std::string& bytes, std::string& reason) {
  const std::string temp = TemporaryNameBeside(target);
  errno = 0;
  int file = output.Open(temp, mode);
  if (file < 0 && errno == EEXIST) {
    // Left by a save of the same target that was killed: no save runs
    // beside this one, so it is nobody's now.
    errno = 0;
    if (!output.Remove(temp) && errno != ENOENT) {
      reason = "a temporary file that an earlier save left beside it, " +
               temp.substr(FolderOf(temp).size()) + ", cannot be removed" + ErrorSuffix();
      return std::string();
    }
    errno = 0;
    file = output.Open(temp, mode);
  }
  if (file < 0) {
    reason = "no temporary file could be created beside it" + ErrorSuffix();
    return std::string();
  }

  errno = 0;
  bool ok = output.Write(file, bytes.data(), bytes.size());
  if (!ok) reason = "writing it failed" + ErrorSuffix();
  if (ok) {
    errno = 0;
    ok = output.Sync(file);
    if (!ok) reason = "flushing it to the disk failed" + ErrorSuffix();
  }
  errno = 0;
  if (!output.Close(file) && ok) {
    ok = false;
    reason = "closing it failed" + ErrorSuffix();
  }
  if (ok) return temp;
  output.Remove(temp);
  return std::string();
}

}  // namespace quorvel
