#include "model/DateStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace quorvel {
namespace {

// Every test runs in a zone with summer time, which must never shift a stamp.
class DateStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadZone_ = old != nullptr;
    if (hadZone_) oldZone_ = old;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) setenv("TZ", oldZone_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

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

TEST_F(DateStampTest, CurrentStampFollowsTheLocalWallClock) {
  const std::time_t before = std::time(nullptr);
  const DateStamp stamp = CurrentDateStamp();
  const std::time_t after = std::time(nullptr);
  std::tm local{};
  localtime_r(&before, &local);
  // 852076800 is 1997-01-01 00:00:00 UTC; the wall clock is ahead of UTC by
  // the zone's offset, one hour in winter and two in summer.
  const long long expected = static_cast<long long>(before) + local.tm_gmtoff - 852076800LL;
  EXPECT_GE(static_cast<long long>(stamp), expected);
  EXPECT_LE(static_cast<long long>(stamp), expected + (after - before) + 1);
  EXPECT_TRUE(local.tm_gmtoff == 3600 || local.tm_gmtoff == 7200) << local.tm_gmtoff;
}

}  // namespace
}  // namespace quorvel
