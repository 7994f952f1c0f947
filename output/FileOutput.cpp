#include "output/FileOutput.h"

#include <cerrno>
#include <random>

namespace quorvel {
namespace {

constexpr int kMaxTempAttempts = 16;

FileOutput* installedOutput = nullptr;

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

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\:");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

FileOutput& CurrentFileOutput() {
  static DiskFileOutput disk;
  return installedOutput != nullptr ? *installedOutput : disk;
}

FileOutput* SetFileOutput(FileOutput* output) {
  FileOutput* previous = installedOutput;
  installedOutput = output;
  return previous;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  FileOutput& output = CurrentFileOutput();

  std::string target;
  FileStatus status;
  if (!output.ResolveLinks(path, target) || !output.GetStatus(target, status)) return false;
  if (status.exists && (!status.regular || !status.writable)) return false;

  const int mode = status.exists ? static_cast<int>(status.mode) : -1;
  std::string temp;
  int file = -1;
  for (int attempt = 0; attempt < kMaxTempAttempts && file < 0; ++attempt) {
    temp = TempNameBeside(target);
    errno = 0;
    file = output.Open(temp, mode);
    if (file < 0 && errno != EEXIST) return false;
  }
  if (file < 0) return false;

  bool ok = output.Write(file, bytes.data(), bytes.size()) && output.Sync(file);
  ok = output.Close(file) && ok;
  ok = ok && output.Rename(temp, target);
  if (!ok) output.Remove(temp);
  return ok;
}

}  // namespace quorvel
