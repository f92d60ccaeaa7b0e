// United States addresses: anchored on a ZIP code, started at the house number
// on the line of the leftmost street suffix, unit or direction word.
#include "annotation/AddressUS.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form, touched on several of its words.
    "«1600 Penn|sylvania Ave NW, Washington, DC 20500»",
    "«16|00 Pennsylvania Ave NW, Washington, DC 20500»",
    "«1600 Pennsylvania Ave N|W, Washington, DC 20500»",
    "«1600 Pennsylvania Ave NW, Washington, DC 205|00»",
    "Write to «1600 Pennsylvania Ave NW, Washington, DC 205|00» today",
    // ZIP+4 ends the address like a five-digit code.
    "«1600 Penn|sylvania Ave NW, Washington, DC 20500-0003»",
    // "One" is a house number; "one" is not.
    "«One Har|bor Way, Springfield, IL 62704»",
    "one Har|bor Way, Springfield, IL 62704",
    // A unit word with no house number to its left: 200 lies to its right.
    "Suite 2|00, Springfield 62704",
    // A touched five-digit house number is taken as the ZIP code.
    "1234|5 Main St, Springfield 62704",
    // Over two lines, also with a line in between that has no address word.
    "«12 Main St\nSpring|field, IL 62704»",
    "«12 Ma|in St\nSpringfield, IL 62704»",
    "«12 Main St\nAttn Bob Smith\nSpring|field, IL 62704»",
    // A line that begins without a house number ends the walk; digits on a
    // line above the street's are not taken.
    "Dear Bob\n«12 Ma|in St, Springfield 62704»",
    "Call 555\n«12 Ma|in St, Springfield 62704»",
    "Call 5|55\n12 Main St, Springfield 62704",
    // A digit-bearing word before the house number on its line starts the span.
    "Call «555-1234 12 Ma|in St, Springfield 62704»",
    // Address words in any case, with or without a final period.
    "«12 Ma|in ST., Springfield 62704»",
    "«12 Ma|in St., Springfield 62704»",
    "«12 Ma|in st Springfield 62704»",
    "«12 Ma|in AVENUE Springfield 62704»",
    "«12 Ma|in Blvd. Springfield 62704»",
    "12 Ma|in Stt Springfield 62704",
    // Touches outside the span: left of the start, right of the ZIP code.
    "Ca|ll me at 12 Main St, Springfield 62704",
    "12 Main St, Springfield 62704 to|morrow",
    // Windows: the house number 14 tokens before the ZIP code is inside, 15
    // tokens before it is outside (touching it, the ZIP code is also just out
    // of the forward search).
    "«1|2 Main St x x x x x x x x x x x 62704»",
    "1|2 Main St x x x x x x x x x x x x 62704",
    "12 Ma|in St x x x x x x x x x x x x 62704",
    // No ZIP code, or a number that is not one.
    "12 Ma|in St, Springfield",
    "12 Ma|in St, Springfield 6270",
};

TEST(AddressUSTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeUSAddress, "en_US", row);
}

TEST(AddressUSTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kEnglish, "US", "en_US");
}

TEST(AddressUSTest, AddressWords) {
  EXPECT_TRUE(isUSAddressWord(oString("Ave")));
  EXPECT_TRUE(isUSAddressWord(oString("BLVD.")));
  EXPECT_TRUE(isUSAddressWord(oString("apt")));
  EXPECT_TRUE(isUSAddressWord(oString("Northeast")));
  EXPECT_TRUE(isUSAddressWord(oString("harbprs")));  // the list's own spelling
  EXPECT_FALSE(isUSAddressWord(oString("St..")));    // one period only
  EXPECT_FALSE(isUSAddressWord(oString("")));
  EXPECT_FALSE(isUSAddressWord(oString(".")));
  EXPECT_FALSE(isUSAddressWord(oString("harbors")));
}

}  // namespace
}  // namespace orvik
