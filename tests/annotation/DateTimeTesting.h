// What the date and time tests of every locale share: a fixed "now", the time
// zone, and a table row that names the text, the expected entity and value.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Entity.h"
#include "Token.h"
#include "platform/Clock.h"
#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {
namespace testing_dates {

// Wednesday 14 March 2012, 09:41:07 UTC: the time of day of every value below.
constexpr int64_t kNow = 1331718067;

// Switches TZ for its lifetime and puts the previous zone back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    const char* previous = getenv("TZ");
    hadPrevious_ = previous != nullptr;
    if (hadPrevious_) previous_ = previous;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (hadPrevious_)
      setenv("TZ", previous_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  bool hadPrevious_ = false;
  std::string previous_;
};

// Pins the clock and the zone (UTC) for every test of a locale.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setCurrentTime(kNow); }
  void TearDown() override { platform::clearCurrentTime(); }

 private:
  TimeZone utc_{"UTC"};
};

// One case: the marked text («…» the entity, | the touch), the expected type
// ("" when the recogniser must answer null) and the date of the value ("" for
// no value). Every value carries kNow's time of day in UTC, so only its date
// is written: "Mon, 05 Mar 2012" stands for "Mon, 05 Mar 2012 09:41:07 GMT".
struct Case {
  const char* marked;
  const char* type;
  const char* date;
};

using Recognizer = Entity* (*)(Token*);

inline void expectCase(Recognizer recognizer, const char* language, const Case& c) {
  SCOPED_TRACE(c.marked);
  const Marked m = parseMarked(c.marked);
  const Found found = recognizeMarked(recognizer, m);
  if (*c.type == '\0') {
    EXPECT_FALSE(found.found) << "found " << found.type << " '" << found.span << "'";
    return;
  }
  ASSERT_TRUE(found.found);
  EXPECT_EQ(found.type, c.type);
  EXPECT_EQ(found.language, language);
  EXPECT_EQ(found.start, m.start);
  EXPECT_EQ(found.end, m.end) << "span '" << found.span << "'";
  EXPECT_EQ(found.value, *c.date == '\0' ? std::string() : std::string(c.date) + " 09:41:07 GMT");
}

// Every month name of a locale, as written and in capitals (full Unicode
// upper case: MÄRZ, AOÛT, DÉCEMBRE), between before and after, gives a date
// whose value has day 05, that month and the year 2012. Only the value is
// checked: "Ene." is two tokens, so the span may stop at "Ene". Names with a
// full stop are not capitalised: "ENE." stays one token (initials), which is
// another text than the name.
struct MonthCase {
  const char* name;
  int month;  // 1 to 12
};

inline std::string upperCase(const std::string& text) {
  std::string upper;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
  return upper;
}

inline void expectMonthNames(Recognizer recognizer, const std::string& before,
                             const std::string& after, const std::vector<MonthCase>& names) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const MonthCase& entry : names) {
    std::vector<std::string> forms = {entry.name};
    if (forms[0].back() != '.') forms.push_back(upperCase(entry.name));
    for (const std::string& name : forms) {
      const std::string text = before + name + after;
      SCOPED_TRACE(text);
      const Found found = recognizeMarked(recognizer, parseMarked("«" + text + "»"));
      ASSERT_TRUE(found.found);
      EXPECT_EQ(found.type, "date");
      ASSERT_GE(found.value.size(), 16u);
      EXPECT_EQ(found.value.substr(5, 11), std::string("05 ") + kMonths[entry.month - 1] + " 2012");
    }
  }
}

}  // namespace testing_dates
}  // namespace orvik
