/*
 * Turns the text of option values into header values, or refuses it with a reason in error. The
 * public readers check the written form first, then the range, and write their result only on
 * success. The three readers that accept dates all end in StampOf, which checks that the moment
 * fits a stamp before MakeDateStamp builds it. Texts meant for the header go through ToHeaderText
 * before CheckName, because CheckName counts bytes as characters. No state is kept between calls.
 */
#include "cli/OptionValue.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "model/DateStamp.h"
#include "model/FileNameFormat.h"
#include "model/HeaderModel.h"
#include "model/JumpLabel.h"
#include "model/LineText.h"

namespace quorvel::cli {

namespace {

// Signs, blanks and the empty text all fail, so callers can use this to tell a malformed number
// from one that is merely too large.
bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits only, at most max; false on anything else or on overflow.
bool ReadUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& value) {
  if (!IsDigits(text)) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Testing after every digit keeps v at or below max before the next multiplication. The limits
    // passed in this file are far below 2^64 / 10, so v cannot wrap around before the test sees
    // it.
    if (v > max) return false;
  }
  value = v;
  return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month is checked before it indexes kDays. 2000-02-29 passes because 2000 is divisible by
// 400; 2100-02-29 fails because 2100 is divisible by 100 but not by 400.
bool IsValidDay(int y, int m, int d) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const int last = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
  return d <= last;
}

// Seconds of a wall-clock date-time since 1997-01-01 00:00:00.
std::int64_t SecondsSince1997(int y, int m, int d, int hh, int mm, int ss) {
  // Both day counts start at 1970-01-01, so that origin cancels out. 1997-01-02 00:00:01 gives 1 *
  // 86400 + 1 = 86401.
  const std::int64_t days = DaysFromCivil(y, m, d) - DaysFromCivil(1997, 1, 1);
  return days * 86400 + hh * 3600 + mm * 60 + ss;
}

// Reads exactly `count` digits from text at pos.
bool ReadFixed(const std::string& text, std::size_t pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Looks at the first ten characters only and does not check the calendar. Callers must test the
// total length and call IsValidDay themselves.
bool ReadDay(const std::string& text, int& y, int& m, int& d) {
  return text.size() >= 10 && ReadFixed(text, 0, 4, y) && text[4] == '-' &&
         ReadFixed(text, 5, 2, m) && text[7] == '-' && ReadFixed(text, 8, 2, d);
}

// The stamp of a wall-clock date-time, or false when it lies outside what a
// stamp can hold (1997-01-01 00:00:00 to 2133-02-07 06:28:15).
bool StampOf(int y, int m, int d, int hh, int mm, int ss, std::uint32_t& stamp, std::string& error) {
  // The range has to be tested on the signed 64-bit count: MakeDateStamp keeps only the low 32
  // bits, so a date before 1997 would come back as a large, plausible stamp.
  const std::int64_t seconds = SecondsSince1997(y, m, d, hh, mm, ss);
  if (seconds < 0 || seconds > 0xFFFFFFFFLL) {
    error = "lies outside 1997-01-01T00:00:00 to 2133-02-07T06:28:15, which a date stamp can hold";
    return false;
  }
  stamp = MakeDateStamp(y, m, d, hh, mm, ss);
  return true;
}

// Decodes text as UTF-8 into code points; false when it is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& points) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length. Zero marks a byte that cannot start
    // a character: a continuation byte (0x80 to 0xBF) or 0xF8 and above.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                         : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The shifted mask keeps just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four.
    std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. The pair C0 80
    // decodes to 0, which is below 0x80, and is refused as overlong.
    static const std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF) return false;  // overlong or too large
    points.push_back(point);
    i += length;
  }
  return true;
}

}  // namespace

bool ToHeaderText(const std::string& text, std::string& header, std::string& error) {
  std::vector<std::uint32_t> points;
  if (!DecodeUtf8(text, points)) {
    // Text that does not decode is taken as Latin-1 and passed on byte for byte. A lone E9 is kept
    // as it is, while the UTF-8 pair C3 A9 becomes the same single byte E9 below.
    header = text;
    return true;
  }
  std::string out;
  for (std::uint32_t point : points) {
    if (point > 0xFF) {
      error = "holds a character outside Latin-1, which the header cannot hold";
      return false;
    }
    out += static_cast<char>(point);
  }
  header = out;
  return true;
}

std::string FromHeaderText(const std::string& header) {
  std::string text;
  for (const char c : header) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      text += c;
    } else {
      // Codes from 0x80 to 0xFF need exactly two UTF-8 bytes: the top two bits go into the first
      // and the low six into the second. E9 gives C0 | 3 = C3 and 80 | 29 = A9.
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

bool ReadCount(const std::string& text, std::uint32_t& value, std::string& error) {
  std::uint64_t v = 0;
  // With the digits checked here, a failure of ReadUnsigned below can only mean that the number is
  // too large, so each case gets its own message.
  if (!IsDigits(text)) {
    error = "is not a whole number of 0 or more";
    return false;
  }
  if (!ReadUnsigned(text, 0xFFFFFFFFu, v)) {
    error = "is larger than 4294967295";
    return false;
  }
  value = static_cast<std::uint32_t>(v);
  return true;
}

bool ReadPage(const std::string& text, std::int32_t& page, std::string& error) {
  std::uint64_t v = 0;
  if (!ReadUnsigned(text, kMaxPages - 1, v)) {
    error = "is not a page number from 0 to " + std::to_string(kMaxPages - 1);
    return false;
  }
  page = static_cast<std::int32_t>(v);
  return true;
}

bool ReadExpiration(const std::string& text, std::uint32_t& stamp, std::string& error) {
  // Digits alone are read as a count of seconds, so "20300101" is the number 20300101 and not a
  // day; only the hyphens make it a date.
  if (IsDigits(text)) return ReadCount(text, stamp, error);
  int y = 0, m = 0, d = 0;
  if (text.size() != 10 || !ReadDay(text, y, m, d)) {
    error = "is neither a number of seconds nor a day written YYYY-MM-DD";
    return false;
  }
  if (!IsValidDay(y, m, d)) {
    error = "is not a day of the calendar";
    return false;
  }
  // The limit is a whole year, so the first weeks of 2133 are refused although a stamp could hold
  // them. Every day that passes has a midnight within the range of StampOf.
  if (y < 1997 || y > 2132) {
    error = "lies outside 1997-01-01 to 2132-12-31";
    return false;
  }
  return StampOf(y, m, d, 0, 0, 0, stamp, error);
}

bool CheckBasecode(const std::string& text, std::string& error) {
  const std::size_t point = text.find('.');
  const std::string major = text.substr(0, point);
  // Without a point, substr(0, npos) makes the whole text the major part and "0" stands in for the
  // minor. "1." fails on its empty minor part, and "1.2.3" on the second point left in "2.3".
  const std::string minor = point == std::string::npos ? "0" : text.substr(point + 1);
  if (!IsDigits(major) || !IsDigits(minor)) {
    error = "is not a version written major.minor, such as 1.13";
    return false;
  }
  if (minor.size() > 2) {
    error = "has more than two decimals; the minor number counts hundredths (1.13)";
    return false;
  }
  if (major.size() > 5) {
    error = "has a major number above 99999";
    return false;
  }
  return true;
}

bool ReadCreated(const std::string& text, std::uint32_t& stamp, std::string& error) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  bool ok = ReadDay(text, y, m, d);
  // A bare day leaves the time at its initial zeros, which is midnight. Any other length must be
  // the full 19 characters, so trailing text is refused.
  if (ok && text.size() != 10) {
    ok = text.size() == 19 && (text[10] == 'T' || text[10] == ' ') && ReadFixed(text, 11, 2, hh) &&
         text[13] == ':' && ReadFixed(text, 14, 2, mm) && text[16] == ':' &&
         ReadFixed(text, 17, 2, ss);
  }
  if (!ok) {
    error = "is not a date-time written YYYY-MM-DDTHH:MM:SS";
    return false;
  }
  // ReadFixed accepts digits only, so the times cannot be negative and need just their upper
  // limits. A leap second written as 60 is refused.
  if (!IsValidDay(y, m, d) || hh > 23 || mm > 59 || ss > 59) {
    error = "is not a date-time of the calendar";
    return false;
  }
  return StampOf(y, m, d, hh, mm, ss, stamp, error);
}

bool ReadSourceDateEpoch(const std::string& text, std::uint32_t& stamp, std::string& error) {
  std::uint64_t seconds = 0;
  // 2133-02-07T06:28:15 UTC is the last second a stamp can hold.
  constexpr std::uint64_t kLast = 852076800ULL + 0xFFFFFFFFULL;
  if (!IsDigits(text)) {
    error = "is not a whole number of seconds since 1970-01-01 00:00:00 UTC";
    return false;
  }
  // 852076800 is 1997-01-01 00:00:00 UTC in Unix seconds. The lower limit is tested second because
  // seconds is set only when ReadUnsigned succeeds.
  if (!ReadUnsigned(text, kLast, seconds) || seconds < 852076800ULL) {
    error = "lies outside 1997-01-01T00:00:00Z to 2133-02-07T06:28:15Z, which a date stamp can hold";
    return false;
  }
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
#ifdef _WIN32
  // The two functions take their arguments in opposite order and report success differently: zero
  // here, a non-null pointer in the other branch.
  const bool converted = gmtime_s(&utc, &t) == 0;
#else
  const bool converted = gmtime_r(&t, &utc) != nullptr;
#endif
  if (!converted) {
    error = "cannot be converted to a date";
    return false;
  }
  // tm_year counts from 1900 and tm_mon from 0. As the fields are UTC, the same input gives the
  // same stamp whatever the time zone of the machine.
  return StampOf(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                 utc.tm_sec, stamp, error);
}

// Stricter than MapDeveloperKey, which drops characters that do not fit: here one bad character
// refuses the whole text. Leading zeros are kept, so "01ab" gives "01AB".
bool ReadDeveloperKey(const std::string& text, std::string& key, std::string& error) {
  const std::string notAKey = "is not 1 to " + std::to_string(kMaxKeyDigits) + " hexadecimal digits";
  if (text.empty() || text.size() > kMaxKeyDigits) {
    error = notAKey;
    return false;
  }
  std::string upper;
  for (char c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      error = notAKey;
      return false;
    }
    upper += c;
  }
  key = upper;
  return true;
}

bool CheckName(const std::string& text, std::string& error) {
  // The companion files are named after it: "" would give hidden files.
  if (text.find_first_not_of(' ') == std::string::npos) {
    error = "is empty or only blanks";
    return false;
  }
  if (text.size() > kMaxNameChars) {
    error = "is longer than " + std::to_string(kMaxNameChars) + " characters";
    return false;
  }
  if (HasControlCharacter(text)) {
    error = "holds a control character";
    return false;
  }
  return true;
}

bool ReadJump(const std::string& text, std::string& label, std::int32_t& page, std::string& error) {
  // Splitting at the last colon lets a label contain colons itself: "A:B:3" gives the label "A:B"
  // and page 3.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    error = "is not written LABEL:PAGE";
    return false;
  }
  const std::string name = text.substr(0, colon);
  // Only the Empty and Reserved results refuse the entry; whatever else the check reports is let
  // through.
  const LabelCheck check = CheckJumpLabel(name, {});
  if (check == LabelCheck::Empty) {
    error = "has an empty label";
    return false;
  }
  if (check == LabelCheck::Reserved) {
    error = std::string("uses the label ") + kStartLabel + ", which the header itself defines";
    return false;
  }
  if (HasControlCharacter(name)) {
    error = "has a label with a control character";
    return false;
  }
  // The label is stored after the page has been read, so a bad page leaves both outputs untouched.
  if (!ReadPage(text.substr(colon + 1), page, error)) return false;
  label = name;
  return true;
}

// IsSupportedIncludeFile alone decides; the branches after it only pick the message. The last one
// relies on a double quote being the sole reason left, so a new rule there needs a branch here.
bool CheckIncludeFile(const std::string& text, std::string& error) {
  if (IsSupportedIncludeFile(text)) return true;
  if (text.empty())
    error = "is empty";
  else if (HasControlCharacter(text))
    error = "holds a control character";
  else
    error = "holds a double quote, which the quotes of the include line cannot hold";
  return false;
}

}  // namespace quorvel::cli
