// 64-bit broken-down time: universal time against the C library's gmtime_r,
// and the equivalent-year local time a 32-bit time_t gets against the C
// library's own over a 64-bit time_t, in zones with and without daylight
// saving, north and south.
#include "platform/LocalTime.h"

#include <ctime>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "support/ScopedZone.h"

namespace orvik {
namespace platform {
namespace {

std::string fields(const struct tm& t) {
  char line[128];
  snprintf(line, sizeof line, "%d-%02d-%02d %02d:%02d:%02d wday %d yday %d dst %d",
           t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday,
           t.tm_yday, t.tm_isdst);
  return line;
}

constexpr int64_t kSecondsOf2038 = 2145916800;  // 2038-01-01 00:00:00 UTC
constexpr int64_t kSecondsOf2400 = 13569465600;  // 2400-01-01 00:00:00 UTC
// Samples per comparison: enough to land in every month of a few hundred
// years and near both daylight-saving changes many times, in well under a
// second under emulation.
constexpr int kSamples = 20000;

TEST(LocalTimeTest, UniversalTimeAsTheCLibrary) {
  if (sizeof(time_t) < sizeof(int64_t)) GTEST_SKIP() << "no 64-bit gmtime_r here";
  std::mt19937_64 random(7);
  // From year -9999 to 9999, and the edges of the eras and the epoch.
  std::uniform_int_distribution<int64_t> anySecond(-377705116800, 253402300799);
  for (int i = 0; i < kSamples; ++i) {
    const int64_t seconds = i < 8 ? int64_t{i - 4} * 86399 : anySecond(random);
    const time_t t = static_cast<time_t>(seconds);
    struct tm expected;
    ASSERT_NE(gmtime_r(&t, &expected), nullptr);
    struct tm got;
    ASSERT_TRUE(toUniversalTime(seconds, &got));
    ASSERT_EQ(fields(got), fields(expected)) << seconds;
  }
}

TEST(LocalTimeTest, EquivalentYearsAsTheCLibraryPast2038) {
  if (sizeof(time_t) < sizeof(int64_t)) GTEST_SKIP() << "no 64-bit local time to compare with";
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int64_t> lateSecond(kSecondsOf2038 - 86400 * 30, kSecondsOf2400);
  for (const char* zone : {"UTC", "Europe/London", "Europe/Berlin", "America/New_York",
                           "Australia/Sydney", "Asia/Kolkata", "Pacific/Auckland"}) {
    ScopedZone scope(zone);
    for (int i = 0; i < kSamples; ++i) {
      const int64_t seconds = lateSecond(random);
      const time_t t = static_cast<time_t>(seconds);
      struct tm expected;
      ASSERT_NE(localtime_r(&t, &expected), nullptr);
      struct tm got;
      ASSERT_TRUE(toLocalTimeWithin(seconds, kThirtyTwoBitYears, &got)) << zone << " " << seconds;
      ASSERT_EQ(fields(got), fields(expected)) << zone << " " << seconds;

      // Back, from fields out of range as a date's are (day 31 of any month,
      // month 12 of the year before), with the zone deciding daylight saving.
      struct tm record = expected;
      record.tm_isdst = -1;
      if (i % 3 == 1) record.tm_mday = 31;
      if (i % 3 == 2) record.tm_mon += 12, record.tm_year -= 1;
      struct tm copy = record;
      const int64_t want = static_cast<int64_t>(mktime(&copy));
      const std::optional<int64_t> back = fromLocalTimeWithin(record, kThirtyTwoBitYears);
      ASSERT_TRUE(back.has_value()) << zone << " " << fields(record);
      ASSERT_EQ(*back, want) << zone << " " << fields(record);
    }
  }
}

// The target's own conversions, whatever its time_t (a 32-bit one in the
// test_platform_LocalTime32 build of this file).
TEST(LocalTimeTest, TheTargetsConversionsPast2038) {
  struct Case {
    const char* zone;
    int64_t seconds;
    const char* local;
  } cases[] = {
      {"UTC", 4102444800, "2100-01-01 00:00:00 wday 5 yday 0 dst 0"},
      {"Europe/Berlin", 2147483648, "2038-01-19 04:14:08 wday 2 yday 18 dst 0"},
      {"America/New_York", 4118385600, "2100-07-04 08:00:00 wday 0 yday 184 dst 1"},
      {"Australia/Sydney", 4102444800, "2100-01-01 11:00:00 wday 5 yday 0 dst 1"},
  };
  for (const Case& c : cases) {
    ScopedZone scope(c.zone);
    struct tm local;
    ASSERT_TRUE(toLocalTime(c.seconds, &local)) << c.zone;
    EXPECT_EQ(fields(local), c.local) << c.zone;
    local.tm_isdst = -1;
    EXPECT_EQ(fromLocalTime(local), c.seconds) << c.zone;
  }
  struct tm local;
  // Inside the years a 32-bit time_t holds, the C library converts as it is.
  ASSERT_TRUE(toLocalTimeWithin(1330948800, kThirtyTwoBitYears, &local));
  EXPECT_EQ(fields(local), "2012-03-05 12:00:00 wday 1 yday 64 dst 0");
  // Before them as well as after: 1 January 1800 (a Wednesday).
  ASSERT_TRUE(toLocalTimeWithin(-5364662400, kThirtyTwoBitYears, &local));
  EXPECT_EQ(fields(local), "1800-01-01 00:00:00 wday 3 yday 0 dst 0");
  EXPECT_EQ(fromLocalTimeWithin(local, kThirtyTwoBitYears), -5364662400);
  // A year that tm_year cannot hold is no time.
  EXPECT_FALSE(toUniversalTime(INT64_MAX, &local));
  EXPECT_FALSE(toLocalTime(INT64_MIN, &local));
}

}  // namespace
}  // namespace platform
}  // namespace orvik
