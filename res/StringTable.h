#pragma once

// The program's string table: texts that code loads by number, the StringId
// of res/ResourceIds.h.

namespace quorvel {

// The string with that id (Latin-1), or "" when there is none.
const char* FindString(int id);

}  // namespace quorvel
