// Amounts of money: de_DE, en_US, es_ES and fr_FR grammars.
//
// Each row is a marked text: '|' the touch, «…» the amount expected. Rows go
// through the analyzer for the language of the locale, or call the
// recogniser where an earlier step of the chain would hide the case.
#include <gtest/gtest.h>

#include "annotation/CurrencyDE.h"
#include "annotation/CurrencyES.h"
#include "annotation/CurrencyFR.h"
#include "annotation/CurrencyUS.h"
#include "support/Analyze.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

struct Case {
  const char* marked;
  const char* why;
};

void expectCurrency(const Found& found, const Marked& m, const char* locale,
                    const char* marked) {
  ASSERT_TRUE(found.found) << marked;
  EXPECT_EQ(found.type, "currency") << marked;
  EXPECT_EQ(found.language, locale) << marked;
  EXPECT_EQ(found.start, m.start) << marked << " got '" << found.span << "'";
  EXPECT_EQ(found.end, m.end) << marked << " got '" << found.span << "'";
  EXPECT_EQ(found.value, "") << marked;
}

void expectAll(const Case* begin, const Case* end, Language language, const char* country,
               const char* locale) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->why);
    Marked m = parseMarked(c->marked);
    expectCurrency(analyzeMarked(m, language, country), m, locale, c->marked);
  }
}

// First in this file: the grammars are built on the first call in the
// process, and a pattern that does not compile is only logged and dropped.
TEST(Currency, EveryPatternCompiles) {
  LogCapture log;
  for (auto recognizer : {&recognizeUSCurrency, &recognizeDECurrency, &recognizeESCurrency,
                          &recognizeFRCurrency}) {
    recognizeMarked(recognizer, parseMarked("|5 Euro"));
  }
  for (const LogLine& line : log.lines()) ADD_FAILURE() << line.tag << line.message;
}

TEST(CurrencyUS, AmountsThroughTheAnalyzer) {
  const Case cases[] = {
      {"It costs «$1|00» today", "sign glued to the numeral, one token"},
      {"It costs «$5 million» today", "combined sign, then a number word"},
      {"It costs «$5 mill|ion» today", "touching the number word"},
      {"Pay «|5 dollars and 20 cents» now", "amount and hundredths (rule 1)"},
      {"Pay «5 dollars and 20 ce|nts» now", "touching the hundredths"},
      {"Pay «|100 US dollars» now", "US is an abbreviation, not a country word"},
      {"Pay «|100 Hong Kong dollars» now", "both country words"},
      {"Pay «|USD 100» now", "code before the number"},
      {"Pay «|100 USD» now", "code after the number"},
      {"Pay «|50 cents» now", "hundredths alone"},
      {"Pay «|100 dollars» now", "optional country words: rule 2 before rule 4"},
      {"Pay «|1,250.50 Euros» now", "thousands with a comma, decimals with a point; names ignore case"},
  };
  expectAll(std::begin(cases), std::end(cases), kEnglish, "US", "en_US");
}

TEST(CurrencyDE, AmountsThroughTheAnalyzer) {
  const Case cases[] = {
      {"Es kostet «|1.000,50 Euro» heute", "thousands with a point, decimals with a comma"},
      {"Es kostet «1.000,50 Eu|ro» heute", "touching the currency"},
      {"Es kostet «|5 Million Dollar» heute", "number word"},
      {"Es kostet «|5 Euro und 20 Cent» heute", "amount and hundredths"},
      {"Es kostet «|EUR 100» heute", "code before the number"},
  };
  expectAll(std::begin(cases), std::end(cases), kGerman, "DE", "de_DE");
}

TEST(CurrencyES, AmountsThroughTheAnalyzer) {
  const Case cases[] = {
      {"Cuesta «|5 millones de euros» hoy", "rule 1 wants a second number, rule 2 fits"},
      {"Cuesta «5 millones de eu|ros» hoy", "touching the currency"},
      {"Cuesta «|100€» hoy", "sign glued after the numeral"},
      {"Cuesta «|€100» hoy", "sign glued before the numeral"},
      {"Cuesta «|100 dólares estadounidenses» hoy", "country adjective after the currency"},
      {"Cuesta «|U$ 100» hoy", "prefixed dollar code"},
  };
  expectAll(std::begin(cases), std::end(cases), kSpanish, "ES", "es_ES");
}

TEST(CurrencyFR, AmountsThroughTheAnalyzer) {
  const Case cases[] = {
      {"Il coûte «|5 millions de euros» environ", "the second liaison takes de"},
      {"Il coûte «|100 EUR» environ", "code after the number"},
      {"Il coûte «|5 cents» environ", "cents is first taken as a number word; rule 7 reads it"},
      {"Il coûte «$5 mil|lions» environ", "the combined sign is reached from the number word"},
  };
  expectAll(std::begin(cases), std::end(cases), kFrench, "FR", "fr_FR");
}

// "currencyCombo" is in the French table for its rule but is no anchor.
TEST(CurrencyFR, CombinedSignIsNoAnchor) {
  EXPECT_FALSE(recognizeMarked(&recognizeFRCurrency, parseMarked("Il coûte |$5 millions")).found);
}

TEST(Currency, NothingWithoutAnAmount) {
  for (auto recognizer : {&recognizeUSCurrency, &recognizeDECurrency, &recognizeESCurrency,
                          &recognizeFRCurrency}) {
    for (const char* text : {"|100 apples", "the |dollars", "|100", "|and"}) {
      EXPECT_FALSE(recognizeMarked(recognizer, parseMarked(text)).found) << text;
    }
  }
}

// The grouping of digits is the locale's: a German amount read with the
// American number pattern does not match, and the other way round.
TEST(Currency, DigitGroupingIsTheLocales) {
  EXPECT_FALSE(recognizeMarked(&recognizeUSCurrency, parseMarked("|1.000,50 Euro")).found);
  EXPECT_FALSE(recognizeMarked(&recognizeDECurrency, parseMarked("|1,000.50 Euro")).found);
  Marked m = parseMarked("«|1.000,50 Euro»");
  expectCurrency(recognizeMarked(&recognizeESCurrency, m), m, "es_ES", "es 1.000,50");
}

}  // namespace
}  // namespace orvik
