#include "annotation/DateTimeUS.h"

#include <string>
#include <thread>
#include <vector>

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::Case;
using testing_dates::DateTimeTest;
using testing_dates::TimeZone;

class USDateTimeTest : public DateTimeTest {
 protected:
  void expect(const Case& c) { testing_dates::expectCase(&recognizeUSDateTime, kLocaleEnUS, c); }
};

TEST_F(USDateTimeTest, NumericDatesReadMonthFirst) {
  const Case cases[] = {
      {"«12/2|5/2012»", "date", "Tue, 25 Dec 2012"},
      {"«5/6/2012»", "date", "Sun, 06 May 2012"},
      // A first piece from 13 to 31 can only be a day, one from 32 a year.
      {"«25/12/2012»", "date", "Tue, 25 Dec 2012"},
      {"«99/12/25»", "date", "Sat, 25 Dec 1999"},
      {"«5-6-2012»", "date", "Sun, 06 May 2012"},
      {"«5.6.2012»", "date", "Sun, 06 May 2012"},
      {"«2012-12-25»", "date", "Tue, 25 Dec 2012"},
      {"«2012/3/5»", "date", "Mon, 05 Mar 2012"},
      {"«12-Dec-2012»", "date", "Wed, 12 Dec 2012"},
      {"«5/dec/12»", "date", "Thu, 05 Dec 1912"},
      // Mixed separators match date1 but split into three pieces at none.
      {"«5/6-2012»", "date", ""},
      {"Paid on «12/25/2012» in full", "date", "Tue, 25 Dec 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, TwoDigitYearsAtTheCenturyBoundary) {
  // Now is 2012: 12 and above are the previous century, below 12 this one.
  const Case cases[] = {
      {"«1/1/11»", "date", "Sat, 01 Jan 2011"},
      {"«1/1/12»", "date", "Mon, 01 Jan 1912"},
      {"«1/1/00»", "date", "Sat, 01 Jan 2000"},
      {"«1/1/99»", "date", "Fri, 01 Jan 1999"},
      {"«1/1/2012»", "date", "Sun, 01 Jan 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, DatesInWords) {
  const Case cases[] = {
      {"Lunch on «Ma|rch 5, 2012» at noon", "date", "Mon, 05 Mar 2012"},
      {"Lunch on «March |5, 2012» at noon", "date", "Mon, 05 Mar 2012"},
      {"Lunch on «March 5, |2012» at noon", "date", "Mon, 05 Mar 2012"},
      {"«March 5 2012»", "date", "Mon, 05 Mar 2012"},
      // Without a year the date is in the current year.
      {"«5th of March»", "date", "Mon, 05 Mar 2012"},
      {"«|march 5»", "date", "Mon, 05 Mar 2012"},
      {"«MARCH 5»", "date", "Mon, 05 Mar 2012"},
      {"«Jan. 5»", "date", "Thu, 05 Jan 2012"},
      {"«22nd December 2012»", "date", "Sat, 22 Dec 2012"},
      // The weekday word belongs to the entity, not to the value: the value's
      // weekday is that of the date.
      {"«|Monday, March 5, 2012»", "date", "Mon, 05 Mar 2012"},
      {"«|Friday, March 5, 2012»", "date", "Mon, 05 Mar 2012"},
      // Out-of-range days roll over into the next month.
      {"«April 31, 2012»", "date", "Tue, 01 May 2012"},
      {"«February 30»", "date", "Thu, 01 Mar 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, DatesWithoutADayHaveNoValue) {
  const Case cases[] = {
      {"«March 2012»", "date", ""},
      {"in «|December 2012» we", "date", ""},
      {"«December 201|2»", "date", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, EveryEnglishMonthName) {
  std::vector<testing_dates::MonthCase> names;
  for (const MonthName& entry : englishMonthNames()) names.push_back({entry.name, entry.month});
  EXPECT_EQ(names.size(), 35u);
  testing_dates::expectMonthNames(&recognizeUSDateTime, "5 ", " 2012", names);
}

TEST_F(USDateTimeTest, Times) {
  const Case cases[] = {
      {"«10:30 pm»", "time", ""},
      {"«10:30 |pm»", "time", ""},
      {"at «10:30» sharp", "time", ""},
      {"«3PM-5PM»", "time", ""},
      {"«9 |pm»", "time", ""},
      {"«|9 pm»", "time", ""},
      {"«10:30 pm EST»", "time", ""},
      {"«10:30 GMT+2»", "time", ""},
      {"«|10:00 - 11:30»", "time", ""},
      {"«between 10:00 and 11:00»", "time", ""},
      {"«from 9 to 5pm»", "time", ""},
      // Bare hours anchor only "barehour pm": 9 alone is nothing.
      {"from |9 to 5pm", "", ""},
      {"from 9 to «5pm»", "time", ""},
      {"«10pm EST»", "time", ""},
      {"at |noon", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, TimeRulesAreTriedInOrder) {
  const Case cases[] = {
      // Touched on the first time, the single-time rule comes before the
      // range rule "time pm? sep2 time pm? tzone?"; touched on "to", only the
      // range rule fits.
      {"«10:30 pm» to 11:30 pm", "time", ""},
      {"«10:30 pm |to 11:30 pm»", "time", ""},
      // "sep1 time ..." is the first rule and takes the whole range.
      {"«from 10:30 pm to 11:30 pm»", "time", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, ADateIsTriedBeforeATime) {
  const Case cases[] = {
      // A bare number next to a month is a day, not an hour.
      {"«5 March»", "date", "Mon, 05 Mar 2012"},
      {"«10:30» March", "time", ""},
      {"|nothing here", "", ""},
      {"|,", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(USDateTimeTest, ValueIsInGmt) {
  {
    // 01:00 on 15 March in Tokyo: the date found keeps that local time of
    // day, which is the previous day in GMT.
    TimeZone tokyo("Asia/Tokyo");
    platform::setCurrentTime(1331740800);  // 2012-03-14 16:00:00 UTC
    const Found found = recognizeMarked(&recognizeUSDateTime, parseMarked("«12/25/2012»"));
    EXPECT_EQ(found.value, "Mon, 24 Dec 2012 16:00:00 GMT");
    const Found noYear = recognizeMarked(&recognizeUSDateTime, parseMarked("«March 5»"));
    EXPECT_EQ(noYear.value, "Sun, 04 Mar 2012 16:00:00 GMT");
  }
  {
    // Now is summer time in Berlin (12:00 CEST); 25 December is in winter
    // time, so the same 12:00 local is 11:00 GMT.
    TimeZone berlin("Europe/Berlin");
    platform::setCurrentTime(1342260000);  // 2012-07-14 10:00:00 UTC
    const Found found = recognizeMarked(&recognizeUSDateTime, parseMarked("«12/25/2012»"));
    EXPECT_EQ(found.value, "Tue, 25 Dec 2012 11:00:00 GMT");
  }
}

TEST_F(USDateTimeTest, ManyThreadsAtOnce) {
  // Values are built on private time records and the expressions searched
  // through per-thread copies, so concurrent requests never disturb each
  // other. (Run alone, the threads also race through the one-time builds.)
  const Marked date = parseMarked("«12/25/2012»");
  const Marked time = parseMarked("«10:30 pm»");
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const Found d = recognizeMarked(&recognizeUSDateTime, date);
        const Found h = recognizeMarked(&recognizeUSDateTime, time);
        if (d.value != "Tue, 25 Dec 2012 09:41:07 GMT" || h.type != "time") ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace orvik
