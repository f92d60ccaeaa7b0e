// Dates and clocks past 19 January 2038 (the end of a 32-bit time_t) through
// the C interface: the same values on every target, 64-bit seconds or not.
#include "orvik.h"

#include <string>

#include <gtest/gtest.h>

#include "support/Marked.h"
#include "support/ScopedZone.h"

namespace orvik {
namespace {

const int64_t kNoon2012 = 1330948800;       // Mon, 05 Mar 2012 12:00:00 GMT
const int64_t kMorning2100 = 4102479667;    // Fri, 01 Jan 2100 09:41:07 GMT
const int64_t kEvening2040 = 2224710900;    // Sat, 30 Jun 2040 23:15:00 GMT
const int64_t kFirstSecondPast = 2147483648;  // Tue, 19 Jan 2038 03:14:08 GMT

// The value of the date entity the touch finds, "none" without one.
std::string valueOf(const Marked& m, int64_t now) {
  orvik_range range;
  const int found =
      orvik_get_text_entity(reinterpret_cast<const uint16_t*>(m.text.data()), m.text.size(),
                            m.position, "en-US", "US", &now, &range);
  std::string line = "none";
  if (found && range.type && std::string(range.type) == "date") {
    EXPECT_EQ(range.start, m.start) << m.utf8;
    EXPECT_EQ(range.end, m.end) << m.utf8;
    line = range.value ? range.value : "NULL";
  }
  orvik_range_release(&range);
  return line;
}

TEST(LateDatesTest, ValuesPast2038) {
  struct Case {
    const char* zone;
    int64_t now;
    const char* marked;
    const char* value;
  } cases[] = {
      // Dates past the end of a 32-bit time_t, read with a clock of 2012.
      {"UTC", kNoon2012, "due «Jan|uary 19, 2038»", "Tue, 19 Jan 2038 12:00:00 GMT"},
      {"UTC", kNoon2012, "due «Jan|uary 20, 2038»", "Wed, 20 Jan 2038 12:00:00 GMT"},
      {"UTC", kNoon2012, "due «2040-02-|29»", "Wed, 29 Feb 2040 12:00:00 GMT"},
      {"UTC", kNoon2012, "due «12/25/|2100»", "Sat, 25 Dec 2100 12:00:00 GMT"},
      {"UTC", kNoon2012, "due «2400-02-|29»", "Tue, 29 Feb 2400 12:00:00 GMT"},
      // 2100 is no leap year: its 29 February is carried over to 1 March.
      {"UTC", kNoon2012, "due «2100-02-|29»", "Mon, 01 Mar 2100 12:00:00 GMT"},
      // Clocks past it: the time of day and the current year are the clock's.
      {"UTC", kFirstSecondPast, "due «Ma|rch 5, 2012»", "Mon, 05 Mar 2012 03:14:08 GMT"},
      {"UTC", kMorning2100, "due «5th of Ma|rch»", "Fri, 05 Mar 2100 09:41:07 GMT"},
      {"UTC", kMorning2100, "due «Jan|uary 1»", "Fri, 01 Jan 2100 09:41:07 GMT"},
      // Two-digit years: the current century below the clock's last two
      // digits, the previous one from them on.
      {"UTC", kMorning2100, "due «1/1/|05»", "Sat, 01 Jan 2005 09:41:07 GMT"},
      {"UTC", kMorning2100, "due «1/1/|99»", "Thu, 01 Jan 2099 09:41:07 GMT"},
      {"UTC", kEvening2040, "due «7/4/|39»", "Mon, 04 Jul 2039 23:15:00 GMT"},
      {"UTC", kEvening2040, "due «7/4/|40»", "Thu, 04 Jul 1940 23:15:00 GMT"},
      {"UTC", kEvening2040, "due «7/4/|12»", "Wed, 04 Jul 2012 23:15:00 GMT"},
      // Local time past 2038: the clock's time of day in the zone, daylight
      // saving decided for the date found (summer in the north, winter in the
      // south).
      {"America/New_York", kMorning2100, "due «Ju|ly 4, 2100»", "Sun, 04 Jul 2100 08:41:07 GMT"},
      {"Australia/Sydney", kMorning2100, "due «Ju|ly 4, 2100»", "Sun, 04 Jul 2100 10:41:07 GMT"},
      {"Asia/Kolkata", kMorning2100, "due «Ju|ly 4, 2100»", "Sun, 04 Jul 2100 09:41:07 GMT"},
  };
  for (const Case& c : cases) {
    ScopedZone zone(c.zone);
    EXPECT_EQ(valueOf(parseMarked(c.marked), c.now), c.value) << c.zone << " " << c.marked;
  }
}

}  // namespace
}  // namespace orvik
