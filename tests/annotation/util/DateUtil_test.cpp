/*
 * Checks the path from date text to a formatted value: fixing the year, splitting a numeric date,
 * looking up a month and writing the result in GMT. The parsing tests loop over tables of cases,
 * while the formatting tests build a calendar record and compare the finished string. Such a
 * record is read as local time, so an expected string holds only for the time zone in force.
 */
#include "annotation/util/DateUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "annotation/DateTimeTesting.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

struct tm localRecord(int year, int month, int day, int hour, int minute, int second) {
  // Zeroing leaves tm_wday at 0, Sunday, so the weekday in an expected string has to come from the
  // date itself.
  struct tm record = {};
  record.tm_year = year - 1900;
  record.tm_mon = month - 1;
  record.tm_mday = day;
  record.tm_hour = hour;
  record.tm_min = minute;
  record.tm_sec = second;
  // -1 leaves the library to decide whether daylight time applies: noon in New York on 4 July
  // becomes 16:00 GMT, four hours on, but 22:00 on 31 December becomes 03:00, five hours on.
  record.tm_isdst = -1;
  return record;
}

std::string format(const struct tm& record) { return formatDateValue(record).toUTF8(); }

using testing_dates::TimeZone;

// Two digits fall in the current century only when below this year's own: in 2012, "11" gives 111
// (2011) but "12" gives 12 (1912). Longer numbers are full years, so "100" gives 100 - 1900 =
// -1800.
TEST(NormalizeYear, TwoDigitYearsAroundTheCurrentOne) {
  struct Case {
    const char* text;
    int reference;  // years since 1900 of "now"
    int expected;
  };
  const Case cases[] = {
      {"05", 112, 105},  {"11", 112, 111}, {"12", 112, 12},  // this year's digits: 1912
      {"13", 112, 13},   {"99", 112, 99},  {"00", 112, 100},
      {"2013", 112, 113}, {"1850", 112, -50}, {"100", 112, -1800},
      // At the turn of a century every two-digit year is in the previous one.
      {"00", 100, 0},    {"99", 100, 99},
      {"98", 199, 198},  {"99", 199, 99},
      {"5th", 112, 105},  // leading digits only
  };
  for (const Case& c : cases)
    EXPECT_EQ(normalizeYear(oString(c.text), c.reference), c.expected)
        << c.text << " in " << 1900 + c.reference;
}

TEST(SplitNumericDate, TriesSlashThenDashThenFullStop) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // The split at full stops is the last one tried and comes back whatever its count, so a caller
  // can receive one piece, four or none.
  const Case cases[] = {
      {"12/25/2012", {"12", "25", "2012"}},
      {"2012-12-25", {"2012", "12", "25"}},
      {"25.12.2012", {"25", "12", "2012"}},
      {"12-Dec-2012", {"12", "Dec", "2012"}},
      {"1//2/3", {"1", "2", "3"}},  // empty pieces are dropped
      // Mixed separators give three pieces at none of them: the last split's
      // single piece comes back.
      {"1/2-3", {"1/2-3"}},
      {"1.2.3.4", {"1", "2", "3", "4"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    for (const oString& piece : splitNumericDate(oString(c.text))) pieces.push_back(piece.toUTF8());
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

TEST(MonthIndex, ComparesWithFullCaseFolding) {
  // The table counts months from 1, the lookup from 0, with -1 for no match. Case is ignored, but
  // accents and the full stop of "Dec." count, and a prefix finds nothing.
  const MonthTable months({{"Jan", 1}, {"März", 3}, {"Août", 8}, {"Décembre", 12}, {"Dec.", 12}});
  struct Case {
    const char* name;
    int expected;
  };
  const Case cases[] = {
      {"Jan", 0},      {"JAN", 0},      {"jan", 0},  {"März", 2},     {"märz", 2},
      {"MÄRZ", 2},     {"AOÛT", 7},     {"août", 7}, {"DÉCEMBRE", 11}, {"décembre", 11},
      {"DEC.", 11},    {"Dec", -1},     {"Marz", -1}, {"Ja", -1},      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(monthIndex(oString(c.name), months), c.expected) << c.name;
}

TEST(FormatDateValue, WritesTheRfc1123FormInGmt) {
  EXPECT_EQ(format(localRecord(2012, 3, 5, 9, 41, 7)), "Mon, 05 Mar 2012 09:41:07 GMT");
  EXPECT_EQ(format(localRecord(2012, 12, 25, 0, 0, 0)), "Tue, 25 Dec 2012 00:00:00 GMT");
  EXPECT_EQ(format(localRecord(1912, 1, 1, 23, 59, 59)), "Mon, 01 Jan 1912 23:59:59 GMT");
}

// Excess days or months carry over, day 0 is the last day of the month before, and the weekday
// follows the corrected date.
TEST(FormatDateValue, NormalisesOutOfRangeFields) {
  EXPECT_EQ(format(localRecord(2012, 4, 31, 8, 0, 0)), "Tue, 01 May 2012 08:00:00 GMT");
  EXPECT_EQ(format(localRecord(2012, 2, 30, 8, 0, 0)), "Thu, 01 Mar 2012 08:00:00 GMT");  // leap year
  EXPECT_EQ(format(localRecord(2011, 2, 29, 8, 0, 0)), "Tue, 01 Mar 2011 08:00:00 GMT");
  EXPECT_EQ(format(localRecord(2012, 13, 1, 8, 0, 0)), "Tue, 01 Jan 2013 08:00:00 GMT");
  EXPECT_EQ(format(localRecord(2012, 1, 0, 8, 0, 0)), "Sat, 31 Dec 2011 08:00:00 GMT");
}

TEST(FormatDateValue, ConvertsLocalTimeToGmt) {
  {
    // East of Greenwich shortly after midnight the GMT date is the day before.
    TimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(format(localRecord(2012, 3, 5, 0, 30, 0)), "Sun, 04 Mar 2012 15:30:00 GMT");
  }
  {
    TimeZone newYork("America/New_York");
    EXPECT_EQ(format(localRecord(2012, 12, 31, 22, 0, 0)), "Tue, 01 Jan 2013 03:00:00 GMT");
    EXPECT_EQ(format(localRecord(2012, 7, 4, 12, 0, 0)), "Wed, 04 Jul 2012 16:00:00 GMT");  // EDT
  }
  // Both zone objects are out of scope here, so local time has to equal GMT again.
  EXPECT_EQ(format(localRecord(2012, 3, 5, 0, 30, 0)), "Mon, 05 Mar 2012 00:30:00 GMT");
}

TEST(DayAndMonthNames, NamesInRangeAndCheckOutOfRange) {
  EXPECT_STREQ(dayName(0), "Sun");
  EXPECT_STREQ(dayName(6), "Sat");
  EXPECT_STREQ(monthName(0), "Jan");
  EXPECT_STREQ(monthName(11), "Dec");

  // Capturing starts after the valid lookups, so the four lines belong to the bad ones, in call
  // order. -1 is reported by the same check as 7.
  LogCapture log;
  EXPECT_STREQ(dayName(7), "");
  EXPECT_STREQ(dayName(-1), "");
  EXPECT_STREQ(monthName(12), "");
  EXPECT_STREQ(monthName(-1), "");
  const std::vector<LogLine> lines = log.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].tag, "annotation/util/DateUtil(40) ");
  EXPECT_EQ(lines[0].message, "Check failed: day < 7. ");
  EXPECT_EQ(lines[1].message, "Check failed: day < 7. ");
  EXPECT_EQ(lines[2].tag, "annotation/util/DateUtil(65) ");
  EXPECT_EQ(lines[2].message, "Check failed: month < 12. ");
  EXPECT_EQ(lines[3].message, "Check failed: month < 12. ");
}

}  // namespace
}  // namespace orvik
