#include "model/HeaderModel.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "output/FileOutput.h"

namespace quorvel {
namespace {

struct PlannedFile {
  std::string name;
  std::string text;
};

// A name for comparing: absolute, with symbolic links followed as saving will
// follow them, dangling ones included.
std::filesystem::path ComparableName(const std::string& name) {
  std::string target;
  if (!CurrentFileOutput().ResolveLinks(name, target)) target = name;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(target, error);
  if (error) return std::filesystem::path(target).lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool NamesAreDistinct(const std::vector<PlannedFile>& files) {
  std::vector<std::filesystem::path> names;
  for (const PlannedFile& file : files) {
    const std::filesystem::path name = ComparableName(file.name);
    for (const std::filesystem::path& earlier : names) {
      if (earlier == name) return false;
    }
    names.push_back(name);
  }
  return true;
}

}  // namespace

bool HeaderModel::SaveFiles(const std::string& path) {
  std::vector<PlannedFile> files(1);
  files[0].name = path;
  WriteHeaderSource(files[0].text);  // also sets byteCount for the include file

  const std::int32_t pages = GetFieldValue(kFieldPages);
  if (pages >= 2) {
    PlannedFile include;
    include.name = BuildFileName(jumpTableFileFormat, 0);
    WriteJumpTableInclude(include.text);
    files.push_back(include);
    for (std::int32_t page = 1; page < pages; ++page) {
      PlannedFile pageFile;
      pageFile.name = BuildFileName(pageFileFormat, page);
      WritePagePrologue(pageFile.text, page);
      files.push_back(pageFile);
    }
  }

  // Every name is checked before anything is written: an empty name is a file
  // that cannot be opened, and two equal names would overwrite each other.
  for (const PlannedFile& file : files) {
    if (file.name.empty()) return false;
  }
  if (!NamesAreDistinct(files)) return false;

  // Files written before a failure stay as written; none after it is written.
  for (const PlannedFile& file : files) {
    if (!ReplaceFile(file.name, file.text)) return false;
  }
  return true;
}

}  // namespace quorvel
