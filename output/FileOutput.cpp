#include "output/FileOutput.h"

#include <cerrno>
#include <cstring>
#include <random>

namespace quorvel {
namespace {

constexpr int kMaxTempAttempts = 16;

// A fresh hidden name in the folder of target; short, so that it fits where target fits.
std::string TempNameBeside(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = FolderOf(target) + ".quorvel-";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  for (int i = 0; i < 10; ++i) name += kChars[pick(generator)];
  return name + ".tmp";
}

}  // namespace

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

std::string ErrorSuffix() {
  return errno == 0 ? std::string() : std::string(" (") + std::strerror(errno) + ")";
}

std::string WriteTemporaryBeside(FileOutput& output, const std::string& target, int mode,
                                 const std::string& bytes, std::string& reason) {
  std::string temp;
  int file = -1;
  for (int attempt = 0; attempt < kMaxTempAttempts && file < 0; ++attempt) {
    temp = TempNameBeside(target);
    errno = 0;
    file = output.Open(temp, mode);
    if (file < 0 && errno != EEXIST) break;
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
