#include "output/SaveLock.h"

#include <cerrno>

#include "output/FileSystem.h"

namespace quorvel {
namespace {

// A save of 17 files takes well under a second; a save that waits longer for
// another one says so instead of hanging.
constexpr int kPauseMilliseconds = 50;
constexpr int kPauses = 60;

}  // namespace

SaveLock::~SaveLock() {
  for (auto at = held.rbegin(); at != held.rend(); ++at) files.Unlock(*at);
}

SaveLock::Outcome SaveLock::Take(int folder, std::string& problem) {
  std::string holder;
  for (int pause = 0;; ++pause) {
    bool exclusive = false;
    errno = 0;
    const int lock = files.Lock(folder, exclusive, holder);
    if (lock >= 0) {
      held.push_back(lock);
      return exclusive ? Outcome::kTaken : Outcome::kShared;
    }
    if (errno != EWOULDBLOCK && errno != EAGAIN) {
      problem = "its folder cannot be locked" + ErrorSuffix();
      return Outcome::kUnavailable;
    }
    if (pause == kPauses) break;
    files.Pause(kPauseMilliseconds);
    if (files.StopSignal() != 0) {
      problem = "it was stopped by a signal while it waited for another save";
      return Outcome::kStopped;
    }
  }
  problem = "another save in its folder" + (holder.empty() ? "" : " (" + holder + ")") +
            " did not finish within " +
            std::to_string(kPauses * kPauseMilliseconds / 1000) + " seconds";
  return Outcome::kBusy;
}

}  // namespace quorvel
