#include "model/DateStamp.h"

#include <cstdint>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvel {
namespace {

// Makes up for the double arithmetic of the day difference, so that a whole
// second never comes out one short.
constexpr double kRoundingBias = 5.787037037037037e-6;

}  // namespace

std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

DateStamp MakeDateStamp(int year, int month, int day, int hour, int minute, int second) {
  // A month outside 1 to 12 carries into the year; days and times are linear anyway.
  const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
  const std::int64_t carry = (monthIndex >= 0 ? monthIndex : monthIndex - 11) / 12;  // floor
  const std::int64_t wholeDays =
      DaysFromCivil(year + carry, monthIndex - carry * 12 + 1, day) - DaysFromCivil(1997, 1, 1);
  const double secondsOfDay = static_cast<double>(hour) * 3600.0 +
                              static_cast<double>(minute) * 60.0 + static_cast<double>(second);
  const double days = static_cast<double>(wholeDays) + secondsOfDay / 86400.0;
  const double seconds = days * 86400.0 + kRoundingBias;
  // Truncation toward zero; the 64-bit intermediate keeps every date of an int
  // year in range, and the stamp is its low 32 bits.
  return static_cast<DateStamp>(static_cast<std::uint64_t>(static_cast<std::int64_t>(seconds)));
}

// On Windows the local time is the system's, in the zone the user chose in
// its settings. The C runtime's localtime would follow a TZ variable instead,
// which it reads only in a form of its own ("CET-1CEST") and silently takes
// as UTC otherwise (a zone name such as "Europe/Berlin", as Unix tools set it).
DateStamp CurrentDateStamp() {
#ifdef _WIN32
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return MakeDateStamp(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                       local.wSecond);
#else
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeDateStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
#endif
}

}  // namespace quorvel
