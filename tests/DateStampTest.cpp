#include "model/DateStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/TestSupport.h"

namespace quorvel {
namespace {

// A zone with summer time, one hour ahead of UTC in winter and two in summer.
// The Windows C runtime reads TZ in a form of its own (name, hours west of
// UTC, summer name) and takes no zone names; its summer time follows the US
// dates, which none of the dates below depends on.
#ifdef _WIN32
constexpr const char* kSummerTimeZone = "CET-1CEST";
#else
constexpr const char* kSummerTimeZone = "Europe/Berlin";
#endif

// How far the C runtime's local time at t is ahead of UTC, in seconds.
long long UtcOffset(std::time_t t) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  const long long wall = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                         local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return wall - static_cast<long long>(t);
}

// Every test runs in a zone with summer time, which must never shift a stamp.
class DateStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadZone_ = old != nullptr;
    if (hadZone_) oldZone_ = old;
    test::SetTimeZone(kSummerTimeZone);
    // A zone the runtime does not know would silently be UTC.
    ASSERT_EQ(UtcOffset(1011096000), 3600) << kSummerTimeZone << " on 2002-01-15";
    ASSERT_EQ(UtcOffset(1026734400), 7200) << kSummerTimeZone << " on 2002-07-15";
  }
  void TearDown() override { test::SetTimeZone(hadZone_ ? oldZone_.c_str() : nullptr); }

 private:
  bool hadZone_ = false;
  std::string oldZone_;
};

TEST_F(DateStampTest, MidnightsAreWholeDaysSinceTheEpochDay) {
  struct Case {
    int year, month, day;
    DateStamp expected;
  } const cases[] = {
      {1997, 1, 1, 0},
      {1997, 1, 2, 86400},
      {2000, 3, 1, 99792000},       // after the leap day of 2000
      {2002, 4, 26, 167702400},     // summer time in Berlin
      {2002, 1, 1, 157766400},
      {2065, 1, 20, 2147558400},    // past the largest signed 32-bit count
      {2132, 12, 31, 4291660800},   // the last day the stamp holds
      {1996, 12, 31, 4294880897},   // -86399.99..., truncated toward zero, as unsigned
      {1997, 13, 1, 31536000},      // month 13 is January of the next year
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeDateStamp(c.year, c.month, c.day, 0, 0, 0), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(DateStampTest, EverySecondOfADayCountsWhole) {
  // The double day fraction must never lose a second to truncation, also on
  // the days on which summer time begins and ends.
  struct Day {
    int year, month, day;
  } const days[] = {{1997, 1, 1}, {2002, 3, 31}, {2002, 10, 27}, {2132, 12, 31}};
  for (const Day& d : days) {
    const DateStamp midnight = MakeDateStamp(d.year, d.month, d.day, 0, 0, 0);
    for (int second = 0; second < 86400; second += 7) {
      ASSERT_EQ(MakeDateStamp(d.year, d.month, d.day, second / 3600, second / 60 % 60, second % 60),
                midnight + static_cast<DateStamp>(second))
          << d.year << "-" << d.month << "-" << d.day << " +" << second << "s";
    }
  }
}

#ifndef _WIN32
TEST_F(DateStampTest, CurrentStampFollowsTheLocalWallClock) {
  const std::time_t before = std::time(nullptr);
  const DateStamp stamp = CurrentDateStamp();
  const std::time_t after = std::time(nullptr);
  // 852076800 is 1997-01-01 00:00:00 UTC; the wall clock is ahead of UTC by
  // the zone's offset, one hour in winter and two in summer.
  const long long offset = UtcOffset(before);
  const long long expected = static_cast<long long>(before) + offset - 852076800LL;
  EXPECT_GE(static_cast<long long>(stamp), expected);
  EXPECT_LE(static_cast<long long>(stamp), expected + (after - before) + 1);
  EXPECT_TRUE(offset == 3600 || offset == 7200) << offset;
}
#else
// On Windows the stamp is the system's local time, in the zone of the
// system's settings (under Wine the one Wine was started in), whatever TZ
// says: without it, with a zone name that the C runtime misreads as UTC, with
// UTC itself and with a zone in the runtime's own form.
TEST_F(DateStampTest, CurrentStampFollowsTheSystemClockWhateverTZSays) {
  TIME_ZONE_INFORMATION zone{};
  const DWORD kind = GetTimeZoneInformation(&zone);
  const LONG bias = zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
  if (kind == TIME_ZONE_ID_INVALID || bias == 0) {
    GTEST_SKIP() << "the system's zone is UTC now, which would hide a stamp taken in UTC";
  }
  for (const char* tz : {static_cast<const char*>(nullptr), "Europe/Berlin", "UTC0", "EST5EDT"}) {
    test::SetTimeZone(tz);
    SYSTEMTIME before{};
    GetLocalTime(&before);
    const DateStamp stamp = CurrentDateStamp();
    SYSTEMTIME after{};
    GetLocalTime(&after);
    const std::string context = tz != nullptr ? std::string("TZ=") + tz : "no TZ";
    EXPECT_GE(stamp, MakeDateStamp(before.wYear, before.wMonth, before.wDay, before.wHour,
                                   before.wMinute, before.wSecond))
        << context;
    EXPECT_LE(stamp, MakeDateStamp(after.wYear, after.wMonth, after.wDay, after.wHour,
                                   after.wMinute, after.wSecond))
        << context;
  }
}
#endif

}  // namespace
}  // namespace quorvel
