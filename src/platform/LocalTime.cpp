#include "platform/LocalTime.h"

#include <cerrno>
#include <climits>
#include <limits>

namespace orvik {
namespace platform {

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPerWeek = 7;
constexpr int64_t kMonthsPerYear = 12;
constexpr int64_t kTmYearBase = 1900;  // tm_year counts years since 1900
// 1 January 1970 was a Thursday (tm_wday 4).
constexpr int64_t kEpochWeekday = 4;
// Under the every-fourth-year leap rule the calendars (leap or not, weekday of
// 1 January) repeat every 28 years, and those 28 give all 14 of them.
constexpr int64_t kCalendarCycleYears = 28;

// Division rounded down and its remainder (0 to divisor - 1), for a positive
// divisor and any value: nothing overflows, also at the ends of int64_t.
int64_t floorDiv(int64_t value, int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

int64_t floorMod(int64_t value, int64_t divisor) {
  const int64_t remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

bool isLeapYear(int64_t year) {
  return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

// The Gregorian calendar repeats every 400 years (an era), 146097 days; the
// eras here start on 1 March so that the leap day is last.
constexpr int64_t kYearsPerEra = 400;
constexpr int64_t kDaysPerEra = 146097;
constexpr int64_t kDaysFromEraStartToEpoch = 719468;  // 0000-03-01 to 1970-01-01

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar
// (month 1 to 12, day 1 to 31), counted over eras.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = floorDiv(year, kYearsPerEra);
  const int64_t yearOfEra = year - era * kYearsPerEra;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kDaysFromEraStartToEpoch;
}

struct CivilDate {
  int64_t year;
  int64_t month;  // 1 to 12
  int64_t day;    // 1 to 31
};

// The inverse of daysFromCivil.
CivilDate civilFromDays(int64_t days) {
  days += kDaysFromEraStartToEpoch;
  const int64_t era = floorDiv(days, kDaysPerEra);
  const int64_t dayOfEra = days - era * kDaysPerEra;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {yearOfEra + era * kYearsPerEra + (month <= 2 ? 1 : 0), month, day};
}

int64_t weekdayOfDays(int64_t days) { return floorMod(days + kEpochWeekday, kDaysPerWeek); }

// The year of years nearest to year with year's calendar; year itself when
// inside. Nullopt only for a span shorter than a calendar cycle.
std::optional<int64_t> equivalentYear(int64_t year, YearSpan years) {
  if (year >= years.first && year <= years.last) return year;
  const bool leap = isLeapYear(year);
  const int64_t weekday = weekdayOfDays(daysFromCivil(year, 1, 1));
  const bool later = year > years.last;
  for (int64_t step = 0; step < kCalendarCycleYears; ++step) {
    const int64_t candidate = later ? years.last - step : years.first + step;
    if (isLeapYear(candidate) == leap && weekdayOfDays(daysFromCivil(candidate, 1, 1)) == weekday)
      return candidate;
  }
  return std::nullopt;
}

// The span of the target's time_t.
YearSpan targetYears() {
  if (sizeof(time_t) >= sizeof(int64_t)) {
    return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  }
  return kThirtyTwoBitYears;
}

bool fitsTmYear(int64_t year) {
  return year - kTmYearBase >= INT_MIN && year - kTmYearBase <= INT_MAX;
}

// The seconds between 1 January of year and 1 January of its equivalent.
int64_t shiftToEquivalent(int64_t year, int64_t equivalent) {
  return (daysFromCivil(equivalent, 1, 1) - daysFromCivil(year, 1, 1)) * kSecondsPerDay;
}

}  // namespace

bool toUniversalTime(int64_t seconds, struct tm* utc) {
  const int64_t days = floorDiv(seconds, kSecondsPerDay);
  const int64_t secondOfDay = floorMod(seconds, kSecondsPerDay);
  const CivilDate date = civilFromDays(days);
  if (!fitsTmYear(date.year)) return false;
  *utc = tm{};
  utc->tm_year = static_cast<int>(date.year - kTmYearBase);
  utc->tm_mon = static_cast<int>(date.month - 1);
  utc->tm_mday = static_cast<int>(date.day);
  utc->tm_hour = static_cast<int>(secondOfDay / kSecondsPerHour);
  utc->tm_min = static_cast<int>(secondOfDay % kSecondsPerHour / kSecondsPerMinute);
  utc->tm_sec = static_cast<int>(secondOfDay % kSecondsPerMinute);
  utc->tm_wday = static_cast<int>(weekdayOfDays(days));
  utc->tm_yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
  utc->tm_isdst = 0;
  return true;
}

bool toLocalTimeWithin(int64_t seconds, YearSpan years, struct tm* local) {
  struct tm utc;
  if (!toUniversalTime(seconds, &utc)) return false;
  const int64_t year = utc.tm_year + kTmYearBase;
  const std::optional<int64_t> equivalent = equivalentYear(year, years);
  if (!equivalent) return false;
  const int64_t shift = shiftToEquivalent(year, *equivalent);
  const time_t converted = static_cast<time_t>(seconds + shift);
  if (static_cast<int64_t>(converted) != seconds + shift) return false;
  if (localtime_r(&converted, local) == nullptr) return false;
  if (shift == 0) return true;
  // The same date and time of day in the year asked (the weekday is the same:
  // the shift is whole weeks); the local date may lie a day into the year
  // before or after.
  const int64_t localYear = local->tm_year + kTmYearBase - (*equivalent - year);
  if (!fitsTmYear(localYear)) return false;
  local->tm_year = static_cast<int>(localYear - kTmYearBase);
  local->tm_yday = static_cast<int>(daysFromCivil(localYear, local->tm_mon + 1, local->tm_mday) -
                                    daysFromCivil(localYear, 1, 1));
  return true;
}

std::optional<int64_t> fromLocalTimeWithin(const struct tm& local, YearSpan years) {
  // The fields carried over in 64 bits, as the wall-clock reading of a
  // universal time.
  const int64_t months = static_cast<int64_t>(local.tm_year) * kMonthsPerYear + local.tm_mon;
  const int64_t firstOfMonth =
      daysFromCivil(floorDiv(months, kMonthsPerYear) + kTmYearBase,
                    floorMod(months, kMonthsPerYear) + 1, 1);
  const int64_t wallSeconds = (firstOfMonth + local.tm_mday - 1) * kSecondsPerDay +
                              local.tm_hour * kSecondsPerHour +
                              local.tm_min * kSecondsPerMinute + local.tm_sec;
  struct tm record;
  if (!toUniversalTime(wallSeconds, &record)) return std::nullopt;
  const int64_t year = record.tm_year + kTmYearBase;
  const std::optional<int64_t> equivalent = equivalentYear(year, years);
  if (!equivalent || !fitsTmYear(*equivalent)) return std::nullopt;
  record.tm_year = static_cast<int>(*equivalent - kTmYearBase);
  record.tm_isdst = local.tm_isdst;
  errno = 0;
  const time_t seconds = mktime(&record);
  // -1 is also one second before the epoch; only errno tells a failure.
  if (seconds == static_cast<time_t>(-1) && errno != 0) return std::nullopt;
  return static_cast<int64_t>(seconds) - shiftToEquivalent(year, *equivalent);
}

bool toLocalTime(int64_t seconds, struct tm* local) {
  return toLocalTimeWithin(seconds, targetYears(), local);
}

std::optional<int64_t> fromLocalTime(const struct tm& local) {
  return fromLocalTimeWithin(local, targetYears());
}

}  // namespace platform
}  // namespace orvik
