// Date values: the normalised form of a recognised date.
//
// A date entity carries its date as an RFC 1123 string in GMT, for instance
// "Mon, 05 Mar 2012 09:41:07 GMT". The calendar date comes from the matched
// tokens; the time of day is the current local time (platform::currentTime(),
// converted with the TZ in force), and the whole is then converted to GMT. So
// on a device east of Greenwich shortly after local midnight the value falls
// on the previous calendar day.
//
// Every helper works on private broken-down time records (platform/LocalTime);
// the C library's shared static results are never touched, so any number of
// threads may build values at once. Seconds are 64 bits on every target, so
// dates and clocks past 19 January 2038 get their values where time_t is 32
// bits too.
#pragma once

#include <ctime>
#include <unordered_map>
#include <vector>

#include "common/String.h"

namespace orvik {

class Token;
class oRegex;

// One month name of a locale's table: month is 1 to 12.
struct MonthName {
  const char* name;
  int month;
};

// A locale's month names, looked up with full Unicode case folding.
//
// The grammars accept month names case-insensitively through ICU, which folds
// every letter (MÄRZ, AOÛT, DÉCEMBRE). Folding the table the same way gives
// every name a pattern accepts its entry; ASCII names behave as a plain
// ASCII-case-insensitive comparison would.
class MonthTable {
 public:
  explicit MonthTable(const std::vector<MonthName>& names);

  // The month 1 to 12 of name, or 0 when the table has no such name.
  int find(const oString& name) const;

 private:
  std::unordered_map<oString, int, oStringHash> months_;
};

// How a numeric date such as 5/6/2012 (the "date1" type) is read. A first
// piece of 32 or more is a year in every locale (year, month, day), and one
// from 13 to 31 can only be a day (day, month, year); the locales differ only
// for a first piece below 13.
enum class NumericDateOrder {
  kMonthDayYear,  // en_US: 5/6/2012 is 6 May
  kDayMonthYear,  // en_GB, de_DE, es_ES, fr_FR: 5/6/2012 is 5 June
};

// The compiled types of a date grammar that the value computation reads the
// matched tokens with again. A null entry is never tested.
struct DateTypes {
  const oRegex* year = nullptr;
  const oRegex* number = nullptr;
  const oRegex* month = nullptr;
  const oRegex* date1 = nullptr;
  const oRegex* date2 = nullptr;
  const oRegex* date3 = nullptr;
};

// The value of a matched date, or the empty string when the tokens do not
// give both a day and a month (March 2012 has no value).
//
// Each token is tested, whole text, against year, number, month, date1, date2
// and date3 in that order; the first that applies contributes (a year, a day,
// a month, or all three); other tokens (weekdays, commas, joining words)
// contribute nothing. Fields not found keep the current local date; the time
// of day is always the current one. The weekday of the value is computed from
// the date, whatever weekday the text names.
oString buildDateValue(const std::vector<Token*>& tokens, const DateTypes& types,
                       const MonthTable& months, NumericDateOrder order);

// Years since 1900 for a year written in text, relative to referenceYear (years
// since 1900 of "now"). Four-digit years are taken as written ("2013" gives
// 113). A two-digit year below the reference's last two digits is in the
// current century, any other in the previous one: in 2012, "11" is 2011 while
// "12" and "99" are 1912 and 1999.
int normalizeYear(const oString& text, int referenceYear);

// The month 0 to 11 of name in months (compared with full case folding), or
// -1 when the table has no entry.
int monthIndex(const oString& name, const MonthTable& months);

// The pieces of a numeric date: split at "/" (empty pieces dropped); if that
// does not give three pieces, at "-"; if still not, at ".". The pieces of the
// last split are returned, so "1/2-3" gives one piece.
std::vector<oString> splitNumericDate(const oString& text);

// Converts a local broken-down time to GMT (platform::fromLocalTime, which
// normalises out-of-range fields as mktime does, so 31 April is 1 May, then
// platform::toUniversalTime) and formats it as
// "%s, %02d %s %04d %02d:%02d:%02d GMT". Empty when the time cannot be
// represented.
oString formatDateValue(const struct tm& localTime);

// "Sun" to "Sat" for 0 to 6; "" (after a debug check) otherwise.
const char* dayName(int index);

// "Jan" to "Dec" for 0 to 11; "" (after a debug check) otherwise.
const char* monthName(int index);

}  // namespace orvik
