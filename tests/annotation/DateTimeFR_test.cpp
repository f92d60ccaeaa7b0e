#include "annotation/DateTimeFR.h"

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::Case;
using testing_dates::DateTimeTest;

class FRDateTimeTest : public DateTimeTest {
 protected:
  void expect(const Case& c) { testing_dates::expectCase(&recognizeFRDateTime, kLocaleFrFR, c); }
};

TEST_F(FRDateTimeTest, DatesInWords) {
  const Case cases[] = {
      {"le «1er mai 2012» à Paris", "date", "Tue, 01 May 2012"},
      {"le «1er |mai 2012» à Paris", "date", "Tue, 01 May 2012"},
      {"le «1 er mai» à Paris", "date", "Tue, 01 May 2012"},
      {"«|lundi 5 mars 2012»", "date", "Mon, 05 Mar 2012"},
      {"«dimanche 5 mars»", "date", "Mon, 05 Mar 2012"},
      {"«31 avril»", "date", "Tue, 01 May 2012"},
      {"«mars 2012»", "date", ""},
      // Case-insensitive patterns fold every letter; so does the month table.
      {"«1er FÉVRIER 2012»", "date", "Wed, 01 Feb 2012"},
      {"«15 AOÛT 2012»", "date", "Wed, 15 Aug 2012"},
      {"«25 DÉCEMBRE»", "date", "Tue, 25 Dec 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(FRDateTimeTest, NumericDatesReadDayFirst) {
  const Case cases[] = {
      {"«5/6/2012»", "date", "Tue, 05 Jun 2012"},
      {"«25.12.2012»", "date", "Tue, 25 Dec 2012"},
      {"«5/6/12»", "date", "Wed, 05 Jun 1912"},
      {"«2012-06-05»", "date", "Tue, 05 Jun 2012"},
      {"«12-Déc-2012»", "date", "Wed, 12 Dec 2012"},
      {"«12-DÉC-2012»", "date", "Wed, 12 Dec 2012"},
      {"«12-Août-2012»", "date", "Sun, 12 Aug 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(FRDateTimeTest, EveryFrenchMonthName) {
  // Those the "month" type accepts; the others only occur inside date3.
  testing_dates::expectMonthNames(
      &recognizeFRDateTime, "5 ", " 2012",
      {{"Jan", 1},  {"Janvier", 1},  {"Fev", 2},     {"Février", 2},  {"Fevrier", 2},
       {"Mars", 3}, {"Avr", 4},      {"Avril", 4},   {"Mai", 5},      {"Juin", 6},
       {"Jul", 7},  {"Juillet", 7},  {"Août", 8},    {"Aout", 8},     {"Sept", 9},
       {"September", 9}, {"Oct", 10}, {"Octobre", 10}, {"Nov", 11},   {"Novembre", 11},
       {"Dec", 12}, {"Décembre", 12}, {"Decembre", 12}});
  // The names date3 adds.
  const Case cases[] = {
      {"«5-Mars-2012»", "date", "Mon, 05 Mar 2012"},
      {"«5-Juin-2012»", "date", "Tue, 05 Jun 2012"},
      {"«5-Aout-2012»", "date", "Sun, 05 Aug 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(FRDateTimeTest, Times) {
  const Case cases[] = {
      {"à «14h30» demain", "time", ""},
      {"à «14:30» demain", "time", ""},
      {"à «9h» demain", "time", ""},
      // Every digit of the hour pattern is optional.
      {"«h»", "time", ""},
      {"a «|:» b", "time", ""},
      {"vers |midi", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

}  // namespace
}  // namespace orvik
