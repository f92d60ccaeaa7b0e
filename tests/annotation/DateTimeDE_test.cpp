#include "annotation/DateTimeDE.h"

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::Case;
using testing_dates::DateTimeTest;

class DEDateTimeTest : public DateTimeTest {
 protected:
  void expect(const Case& c) { testing_dates::expectCase(&recognizeDEDateTime, kLocaleDeDE, c); }
};

TEST_F(DEDateTimeTest, DatesInWords) {
  const Case cases[] = {
      // The ordinal's full stop is a token of its own.
      {"am «5. März 2012» um", "date", "Mon, 05 Mar 2012"},
      {"am «5|. März 2012» um", "date", "Mon, 05 Mar 2012"},
      {"am «5. März |2012» um", "date", "Mon, 05 Mar 2012"},
      {"«5 März 2012»", "date", "Mon, 05 Mar 2012"},
      {"«|Montag, 5. März»", "date", "Mon, 05 Mar 2012"},
      {"«Sonntag, 5. März»", "date", "Mon, 05 Mar 2012"},
      {"«31 April 2012»", "date", "Tue, 01 May 2012"},
      // A two-digit day keeps its full stop ("15." is one token, like "10."),
      // and is then no number: only "März 2012" is left, without a day.
      {"15. «|März 2012»", "date", ""},
      {"«Montag März 2012»", "date", ""},
      {"«März 2012»", "date", ""},
      // Case-insensitive patterns fold every letter; so does the month table.
      {"«5. MÄRZ 2012»", "date", "Mon, 05 Mar 2012"},
      {"«5. märz 2012»", "date", "Mon, 05 Mar 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(DEDateTimeTest, NumericDatesReadDayFirst) {
  const Case cases[] = {
      {"«25.12.2012»", "date", "Tue, 25 Dec 2012"},
      {"«5.6.2012»", "date", "Tue, 05 Jun 2012"},
      {"«5/6/12»", "date", "Wed, 05 Jun 1912"},
      {"«5-6-11»", "date", "Sun, 05 Jun 2011"},
      {"«2012-12-25»", "date", "Tue, 25 Dec 2012"},
      // date3 is neither standalone nor in a rule: no German date.
      {"|12-Dec-2012", "", ""},
      {"|12-Dez-2012", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(DEDateTimeTest, EveryGermanMonthName) {
  testing_dates::expectMonthNames(
      &recognizeDEDateTime, "5. ", " 2012",
      {{"Jan", 1},  {"Januar", 1},    {"Jan.", 1},  {"Feb", 2},  {"Februar", 2},
       {"Feb.", 2}, {"März", 3},      {"Apr", 4},   {"April", 4}, {"Apr.", 4},
       {"Mai", 5},  {"Juni", 6},      {"Juli", 7},  {"Aug", 8},  {"August", 8},
       {"Aug.", 8}, {"Sept", 9},      {"September", 9}, {"Sept.", 9}, {"Okt", 10},
       {"Oktober", 10}, {"Okt.", 10}, {"Nov", 11},  {"November", 11}, {"Nov.", 11},
       {"Dez", 12}, {"Dezember", 12}, {"Dez.", 12}});
}

TEST_F(DEDateTimeTest, TimesUseTheEnglishGrammar) {
  const Case cases[] = {
      {"um «14:30» Uhr", "time", ""},
      {"«10:30 pm»", "time", ""},
      {"«3PM-5PM»", "time", ""},
      {"um |14 Uhr", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

}  // namespace
}  // namespace orvik
