// Which phone format wins when the same digits read as numbers of several
// countries: the analyzer's order by language and device country.
#include <gtest/gtest.h>

#include <string>

#include "Entity.h"
#include "LanguageDetector.h"
#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {
namespace {

struct ChainCase {
  const char* marked;
  Language language;
  const char* country;
  const char* locale;  // of the phone entity the analyzer answers
};

TEST(PhoneChainTest, FirstFormatThatFitsWins) {
  const ChainCase rows[] = {
      // 021 234 5678 is an American, a British and a New Zealand number.
      {"«021 234 5678»", kEnglish, "US", kLocaleEnUS},
      {"«021 234 5678»", kEnglish, "", kLocaleEnUS},
      {"«021 234 5678»", kEnglish, "DE", kLocaleEnUS},
      {"«021 234 5678»", kEnglish, "GB", kLocaleEnGB},
      {"«021 234 5678»", kEnglish, "NZ", kLocaleEnNZ},
      {"«021 234 5678»", kEnglish, "gb", kLocaleEnUS},  // compared exactly
      {"«021 234 5678»", kUnknownLanguage, "", kLocaleEnUS},
      {"«021 234 5678»", kUnknownLanguage, "GB", kLocaleEnGB},
      {"«021 234 5678»", kUnknownLanguage, "NZ", kLocaleEnNZ},
      // No New Zealand number: in New Zealand the British format is next.
      {"«555 123 4567»", kEnglish, "NZ", kLocaleEnGB},
      // Only a New Zealand number: found wherever the device is.
      {"«( 09 ) 234 56|78»", kEnglish, "US", kLocaleEnNZ},
      {"«( 09 ) 234 56|78»", kEnglish, "GB", kLocaleEnNZ},
      // German text tries the German format first.
      {"«( 09 ) 234 56|78»", kGerman, "NZ", kLocaleDeDE},
      // French pairs: first in French; in other languages after the Spanish
      // format, which does not take them; never reached in German.
      {"«01 23 45 67 89»", kFrench, "FR", kLocaleFrFR},
      {"«01 23 45 67 89»", kDutch, "NL", kLocaleFrFR},
      {"«01 23 45 67 89»", kGerman, "DE", kLocaleDeDE},
      {"«01 23 45 67 89»", kEnglish, "US", kLocaleEnUS},  // five pairs
      {"«91 123 45 67»", kSpanish, "ES", kLocaleEsES},
      {"«91 123 45 67»", kDutch, "NL", kLocaleEsES},
      {"«91 123 45 67»", kGerman, "DE", kLocaleDeDE},
      // The Chinese-style format is left out for Chinese, Japanese and
      // Korean text, so there the German one takes the digits.
      {"«13812345678»", kDutch, "", kLocaleCn},
      {"«13812345678»", kKorean, "", kLocaleDeDE},
  };
  for (const ChainCase& row : rows) {
    SCOPED_TRACE(std::string(row.marked) + " language " + std::to_string(row.language) +
                 " country \"" + row.country + "\"");
    const Marked m = parseMarked(row.marked);
    const Found f = analyzeMarked(m, row.language, row.country);
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.type, kTypePhone);
    EXPECT_EQ(f.language, row.locale);
    EXPECT_EQ(f.start, m.start) << f.span;
    EXPECT_EQ(f.end, m.end) << f.span;
  }
}

}  // namespace
}  // namespace orvik
