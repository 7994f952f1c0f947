#pragma once

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "output/FileOutput.h"

namespace quorvel::test {

// The disk, except that one chosen operation fails on its n-th call (counted
// from 1), and with andLater on every call after it too. A failing write
// writes the first half of its bytes first, as a full disk would; a failing
// lock is one that another save holds; kStop makes a stop signal come before
// the n-th look for one. Pauses take no time. Handed to the code under test
// like any file layer.
class FailingFileOutput : public DiskFileOutput {
 public:
  enum Step {
    kNone, kResolve, kStatus, kOpen, kOpenTaken, kWrite, kSync, kClose, kRename, kRead, kLock, kStop
  };

  explicit FailingFileOutput(Step step = kNone, int onCall = 1) : step_(step), onCall_(onCall) {}

  // Names passed to Open, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  bool notWritable = false;  // GetStatus reports existing files as read-only
  bool andLater = false;     // the chosen operation keeps failing after its n-th call
  int pauses = 0;            // calls of Pause
  // Called with its name before each Open (a temporary file) and each
  // Rename (its target), as another program might change a file just then.
  std::function<void(const std::string& name)> before;

  bool ResolveLinks(const std::string& path, std::string& target) override {
    return !Fails(kResolve) && DiskFileOutput::ResolveLinks(path, target);
  }
  bool GetStatus(const std::string& path, FileStatus& status) override {
    if (Fails(kStatus) || !DiskFileOutput::GetStatus(path, status)) return false;
    if (notWritable) status.writable = false;
    return true;
  }
  int Open(const std::string& path, int mode) override {
    if (before) before(path);
    opened_.push_back(path);
    if (Fails(kOpenTaken)) {
      errno = EEXIST;
      return -1;
    }
    if (Fails(kOpen)) {
      errno = EACCES;
      return -1;
    }
    return DiskFileOutput::Open(path, mode);
  }
  bool Write(int file, const char* data, std::size_t size) override {
    if (Fails(kWrite)) {
      DiskFileOutput::Write(file, data, size / 2);
      errno = ENOSPC;
      return false;
    }
    return DiskFileOutput::Write(file, data, size);
  }
  bool Sync(int file) override { return !Fails(kSync) && DiskFileOutput::Sync(file); }
  bool Close(int file) override {
    const bool closed = DiskFileOutput::Close(file);  // the handle goes either way
    return !Fails(kClose) && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    if (before) before(to);
    return !Fails(kRename) && DiskFileOutput::Rename(from, to);
  }
  bool Read(const std::string& path, std::size_t limit, std::string& bytes) override {
    return !Fails(kRead) && DiskFileOutput::Read(path, limit, bytes);
  }
  int Lock(const std::string& path, std::string& holder) override {
    if (Fails(kLock)) {
      holder = "quorvel-cli, process 4242\n";
      errno = EWOULDBLOCK;
      return -1;
    }
    return DiskFileOutput::Lock(path, holder);
  }
  void Pause(int /*milliseconds*/) override { ++pauses; }
  int StopSignal() override {
    if (step_ != kStop) return DiskFileOutput::StopSignal();
    return ++calls_ >= onCall_ ? SIGTERM : 0;  // once come, it stays noted
  }

 private:
  bool Fails(Step step) {
    if (step != step_) return false;
    ++calls_;
    return calls_ == onCall_ || (andLater && calls_ > onCall_);
  }

  Step step_;
  int onCall_;
  int calls_ = 0;
  std::vector<std::string> opened_;
};

}  // namespace quorvel::test
