// The value of a date: the calendar date read from the matched tokens, the
// current local time of day, converted to GMT and written as RFC 1123.
//
// Everything here works on records of its own (platform/LocalTime fills the
// caller's struct tm, never the C library's shared static result), so values
// are built on any number of threads at once, and in 64-bit seconds whatever
// the target's time_t (see DateUtil.h).
#include "annotation/util/DateUtil.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "Token.h"
#include "regex/RegularExpression.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"

namespace orvik {

namespace {

const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Full Unicode case folding (ICU), the folding the case-insensitive patterns
// match with. Folding can lengthen a text (ß gives ss), hence the retry.
oString foldCase(const oString& text) {
  if (text.empty()) return oString();
  std::u16string folded(text.size() + 8, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(&folded[0], static_cast<int32_t>(folded.size()),
                                 text.data(), static_cast<int32_t>(text.size()),
                                 U_FOLD_CASE_DEFAULT, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    folded.assign(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = u_strFoldCase(&folded[0], static_cast<int32_t>(folded.size()),
                           text.data(), static_cast<int32_t>(text.size()),
                           U_FOLD_CASE_DEFAULT, &status);
  }
  if (U_FAILURE(status)) return text;
  folded.resize(static_cast<size_t>(length));
  return oString(std::move(folded));
}

// Reads the three pieces of a numeric date ("date1") into record.
void readNumericDate(const std::vector<oString>& pieces, NumericDateOrder order,
                     int referenceYear, struct tm* record) {
  const int first = pieces[0].toInt();
  if (first >= 32) {
    record->tm_year = normalizeYear(pieces[0], referenceYear);
    record->tm_mon = pieces[1].toInt() - 1;
    record->tm_mday = pieces[2].toInt();
    return;
  }
  if (first < 13 && order == NumericDateOrder::kMonthDayYear) {
    record->tm_mon = first - 1;
    record->tm_mday = pieces[1].toInt();
  } else {
    record->tm_mday = first;
    record->tm_mon = pieces[1].toInt() - 1;
  }
  record->tm_year = normalizeYear(pieces[2], referenceYear);
}

}  // namespace

MonthTable::MonthTable(const std::vector<MonthName>& names) {
  for (const MonthName& entry : names) {
    if (entry.name == nullptr) continue;
    months_.emplace(foldCase(oString(entry.name)), entry.month);
  }
}

int MonthTable::find(const oString& name) const {
  auto it = months_.find(foldCase(name));
  return it == months_.end() ? 0 : it->second;
}

oString buildDateValue(const std::vector<Token*>& tokens, const DateTypes& types,
                       const MonthTable& months, NumericDateOrder order) {
  struct tm record;
  if (!platform::toLocalTime(platform::currentTime(), &record)) return oString();
  // Two-digit years are read relative to today, whatever the tokens set.
  const int referenceYear = record.tm_year;

  bool dayFound = false;
  bool monthFound = false;
  for (Token* token : tokens) {
    if (token == nullptr) continue;
    const oString text(token->getText());
    if (matchesWhole(types.year, text)) {
      record.tm_year = normalizeYear(text, referenceYear);
    } else if (matchesWhole(types.number, text)) {
      record.tm_mday = text.toInt();
      dayFound = true;
    } else if (matchesWhole(types.month, text)) {
      record.tm_mon = monthIndex(text, months);
      monthFound = true;
    } else if (matchesWhole(types.date1, text)) {
      const std::vector<oString> pieces = splitNumericDate(text);
      if (pieces.size() == 3) {
        readNumericDate(pieces, order, referenceYear, &record);
        dayFound = monthFound = true;
      }
    } else if (matchesWhole(types.date2, text)) {
      const std::vector<oString> pieces = splitNumericDate(text);
      if (pieces.size() == 3) {
        record.tm_mday = pieces[2].toInt();
        record.tm_mon = pieces[1].toInt() - 1;
        record.tm_year = normalizeYear(pieces[0], referenceYear);
        dayFound = monthFound = true;
      }
    } else if (matchesWhole(types.date3, text)) {
      const std::vector<oString> pieces = splitNumericDate(text);
      if (pieces.size() == 3) {
        record.tm_mday = pieces[0].toInt();
        record.tm_mon = monthIndex(pieces[1], months);
        record.tm_year = normalizeYear(pieces[2], referenceYear);
        dayFound = monthFound = true;
      }
    }
  }
  if (!dayFound || !monthFound) return oString();
  // The daylight-saving flag of today need not hold on the date found: let
  // mktime decide it for that date, so the local time of day stays as it is.
  record.tm_isdst = -1;
  return formatDateValue(record);
}

int normalizeYear(const oString& text, int referenceYear) {
  const int year = text.toInt();
  // Unsigned, so that a negative number is not taken for a two-digit year.
  if (static_cast<unsigned>(year) > 99u) return year - 1900;
  const int lastTwoDigits = referenceYear % 100;
  if (year < lastTwoDigits) return year + referenceYear - lastTwoDigits;
  return year + referenceYear - lastTwoDigits - 100;
}

int monthIndex(const oString& name, const MonthTable& months) {
  return months.find(name) - 1;
}

std::vector<oString> splitNumericDate(const oString& text) {
  std::vector<oString> pieces = text.split(static_cast<unsigned>('/'), false);
  if (pieces.size() == 3) return pieces;
  pieces = text.split(static_cast<unsigned>('-'), false);
  if (pieces.size() == 3) return pieces;
  return text.split(static_cast<unsigned>('.'), false);
}

oString formatDateValue(const struct tm& localTime) {
  const std::optional<int64_t> seconds = platform::fromLocalTime(localTime);
  struct tm utc;
  if (!seconds || !platform::toUniversalTime(*seconds, &utc)) return oString();
  char buffer[96];
  const int written =
      snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
               dayName(utc.tm_wday), utc.tm_mday, monthName(utc.tm_mon),
               utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  if (written < 0 || static_cast<size_t>(written) >= sizeof buffer) return oString();
  return oString(buffer);
}

const char* dayName(int index) {
  const unsigned day = static_cast<unsigned>(index);
  ORVIK_DCHECK(day < 7, "annotation/util/DateUtil", 40);
  return day < 7 ? kDayNames[day] : "";
}

const char* monthName(int index) {
  const unsigned month = static_cast<unsigned>(index);
  ORVIK_DCHECK(month < 12, "annotation/util/DateUtil", 65);
  return month < 12 ? kMonthNames[month] : "";
}

}  // namespace orvik
