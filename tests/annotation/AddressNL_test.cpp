// Dutch addresses: street, house number, postcode (four digits and two
// capitals), town.
#include "annotation/AddressNL.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Tokenizer.h"
#include "text/TokenList.h"

#include "support/AddressCases.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form, touched on each of its parts.
    "«Oudl|aan 5, 3515 GA Utrecht»",
    "«Oudlaan |5, 3515 GA Utrecht»",
    "«Oudlaan 5, 35|15 GA Utrecht»",
    "«Oudlaan 5, 3515 G|A Utrecht»",
    "«Oudlaan 5, 3515 GA Utre|cht»",
    "Wij wonen aan de «Oudl|aan 5, 3515 GA Utrecht» sinds 2010",
    "«Oudl|aan 5, NL-3515 GA Utrecht»",
    // The postcode's letters are capitals, its digits do not start with 0.
    "Oudl|aan 5, 3515 ga Utrecht",
    "Oudl|aan 5, 0515 GA Utrecht",
    // Town and street need a capital.
    "Oudl|aan 5, 3515 GA utrecht",
    "oudl|aan 5, 3515 GA Utrecht",
    // A line break between the digits and the letters ends a sentence.
    "Oudl|aan 5, 3515\nGA Utrecht",
    // Over two lines otherwise.
    "«Oudl|aan 5\n3515 GA Utrecht»",
    // Touches outside the span.
    "Wij wo|nen aan de Oudlaan 5, 3515 GA Utrecht",
    "Oudlaan 5, 3515 GA Utrecht sin|ds 2010",
    // Window: the house number is one of the 4 tokens before the postcode;
    // the street right before it may lie just past them.
    "«Oudl|aan 5 a b, 3515 GA Utrecht»",
    "Oudl|aan 5 a b c, 3515 GA Utrecht",
};

TEST(AddressNLTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeNLAddress, "nl_NL", row);
}

TEST(AddressNLTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kEnglish, "NL", "nl_NL");
}

TEST(AddressNLTest, ThroughTheCommonTail) {
  checkAnalyzedRow("«Oudl|aan 5, 3515 GA Utrecht»", kDutch, "NL", "nl_NL");
  checkAnalyzedRow("«Oudl|aan 5, 3515 GA Utrecht»", kEnglish, "US", "nl_NL");
}

TEST(AddressNLTest, Postcodes) {
  // '|' marks the token tested, «…» the digits token found.
  const char* const lines[] = {
      "«35|15» GA", "«3515» G|A", "«NL-3515» G|A", "35|15 ga", "3515 g|a",
      "05|15 GA",   "35|15",      "x G|A",         "|GA",      "35|150 GA",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    HandTokens t(line);
    ASSERT_NE(t.touched, nullptr);
    const std::vector<Token*> expected = t.expected();
    EXPECT_EQ(findNLPostcode(t.touched), expected.empty() ? nullptr : expected.front());
  }
  EXPECT_EQ(findNLPostcode(nullptr), nullptr);
}

// The search for a postcode to the end of the text asks only the digits half
// past its first token: it must find what asking every token in full finds.
TEST(AddressNLTest, PostcodeSearchAsksAsEveryTokenWould) {
  const std::vector<const char*> pieces = {"3515", "GA", "NL-3515", "0515", "ga", "Utrecht", ".",
      "\n", ",", "2010", "AB", "x"};
  std::mt19937 random(1815);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomPieces(pieces, &random);
    SCOPED_TRACE(text);
    scoped_refptr<TokenList> tokens = Tokenizer::tokenize(oString(text.c_str()), 0);
    for (unsigned i = 0; i < tokens->size(); ++i) {
      Token* expected = nullptr;
      for (Token* t = tokens->at(i); t != nullptr && expected == nullptr; t = t->getNextToken()) {
        expected = findNLPostcode(t);
      }
      ASSERT_EQ(findNLPostcodeFrom(tokens->at(i)), expected) << "from token " << i;
    }
  }
}

}  // namespace
}  // namespace orvik
