// French addresses: house number, street word, postcode and the capitalised
// words of the town on the postcode's line.
#include "annotation/AddressFR.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form: postcode found to the right of the touch, or to its left
    // over the town's words.
    "«12 r|ue de la Paix, 75002 Paris»",
    "«1|2 rue de la Paix, 75002 Paris»",
    "«12 rue de la Paix, 75002 Pa|ris»",
    "«12 rue de la Paix, 750|02 Paris»",
    "J'habite «12 r|ue de la Paix, 75002 Paris» depuis 2010",
    "«12 Bd Saint-Mic|hel, 75005 Paris»",
    // Up to four capitalised town words.
    "«12 rue de la Paix, 75002 Saint Denis Ce|dex»",
    "«12 r|ue de la Paix, 75002 Saint Denis Cedex Nord» Est",
    // The first digit-bearing word left of the street word starts the span.
    "tel 0612345678, «1|2 rue de la Paix, 75002 Paris»",
    // Street words are exact.
    "«12 R|ue de la Paix, 75002 Paris»",
    "12 R|UE de la Paix, 75002 Paris",
    "12 Ro|ute de Lyon, 75002 Paris",
    "«12 ro|ute de Lyon, 75002 Paris»",
    // Lines: the town ends with the postcode's line; a line that begins
    // between the street word and the house number ends the walk.
    "«12 rue de la Paix,\n75002 Pa|ris»",
    "«12 rue de la Paix, 7500|2»\nParis",
    "«12 rue\nde la Pa|ix, 75002 Paris»",
    "Le 12\nb|is rue de la Paix, 75002 Paris",
    "12\nr|ue de la Paix, 75002 Paris",
    // The postcode or the town may end the text.
    "«12 r|ue de la Paix, 75002»",
    // Touches outside the span.
    "A|u 12 rue de la Paix, 75002 Paris",
    "12 rue de la Paix, 75002 Paris dep|uis 2010",
    // Windows: the house number one of the 15 tokens before the postcode; a
    // touched town word at most 4 tokens after it.
    "«1|2 rue de de de de de de de de de de de de, 75002 Paris»",
    "1|2 rue de de de de de de de de de de de de de, 75002 Paris",
    "«12 rue de la Paix, 75002 Saint Denis Cedex No|rd»",
    "12 rue de la Paix, 75002 Saint Denis Cedex Nord E|st",
    // No postcode, or no street word.
    "12 r|ue de la Paix, Paris",
    "12 Pl|ace, 7500 Paris",
    "1|2 de la Paix, 75002 Paris",
};

TEST(AddressFRTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeFRAddress, "fr_FR", row);
}

TEST(AddressFRTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kFrench, "FR", "fr_FR");
}

TEST(AddressFRTest, ThroughTheCommonTail) {
  // "rue" is a street suffix to the en_US address, which comes first in the
  // tail; "Bd" is not.
  checkAnalyzedRow("«12 r|ue de la Paix, 75002» Paris", kEnglish, "US", "en_US");
  checkAnalyzedRow("«12 B|d Voltaire, 75011 Paris»", kEnglish, "US", "fr_FR");
  checkAnalyzedRow("«12 B|d Voltaire, 75011 Paris»", kGerman, "DE", "fr_FR");
}

TEST(AddressFRTest, StreetWords) {
  EXPECT_TRUE(isFRStreetWord(oString("rue")));
  EXPECT_TRUE(isFRStreetWord(oString("Boulevard")));
  EXPECT_TRUE(isFRStreetWord(oString("Cours")));
  EXPECT_FALSE(isFRStreetWord(oString("RUE")));
  EXPECT_FALSE(isFRStreetWord(oString("Route")));
  EXPECT_FALSE(isFRStreetWord(oString("rue.")));
}

}  // namespace
}  // namespace orvik
