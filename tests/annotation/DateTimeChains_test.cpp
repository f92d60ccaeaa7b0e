// Where the date and time recognisers sit in the analyzer's chains: en_US
// only for the country US (before en_GB), the other locales in the heads of
// their languages.
#include <gtest/gtest.h>

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::DateTimeTest;

struct ChainCase {
  const char* marked;
  Language language;
  const char* country;
  const char* type;
  const char* locale;
  const char* value;
};

class DateTimeChainsTest : public DateTimeTest {};

TEST_F(DateTimeChainsTest, EachLocaleAnswersInItsChain) {
  const ChainCase cases[] = {
      // 5/6/2012 tells the locales apart: 6 May in en_US, 5 June elsewhere.
      {"on «5/6/2012» at", kEnglish, "US", "date", "en_US", "Sun, 06 May 2012 09:41:07 GMT"},
      {"on «5/6/2012» at", kEnglish, "GB", "date", "en_GB", "Tue, 05 Jun 2012 09:41:07 GMT"},
      {"on «5/6/2012» at", kEnglish, "", "date", "en_GB", "Tue, 05 Jun 2012 09:41:07 GMT"},
      {"at «10:30 pm» we", kEnglish, "US", "time", "en_US", ""},
      {"at «10:30 pm» we", kEnglish, "DE", "time", "en_GB", ""},
      {"am «5. März 2012» um", kGerman, "DE", "date", "de_DE", "Mon, 05 Mar 2012 09:41:07 GMT"},
      {"vemos «el 5 de marzo de 2012» en", kSpanish, "ES", "date", "es_ES", "Mon, 05 Mar 2012 09:41:07 GMT"},
      {"le «1er mai 2012» à", kFrench, "FR", "date", "fr_FR", "Tue, 01 May 2012 09:41:07 GMT"},
      {"à «14h30» demain", kFrench, "FR", "time", "fr_FR", ""},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.marked);
    const Marked m = parseMarked(c.marked);
    const Found found = analyzeMarked(m, c.language, c.country);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.type, c.type);
    EXPECT_EQ(found.language, c.locale);
    EXPECT_EQ(found.start, m.start);
    EXPECT_EQ(found.end, m.end);
    EXPECT_EQ(found.value, c.value);
  }
}

}  // namespace
}  // namespace orvik
