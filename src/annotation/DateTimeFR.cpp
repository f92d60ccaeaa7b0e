// fr_FR times and dates: "1er mai 2012", "14h30", "14:30", numeric dates read
// day first.
#include "annotation/DateTimeFR.h"

#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

// The one rule takes a single token, so a time never spans several: "14h30" and "9h" fit, but in
// "14 h 30" the separate numbers match no type and stay outside.
const GrammarDefinition& frTimeGrammar() {
  static const GrammarDefinition grammar = {
      // Every digit is optional around the "h" or ":", so a lone "h" or ":"
      // token is a time as well.
      /*types=*/{{"hour", R"re(^([0-2]?[0-9]?[h:][0-9]{0,2})$/i)re"}},
      /*standalone=*/{},
      /*anchors=*/{"hour"},
      /*rules=*/{"hour"},
  };
  return grammar;
}

// Dates written as one token, such as "5-Mai-2012", fit the standalone types; the rules join the
// others from several tokens. "1er" fits number whole, while numSuffix takes an "er" split off as
// its own token. A number has at most two digits, so "mai 2012" needs the second rule, and without
// a day it gets no value.
const GrammarDefinition& frDateGrammar() {
  static const GrammarDefinition grammar = {
      /*types=*/{
          {"day", R"re(^(Lun|Mar|Mer|Jeu|Ven|Sam|Dim|Lundi|Mardi|Mercredi|Jeudi|Vendredi|Samedi|Dimanche)$/i)re"},
          {"month", R"re(^(Jan|Fev|Avr|Mai|Jul|Sept|Oct|Nov|Dec|Janvier|Février|Fevrier|Mars|Avril|Mai|Juin|Juillet|Aout|Août|September|Octobre|Novembre|Decembre|Décembre)$/i)re"},
          {"number", R"re(^([0-9]{1,2})(er)?$/i)re"},
          {"numSuffix", R"re(^er$/i)re"},
          {"year", R"re(^([0-9]{4})$)re"},
          {"date1", R"re(^[0-9]{1,2}[\/\-\.][0-9]{1,2}[\/\-\.][0-9]{2}([0-9]{2})?$)re"},
          {"date2", R"re(^([0-9]{2})([0-9]{2})?[\/\-\.]([0-9]{1,2})[\/\-\.]([0-9]{1,2})$)re"},
          {"date3", R"re(^([0-9]{1,2})[\/\-\.](Jan|Fev|Mars|Avril|Mai|Juin|Jul|Aout|Août|Sept|Oct|Nov|Dec|Déc)[\/\-\.]([0-9]{2,4})$/i)re"},
      },
      /*standalone=*/{"date1", "date2", "date3"},
      /*anchors=*/{"day", "month", "number", "numSuffix", "year"},
      /*rules=*/{
          "day? number numSuffix? month year?",
          "month year",
      },
  };
  return grammar;
}

// Holds each spelling that month and date3 accept in frDateGrammar, so one added there needs its
// number here. "Déc" serves date3, as the month type does not take it.
const std::vector<MonthName>& frenchMonthNames() {
  static const std::vector<MonthName> months = {
      {"Jan", 1},   {"Janvier", 1},   {"Jan.", 1},
      {"Fev", 2},   {"Février", 2},   {"Fevrier", 2},  {"Fev.", 2},
      {"Mar", 3},   {"Mars", 3},      {"Mar.", 3},
      {"Avr", 4},   {"Avril", 4},     {"Avr.", 4},
      {"Mai", 5},   {"Mai.", 5},
      {"Jun", 6},   {"Juin", 6},      {"Jun.", 6},
      {"Jul", 7},   {"Juillet", 7},   {"Jul.", 7},
      {"Août", 8},  {"Aout", 8},
      {"Sept", 9},  {"September", 9}, {"Sept.", 9},
      {"Oct", 10},  {"Octobre", 10},  {"Oct.", 10},
      {"Nov", 11},  {"Novembre", 11},  {"Nov.", 11},
      {"Dec", 12},  {"Décembre", 12}, {"Decembre", 12}, {"Dec.", 12}, {"Déc", 12},
  };
  return months;
}

}  // namespace

Entity* recognizeFRDateTime(Token* touched) {
  // Built on the first call and reused by later ones.
  static const DateTimeRecognizer recognizer(
      {kLocaleFrFR, frDateGrammar(), frTimeGrammar(), frenchMonthNames(),
       NumericDateOrder::kDayMonthYear});
  return recognizer.recognize(touched);
}

}  // namespace orvik
