#pragma once

#include <cstdint>
#include <string>

// Strict readers for the text of command-line values. Each returns false and
// fills error with a sentence (without the option name) when the text is bad.
namespace quorvel::cli {

// A decimal count of 0 to 4294967295, digits only.
bool ReadCount(const std::string& text, std::uint32_t& value, std::string& error);

// A relative page: a decimal number of 0 to 15, digits only.
bool ReadPage(const std::string& text, std::int32_t& page, std::string& error);

// An expiration: a seconds count as ReadCount takes it, or a day YYYY-MM-DD from
// 1997-01-01 to 2132-12-31, which gives the stamp of its midnight.
bool ReadExpiration(const std::string& text, std::uint32_t& stamp, std::string& error);

// A lowest basecode written major or major.minor with at most two decimals.
// The text is only checked; its value comes from ParseBasecodeValue.
bool CheckBasecode(const std::string& text, std::string& error);

// A date-time YYYY-MM-DDTHH:MM:SS (or with a space for the T, or a day
// YYYY-MM-DD for its midnight) taken as wall-clock time, giving its stamp.
bool ReadCreated(const std::string& text, std::uint32_t& stamp, std::string& error);

// A SOURCE_DATE_EPOCH value: seconds since 1970-01-01 00:00:00 UTC, converted
// on the UTC calendar to the stamp of that wall-clock time.
bool ReadSourceDateEpoch(const std::string& text, std::uint32_t& stamp, std::string& error);

// A developer key of 1 to 5 hexadecimal digits; lower-case letters become
// upper case, as the dialog's key field turns them.
bool ReadDeveloperKey(const std::string& text, std::string& key, std::string& error);

// A text for the header as the dialog stores it, one byte per Latin-1
// character: valid UTF-8 is converted (a character above U+00FF is refused),
// other bytes are taken as Latin-1 already.
bool ToHeaderText(const std::string& text, std::string& header, std::string& error);

// Header text as UTF-8, for messages: the inverse of ToHeaderText.
std::string FromHeaderText(const std::string& header);

// An application name (header text) of 1 to 8 characters, not all blanks, without control
// characters.
bool CheckName(const std::string& text, std::string& error);

// A jump entry LABEL:PAGE (split at the last colon). The label must not be
// empty, "StartApp" or hold control characters; any other label is taken.
bool ReadJump(const std::string& text, std::string& label, std::int32_t& page, std::string& error);

// An include file name that can stand between the quotes of the include
// line: not empty, no double quote, no control character.
bool CheckIncludeFile(const std::string& text, std::string& error);

}  // namespace quorvel::cli
