// de_DE times and dates: "5. März 2012", "Montag, 5. März", numeric dates
// read day first; times with the English time grammar (AM/PM included).
#include "annotation/DateTimeDE.h"

#include "annotation/DateTimeUS.h"
#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

const GrammarDefinition& deDateGrammar() {
  static const GrammarDefinition grammar = {
      /*types=*/{
          {"day", R"re(^(Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag|Sonntag)$/i)re"},
          {"month", R"re(^(Jan\.?|Feb\.?|März|Apr\.?|Mai|Juni|Juli|Aug\.?|Sept\.?|Okt\.?|Nov\.?|Dez\.?|Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember)$/i)re"},
          {"number", R"re(^([0-9]{1,2})$/i)re"},
          // The ordinal's full stop is a token of its own: "5" "." "März".
          {"dot", R"re(^\.$/i)re"},
          {"comma", R"re(^\,$/i)re"},
          {"year", R"re(^([0-9]{4}))re"},
          {"date1", R"re(^[0-9]{1,2}[\/\-\.][0-9]{1,2}[\/\-\.][0-9]{2}([0-9]{2})?)re"},
          {"date2", R"re(^[0-9]{4}[\/\-\.][0-9]{1,2}[\/\-\.][0-9]{2})re"},
          // Read by the value computation only: neither standalone nor in a
          // rule, so "12-Dec-2012" is no German date.
          {"date3", R"re(^([0-9]{1,2})[\/\-\.](Jan|Feb|März|Apr|Mai|Juni|Juli|Aug|Sept|Okt|Nov|Dec|Dez)[\/\-\.]([0-9]{2,4})$/i)re"},
      },
      /*standalone=*/{"date1", "date2"},
      /*anchors=*/{"day", "month", "number", "year", "comma", "dot", "date1", "date2"},
      /*rules=*/{
          "day? comma? number dot? month comma? year?",
          "day? comma? month year",
      },
  };
  return grammar;
}

const std::vector<MonthName>& germanMonthNames() {
  static const std::vector<MonthName> months = {
      {"Jan", 1},  {"Januar", 1},    {"Jan.", 1},
      {"Feb", 2},  {"Februar", 2},   {"Feb.", 2},
      {"März", 3},
      {"Apr", 4},  {"April", 4},     {"Apr.", 4},
      {"Mai", 5},
      {"Juni", 6},
      {"Juli", 7},
      {"Aug", 8},  {"August", 8},    {"Aug.", 8},
      {"Sept", 9}, {"September", 9}, {"Sept.", 9},
      {"Okt", 10}, {"Oktober", 10},  {"Okt.", 10},
      {"Nov", 11}, {"November", 11}, {"Nov.", 11},
      {"Dez", 12}, {"Dezember", 12}, {"Dez.", 12}, {"Dec", 12},
  };
  return months;
}

}  // namespace

Entity* recognizeDEDateTime(Token* touched) {
  static const DateTimeRecognizer recognizer(
      {kLocaleDeDE, deDateGrammar(), usTimeGrammar(), germanMonthNames(),
       NumericDateOrder::kDayMonthYear});
  return recognizer.recognize(touched);
}

}  // namespace orvik
