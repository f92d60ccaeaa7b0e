// The grammar phone recognisers: United States, Chinese-style, Spain, France.
// Each row is tried with the recogniser alone and through the analyzer where
// that format comes first (see PhoneCases.h). Tokens are what the word
// tokenizer makes: brackets stand alone, "-", "/" and "+" stay inside words,
// "." stays between digits.
#include <gtest/gtest.h>

#include "Entity.h"
#include "annotation/PhoneCN.h"
#include "annotation/PhoneCases.h"
#include "annotation/PhoneES.h"
#include "annotation/PhoneFR.h"
#include "annotation/PhoneUS.h"

namespace orvik {
namespace {

TEST(PhoneUSTest, Table) {
  const PhoneSetting us{&recognizeUSPhone, kLocaleEnUS, kEnglish, "US"};
  const PhoneCase rows[] = {
      // Area code in brackets, any of the four tokens touched.
      {"Call «|( 555 ) 123-4567» now"},
      {"Call «( 5|55 ) 123-4567» now"},
      {"Call «( 555 |) 123-4567» now"},
      {"Call «( 555 ) 12|3-4567» now"},
      {"Call «(555) 123-4567» now"},
      // The country code is an optional first token of the same rules.
      {"«+1 5|55 123 4567»"},
      {"«|+1 555 123 4567»"},
      {"«1 ( 555 ) 123-4567»"},
      {"«555 123 45|67»"},
      {"«( 555 ) 123 4567»"},
      // Whole numbers in one token.
      {"«555-123-4567»"},
      {"«555.123.4567»"},
      {"«555/123-4567»"},
      {"«+1-555-123-4567»"},
      {"«15551234567»"},  // eleven digits: a one-digit country code
      // Pairs of digits, and two plus four plus four.
      {"«06 12 3|4 56 78»"},
      {"«( 06 ) 12 34 56 78»"},
      {"«12 3456 78|90»"},
      // Near misses.
      {"555/123/456|7"},  // only the first separator may be a slash
      {"Dial 555-1|234 today"},  // a local number needs its area code
      {"|555-1234"},
      {"15551234567|89"},  // thirteen digits fit no type
      {"Ca|ll me"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(us, row);
}

TEST(PhoneCNTest, Table) {
  // Dutch text tries the Spanish, French and then the Chinese-style format.
  const PhoneSetting cn{&recognizeCNPhone, kLocaleCn, kDutch, ""};
  const PhoneCase rows[] = {
      {"«( 010 ) 1234567|8»"},
      {"«|( 010 ) 12345678»"},
      {"«+86 ( 10 ) 1234-|5678»"},
      {"«|+86 ( 10 ) 1234-5678»"},
      {"«( 0755 ) 123-4567»"},
      {"«010-12345678»"},
      {"«010/12345678»"},
      {"«13812345678»"},
      {"«13812345678-123»"},  // an extension after a hyphen
      {"«010-12345678-1234»"},
      // Near misses.
      {"|12345678"},  // the local number needs its bracketed area code
      {"( 010 ) 123456|7"},  // seven digits are no local number
      {"010 |12345678"},  // the area code only counts in brackets
      {"13812345|6"},  // nine digits
  };
  for (const PhoneCase& row : rows) expectPhoneCase(cn, row);
}

TEST(PhoneESTest, Table) {
  const PhoneSetting es{&recognizeESPhone, kLocaleEsES, kSpanish, "ES"};
  const PhoneCase rows[] = {
      // Rules 1 to 6 need a country code; without one rule 7 matches.
      {"«91 1|23 45 67»"},
      {"«|91 123 45 67»"},
      {"«91 123 4|5 67»"},
      {"«91 123 4567»"},
      {"«912 34 56 78»"},
      {"«912 34 5678»"},
      {"«912 345 678»"},
      {"«+34 9|12 34 56 78»"},
      {"«+34 91 123 45 67»"},
      {"«+34- 912345678»"},
      {"«( +34 ) 9|12 345 678»"},
      {"«+ 34 ( 91 ) 123 45 67»"},  // "+" and the country number apart
      {"«( 91 ) 123 45 67»"},
      // A nine-digit token is an n9 (before full9 in the anchors): rule 11.
      {"«912345678»"},
      {"«34 912345678»"},
      {"«912-34-56-78»"},
      {"«912.34.56.78»"},
      {"«91-123-45-67»"},
      // Near misses.
      {"912 3|4 56"},  // eight digits
      {"9123456|7"},  // eight digits in one token
      {"91-12-345-6|7"},
      {"Lla|ma"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(es, row);
}

TEST(PhoneFRTest, Table) {
  const PhoneSetting fr{&recognizeFRPhone, kLocaleFrFR, kFrench, "FR"};
  const PhoneCase rows[] = {
      {"«|01 23 45 67 89»"},
      {"«01 23 45 6|7 89»"},
      {"«+33 |1 23 45 67 89»"},
      {"«|+33 1 23 45 67 89»"},
      // The international prefix 00 alone: its n2 attempts fail first, then
      // it is tried as zero2.
      {"«|00 33 1 23 45 67 89»"},
      {"«00 33 |1 23 45 67 89»"},
      {"«00 33 1 2345 6789»"},
      {"«+33 123 456 789»"},
      {"«+33 612 34 5678»"},
      {"«+33 612 345678»"},
      {"«+33 612 34 56 78»"},
      {"«0 800 12|3 456»"},
      {"«0612 345678»"},
      {"«0612 34 5678»"},
      {"«0612 345 678»"},
      {"«06 1234 5678»"},
      // Whole numbers: full1 is tried before full2.
      {"«0123456789»"},
      {"«01.23.45.67.89»"},
      {"«01-23-45-67-89»"},
      // Near misses.
      {"|0033 1 23 45 67 89"},  // 0033 is neither zero2 nor ncountry
      {"0033 |1 23 45 67 89"},
      {"0033 1 23 45 67 8|9"},
      {"|+ 33 1 23 45 67 89"},  // "plus" is in no rule
      {"123456789|0"},  // ten digits must begin with 0
      {"Appel|ez"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(fr, row);
}

}  // namespace
}  // namespace orvik
