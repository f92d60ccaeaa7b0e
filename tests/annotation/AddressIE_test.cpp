// Irish addresses: anchored on a county name, started at the house number
// before it, ended by a Dublin district and the country's name.
#include "annotation/AddressIE.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form; the district ends it, a comma keeps the country out.
    "«12 Ma|in Street, Dublin 4», Ireland",
    "«12 Main Street, Dub|lin 4», Ireland",
    "Write to «12 Ma|in Street, Cork» soon",
    "«One Ma|in Street, Cork»",
    // The country right after the address ends it.
    "«12 Ma|in Street, Dublin 4 Ireland»",
    "«12 Ma|in Street, Dublin 4 ÉIRE»",
    "«12 Ma|in Street, Galway IRELAND»",
    // Districts: one or two digits or W6, the first token with a digit within
    // three after the county.
    "«12 Ma|in Street, Dublin W6»",
    "«12 Main Street, Dub|lin» 6W",
    "«12 Ma|in Street, Dublin, 24»",
    "«12 Ma|in Street, Dublin» 124",
    "«12 Ma|in Street, Dublin» near the Green 4",
    // The county is looked for from the touch rightwards: touching the district
    // or the country finds none.
    "12 Main Street, Dublin |4 Ireland",
    "12 Main Street, Dublin 4 Irel|and",
    // County names are exact: in Irish too, never in another case.
    "«12 Ma|in Street, Gaillimh»",
    "«12 Sráid Mh|ór, Corcaigh»",
    "12 Ma|in Street, cork",
    "12 Ma|in Street, CORK",
    // Without a house number there is no address.
    "Visit Co|rk soon",
    // More than half of the tokens before the county lower-case words: prose.
    "«12 Ma|in street, Cork»",
    "12 the ma|in street, Cork",
    // Touches outside the span.
    "He|llo from 12 Main Street, Cork",
    // Over two lines.
    "«12 Ma|in Street\nDublin 4»",
    // Windows: the house number 14 tokens before the county is inside, 15 are
    // too many.
    "«1|2 x x x x x x x x x x x x x Cork»",
    "1|2 x x x x x x x x x x x x x x Cork",
    "12 x x x x x x x x x x x x x x Co|rk",
};

TEST(AddressIETest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeIEAddress, "en_IE", row);
}

TEST(AddressIETest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kEnglish, "IE", "en_IE");
}

}  // namespace
}  // namespace orvik
