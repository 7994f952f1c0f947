#pragma once

// The program's string table: texts that code loads by number, the StringId
// of res/ResourceIds.h. They are English, marked for translation in the
// context kStringTableContext, and shown translated.

namespace quorvel {

inline constexpr const char* kStringTableContext = "quorvel::StringTable";

// The string with that id (ASCII, untranslated), or "" when there is none.
const char* FindString(int id);

}  // namespace quorvel
