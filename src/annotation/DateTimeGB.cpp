// en_GB times and dates: the American grammars and month names, read day
// first, and without the American "month number year" rule.
#include "annotation/DateTimeGB.h"

#include "annotation/DateTimeUS.h"
#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

const GrammarDefinition& gbDateGrammar() {
  static const GrammarDefinition grammar = {
      usDateGrammar().types,
      usDateGrammar().standalone,
      usDateGrammar().anchors,
      /*rules=*/{
          "day? comma? number comma? liaison? month comma? year?",
          "day? comma? month comma? number comma? year?",
          "month year",
      },
  };
  return grammar;
}

}  // namespace

Entity* recognizeGBDateTime(Token* touched) {
  static const DateTimeRecognizer recognizer(
      {kLocaleEnGB, gbDateGrammar(), usTimeGrammar(), englishMonthNames(),
       NumericDateOrder::kDayMonthYear});
  return recognizer.recognize(touched);
}

}  // namespace orvik
