#include "annotation/DateTimeGB.h"

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::Case;
using testing_dates::DateTimeTest;

class GBDateTimeTest : public DateTimeTest {
 protected:
  void expect(const Case& c) { testing_dates::expectCase(&recognizeGBDateTime, kLocaleEnGB, c); }
};

TEST_F(GBDateTimeTest, NumericDatesReadDayFirst) {
  const Case cases[] = {
      {"«5/6/2012»", "date", "Tue, 05 Jun 2012"},
      {"«25/12/2012»", "date", "Tue, 25 Dec 2012"},
      {"«31/4/2012»", "date", "Tue, 01 May 2012"},
      {"«99/12/25»", "date", "Sat, 25 Dec 1999"},
      {"«2012-12-25»", "date", "Tue, 25 Dec 2012"},
      {"«12-Dec-2012»", "date", "Wed, 12 Dec 2012"},
      {"«1/1/12»", "date", "Mon, 01 Jan 1912"},
      {"«1/1/11»", "date", "Sat, 01 Jan 2011"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(GBDateTimeTest, DatesInWords) {
  const Case cases[] = {
      {"«March 5 2012»", "date", "Mon, 05 Mar 2012"},
      {"«March 5, |2012»", "date", "Mon, 05 Mar 2012"},
      {"on «Monday 5th of March 2012» at", "date", "Mon, 05 Mar 2012"},
      {"«Sunday 5th of March 2012»", "date", "Mon, 05 Mar 2012"},
      {"«March 2012»", "date", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(GBDateTimeTest, TimesUseTheEnglishGrammar) {
  const Case cases[] = {
      {"«10:30 pm»", "time", ""},
      {"«from 9 to 5pm»", "time", ""},
      {"«10:30 pm |to 11:30 pm»", "time", ""},
      {"from |9 to 5pm", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

}  // namespace
}  // namespace orvik
