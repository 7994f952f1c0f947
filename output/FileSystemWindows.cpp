// The file system on Windows. Only the wide-character API is used: the model's
// texts are Latin-1, one byte per character, and every name is widened to
// UTF-16 character by character, so no code page can change it. A handle is
// a C runtime descriptor over the Win32 handle (_open_osfhandle), which fits
// the int of the interface and is closed with it. A folder is held open
// without letting others rename or remove it, and a file in it is named by
// the folder's final path, which the system gives for the handle; a staged
// file is held open in the same way until it is renamed through its handle.

#include "output/FileSystem.h"

#include <windows.h>
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kMaxChunk = 1u << 30;  // bytes per WriteFile call

// The attributes that a replaced file keeps; a read-only file is never
// replaced, and the new content is a change that backups should see (archive).
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Latin-1 code points are the byte values themselves.
std::wstring Wide(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

// False when wide holds a character that Latin-1 lacks.
bool Narrow(const std::wstring& wide, std::string& text) {
  text.clear();
  for (const wchar_t c : wide) {
    if (c > 0xFF) return false;
    text += static_cast<char>(c);
  }
  return true;
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The errno that the callers look at for error.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return EINVAL;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    default:
      return EIO;
  }
}

// Sets errno from the last error of the system, for the messages of the save; returns false.
bool Failed() {
  errno = ErrnoOf(GetLastError());
  return false;
}

bool Refuse(int error) {
  errno = error;
  return false;
}

HANDLE HandleOf(int file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file)); }

// A descriptor for handle, or -1 with the handle closed.
int Descriptor(HANDLE handle, int flags) {
  const int file = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags | _O_BINARY);
  if (file >= 0) return file;
  CloseHandle(handle);
  errno = EMFILE;
  return -1;
}

// Whether a name that the system cannot find lies under a file instead of a
// folder: Windows reports that as a missing path, where POSIX says ENOTDIR.
bool UnderAFile(const std::string& path) {
  std::string folder = FolderOf(path);
  while (folder.size() > 1 && folder.back() != ':') {  // up to a root or a drive
    folder.pop_back();  // the separator
    const DWORD attributes = GetFileAttributesW(Wide(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    folder = FolderOf(folder);
  }
  return false;
}

// A missing name is no failure, unless it lies under a file; false with errno set then.
bool MissingIsNoFailure(const std::string& path) {
  const DWORD error = GetLastError();
  if (!IsMissing(error)) return Failed();
  if (error == ERROR_PATH_NOT_FOUND && UnderAFile(path)) return Refuse(ENOTDIR);
  return true;
}

// Opens an existing name for asking about it without reading it; a link at
// its end is followed unless keepLink.
HANDLE OpenForQuery(const std::wstring& name, bool keepLink, DWORD access = 0) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES | access, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | (keepLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                     nullptr);
}

// The final path of an open file or folder as the system gives it, in the
// "\\?\" form that takes a name of any length after it.
bool FinalPath(HANDLE handle, std::wstring& path) {
  path.assign(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return Failed();
    if (length < path.size()) {
      path.resize(length);
      return true;
    }
    path.resize(length);  // too small: length is the size needed
  }
}

// As FinalPath, as a name the model's texts can hold, without the "\\?\".
bool FinalName(HANDLE handle, std::string& name) {
  std::wstring wide;
  if (!FinalPath(handle, wide)) return false;
  if (wide.compare(0, 8, LR"(\\?\UNC\)") == 0) {
    wide.replace(0, 8, LR"(\\)");
  } else if (wide.compare(0, 4, LR"(\\?\)") == 0) {
    wide.erase(0, 4);
  }
  return Narrow(wide, name) || Refuse(EINVAL);
}

// The wide path of name in the folder held as folder; "" when the folder's
// path cannot be had.
std::wstring PathIn(int folder, const std::string& name) {
  std::wstring path;
  if (!FinalPath(HandleOf(folder), path)) return std::wstring();
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + Wide(name);
}

// The user the program runs as, for telling the user's own files.
const std::vector<BYTE>& OwnSid() {
  static const std::vector<BYTE> sid = [] {
    std::vector<BYTE> bytes;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return bytes;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
      const PSID own = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
      const auto* first = static_cast<const BYTE*>(own);
      bytes.assign(first, first + GetLengthSid(own));
    }
    CloseHandle(token);
    return bytes;
  }();
  return sid;
}

// Whether the file open as handle (with READ_CONTROL) belongs to the user.
bool IsMine(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const std::vector<BYTE>& own = OwnSid();
  const bool mine = owner != nullptr && !own.empty() &&
                    EqualSid(owner, const_cast<BYTE*>(own.data()));
  LocalFree(descriptor);
  return mine;
}

void FillFromHandle(HANDLE handle, FileStatus& status) {
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  const DWORD type = GetFileType(handle);  // a device such as NUL or COM1 is no disk file
  status.exists = true;
  const bool disk = known && type == FILE_TYPE_DISK;
  status.link = disk && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  status.folder = disk && !status.link && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular = disk && !status.link && !status.folder;
  // Windows files have no permission bits; CreateAt keeps the access rules instead.
  status.mode = 0;
  if (!known) return;
  status.device = info.dwVolumeSerialNumber;
  status.index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  status.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  status.modified = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 |
      info.ftLastWriteTime.dwLowDateTime);
}

// Whether the user may replace (a file) or create files in (a folder) name.
bool MayWrite(const std::wstring& name, const FileStatus& status, bool readOnly) {
  HANDLE probe = INVALID_HANDLE_VALUE;
  if (status.folder) {
    // A new file is created in a folder when the access rules allow it; the
    // read-only attribute of a folder does not stop that.
    probe = CreateFileW(name.c_str(), FILE_ADD_FILE, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  } else if (status.regular && !readOnly) {
    // Replacing a file writes and deletes it: the access rules must allow
    // both, and no program may hold it open without letting others do so.
    probe = CreateFileW(name.c_str(), FILE_WRITE_DATA | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  }
  if (probe == INVALID_HANDLE_VALUE) return false;
  CloseHandle(probe);
  return true;
}

// Fills status for name, a link at its end not followed unless follow.
bool StatusOf(const std::wstring& name, bool follow, FileStatus& status) {
  status = FileStatus();
  // The owner is read where the access rules let the user read them.
  HANDLE handle = OpenForQuery(name, !follow, READ_CONTROL);
  const bool ruled = handle != INVALID_HANDLE_VALUE;
  if (!ruled && GetLastError() == ERROR_ACCESS_DENIED) handle = OpenForQuery(name, !follow);
  if (handle == INVALID_HANDLE_VALUE) return false;
  FillFromHandle(handle, status);
  status.mine = ruled && IsMine(handle);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  CloseHandle(handle);
  const bool readOnly =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  status.writable = MayWrite(name, status, readOnly);
  return true;
}

// Gives the open file handle the access rules of the file from, as a
// replaced file keeps them; false when from has rules that cannot be given.
bool CopySecurity(const std::wstring& from, HANDLE handle) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return true;  // nothing to keep that can be read: the new file has its folder's rules
  }
  bool ok = true;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (dacl != nullptr && GetSecurityDescriptorControl(descriptor, &control, &revision)) {
    // An unprotected list takes its inherited entries from the folder again,
    // which is the folder of both files.
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                         ? PROTECTED_DACL_SECURITY_INFORMATION
                                         : UNPROTECTED_DACL_SECURITY_INFORMATION);
    ok = SetSecurityInfo(handle, SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr) ==
         ERROR_SUCCESS;
  }
  LocalFree(descriptor);
  return ok;
}

// Gives the new file handle the attributes and access rules of the plain
// file like, which it is to replace.
bool TakeOver(const std::wstring& like, HANDLE handle) {
  const DWORD attributes = GetFileAttributesW(like.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return true;  // only a plain file lends its rules
  }
  if (!CopySecurity(like, handle)) return false;
  const DWORD kept = attributes & kKeptAttributes;
  if (kept == 0) return true;
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = kept | FILE_ATTRIBUTE_ARCHIVE;
  return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Reads handle to its end into bytes; false with errno set when a read fails
// or there are more than limit bytes (EFBIG), bytes then empty. A pipe whose
// writer has closed it is at its end.
bool ReadAll(HANDLE handle, std::size_t limit, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) return true;
      bytes.clear();
      return Failed();
    }
    if (got == 0) return true;
    if (got > limit - bytes.size()) {
      errno = EFBIG;  // larger than the caller takes
      bytes.clear();
      return false;
    }
    bytes.append(buffer, got);
  }
}

// Reads the file name whole, a link at its end followed unless keepLink;
// a pipe or a device such as CON would be read from, or waited for: refused.
// CreateFileW and ReadFile pass the bytes as they are: no text mode turns
// CR LF into LF or ends the file at a Ctrl-Z.
bool ReadName(const std::wstring& name, bool keepLink, std::size_t limit, std::string& bytes) {
  bytes.clear();
  const HANDLE handle =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, keepLink ? FILE_FLAG_OPEN_REPARSE_POINT : FILE_ATTRIBUTE_NORMAL,
                  nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return Refuse(EISDIR);
    return Failed();
  }
  BY_HANDLE_FILE_INFORMATION info{};
  bool ok = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  if (!ok) errno = EINVAL;
  if (ok) {
    const std::uint64_t size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    bytes.reserve(static_cast<std::size_t>(size < limit ? size : limit) + 1);
    ok = ReadAll(handle, limit, bytes);
  }
  const int error = errno;
  CloseHandle(handle);
  errno = error;
  if (!ok) bytes = std::string();
  return ok;
}

// The tries at a lock file that its holder removed the moment it was locked.
constexpr int kMaxLockTries = 8;

// The byte that Lock locks, far past the note in the file: Windows locks
// keep others from reading what they cover.
constexpr DWORD kLockedByteHigh = 0x40000000;

// What a lock file says about its holder, such as "quorvel-cli.exe, process 4242".
std::string HolderNote() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length < path.size() ? length : 0);
  const std::size_t slash = path.find_last_of(L"\\/");
  std::string program;
  const std::wstring base = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (!Narrow(base, program)) program.clear();
  const std::string note = "process " + std::to_string(GetCurrentProcessId());
  return program.empty() ? note : program + ", " + note;
}

// Whether handle is the file that name now names: a lock file that its
// holder removed may linger until every handle to it is closed.
bool IsFileAt(HANDLE handle, const std::wstring& name) {
  const HANDLE named = OpenForQuery(name, true);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const bool same = GetFileInformationByHandle(handle, &a) &&
                    GetFileInformationByHandle(named, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

// A handle that holds no lock, for a folder whose lock is no one's to wait for.
int NoLock(int folder) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), HandleOf(folder), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    Failed();
    return -1;
  }
  return Descriptor(copy, _O_RDONLY);
}

// The holder's note in a lock file of the user's, kept to one short line of
// printable ASCII; nothing from another user's file, which anyone could write.
std::string HolderOf(HANDLE handle) {
  if (!IsMine(handle)) return std::string();
  char buffer[200];
  DWORD got = 0;
  if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return std::string();
  std::string holder;
  for (DWORD i = 0; i < got && holder.size() < 80; ++i) {
    if (buffer[i] >= 0x20 && buffer[i] < 0x7F) holder += buffer[i];
  }
  return holder;
}

// The stop event noted while a save runs, as the C runtime's signal number.
volatile LONG noted = 0;
bool catching = false;

BOOL WINAPI NoteStopEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&noted, event == CTRL_C_EVENT ? SIGINT : SIGBREAK);
  return TRUE;
}

}  // namespace

bool DiskFileSystem::Locate(const std::string& path, Place& place, LastLink last) {
  place = Place();
  std::string target = path;
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && last == LastLink::kFollow &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // Links in the folders are followed by the system itself; a link at the
    // end is followed to the name it ends at.
    const HANDLE handle = OpenForQuery(wide, false);
    if (handle == INVALID_HANDLE_VALUE) {
      if (!IsMissing(GetLastError())) return Failed();
      place.dangling = true;
    } else {
      const bool named = FinalName(handle, target);
      CloseHandle(handle);
      if (!named) return false;
    }
  } else if (attributes != INVALID_FILE_ATTRIBUTES &&
             (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
                 FILE_ATTRIBUTE_DIRECTORY) {
    return Refuse(EISDIR);
  } else if (attributes == INVALID_FILE_ATTRIBUTES && !MissingIsNoFailure(path)) {
    return false;
  }
  const std::string folder = FolderOf(target);
  place.name = target.substr(folder.size());
  if (place.name.empty()) return Refuse(EISDIR);
  // Held without letting others rename or remove it while the save works in it.
  const HANDLE handle = CreateFileW(folder.empty() ? L"." : Wide(folder).c_str(),
                                    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES |
                                        READ_CONTROL | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (IsMissing(GetLastError())) return Refuse(UnderAFile(target) ? ENOTDIR : ENOENT);
    return Failed();
  }
  place.folder = Descriptor(handle, _O_RDONLY);
  return place.folder >= 0;
}

void DiskFileSystem::CloseFolder(int folder) { _close(folder); }

bool DiskFileSystem::GetFolderStatus(int folder, FileStatus& status) {
  status = FileStatus();
  std::wstring path;
  if (!FinalPath(HandleOf(folder), path)) return false;
  FillFromHandle(HandleOf(folder), status);
  status.mine = IsMine(HandleOf(folder));
  status.writable = MayWrite(path, status, false);
  return true;
}

bool DiskFileSystem::GetStatusAt(int folder, const std::string& name, FileStatus& status) {
  status = FileStatus();
  const std::wstring path = PathIn(folder, name);
  if (path.empty()) return false;
  if (StatusOf(path, false, status)) return true;
  return IsMissing(GetLastError()) || Failed();
}

bool DiskFileSystem::ReadAt(int folder, const std::string& name, std::size_t limit,
                            std::string& bytes) {
  const std::wstring path = PathIn(folder, name);
  return !path.empty() && ReadName(path, true, limit, bytes);
}

int DiskFileSystem::CreateAt(int folder, const std::string& name, const std::string& like) {
  const std::wstring path = PathIn(folder, name);
  if (path.empty()) return -1;
  // Shared with no one until it is renamed into place and closed: no other
  // program can write, rename or remove it meanwhile.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC,
                                    0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    Failed();
    return -1;
  }
  if (!like.empty() && !TakeOver(PathIn(folder, like), handle)) {
    const int error = ErrnoOf(GetLastError());
    FILE_DISPOSITION_INFO gone{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &gone, sizeof gone);
    CloseHandle(handle);
    errno = error;
    return -1;
  }
  return Descriptor(handle, _O_WRONLY);
}

bool DiskFileSystem::Write(int file, const char* data, std::size_t size) {
  const HANDLE handle = HandleOf(file);
  while (size > 0) {
    const DWORD chunk = size < kMaxChunk ? static_cast<DWORD>(size) : kMaxChunk;
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) return Failed();
    data += written;
    size -= written;
  }
  return true;
}

bool DiskFileSystem::Sync(int file) { return FlushFileBuffers(HandleOf(file)) != 0 || Failed(); }

bool DiskFileSystem::GetOpenStatus(int file, FileStatus& status) {
  status = FileStatus();
  FillFromHandle(HandleOf(file), status);
  return status.index != 0 || Failed();
}

bool DiskFileSystem::Close(int file) { return _close(file) == 0; }

// The staged file is open and shared with no one, so it is the file written
// under whatever name; it is renamed through its handle, to the full name in
// the folder held (a name relative to the folder's handle is not taken
// everywhere).
bool DiskFileSystem::ReplaceAt(int folder, int staged, const std::string& /*from*/,
                               const std::string& to) {
  const std::wstring target = PathIn(folder, to);
  if (target.empty()) return false;
  const std::size_t bytes = sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t);
  std::vector<BYTE> buffer(bytes, 0);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  target.copy(rename->FileName, target.size());
  return SetFileInformationByHandle(HandleOf(staged), FileRenameInfo, rename,
                                    static_cast<DWORD>(bytes)) != 0 ||
         Failed();
}

bool DiskFileSystem::RemoveAt(int folder, const std::string& name) {
  const std::wstring path = PathIn(folder, name);
  return !path.empty() && (DeleteFileW(path.c_str()) != 0 || Failed());
}

// The renames reach the disk with the folder's entries flushed; a folder
// that cannot be opened for that is left as it is.
void DiskFileSystem::SyncFolder(int folder) {
  std::wstring path;
  if (!FinalPath(HandleOf(folder), path)) return;
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(handle);
  CloseHandle(handle);
}

bool DiskFileSystem::ListAt(int folder, const std::string& prefix, std::vector<std::string>& names) {
  names.clear();
  const std::wstring pattern = PathIn(folder, prefix + "*");
  if (pattern.empty()) return false;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || Failed();
  do {
    std::string name;
    if (Narrow(found.cFileName, name)) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return true;
}

int DiskFileSystem::Lock(int folder, bool& exclusive, std::string& holder) {
  exclusive = false;
  holder.clear();
  const std::wstring name = PathIn(folder, ".quorvel-lock");
  if (name.empty()) return -1;
  for (int attempt = 0; attempt < kMaxLockTries; ++attempt) {
    const HANDLE handle = CreateFileW(
        name.c_str(), GENERIC_READ | GENERIC_WRITE | READ_CONTROL, kShareAll, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // A lock file that its holder is removing cannot be opened until it is
      // gone; one of another user's that the user may not open holds no
      // save of the user's back.
      FileStatus status;
      if (error == ERROR_ACCESS_DENIED && StatusOf(name, false, status)) {
        if (!status.mine) return NoLock(folder);
        errno = EWOULDBLOCK;
        return -1;
      }
      errno = ErrnoOf(error);
      return -1;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK || !IsMine(handle)) {
      CloseHandle(handle);  // another user's, or no file: no lock of the user's
      return NoLock(folder);
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      const DWORD error = GetLastError();
      const bool busy = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
      if (busy) holder = HolderOf(handle);
      CloseHandle(handle);
      errno = busy ? EWOULDBLOCK : ErrnoOf(error);
      return -1;
    }
    if (!IsFileAt(handle, name)) {
      CloseHandle(handle);
      continue;
    }
    const std::string note = HolderNote() + "\r\n";
    DWORD written = 0;
    if (SetEndOfFile(handle)) {
      WriteFile(handle, note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
    }
    exclusive = true;
    return Descriptor(handle, _O_RDWR);
  }
  errno = EWOULDBLOCK;
  return -1;
}

void DiskFileSystem::Unlock(int lock) {
  // Only while it is still the file locked: no other save removes it. The
  // file goes once the last handle to it is closed. The handle has no right
  // to remove it, so that others may read who holds the lock.
  const HANDLE handle = HandleOf(lock);
  FileStatus status;
  FillFromHandle(handle, status);
  std::wstring path;
  if (status.regular && FinalPath(handle, path) && IsFileAt(handle, path)) DeleteFileW(path.c_str());
  _close(lock);
}

// Through the Win32 handle, not the C runtime's descriptor 0, which is in text mode.
bool DiskFileSystem::ReadStandardInput(std::size_t limit, std::string& bytes) {
  bytes.clear();
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return Refuse(EBADF);
  return ReadAll(handle, limit, bytes);
}

bool DiskFileSystem::GetStatus(const std::string& path, FileStatus& status) {
  if (StatusOf(Wide(path), true, status)) return true;
  status = FileStatus();
  return MissingIsNoFailure(path);
}

bool DiskFileSystem::Read(const std::string& path, std::size_t limit, std::string& bytes) {
  return ReadName(Wide(path), false, limit, bytes);
}

void DiskFileSystem::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

// Only a console program gets these events; a window has no console.
void DiskFileSystem::BeginStopSignals() {
  InterlockedExchange(&noted, 0);
  catching = SetConsoleCtrlHandler(NoteStopEvent, TRUE) != 0;
}

int DiskFileSystem::StopSignal() { return static_cast<int>(InterlockedCompareExchange(&noted, 0, 0)); }

void DiskFileSystem::EndStopSignals() {
  if (catching) SetConsoleCtrlHandler(NoteStopEvent, FALSE);
  catching = false;
  // As the system ends a console program on Ctrl+C when no handler takes it.
  if (InterlockedExchange(&noted, 0) != 0) ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace quorvel
