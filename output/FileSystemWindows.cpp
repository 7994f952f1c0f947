// The file layer on Windows. Only the wide-character API is used: the model's
// texts are Latin-1, one byte per character, and every name is widened to
// UTF-16 character by character, so no code page can change it. A handle is
// a C runtime descriptor over the Win32 handle (_open_osfhandle), which fits
// the int of the interface and is closed with it.

#include "output/FileOutput.h"

#include <windows.h>
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>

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

// The errno that the callers of Open look at for error.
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
    default:
      return EIO;
  }
}

// Sets errno from the last error of the system, for the messages of the save; returns false.
bool Failed() {
  errno = ErrnoOf(GetLastError());
  return false;
}

HANDLE HandleOf(int file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file)); }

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
  if (error == ERROR_PATH_NOT_FOUND && UnderAFile(path)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// Opens an existing name, following links, for asking about it without reading it.
HANDLE OpenForQuery(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The final name of an open file, without the "\\?\" that the system puts before it.
bool FinalName(HANDLE handle, std::string& name) {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, wide.data(), static_cast<DWORD>(wide.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return false;
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(length);  // too small: length is the size needed
  }
  if (wide.compare(0, 8, LR"(\\?\UNC\)") == 0) {
    wide.replace(0, 8, LR"(\\)");
  } else if (wide.compare(0, 4, LR"(\\?\)") == 0) {
    wide.erase(0, 4);
  }
  return Narrow(wide, name);
}

// Gives to the file from the access rules of the file to, as a replaced file
// keeps them; false when to has rules that cannot be given.
bool CopySecurity(const std::wstring& to, const std::wstring& from) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(to.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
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
    ok = SetNamedSecurityInfoW(const_cast<wchar_t*>(from.c_str()), SE_FILE_OBJECT, what, nullptr,
                               nullptr, dacl, nullptr) == ERROR_SUCCESS;
  }
  LocalFree(descriptor);
  return ok;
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
  const HANDLE named = OpenForQuery(name);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const bool same = GetFileInformationByHandle(handle, &a) &&
                    GetFileInformationByHandle(named, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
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

bool DiskFileOutput::ResolveLinks(const std::string& path, std::string& target) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!MissingIsNoFailure(path)) return false;
    target = path;  // a new file
    return true;
  }
  // Links in the folders are followed by the system itself; only a link at
  // the end would be replaced instead of the file it names.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    target = path;
    return true;
  }
  // A dangling link, a loop or a name outside Latin-1 cannot be followed.
  const HANDLE handle = OpenForQuery(Wide(path));
  if (handle == INVALID_HANDLE_VALUE) return Failed();
  const bool ok = FinalName(handle, target);
  CloseHandle(handle);
  return ok;
}

bool DiskFileOutput::GetStatus(const std::string& path, FileStatus& status) {
  status = FileStatus();
  const std::wstring name = Wide(path);
  const HANDLE handle = OpenForQuery(name);
  if (handle == INVALID_HANDLE_VALUE) return MissingIsNoFailure(path);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  const DWORD type = GetFileType(handle);  // a device such as NUL or COM1 is no disk file
  CloseHandle(handle);
  status.exists = true;
  const bool disk = known && type == FILE_TYPE_DISK;
  status.folder = disk && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular = disk && !status.folder;
  HANDLE probe = INVALID_HANDLE_VALUE;
  if (status.folder) {
    // A new file is created in a folder when the access rules allow it; the
    // read-only attribute of a folder does not stop that.
    probe = CreateFileW(name.c_str(), FILE_ADD_FILE, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  } else if (status.regular && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0) {
    // Replacing a file writes and deletes it: the access rules must allow
    // both, and no program may hold it open without letting others do so.
    probe = CreateFileW(name.c_str(), FILE_WRITE_DATA | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  status.writable = probe != INVALID_HANDLE_VALUE;
  if (status.writable) CloseHandle(probe);
  // Windows files have no permission bits; Rename keeps the access rules instead.
  status.mode = 0;
  if (known) {
    status.device = info.dwVolumeSerialNumber;
    status.index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    status.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    status.modified = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 |
        info.ftLastWriteTime.dwLowDateTime);
  }
  return true;
}

// Windows files have no permission bits: mode is not used, and Rename gives
// the new file the access rules and attributes of the one it replaces.
int DiskFileOutput::Open(const std::string& path, int /*mode*/) {
  const std::wstring name = Wide(path);
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  const int file = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (file < 0) {
    CloseHandle(handle);
    DeleteFileW(name.c_str());
    errno = EMFILE;
    return -1;
  }
  return file;
}

bool DiskFileOutput::Write(int file, const char* data, std::size_t size) {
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

bool DiskFileOutput::Sync(int file) { return FlushFileBuffers(HandleOf(file)) != 0 || Failed(); }

bool DiskFileOutput::Close(int file) { return _close(file) == 0; }

bool DiskFileOutput::Rename(const std::string& from, const std::string& to) {
  const std::wstring source = Wide(from);
  const std::wstring destination = Wide(to);
  const DWORD attributes = GetFileAttributesW(destination.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (!CopySecurity(destination, source)) return false;
    const DWORD kept = attributes & kKeptAttributes;
    if (kept != 0 && !SetFileAttributesW(source.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE)) return false;
  }
  // One step, written through to the disk before it returns.
  return MoveFileExW(source.c_str(), destination.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
         Failed();
}

// MoveFileExW wrote each rename through to the disk already.
void DiskFileOutput::SyncFolderOf(const std::string& /*path*/) {}

bool DiskFileOutput::Remove(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

// CreateFileW and ReadFile pass the bytes as they are: no text mode turns
// CR LF into LF or ends the file at a Ctrl-Z.
bool DiskFileOutput::Read(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  const std::wstring name = Wide(path);
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      errno = EISDIR;
      return false;
    }
    return Failed();
  }
  // A pipe or a device such as CON would be read from, or waited for: refused.
  BY_HANDLE_FILE_INFORMATION info{};
  bool ok = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info);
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

// Through the Win32 handle, not the C runtime's descriptor 0, which is in text mode.
bool DiskFileOutput::ReadStandardInput(std::size_t limit, std::string& bytes) {
  bytes.clear();
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    errno = EBADF;
    return false;
  }
  return ReadAll(handle, limit, bytes);
}

int DiskFileOutput::Lock(const std::string& path, std::string& holder) {
  holder.clear();
  const std::wstring name = Wide(path);
  for (int attempt = 0; attempt < kMaxLockTries; ++attempt) {
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // A lock file that its holder is removing cannot be opened until it
      // is gone; a folder that takes no new file denies it too.
      const bool there = GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES ||
                         GetLastError() == ERROR_ACCESS_DENIED;
      errno = error == ERROR_ACCESS_DENIED && there ? EWOULDBLOCK : ErrnoOf(error);
      return -1;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
      CloseHandle(handle);
      errno = EINVAL;
      return -1;
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        char buffer[200];
        DWORD got = 0;
        if (ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) holder.assign(buffer, got);
      }
      CloseHandle(handle);
      errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                          : ErrnoOf(error);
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
    const int file = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (file < 0) {
      CloseHandle(handle);
      errno = EMFILE;
      return -1;
    }
    return file;
  }
  errno = EWOULDBLOCK;
  return -1;
}

void DiskFileOutput::Unlock(int lock, const std::string& path) {
  // Only while it is still the file locked: no other save removes it. The
  // file goes once the last handle to it is closed. The handle has no right
  // to remove it, so that others may read who holds the lock.
  const std::wstring name = Wide(path);
  if (IsFileAt(HandleOf(lock), name)) DeleteFileW(name.c_str());
  _close(lock);
}

void DiskFileOutput::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

// Only a console program gets these events; a window has no console.
void DiskFileOutput::BeginStopSignals() {
  InterlockedExchange(&noted, 0);
  catching = SetConsoleCtrlHandler(NoteStopEvent, TRUE) != 0;
}

int DiskFileOutput::StopSignal() { return static_cast<int>(InterlockedCompareExchange(&noted, 0, 0)); }

void DiskFileOutput::EndStopSignals() {
  if (catching) SetConsoleCtrlHandler(NoteStopEvent, FALSE);
  catching = false;
  // As the system ends a console program on Ctrl+C when no handler takes it.
  if (InterlockedExchange(&noted, 0) != 0) ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace quorvel
