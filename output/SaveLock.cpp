#include "output/SaveLock.h"

#include <cerrno>

#include "output/FileOutput.h"

namespace quorvel {
namespace {

// A save of 17 files takes well under a second; a save that waits longer for
// another one says so instead of hanging.
constexpr int kPauseMilliseconds = 50;
constexpr int kPauses = 60;

// The holder's own words from its lock file, kept to one short line of
// printable ASCII: the file may hold anything.
std::string Cleaned(const std::string& holder) {
  std::string text;
  for (const char c : holder) {
    if (text.size() == 80) break;
    if (c >= 0x20 && c < 0x7F) text += c;
  }
  return text;
}

}  // namespace

std::string LockFileIn(const std::string& folder) { return folder + ".quorvel-lock"; }

SaveLock::~SaveLock() {
  for (auto at = held.rbegin(); at != held.rend(); ++at) output.Unlock(at->first, at->second);
}

SaveLock::Outcome SaveLock::Take(const std::string& folder, std::string& problem) {
  const std::string path = LockFileIn(folder);
  std::string holder;
  for (int pause = 0;; ++pause) {
    errno = 0;
    const int lock = output.Lock(path, holder);
    if (lock >= 0) {
      held.emplace_back(lock, path);
      return Outcome::kTaken;
    }
    if (errno != EWOULDBLOCK && errno != EAGAIN) {
      problem = "no lock file can be made in its folder" + ErrorSuffix();
      return Outcome::kUnavailable;
    }
    if (pause == kPauses) break;
    output.Pause(kPauseMilliseconds);
    if (output.StopSignal() != 0) {
      problem = "it was stopped by a signal while it waited for another save";
      return Outcome::kStopped;
    }
  }
  const std::string who = Cleaned(holder);
  problem = "another save in its folder" + (who.empty() ? "" : " (" + who + ")") +
            " did not finish within " +
            std::to_string(kPauses * kPauseMilliseconds / 1000) + " seconds";
  return Outcome::kBusy;
}

}  // namespace quorvel
