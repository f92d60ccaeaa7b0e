// en_US times and dates: the grammars, the English month names, and the
// American reading of numeric dates (month first).
#include "annotation/DateTimeUS.h"

#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

// The types overlap on purpose: "9" is both a barehour and an hour, "9pm" both a fullhour and an
// hour, and the rule decides which reading counts. In "from 9 to 5pm" the tokens are read as sep1,
// hour, sep2, hour. As hour takes a bare number, "9 - 11" is a range without any am/pm. The tzone
// pattern has no "/i", so "EST" fits and "est" does not.
const GrammarDefinition& usTimeGrammar() {
  static const GrammarDefinition grammar = {
      /*types=*/{
          {"barehour", R"re(^([0-9]{1,2}(\-[0-9]{1,2})?)$)re"},
          {"fullhour", R"re(^([0-9]{1,2}(PM|AM)(\-[0-9]{1,2}(PM|AM))?)$/i)re"},
          {"hour", R"re(^([0-9]{1,2}(PM|AM)?(\-[0-9]{1,2}(PM|AM)?)?)$/i)re"},
          {"time", R"re(^([0-9]{1,2}:[0-9]{2}(PM|AM)?)$/i)re"},
          {"sep1", R"re(^(from|between)$/i)re"},
          {"sep2", R"re(^(\-|and|to)$/i)re"},
          {"pm", R"re(^(A\.?M\.?|P\.?M\.?)$/i)re"},
          {"tzone", R"re(^((CET|EET|UT|UTC|WET|CCT|JST|EST|EDT|CST|MST|PST)|(GMT(\+\d{1,2})?))$)re"},
      },
      /*standalone=*/{},
      /*anchors=*/{"pm", "time", "fullhour", "barehour", "tzone", "sep1", "sep2"},
      /*rules=*/{
          // Ranges first ("from 9 to 5pm", "10:00 - 11:30"), then single times.
          "sep1 time pm? sep2 time pm? tzone?",
          "sep1 hour sep2 hour pm? tzone?",
          "time sep2 time tzone?",
          "hour sep2 hour tzone?",
          "fullhour sep2 fullhour",
          "time pm? tzone?",
          // A bare number is a time only with a following am/pm ("9 pm").
          "barehour pm tzone?",
          "fullhour tzone?",
          "fullhour",
          "time pm? sep2 time pm? tzone?",
          "time pm? tzone?",
      },
  };
  return grammar;
}

// The rules name types by their strings, and gbDateGrammar writes its own rules over these types,
// so a type renamed here must be renamed there too. A comma may be glued to the number ("5,") or
// be its own token; both forms of "March 5, 2012" fit the second rule. "2012" is too long for
// number, so "March 2012" falls to the third.
const GrammarDefinition& usDateGrammar() {
  // A static inside the function is built on first use, so gbDateGrammar can read it while
  // building its own, whichever file is initialised first.
  static const GrammarDefinition grammar = {
      /*types=*/{
          // Unanchored: a weekday may carry a trailing comma ("Monday,").
          {"day", R"re((Mon|Tue|Wed|Thu|Fri|Sat|Sun|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)\,?/i)re"},
          {"month", R"re(^(Jan\.?|Feb\.?|Mar\.?|Apr\.?|May\.?|Jun\.?|Jul\.?|Aug\.?|Sep\.?|Oct\.?|Nov\.?|Dec\.?|January|February|March|April|May|June|July|August|September|October|November|December)$/i)re"},
          {"number", R"re(^([0-9]{1,2})(st|nd|rd|th|,|\.)?\,?$/i)re"},
          {"year", R"re(([0-9]{4}))re"},
          {"liaison", R"re(of/i)re"},
          {"comma", R"re(^\,$/i)re"},
          {"date1", R"re(^[0-9]{1,2}[\/\-.][0-9]{1,2}[\/\-.][0-9]{2}([0-9]{2})?$)re"},
          {"date2", R"re(^[0-9]{4}[\/\-.]([0-9]{1,2})[\/\-.]([0-9]{1,2})$)re"},
          {"date3", R"re(^([0-9]{1,2})[\/\-.](Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[\/\-.][0-9]{2}([0-9]{2})?$/i)re"},
      },
      /*standalone=*/{"date1", "date2", "date3"},
      /*anchors=*/{"day", "month", "number", "year", "liaison", "comma"},
      /*rules=*/{
          "day? comma? number comma? liaison? month comma? year?",  // 5th of March
          "day? comma? month comma? number comma? year?",           // March 5, 2012
          "month year",                                              // March 2012
          "month number comma? year",
      },
  };
  return grammar;
}

// Holds each spelling that month and date3 accept in usDateGrammar, with the full stop where the
// pattern allows one.
const std::vector<MonthName>& englishMonthNames() {
  static const std::vector<MonthName> months = {
      {"Jan", 1}, {"January", 1},   {"Jan.", 1},
      {"Feb", 2}, {"February", 2},  {"Feb.", 2},
      {"Mar", 3}, {"March", 3},     {"Mar.", 3},
      {"Apr", 4}, {"April", 4},     {"Apr.", 4},
      {"May", 5}, {"May.", 5},
      {"Jun", 6}, {"June", 6},      {"Jun.", 6},
      {"Jul", 7}, {"July", 7},      {"Jul.", 7},
      {"Aug", 8}, {"August", 8},    {"Aug.", 8},
      {"Sep", 9}, {"September", 9}, {"Sep.", 9},
      {"Oct", 10}, {"October", 10}, {"Oct.", 10},
      {"Nov", 11}, {"November", 11}, {"Nov.", 11},
      {"Dec", 12}, {"December", 12}, {"Dec.", 12},
  };
  return months;
}

Entity* recognizeUSDateTime(Token* touched) {
  // The grammar sees only the shape of "5/6/2012", which fits date1 for either order; the last
  // argument decides which part is the month.
  static const DateTimeRecognizer recognizer(
      {kLocaleEnUS, usDateGrammar(), usTimeGrammar(), englishMonthNames(),
       NumericDateOrder::kMonthDayYear});
  return recognizer.recognize(touched);
}

}  // namespace orvik
