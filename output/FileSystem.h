#pragma once

// The file system a save works on, through folders held open: a path is
// looked at once, when its folder is opened, and every later step names a
// file in that folder, so that another user who renames or swaps a folder
// or a link meanwhile cannot send the save elsewhere.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// What saving needs to know about one name in a folder, as the folder holds
// it: a symbolic link is reported as a link, never followed.
struct FileStatus {
  bool exists = false;
  bool regular = false;    // a plain file, not a folder, link, pipe or device
  bool folder = false;     // a folder; only for messages, regular says what may be replaced
  bool link = false;       // a symbolic link (on Windows, any reparse point)
  bool writable = false;   // the user may write it (a folder: create files in it)
  bool mine = false;       // it belongs to the user the program runs as
  std::uint32_t mode = 0;  // permission bits, when it exists (none on Windows)
  std::uint32_t owner = 0;  // its user and group (POSIX; 0 on Windows)
  std::uint32_t group = 0;
  // Which file it is and how it was when examined, so that a save can tell
  // whether another program wrote or replaced it since: any write changes
  // its size or time, a replacement its index.
  std::uint64_t device = 0;   // the file system (Windows: the volume's serial number)
  std::uint64_t index = 0;    // the file on it (the inode; Windows: the file index)
  std::uint64_t size = 0;     // in bytes
  std::int64_t modified = 0;  // time of the last write, in the system's finest unit
};

// True when the two examinations found the same file unchanged, or both none.
bool SameUnchanged(const FileStatus& a, const FileStatus& b);
// True when both name one existing file, changed or not.
bool SameFile(const FileStatus& a, const FileStatus& b);

// Where a path ends, once its links are followed: a folder held open (a
// handle for the calls below, which the caller closes with CloseFolder) and
// the last part of the name in it.
// The errno of ReplaceAt for a staged name that is no longer the file staged.
#ifdef ESTALE
inline constexpr int kStagedFileReplaced = ESTALE;
#else
inline constexpr int kStagedFileReplaced = 0x5157;  // where the system has no such error
#endif

// Whether Locate follows a link that a path ends in, or names the link itself.
enum class LastLink { kFollow, kKeep };

struct Place {
  int folder = -1;
  std::string name;       // without a separator
  bool dangling = false;  // the path ends in a link that points at nothing
};

// The operations that saving and opening go through, handed by reference to
// the code that uses them. DiskFileSystem works on the disk; tests pass a
// layer of their own to make any step fail.
class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // Opens the folder in which path ends, following the links in each of its
  // parts, and in its last part unless last says to keep it. A link is followed only as the system itself
  // follows one: in a folder that every user may write to and that has the
  // sticky bit, only a link of the user's or of the folder's owner. False
  // with errno set: EPERM for a link that is not followed, ENOENT for a
  // missing folder, ENOTDIR, ELOOP, EISDIR for a path that names a folder.
  virtual bool Locate(const std::string& path, Place& place, LastLink last) = 0;
  virtual void CloseFolder(int folder) = 0;
  // The folder itself: which one it is, and whether files may be created in it.
  virtual bool GetFolderStatus(int folder, FileStatus& status) = 0;
  // Fills status for name in folder, a link not followed; a missing name is
  // no failure. False when it cannot be examined.
  virtual bool GetStatusAt(int folder, const std::string& name, FileStatus& status) = 0;
  // Reads the whole of name in folder into bytes, byte for byte, never
  // through a link; false when it cannot be read, holds more than limit bytes
  // (errno EFBIG then) or is no regular file (EISDIR for a folder, EINVAL for
  // a link, pipe, device or the like, which it neither waits for nor reads).
  virtual bool ReadAt(int folder, const std::string& name, std::size_t limit,
                      std::string& bytes) = 0;
  // Creates name in folder, which must not exist (not even as a link), for
  // writing. When like names a plain file in folder (the one the new file is
  // to replace), the new file takes its permission bits, and its owner and
  // group where the user may give them (on Windows its attributes and access
  // rules), before a byte is written; otherwise the defaults for new files.
  // Returns a handle, or -1 with errno set (EEXIST when the name is taken).
  virtual int CreateAt(int folder, const std::string& name, const std::string& like) = 0;
  // Writes all size bytes; false on failure.
  virtual bool Write(int file, const char* data, std::size_t size) = 0;
  // Flushes what was written to the disk; false on failure.
  virtual bool Sync(int file) = 0;
  // Fills status for an open file.
  virtual bool GetOpenStatus(int file, FileStatus& status) = 0;
  // False on failure; the handle is gone either way.
  virtual bool Close(int file) = 0;
  // Puts from, the open file staged, in the place of to in folder in one
  // step, replacing to. Fails with errno kStagedFileReplaced, and changes
  // nothing, when from is no longer the file staged.
  virtual bool ReplaceAt(int folder, int staged, const std::string& from,
                         const std::string& to) = 0;
  // Removes name from folder; a link is removed, never what it points at.
  virtual bool RemoveAt(int folder, const std::string& name) = 0;
  // Flushes the renames in folder to the disk, so that they outlast a power
  // loss; a folder that cannot be flushed is left as it is.
  virtual void SyncFolder(int folder) = 0;
  // The names in folder that start with prefix, in no order.
  virtual bool ListAt(int folder, const std::string& prefix, std::vector<std::string>& names) = 0;

  // Takes the save lock of folder without waiting, which lets the saves of
  // one user in a folder take turns. Returns a handle for Unlock, or -1 with
  // errno set: EWOULDBLOCK when another process of the user holds it, holder
  // then naming that process as the system knows it ("" when unknown). A lock
  // that only other users hold does not hold the save back: the handle comes
  // with exclusive false, as it does on a file system without locks.
  virtual int Lock(int folder, bool& exclusive, std::string& holder) = 0;
  virtual void Unlock(int lock) = 0;

  // As ReadAt, for standard input, whatever it is: a pipe is read until its
  // writer closes it; standard input stays open.
  virtual bool ReadStandardInput(std::size_t limit, std::string& bytes) = 0;
  // Waits about milliseconds; a stop signal may end the wait early.
  virtual void Pause(int milliseconds) = 0;

  // Between BeginStopSignals and EndStopSignals, the signals that would end
  // the program (SIGINT, SIGTERM, SIGHUP; Ctrl+C and Ctrl+Break on Windows)
  // are only noted, so that a save can stop between two steps and put back
  // what it changed. A signal that the program ignores stays ignored.
  virtual void BeginStopSignals() = 0;
  // The stop signal noted since BeginStopSignals, or 0.
  virtual int StopSignal() = 0;
  // Handles the stop signals as before BeginStopSignals again and delivers
  // the one noted, if any, which usually ends the program with its status.
  virtual void EndStopSignals() = 0;

  // For opening a file, which changes nothing: the file at path, its links
  // followed (a missing file is no failure). False when it cannot be examined.
  virtual bool GetStatus(const std::string& path, FileStatus& status) = 0;
  // Reads the file at path as ReadAt does, but with its links followed.
  virtual bool Read(const std::string& path, std::size_t limit, std::string& bytes) = 0;
};

// The file system itself: FileSystemPosix.cpp implements it for POSIX
// systems, FileSystemWindows.cpp for Windows.
class DiskFileSystem : public FileSystem {
 public:
  bool Locate(const std::string& path, Place& place, LastLink last) override;
  void CloseFolder(int folder) override;
  bool GetFolderStatus(int folder, FileStatus& status) override;
  bool GetStatusAt(int folder, const std::string& name, FileStatus& status) override;
  bool ReadAt(int folder, const std::string& name, std::size_t limit, std::string& bytes) override;
  int CreateAt(int folder, const std::string& name, const std::string& like) override;
  bool Write(int file, const char* data, std::size_t size) override;
  bool Sync(int file) override;
  bool GetOpenStatus(int file, FileStatus& status) override;
  bool Close(int file) override;
  bool ReplaceAt(int folder, int staged, const std::string& from, const std::string& to) override;
  bool RemoveAt(int folder, const std::string& name) override;
  void SyncFolder(int folder) override;
  bool ListAt(int folder, const std::string& prefix, std::vector<std::string>& names) override;
  int Lock(int folder, bool& exclusive, std::string& holder) override;
  void Unlock(int lock) override;
  bool ReadStandardInput(std::size_t limit, std::string& bytes) override;
  bool GetStatus(const std::string& path, FileStatus& status) override;
  bool Read(const std::string& path, std::size_t limit, std::string& bytes) override;
  void Pause(int milliseconds) override;
  void BeginStopSignals() override;
  int StopSignal() override;
  void EndStopSignals() override;
};

// A folder held open for as long as the object lives.
class OpenFolder {
 public:
  OpenFolder(FileSystem& files, const Place& place) : files(&files), handle(place.folder) {}
  OpenFolder(OpenFolder&& other) noexcept : files(other.files), handle(other.handle) {
    other.handle = -1;
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  OpenFolder& operator=(OpenFolder&&) = delete;
  ~OpenFolder() {
    if (handle >= 0) files->CloseFolder(handle);
  }
  int get() const { return handle; }

 private:
  FileSystem* files;
  int handle;
};

// The folder part of path with its trailing separator, or "" for a bare name.
std::string FolderOf(const std::string& path);

// What every name that a save stages a file under starts and ends with, so
// that a later save can find what a killed one left.
inline constexpr const char* kStagedPrefix = ".quorvel-";
inline constexpr const char* kStagedSuffix = ".tmp";

// A fresh name for a staged file: kStagedPrefix, random letters, kStagedSuffix.
std::string NewStagedName();

// Writes bytes to a new staged file in folder, taking the mode, owner and
// attributes of the file like there (as CreateAt does; "" for none), and
// unless told otherwise flushes it to the disk (FlushStaged). Returns its
// open handle with temp set to its name, or -1 with reason set and no file left.
int WriteStaged(FileSystem& files, int folder, const std::string& like, const std::string& bytes,
                std::string& temp, std::string& reason, bool flush = true);
// Flushes a staged file to the disk; false with reason set.
bool FlushStaged(FileSystem& files, int file, std::string& reason);

// " (the system's text)" for the error that a failed operation left in errno,
// or "" when it left none; callers clear errno before each operation.
std::string ErrorSuffix();

}  // namespace quorvel
