// New Zealand addresses: a four-digit postcode after a capitalised town, the
// street number before a street type, or a postal box or bag.
#include "annotation/AddressNZ.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form.
    "«12 Que|en Street, Auckland 1010»",
    "«12 Queen Street, Auckland 10|10»",
    "Send it to «12 Que|en Street, Auckland 1010» soon",
    // Street numbers with a unit and a letter; street types in any case.
    "«2/15 Que|en St Auckland 1010»",
    "«3B/15A Que|en St. Auckland 1010»",
    "«12 Que|en ST Auckland 1010»",
    "«12 Que|en TCE Auckland 1010»",
    "12 Que|en Stt Auckland 1010",
    // Postal boxes and bags: the box starts the address; the number of a box
    // before a street type is passed over.
    "«PO Box 12|3 Auckland 1010»",
    "«Private Bag 9|9 Wellington 6011»",
    "«Response Bag 9|9 Wellington 6011»",
    "«Counter Delivery Hamil|ton 3204»",
    "«Poste Restante Hamil|ton 3204»",
    "«CMB Hamil|ton 3204»",
    "«PO Box 12 Que|en St Auckland 1010»",
    "Po Box 12|3 Auckland 1010",
    // The town must be capitalised; the postcode needs a word before it.
    "12 Queen Street, auck|land 1010",
    "101|0 Auckland",
    // Over two lines: the walk crosses a line start before it has seen the
    // street type, not after.
    "«12 Queen Street,\nAuck|land 1010»",
    "12\nQueen Street Auck|land 1010",
    "«PO Box 123\nAuck|land 1010»",
    // The two words of a box on two lines are no box.
    "PO\nBox 123 Auck|land 1010",
    // Touches outside the span.
    "Send t|o 12 Queen Street, Auckland 1010",
    "12 Queen Street, Auckland 1010 to|day",
    // Windows: the street number 14 tokens before the postcode is inside,
    // 15 tokens before it is outside.
    "«1|2 Queen Street x x x x x x x x x x Auckland 1010»",
    "1|2 Queen Street x x x x x x x x x x x Auckland 1010",
    // No postcode.
    "12 Que|en Street, Auckland",
};

TEST(AddressNZTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeNZAddress, "en_NZ", row);
}

TEST(AddressNZTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kEnglish, "NZ", "en_NZ");
}

TEST(AddressNZTest, PostalBoxes) {
  struct Case {
    const char* line;  // '|' marks the token tested, «…» the box found
  };
  const Case cases[] = {
      {"«P|O» Box 1"},     {"«PO» B|ox 1"},  {"«Private» B|ag 1"}, {"«Response» B|ag 1"},
      {"«C|MB» Hamilton"}, {"PO B|ag 1"},    {"Box P|O 1"},        {"x P|O"},
      {"C|MB"},            {"x B|ox"},       {"|Bag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    HandTokens t(c.line);
    ASSERT_NE(t.touched, nullptr);
    const std::vector<Token*> expected = t.expected();
    Token* box = findPostalBox(t.touched);
    if (expected.empty()) {
      EXPECT_EQ(box, nullptr);
    } else {
      EXPECT_EQ(box, expected.front());
    }
  }
  EXPECT_EQ(findPostalBox(nullptr), nullptr);
}

TEST(AddressNZTest, StreetTypes) {
  EXPECT_TRUE(isNZStreetType(oString("Street")));
  EXPECT_TRUE(isNZStreetType(oString("st.")));
  EXPECT_TRUE(isNZStreetType(oString("WYND")));
  EXPECT_FALSE(isNZStreetType(oString("Box")));
  EXPECT_FALSE(isNZStreetType(oString("")));
}

}  // namespace
}  // namespace orvik
