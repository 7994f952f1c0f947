#pragma once

#include <string>

namespace quorvel {

// What a missing or unusable name-format setting falls back to.
inline constexpr const char* kDefaultJumpTableFileFormat = "%s-JumpTable.inc";
inline constexpr const char* kDefaultPageFileFormat = "%s-P%02d.asm";

// True when format is non-empty literal text and %%, with at most one %s
// (flag -, width and precision up to 255) followed by at most one %d (flags
// - + space 0, width and precision up to 255). Nothing else is accepted, so no
// conversion can read an argument that is not passed.
bool IsSupportedFileNameFormat(const std::string& format);

// format applied to name and page, each conversion formatted on its own;
// empty for an unsupported format.
std::string FormatFileName(const std::string& format, const std::string& name, int page);

}  // namespace quorvel
