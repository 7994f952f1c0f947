#pragma once

#include <cstdint>

namespace quorvel {

// Whole seconds since 1997-01-01 00:00:00 local time, as an unsigned 32-bit count.
using DateStamp = std::uint32_t;

// Stamp of a local wall-clock date-time: the naive calendar difference from
// 1997-01-01 00:00:00 in days, times 86400, plus a small rounding bias,
// truncated. Summer time never shifts the result.
DateStamp MakeDateStamp(int year, int month, int day, int hour, int minute, int second);

// Days from 1970-01-01 to the given proleptic Gregorian date; month 1 to 12.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);

// Stamp of the current local date and time.
DateStamp CurrentDateStamp();

}  // namespace quorvel
