#pragma once

// One save at a time in a folder. A save holds the lock of every folder it
// writes in from its first read to its last rename, so that two saves of one
// set (or of two sets that share a file) never mix their files. The lock is
// advisory: a lock file in the folder, locked through the file layer, that
// names the process holding it and is removed when it is released.

#include <string>
#include <utility>
#include <vector>

namespace quorvel {

class FileOutput;

// The name of the lock file in folder (with its trailing separator; "" for
// the current directory).
std::string LockFileIn(const std::string& folder);

class SaveLock {
 public:
  explicit SaveLock(FileOutput& output) : output(output) {}
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();  // releases every lock taken

  enum class Outcome {
    kTaken,
    kBusy,         // another save holds it and did not finish in time
    kUnavailable,  // no lock file can be made or locked there
    kStopped,      // a stop signal came while waiting for it
  };

  // Takes the lock of folder, waiting a few seconds at most for another save
  // that holds it. Anything but kTaken comes with problem set, as the end of
  // a sentence about a file in folder: "another save in its folder
  // (quorvel-cli, process 4242) did not finish within 3 seconds".
  Outcome Take(const std::string& folder, std::string& problem);

 private:
  FileOutput& output;
  std::vector<std::pair<int, std::string>> held;  // handle and lock file
};

}  // namespace quorvel
