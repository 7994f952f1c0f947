#pragma once

// The program's string table: texts that code loads by number.

namespace quorvel {

inline constexpr int kIdsAboutBox = 101;  // "&About Quorvel..."

// The string with that id (Latin-1), or "" when there is none.
const char* FindString(int id);

}  // namespace quorvel
