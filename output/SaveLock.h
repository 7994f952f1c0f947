#pragma once

// One save at a time in a folder. A save holds the lock of every folder it
// writes in from its first read to its last rename, so that two saves of one
// set (or of two sets that share a file) never mix their files. The lock is
// advisory and taken through the file system (FileSystem::Lock); a lock that
// only other users hold does not hold a save back.

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class FileSystem;

class SaveLock {
 public:
  explicit SaveLock(FileSystem& files) : files(files) {}
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();  // releases every lock taken

  enum class Outcome {
    kTaken,        // no other save of the user's runs in the folder
    kShared,       // the folder has no locks, or another user holds it: saves may meet
    kBusy,         // another save holds it and did not finish in time
    kUnavailable,  // the folder cannot be locked
    kStopped,      // a stop signal came while waiting for it
  };

  // Takes the lock of folder (a handle of the file system), waiting a few
  // seconds at most for another save that holds it. kBusy, kUnavailable and
  // kStopped come with problem set, as the end of a sentence about a file in
  // folder: "another save in its folder (quorvel-cli, process 4242) did not
  // finish within 3 seconds".
  Outcome Take(int folder, std::string& problem);

 private:
  FileSystem& files;
  std::vector<int> held;  // handles to release
};

}  // namespace quorvel
