#pragma once

// The user's own runtime folder, for what other users must neither see nor
// take first: the file claim's sockets and the windows' records.

#include <QString>

namespace quorvel {

// The user's own runtime folder as QStandardPaths gives it, when it is this
// user's and no one else may enter it (mode 0700); "" otherwise, and on
// Windows, which has none.
QString OwnRuntimeFolder();

}  // namespace quorvel
