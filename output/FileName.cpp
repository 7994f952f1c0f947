#include "model/HeaderModel.h"

#include "model/FileNameFormat.h"

namespace quorvel {
namespace {

// Characters no file name may start or end with.
constexpr const char* kTrimmed = "<>\\/?\":*| ";
// Characters a file name may not hold; inside the name they become '~'.
constexpr const char* kReplaced = " \"*/:<>\\|";

}  // namespace

std::string HeaderModel::BuildFileName(const std::string& format, int page) const {
  const std::int32_t index = FindField(kFieldName);
  std::string name = index >= 0 ? fields[index].text : std::string();

  const std::size_t last = name.find_last_not_of(kTrimmed);
  name.erase(last == std::string::npos ? 0 : last + 1);
  name.erase(0, name.find_first_not_of(kTrimmed));
  for (char& ch : name) {
    if (std::string(kReplaced).find(ch) != std::string::npos) ch = '~';
  }
  // The model's texts are Latin-1, file systems mostly UTF-8 or UTF-16: only
  // an ASCII name is the same file in every one of them, and so the name the
  // header's include line gives is the one the assembler finds on disk.
  std::string built = FormatFileName(format, name, page);
  for (char& ch : built) {
    if (static_cast<unsigned char>(ch) >= 0x80) ch = '~';
  }
  return built;
}

}  // namespace quorvel
