#include "annotation/DateTimeES.h"

#include "annotation/DateTimeTesting.h"

namespace orvik {
namespace {

using testing_dates::Case;
using testing_dates::DateTimeTest;

class ESDateTimeTest : public DateTimeTest {
 protected:
  void expect(const Case& c) { testing_dates::expectCase(&recognizeESDateTime, kLocaleEsES, c); }
};

TEST_F(ESDateTimeTest, DatesInWords) {
  const Case cases[] = {
      {"Nos vemos «el lunes 5 de marzo de 2012» en Madrid", "date", "Mon, 05 Mar 2012"},
      {"Nos vemos «|el lunes 5 de marzo de 2012» en Madrid", "date", "Mon, 05 Mar 2012"},
      {"Nos vemos «el lunes 5 de |marzo de 2012» en Madrid", "date", "Mon, 05 Mar 2012"},
      {"«|martes, 6 de marzo»", "date", "Tue, 06 Mar 2012"},
      {"«marzo 5 de 2012»", "date", "Mon, 05 Mar 2012"},
      {"«5 de Mar»", "date", "Mon, 05 Mar 2012"},
      // A touched "Mar" is a weekday (martes) before it is a month (marzo).
      {"«|Mar 5 de mayo»", "date", "Sat, 05 May 2012"},
      {"«31 de abril»", "date", "Tue, 01 May 2012"},
      {"«marzo de 2012»", "date", ""},
      {"«5 de MARZO de 2012»", "date", "Mon, 05 Mar 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(ESDateTimeTest, NumericDatesReadDayFirst) {
  const Case cases[] = {
      {"«5/6/2012»", "date", "Tue, 05 Jun 2012"},
      {"«25-12-2012»", "date", "Tue, 25 Dec 2012"},
      {"«5/6/11»", "date", "Sun, 05 Jun 2011"},
      {"«5/6/12»", "date", "Wed, 05 Jun 1912"},
      {"«2012.6.5»", "date", "Tue, 05 Jun 2012"},
      {"«12-Dic-2012»", "date", "Wed, 12 Dec 2012"},
      {"«12-DIC-12»", "date", "Thu, 12 Dec 1912"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(ESDateTimeTest, EverySpanishMonthName) {
  // The names the "month" type accepts. The table's "Feb." and the like are
  // never a month token: the type has no full stop, and "Feb." is one token.
  testing_dates::expectMonthNames(
      &recognizeESDateTime, "5 de ", " de 2012",
      {{"Ene", 1},  {"Enero", 1},      {"Feb", 2},   {"Febrero", 2},   {"Mar", 3},
       {"Marzo", 3}, {"Abr", 4},       {"Abril", 4}, {"May", 5},       {"Mayo", 5},
       {"Jun", 6},  {"Junio", 6},      {"Jul", 7},   {"Julio", 7},     {"Ago", 8},
       {"Agosto", 8}, {"Sep", 9},      {"Septiembre", 9}, {"Oct", 10}, {"Octubre", 10},
       {"Nov", 11}, {"Noviembre", 11}, {"Dic", 12},  {"Diciembre", 12}});
  const Case cases[] = {
      {"|5 de Feb. de 2012", "", ""},
      {"«5 de Ene». de 2012", "date", "Thu, 05 Jan 2012"},
  };
  for (const Case& c : cases) expect(c);
}

TEST_F(ESDateTimeTest, Times) {
  const Case cases[] = {
      {"a las «10.30h»", "time", ""},
      {"a las «10:30»", "time", ""},
      {"«10:30 pm»", "time", ""},
      {"«de 9 a 10»", "time", ""},
      // "entre" is a range opener only as "entre las", which is two tokens.
      {"|entre 10:00 y 11:00", "", ""},
      {"entre «10:00 y 11:00»", "time", ""},
      // Endings hold blanks ("de la mañana"), which no token does.
      {"a las |10 de la mañana", "", ""},
  };
  for (const Case& c : cases) expect(c);
}

}  // namespace
}  // namespace orvik
