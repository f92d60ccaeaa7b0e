// Broken-down time of 64-bit Unix seconds, local (the TZ in force) and
// universal, on every target.
//
// The C library converts with its time_t, which is 32 bits on some targets
// (32-bit Android, whose C library has no 64-bit switch) and there ends on
// 19 January 2038. These conversions take and give int64_t seconds whatever
// time_t is:
//  - universal time is calendar arithmetic of our own (proleptic Gregorian);
//  - local time is the C library's (localtime_r, mktime, with the TZ in
//    force) in every year its time_t holds whole. A year outside them is
//    converted as the nearest year inside with the same calendar (leap or not,
//    1 January on the same weekday), then moved back by the whole weeks in
//    between: the weekday of every date, and daylight-saving rules written by
//    weekday ("last Sunday of March"), are the same in both years. A zone whose
//    rules changed after that year gets the rules of that year.
// Where time_t is 64 bits every year is inside, and the C library converts all.
//
//   struct tm local;
//   platform::toLocalTime(4102444800, &local);  // 2100-01-01 00:00:00 UTC
//   // With TZ=UTC: local.tm_year == 200, local.tm_mon == 0, local.tm_mday == 1
//   platform::fromLocalTime(local);             // 4102444800
//
// Every function works on the caller's records only (never the C library's
// shared static results), so any number of threads may convert at once.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace orvik {
namespace platform {

// The universal time of seconds into *utc (tm_isdst 0). False when the year
// does not fit tm_year.
bool toUniversalTime(int64_t seconds, struct tm* utc);

// The local time of seconds into *local. False when it cannot be represented.
bool toLocalTime(int64_t seconds, struct tm* local);

// The seconds of a local broken-down time, as mktime reads it: fields out of
// range are carried over (31 April is 1 May, month 12 is January of the next
// year), and tm_isdst < 0 lets the zone decide daylight saving for that date.
// tm_wday and tm_yday are ignored. Nullopt when the time cannot be represented.
std::optional<int64_t> fromLocalTime(const struct tm& local);

// The full years (2037, not 137) in which the C library's local time is used
// as it is; the conversions above convert a year outside as its nearest
// equivalent inside. The span holds at least 28 consecutive years of the
// every-fourth-year leap rule (1901 to 2099), which give every calendar.
struct YearSpan {
  int64_t first;
  int64_t last;
};

// A 32-bit time_t's span: every local time of these years, in any zone (up to
// 14 hours from universal time), is a second from 13 December 1901 to
// 19 January 2038.
constexpr YearSpan kThirtyTwoBitYears{1902, 2037};

// The conversions above with the C library's local time used inside years only
// (they use the span of the target's time_t); for tests that compare the
// equivalent-year conversion with the C library's own on a 64-bit time_t.
bool toLocalTimeWithin(int64_t seconds, YearSpan years, struct tm* local);
std::optional<int64_t> fromLocalTimeWithin(const struct tm& local, YearSpan years);

}  // namespace platform
}  // namespace orvik
