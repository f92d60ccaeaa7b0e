// es_ES times and dates: "el lunes 5 de marzo de 2012", "10.30h", numeric
// dates read day first.
//
// Several types allow white space inside a token ("de\sla\smañana"); the
// tokenizer never leaves any there, so those alternatives never match: "de la
// mañana" written as three tokens is no time ending.
#include "annotation/DateTimeES.h"

#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

const GrammarDefinition& esTimeGrammar() {
  static const GrammarDefinition grammar = {
      /*types=*/{
          {"barehour", R"re(^([0-9]{1,2}(\-[0-9]{1,2})?)$)re"},
          {"fullhour", R"re(^([0-9]{1,2}(PM|AM)(\-[0-9]{1,2}(PM|AM))?)$/i)re"},
          {"hour", R"re(^([0-9]{1,2}(PM|AM)?(\-[0-9]{1,2}(PM|AM)?)?)$/i)re"},
          {"time", R"re(^([0-9]{1,2}[:\.][0-9]{2}(PM|AM|h)?)$/i)re"},
          {"sep1", R"re(^(a\sla|de|de\sla(s)?|entre\sla(s)?)$/i)re"},
          {"sep2", R"re(^(\-|y|a|hasta\slas)$/i)re"},
          {"pm", R"re(^(A\.?M\.?|P\.?M\.?|H?)$/i)re"},
          {"tzone", R"re(^((CET|EET|UT|UTC|WET|CCT|JST|EST|EDT|CST|MST|PST)|(GMT(\+\d{1,2})?))$)re"},
          {"ending", R"re(^(de\sla\smañana|de\sla\starde|de\sla\snoche|del\smedio(\s)*dia)$)re"},
      },
      /*standalone=*/{},
      /*anchors=*/{"pm", "time", "fullhour", "hour", "barehour", "tzone", "sep1", "sep2", "ending"},
      /*rules=*/{
          "sep1 time pm? sep2 time pm? tzone?",
          "sep1 hour sep2 hour pm? tzone?",
          "time sep2 time tzone?",
          "hour sep2 hour tzone?",
          "fullhour sep2 fullhour",
          "time pm? tzone?",
          "barehour pm tzone?",
          "fullhour tzone?",
          "fullhour",
          "time pm? sep2 time pm? tzone?",
          "time pm? tzone?",
          // "sep" has no type: it is passed over without taking a token.
          "sep1? barehour ending sep? barehour? ending?",
      },
  };
  return grammar;
}

const GrammarDefinition& esDateGrammar() {
  static const GrammarDefinition grammar = {
      /*types=*/{
          {"day", R"re(^(Lun|Mar|Mié|Mie|Jue|Vie|Sab|Dom|Lunes|Martes|Miércoles|Miercoles|Jueves|Viernes|Sabado|Sábado|Domingo)$/i)re"},
          {"month", R"re(^(Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sep|Oct|Nov|Dic|Enero|Febrero|Marzo|Abril|Mayo|Junio|Julio|Agosto|Septiembre|Octubre|Noviembre|Diciembre)$/i)re"},
          {"number", R"re(^([0-9]{1,2})$)re"},
          {"year", R"re(^([0-9]{4})$)re"},
          {"liaison", R"re(^(de|del)$/i)re"},
          {"liaison2", R"re(^el$/i)re"},
          {"comma", R"re(^[,]$)re"},
          {"date1", R"re(^[0-9]{1,2}[\/-][0-9]{1,2}[\/-][0-9]{2}([0-9]{2})?$)re"},
          {"date2", R"re(^([0-9]{2})([0-9]{2})?[\/\-\.]([0-9]{1,2})[\/\-\.]([0-9]{1,2})$)re"},
          {"date3", R"re(^([0-9]{1,2})[\/\-\.](Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sep|Oct|Nov|Dic)[\/\-\.]([0-9]{2,4})/i)re"},
      },
      /*standalone=*/{"date1", "date2", "date3"},
      // A touched "Mar" is tried as a weekday (martes) before a month (marzo).
      /*anchors=*/{"day", "month", "number", "year", "comma", "liaison", "liaison2"},
      /*rules=*/{
          "liaison2? day? sep? comma? number liaison? month liaison? sep? comma? year?",
          "day? sep? comma? month number sep? comma? year",
          "day? comma? month number liaison? year?",
          "number? comma? month liaison? year",
      },
  };
  return grammar;
}

const std::vector<MonthName>& spanishMonthNames() {
  static const std::vector<MonthName> months = {
      {"Ene", 1},  {"Enero", 1},      {"Ene.", 1},
      {"Feb", 2},  {"Febrero", 2},    {"Feb.", 2},
      {"Mar", 3},  {"Marzo", 3},      {"Mar.", 3},
      {"Abr", 4},  {"Abril", 4},      {"Abr.", 4},
      {"May", 5},  {"Mayo", 5},       {"May.", 5},
      {"Jun", 6},  {"Junio", 6},      {"Jun.", 6},
      {"Jul", 7},  {"Julio", 7},      {"Jul.", 7},
      {"Ago", 8},  {"Agosto", 8},     {"Ago.", 8},
      {"Sep", 9},  {"Septiembre", 9}, {"Sep.", 9},
      {"Oct", 10}, {"Octubre", 10},   {"Oct.", 10},
      {"Nov", 11}, {"Noviembre", 11}, {"Nov.", 11},
      {"Dic", 12}, {"Diciembre", 12}, {"Dic.", 12},
  };
  return months;
}

}  // namespace

Entity* recognizeESDateTime(Token* touched) {
  static const DateTimeRecognizer recognizer(
      {kLocaleEsES, esDateGrammar(), esTimeGrammar(), spanishMonthNames(),
       NumericDateOrder::kDayMonthYear});
  return recognizer.recognize(touched);
}

}  // namespace orvik
