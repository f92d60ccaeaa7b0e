// Quantities with a unit of measure, English (with German words) and Spanish.
//
// Each row is a marked text: '|' the touch, «…» the quantity expected. Rows
// go through the analyzer (the chain a real request runs) unless an earlier
// recogniser of the chain would hide the case; those call the recogniser.
#include <gtest/gtest.h>

#include "annotation/UnitEN.h"
#include "annotation/UnitES.h"
#include "support/Analyze.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

struct Case {
  const char* marked;
  const char* why;
};

void expectUnit(const Found& found, const Marked& m, const char* marked) {
  ASSERT_TRUE(found.found) << marked;
  EXPECT_EQ(found.type, "a_unit") << marked;
  EXPECT_EQ(found.start, m.start) << marked << " got '" << found.span << "'";
  EXPECT_EQ(found.end, m.end) << marked << " got '" << found.span << "'";
  EXPECT_EQ(found.language, "") << marked;
  EXPECT_EQ(found.value, "") << marked;
}

// First in this file: the grammars are built on the first call in the
// process, and a pattern that does not compile is only logged and dropped.
TEST(Unit, EveryPatternCompiles) {
  LogCapture log;
  recognizeMarked(&recognizeENUnit, parseMarked("|5 kg"));
  recognizeMarked(&recognizeESUnit, parseMarked("|5 kg"));
  for (const LogLine& line : log.lines()) ADD_FAILURE() << line.tag << line.message;
}

TEST(UnitEN, QuantitiesThroughTheAnalyzer) {
  const Case cases[] = {
      {"Add «|5 kg» of flour", "symbol after the number"},
      {"Add «5 k|g» of flour", "touching the unit gives the same span"},
      {"Pour «|5 fluid ounces» of milk", "optional fluid helper taken before the volume word"},
      {"It is «|3 feet 4 inches» tall", "two lengths in a row"},
      {"It is «3 feet |4 inches» tall", "touching the second number"},
      {"It is «3 feet 4 inc|hes» tall", "touching the last word"},
      {"We poured «2.5 million cubic me|ters» of concrete", "two optional elements taken"},
      {"a limit of «|60 miles per hour» here", "speed spelled out"},
      {"a limit of «|60 mph» here", "speed symbol"},
      {"About «|5 KILOGRAMS» each", "spelled-out units ignore case"},
      {"«|2 kilometers» away", "any prefix letters before a spelled-out unit"},
      {"Es sind «|5 tausend fuß»", "German words in the English grammar"},
      {"«|12abc kg» of it", "number: the first branch needs only a leading numeral"},
      {"«abc1/2 |inch» of it", "number: the second branch needs only a trailing fraction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Marked m = parseMarked(c.marked);
    expectUnit(analyzeMarked(m, kEnglish, "US"), m, c.marked);
  }
}

// The first rule that fits wins, even when a later one would cover more, so
// the touched token decides the span.
TEST(UnitEN, RuleOrderAndTheTouchedTokenDecideTheSpan) {
  const Case cases[] = {
      {"«|5 watt» hours", "an electric unit (rule 6) comes before watt hours (rule 18)"},
      {"«5 w|att hours»", "touched as energy: watt hours"},
      {"«5 watt ho|urs»", "time fails every rule, then the energy helper anchors"},
      {"«|20 degrees» Celsius", "an angle (rule 8) comes before a temperature (rule 10)"},
      {"«20 deg|rees Celsius»", "touched as the temperature helper"},
      {"«20 degrees Cel|sius»", "touched as the temperature word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Marked m = parseMarked(c.marked);
    expectUnit(analyzeMarked(m, kEnglish, "US"), m, c.marked);
  }
}

TEST(UnitEN, CaseSensitivePatternsStayCaseSensitive) {
  // The energy helper is the one English modifier without "/i".
  Marked lower = parseMarked("«|5 electron volts» of energy");
  expectUnit(recognizeMarked(&recognizeENUnit, lower), lower, "volts");
  Marked upper = parseMarked("«|5 electron» Volts of energy");
  expectUnit(recognizeMarked(&recognizeENUnit, upper), upper, "Volts");
  // Unit symbols are case-sensitive: "KG" is no symbol.
  EXPECT_FALSE(recognizeMarked(&recognizeENUnit, parseMarked("|5 KG")).found);
  EXPECT_FALSE(recognizeMarked(&recognizeENUnit, parseMarked("5 |KG")).found);
}

TEST(UnitEN, NothingWithoutBothANumberAndAUnit) {
  for (const char* text : {"|5 apples", "only |kg here", "|5", "|kg", "it is |hot"}) {
    EXPECT_FALSE(recognizeMarked(&recognizeENUnit, parseMarked(text)).found) << text;
  }
}

TEST(UnitES, QuantitiesThroughTheAnalyzer) {
  const Case cases[] = {
      {"Compramos «|5 millones de litros» de agua", "liaison takes de before the volume"},
      {"Compramos «5 millones de li|tros» de agua", "touching the unit"},
      {"a «|60 kilómetros por hora» en la ciudad", "speed: a length word, por and a time word"},
      {"son «|5 mil» personas", "a bare number and a number word"},
      {"pesa «|5 kg» más", "symbol after the number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Marked m = parseMarked(c.marked);
    expectUnit(analyzeMarked(m, kSpanish, "ES"), m, c.marked);
  }
}

TEST(UnitES, TwoTimeQuantitiesJoinedByAConjunction) {
  for (const char* text : {"Tardó «|2 horas y 30 minutos» en llegar",
                           "Tardó «2 ho|ras y 30 minutos» en llegar",
                           "Tardó «2 horas y |30 minutos» en llegar",
                           "Tardó «2 horas y 30 min|utos» en llegar"}) {
    Marked m = parseMarked(text);
    expectUnit(recognizeMarked(&recognizeESUnit, m), m, text);
  }
  // The conjunction is no anchor: touching it finds no quantity.
  EXPECT_FALSE(recognizeMarked(&recognizeESUnit, parseMarked("Tardó 2 horas |y 30 minutos")).found);
}

TEST(UnitES, NumberMustCoverTheWholeToken) {
  // Unlike the English pattern, the Spanish number is anchored at both ends.
  EXPECT_FALSE(recognizeMarked(&recognizeESUnit, parseMarked("|12abc kg")).found);
  EXPECT_FALSE(recognizeMarked(&recognizeESUnit, parseMarked("12abc |kg")).found);
  EXPECT_FALSE(recognizeMarked(&recognizeESUnit, parseMarked("|5")).found);
  EXPECT_FALSE(recognizeMarked(&recognizeESUnit, parseMarked("|litros")).found);
}

}  // namespace
}  // namespace orvik
