#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// What saving needs to know about a file name whose links are already followed.
struct FileStatus {
  bool exists = false;
  bool regular = false;    // a plain file, not a folder, pipe or device
  bool folder = false;     // a folder; only for messages, regular says what may be replaced
  bool writable = false;   // the user may write it
  std::uint32_t mode = 0;  // permission bits, when it exists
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

// The file operations that saving goes through, handed to the save by
// reference. DiskFileOutput works on the disk; tests pass a layer of their own
// to make any step fail.
class FileOutput {
 public:
  FileOutput() = default;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  virtual ~FileOutput() = default;

  // The name that path ends at once symbolic links are followed (path itself
  // when it is no link or does not exist); false on a loop or unreadable link,
  // and with errno EPERM on a link that the system itself would not follow:
  // one in a folder that every user may write to, with the sticky bit, whose
  // owner is neither the user nor the folder's owner.
  virtual bool ResolveLinks(const std::string& path, std::string& target) = 0;
  // Fills status, following links; a missing file is no failure. False when
  // path cannot be examined.
  virtual bool GetStatus(const std::string& path, FileStatus& status) = 0;
  // Creates path, which must not exist yet, for writing, with exactly the
  // permission bits mode, or with the defaults for new files when mode is -1.
  // Returns a handle, or -1 with errno set (EEXIST when the name is taken).
  virtual int Open(const std::string& path, int mode) = 0;
  // Writes all size bytes; false on failure.
  virtual bool Write(int file, const char* data, std::size_t size) = 0;
  // Flushes what was written to the disk; false on failure.
  virtual bool Sync(int file) = 0;
  // False on failure; the handle is gone either way.
  virtual bool Close(int file) = 0;
  // Puts from in the place of to in one step, replacing to. The new file
  // takes the owner and group of the one it replaces where the user may
  // give them (on Windows, its access rules and attributes).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Flushes the renames in path's folder to the disk, so that they outlast a
  // power loss; a folder that cannot be flushed is left as it is.
  virtual void SyncFolderOf(const std::string& path) = 0;
  virtual bool Remove(const std::string& path) = 0;
  // Reads the whole of path into bytes, byte for byte; false when it cannot
  // be read, holds more than limit bytes (errno EFBIG then) or is no regular
  // file (errno EISDIR for a folder, EINVAL for a pipe, device or the like,
  // which it neither waits for nor reads).
  virtual bool Read(const std::string& path, std::size_t limit, std::string& bytes) = 0;
  // As Read, for standard input, whatever it is: a pipe is read until its
  // writer closes it; standard input stays open.
  virtual bool ReadStandardInput(std::size_t limit, std::string& bytes) = 0;

  // Takes the advisory lock of the lock file at path without waiting: creates
  // the file or opens the one there, locks it, and writes into it which
  // program and process holds it. Returns a handle for Unlock, or -1 with
  // errno set: EWOULDBLOCK when another holds it, holder then what that one
  // wrote ("" when unknown). On a file system without locks it succeeds with
  // the lock file alone.
  virtual int Lock(const std::string& path, std::string& holder) = 0;
  // Removes the lock file at path, when it is still the one locked, and
  // releases the lock.
  virtual void Unlock(int lock, const std::string& path) = 0;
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
};

// The file system itself: FileOutputPosix.cpp implements it for POSIX systems,
// FileOutputWindows.cpp for Windows.
class DiskFileOutput : public FileOutput {
 public:
  bool ResolveLinks(const std::string& path, std::string& target) override;
  bool GetStatus(const std::string& path, FileStatus& status) override;
  int Open(const std::string& path, int mode) override;
  bool Write(int file, const char* data, std::size_t size) override;
  bool Sync(int file) override;
  bool Close(int file) override;
  bool Rename(const std::string& from, const std::string& to) override;
  void SyncFolderOf(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool Read(const std::string& path, std::size_t limit, std::string& bytes) override;
  bool ReadStandardInput(std::size_t limit, std::string& bytes) override;
  int Lock(const std::string& path, std::string& holder) override;
  void Unlock(int lock, const std::string& path) override;
  void Pause(int milliseconds) override;
  void BeginStopSignals() override;
  int StopSignal() override;
  void EndStopSignals() override;
};

// The folder part of path with its trailing separator, or "" for a bare name.
std::string FolderOf(const std::string& path);

// The hidden name in target's folder under which a save stages target's new
// content: the same for every save of target, so that a save can remove what
// an earlier one that was killed left.
std::string TemporaryNameBeside(const std::string& target);

// Writes bytes to target's temporary file (TemporaryNameBeside), with exactly
// the permission bits mode (-1: the defaults for new files), flushes it to the
// disk and closes it. One that is there already is removed first. Returns the
// temporary file's name, or "" with reason set and no file left.
// REQUIRES: the caller holds the save lock of target's folder (SaveLock).
std::string WriteTemporaryBeside(FileOutput& output, const std::string& target, int mode,
                                 const std::string& bytes, std::string& reason);

// " (the system's text)" for the error that a failed operation left in errno,
// or "" when it left none; callers clear errno before each operation.
std::string ErrorSuffix();

}  // namespace quorvel
