// The joining phone recognisers: United Kingdom, Germany, New Zealand. Each
// row is tried with the recogniser alone and through the analyzer where that
// format comes first (see PhoneCases.h).
//
// What shapes the walks: the word tokenizer makes every bracket a token that
// begins a sentence, marks the token before "(" and every ")" as sentence
// ends, and lets the first token of each line begin a sentence. A touch at the
// very start of a token also makes that token begin a sentence.
#include <string>

#include <gtest/gtest.h>

#include "Entity.h"
#include "annotation/PhoneCases.h"
#include "annotation/PhoneDE.h"
#include "annotation/PhoneGB.h"
#include "annotation/PhoneNZ.h"

namespace orvik {
namespace {

const PhoneSetting kGB{&recognizeGBPhone, kLocaleEnGB, kEnglish, "GB"};
const PhoneSetting kDE{&recognizeDEPhone, kLocaleDeDE, kGerman, "DE"};
const PhoneSetting kNZ{&recognizeNZPhone, kLocaleEnNZ, kEnglish, "NZ"};

TEST(PhoneGBTest, Table) {
  const PhoneCase rows[] = {
      {"Call «020 79|46 0958» today"},  // 02079460958
      {"Call «|020 7946 0958» today"},
      {"«0161 496 0000»"},
      {"«020 7946 - 0958»"},  // a hyphen of its own before the last four
      // A bracket group is crossed from either side and from inside.
      {"«( 020 ) 79|46 0958»"},  // (020)79460958
      {"«|( 020 ) 7946 0958»"},
      {"«( 0|20 ) 7946 0958»"},
      {"«( 020 |) 7946 0958»"},
      {"«( 020 ) 7946 095|8»"},
      {"Call «(020) 7946 0958» today"},
      // A country prefix only begins a number; the walk right collects the
      // rest, crossing "( 0 )".
      {"«|+44 20 7946 0958»"},
      {"«+44 ( 0 ) |20 7946 0958»"},  // +44(0)2079460958, 16 units
      {"«+44 ( 0 ) 20 7946 09|58»"},
      {"«|+44 ( 0 ) 20 7946 0958»"},
      {"«+44 (|0) 20 7946 0958»"},  // touched at its start, "0" begins a sentence
      {"«+44 (0)20 7946 0958»"},
      {"«|+ 44 ( 0 ) 20 7946 0958»"},  // "44" ends a sentence only for the "("
      {"«0044 20 7946 0958»"},
      // Near misses.
      {"79|46 0958"},  // 8 units
      {"020 79|46 0958 1234 5678"},  // 19 units
      {"|020 7946-0958"},  // a hyphen inside a token makes it no piece
      {"020 7946-09|58"},
      {"020 79|46. 0958"},
      {"Ca|ll me"},
      {"|+44"},
      // Touched at its very start, a token begins a sentence of its own, so
      // the walk left stops there: 79460958 is 8 units.
      {"020 |7946 0958"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kGB, row);
}

TEST(PhoneGBTest, NumberBrokenOverLines) {
  const PhoneCase rows[] = {
      // Each line is a number of its own.
      {"«020 79|46 0958»\n0161 496 0000"},
      {"020 7946 0958\n«0161 49|6 0000»"},
      {"Fax 02079460958\n«0161 496|0000»"},
      // The walk right from the last token of a line goes on to the next
      // line (only a piece that ends a sentence stops it there); the join
      // cuts the run at the line break. 016149600001234 would fit.
      {"«0161 496 00|00»\n1234"},
      // A number cut in two: each part must pass on its own.
      {"0161 49|6\n0000"},
      {"0161 496\n00|00"},
      {"0161 496 0000\n12|34 5678"},
      // A bracket group at the break is crossed by the walk left, but the
      // touched token lies on a later line than the number's first token,
      // so it stands alone.
      {"( 020 )\n79|46 0958"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kGB, row);
}

TEST(PhoneDETest, Table) {
  const PhoneCase rows[] = {
      {"Ruf «030 12|34567» an"},
      {"Ruf «|030 1234567» an"},
      {"«+49 30 12|34567»"},
      {"«|+49 30 1234567»"},
      {"«0049 3|0 1234567»"},
      {"0049 «|30 1234567»"},  // touched at its start, 30 begins a sentence
      {"«|0049 30 1234567»"},
      // Round or square brackets, in any pairing.
      {"«( 030 ) 12|34567»"},
      {"«|( 030 ) 1234567»"},
      {"«( 0|30 ) 1234567»"},
      {"«[030] 1234567»"},
      {"«( 030 ] 1234567»"},
      {"«(0) 30 1234567»"},
      {"«+49 (0)30 12|34567»"},
      // Separators stay inside the token.
      {"«030/1234567»"},
      {"«030-1234567»"},
      {"«030 1234567–89»"},  // an extension after an en dash
      // A separator left hanging is in the span but not in the tested text.
      {"«030 1234567-»"},
      {"«030 1234567–»"},
      {"«030/1234567/»"},
      // No length window: seven digits or more are a number.
      {"«1234567»"},
      // Near misses.
      {"Code 12|345"},  // too short
      {"12345|6"},
      {"12345|6-"},  // too short once the hyphen is dropped
      {"030–12345|67"},  // the en dash only introduces an extension
      {"|+49"},
      {"Ru|f"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kDE, row);
}

TEST(PhoneDETest, NumberBrokenOverLines) {
  const PhoneCase rows[] = {
      {"03|0\n1234567"},  // 030 alone is too short
      {"030\n«12|34567»"},  // the second line passes on its own
      {"( 030 )\n«12|34567»"},
      {"«030 12|34567»\n89"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kDE, row);
}

TEST(PhoneNZTest, Table) {
  const PhoneCase rows[] = {
      {"«( 09 ) 2|34 5678»"},  // (09)2345678, 11 units
      {"«( 09 ) 234 56|78»"},
      {"«(09) 2|34 5678»"},
      {"«+64 9 2|34 5678»"},
      {"+64 |9 234 5678"},  // touched at its start, 9 begins a sentence
      {"«|+64 9 234 5678»"},
      {"«+64 9 234 56|78»"},
      {"«+64 21 234 5678»"},  // 12 units
      {"«09 234 - 5678»"},  // 10 units
      {"Call «021 23|4 5678» now"},  // 10 units
      // The whole-number pattern wants the local number to begin with 2 to
      // 9, so these forms (with local numbers 123 4567) are not numbers.
      {"( 09 ) 1|23 4567"},
      {"+64 9 1|23 4567"},
      {"09 123 - 45|67"},
      {"021 1|23 4567"},
      // Near misses.
      {"09 2|34 5678"},  // 9 units
      {"021 234 5678 9|9"},  // 12 units, too many digits
      {"( 01 ) 2|34 5678"},  // "01" is no area code
      {"(09) 234-56|78"},  // a hyphen inside a token makes it no piece
      {"Ca|ll me"},
      // Brackets are plain pieces here, and each begins a sentence: from the
      // bracket or the area code inside it the walk right stops at ")".
      {"|( 09 ) 234 5678"},
      {"( 0|9 ) 234 5678"},
      {"( 09 |) 234 5678"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kNZ, row);
}

TEST(PhoneNZTest, NumberBrokenOverLines) {
  const PhoneCase rows[] = {
      {"«021 234 56|78»\n99"},
      {"021 2|34\n5678"},
      {"021 234\n56|78"},
  };
  for (const PhoneCase& row : rows) expectPhoneCase(kNZ, row);
}

// A text of thousands of digit tokens is one run for every walk; its
// candidate is no number, and the join stops once it is longer than any
// number could be.
TEST(PhoneWalkTest, LongRunsOfDigitsAreNoNumber) {
  std::string run;
  for (int i = 0; i < 3000; ++i) run += i == 1500 ? "1|1 " : "1 ";
  for (const PhoneSetting* setting : {&kGB, &kDE, &kNZ}) {
    expectPhoneCase(*setting, PhoneCase{run.c_str()});
  }
}

}  // namespace
}  // namespace orvik
