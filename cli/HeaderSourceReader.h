#pragma once

#include <string>

namespace quorvel {
class HeaderModel;
}

namespace quorvel::cli {

// Decodes a header source that Quorvel wrote back into model, which must be
// newly constructed with its file-name formats set: fields, name, key,
// page count, creation stamp, jump entries in order and the include file.
// When the file includes its jump-table file under a name that another format
// explains, the model takes that format. Succeeds only when the model then
// writes the same lines again (line ends may be CR LF or LF). Returns false
// with "line N: ..." in error otherwise, leaving the model half-read.
// Without keepJumps the jump entries are checked but not added to the model.
bool ReadHeaderSource(const std::string& text, HeaderModel& model, std::string& error,
                      bool keepJumps = true);

}  // namespace quorvel::cli
