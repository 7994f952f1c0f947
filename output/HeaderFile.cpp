#include "output/HeaderFile.h"

#include <cerrno>
#include <cstring>

#include "output/FileSystem.h"

namespace quorvel {
namespace {

HeaderFileRead Refused(HeaderFileStatus status, int error = 0) {
  HeaderFileRead read;
  read.status = status;
  if (error != 0) read.problem = std::strerror(error);
  return read;
}

// What a read that failed found in the file's place, which may have changed
// since the file was examined.
HeaderFileRead ReadFailed(int error) {
  switch (error) {
    case ENOENT:
      return Refused(HeaderFileStatus::kMissing);
    case EISDIR:
      return Refused(HeaderFileStatus::kFolder);
    case EINVAL:
      return Refused(HeaderFileStatus::kNotRegular);
    case EFBIG:
      return Refused(HeaderFileStatus::kTooLarge);
    default:
      return Refused(HeaderFileStatus::kUnreadable, error);
  }
}

}  // namespace

HeaderFileRead ReadHeaderText(const std::string& text, HeaderModel& model, bool keepJumps) {
  HeaderFileRead read;
  std::string error;  // "line N: reason"
  OpenedHeader opened;
  if (!ReadOrImportHeaderSource(text, model, error, &opened, keepJumps)) {
    read.status = HeaderFileStatus::kNotHeader;
    read.problem = error;
    return read;
  }
  read.origin = opened.origin;
  read.parts = opened.parts;
  return read;
}

HeaderFileRead ReadHeaderFile(FileSystem& files, const std::string& path, HeaderModel& model,
                              bool keepJumps) {
  FileStatus status;
  errno = 0;
  if (!files.GetStatus(path, status)) return Refused(HeaderFileStatus::kUnexamined, errno);
  if (!status.exists) return Refused(HeaderFileStatus::kMissing);
  if (status.folder) return Refused(HeaderFileStatus::kFolder);
  if (!status.regular) return Refused(HeaderFileStatus::kNotRegular);
  if (status.size > kMaxHeaderSourceBytes) return Refused(HeaderFileStatus::kTooLarge);
  std::string text;
  errno = 0;
  if (!files.Read(path, kMaxHeaderSourceBytes, text)) return ReadFailed(errno);
  return ReadHeaderText(text, model, keepJumps);
}

}  // namespace quorvel
