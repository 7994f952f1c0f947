#pragma once

#include <string>

namespace quorvel {

// What a missing or unusable setting falls back to.
inline constexpr const char* kDefaultIncludeFile = "zentrix.inc";
inline constexpr const char* kDefaultJumpTableFileFormat = "%s-JumpTable.inc";
inline constexpr const char* kDefaultPageFileFormat = "%s-P%02d.asm";

// True when name can stand between the quotes of the header's include line:
// not empty, no double quote, no control character.
bool IsSupportedIncludeFile(const std::string& name);

// True when format is non-empty literal text and %%, with at most one %s
// (flag -, width and precision up to 255) followed by at most one %d (flags
// - + space 0, width and precision up to 255). Nothing else is accepted, so no
// conversion can read an argument that is not passed. The literal text holds
// no double quote and no control character, as the jump-table file's name
// stands between the quotes of an include line.
bool IsSupportedFileNameFormat(const std::string& format);

// True when format gives every page a file name of its own (it has a %d).
bool GivesEachPageItsOwnName(const std::string& format);

// format applied to name and page, each conversion formatted on its own;
// empty for an unsupported format.
std::string FormatFileName(const std::string& format, const std::string& name, int page);

}  // namespace quorvel
