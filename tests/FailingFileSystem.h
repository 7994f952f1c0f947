#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "output/FileSystem.h"

namespace quorvel::test {

// The disk, except that one chosen operation fails on its n-th call (counted
// from 1), and with andLater on every call after it too. A failing write
// writes the first half of its bytes first, as a full disk would; a failing
// lock is one that another save of the user's holds; kStop makes a stop
// signal come before the n-th look for one. Pauses take no time. Handed to
// the code under test like any file system.
class FailingFileSystem : public DiskFileSystem {
 public:
  enum Step {
    kNone, kLocate, kStatus, kOpen, kOpenTaken, kWrite, kSync, kRename, kRead, kLock, kStop
  };

  explicit FailingFileSystem(Step step = kNone, int onCall = 1) : step_(step), onCall_(onCall) {}

  // Names passed to CreateAt, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  bool notWritable = false;  // GetStatusAt reports existing files as read-only
  bool andLater = false;     // the chosen operation keeps failing after its n-th call
  int pauses = 0;            // calls of Pause
  // Called with its name before each CreateAt (a staged file) and each
  // ReplaceAt (its target), as another program might change a file just then.
  std::function<void(const std::string& name)> before;
  // When above 0, the process ends at once, as if killed, at that call of an
  // operation that changes the disk (create, write, flush, rename, remove).
  int dieAt = 0;

  bool Locate(const std::string& path, Place& place, LastLink last) override {
    return !Fails(kLocate) && DiskFileSystem::Locate(path, place, last);
  }
  bool GetStatusAt(int folder, const std::string& name, FileStatus& status) override {
    if (Fails(kStatus) || !DiskFileSystem::GetStatusAt(folder, name, status)) return false;
    if (notWritable) status.writable = false;
    return true;
  }
  int CreateAt(int folder, const std::string& name, const std::string& like) override {
    if (before) before(name);
    Change();
    opened_.push_back(name);
    if (Fails(kOpenTaken)) {
      errno = EEXIST;
      return -1;
    }
    if (Fails(kOpen)) {
      errno = EACCES;
      return -1;
    }
    return DiskFileSystem::CreateAt(folder, name, like);
  }
  bool Write(int file, const char* data, std::size_t size) override {
    Change();
    if (Fails(kWrite)) {
      DiskFileSystem::Write(file, data, size / 2);
      errno = ENOSPC;
      return false;
    }
    return DiskFileSystem::Write(file, data, size);
  }
  bool Sync(int file) override {
    Change();
    return !Fails(kSync) && DiskFileSystem::Sync(file);
  }
  bool ReplaceAt(int folder, int staged, const std::string& from, const std::string& to) override {
    if (before) before(to);
    Change();
    return !Fails(kRename) && DiskFileSystem::ReplaceAt(folder, staged, from, to);
  }
  bool RemoveAt(int folder, const std::string& name) override {
    Change();
    return DiskFileSystem::RemoveAt(folder, name);
  }
  bool ReadAt(int folder, const std::string& name, std::size_t limit, std::string& bytes) override {
    return !Fails(kRead) && DiskFileSystem::ReadAt(folder, name, limit, bytes);
  }
  bool GetStatus(const std::string& path, FileStatus& status) override {
    if (Fails(kStatus) || !DiskFileSystem::GetStatus(path, status)) return false;
    if (notWritable) status.writable = false;
    return true;
  }
  bool Read(const std::string& path, std::size_t limit, std::string& bytes) override {
    return !Fails(kRead) && DiskFileSystem::Read(path, limit, bytes);
  }
  int Lock(int folder, bool& exclusive, std::string& holder) override {
    if (Fails(kLock)) {
      holder = "quorvel-cli, process 4242";
      errno = EWOULDBLOCK;
      return -1;
    }
    return DiskFileSystem::Lock(folder, exclusive, holder);
  }
  void Pause(int /*milliseconds*/) override { ++pauses; }
  int StopSignal() override {
    if (step_ != kStop) return DiskFileSystem::StopSignal();
    return ++calls_ >= onCall_ ? SIGTERM : 0;  // once come, it stays noted
  }

 private:
  bool Fails(Step step) {
    if (step != step_) return false;
    ++calls_;
    return calls_ == onCall_ || (andLater && calls_ > onCall_);
  }
  void Change() {
    if (dieAt > 0 && ++changes_ == dieAt) std::_Exit(137);
  }

  Step step_;
  int onCall_;
  int calls_ = 0;
  int changes_ = 0;
  std::vector<std::string> opened_;
};

}  // namespace quorvel::test
