// United Kingdom addresses: anchored on a postcode (and a country name after
// it), walked left over capitalised words and connectors.
#include "annotation/AddressGB.h"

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
    // The main form: the house number opening the text starts the address.
    "«10 Dow|ning Street, London SW1A 2AA»",
    "«10 Downing Street, London SW1A 2A|A»",
    "«10 Downing Street, London SW|1A 2AA»",
    "«10 Downing Street, London SW1A2A|A»",
    "Write to «10 Downing Street, London SW1A 2A|A» soon",
    "Flat 3, «10 Downing Street, London SW1A 2A|A»",
    // PO Box: the box number stops the walk; "PO" before "Box" starts the
    // span, a bare "Box" leaves it at the last word the walk took.
    "«PO Box 123, Lon|don SW1A 1AA»",
    "Box 123«, Lon|don SW1A 1AA»",
    "B|ox 123, London SW1A 1AA",
    "Box 12|3, London SW1A 1AA",
    // A country name after the postcode ends the address; a comma between
    // them keeps it out.
    "«Lon|don SW1A 1AA United Kingdom»",
    "«Lon|don SW1A 1AA Isle of Man»",
    "«London SW1A 1A|A ISLE OF MAN»",
    // The postcode is looked for from the touch rightwards, so a touch on
    // the country name finds none.
    "London SW1A 1AA United King|dom",
    "«Lon|don SW1A 1AA», England",
    // Special postcodes, in two tokens and in one; their case matters.
    "«Santa Claus, GIR 0A|A»",
    "«GI|R 0AA»",
    "«SAN|TA1»",
    "gi|r 0aa",
    // A postcode that opens the text is the address by itself.
    "«SW1|A 1AA»",
    "«SW1A1A|A»",
    "«SW1|A 1AA England»",
    // A lower-case word stops the walk outside the address...
    "I live in «Lon|don SW1A 1AA»",
    "I li|ve in London SW1A 1AA",
    // ... unless it is a connector ...
    "«Stratford upon Avon, Warwick|shire CV37 6QW»",
    "«Tyne & Wear NE1 4S|T»",
    // ... or opens the sentence, which keeps it in.
    "We met. «then Lon|don SW1A 1AA»",
    // The postcode's halves must be in one sentence.
    "Ring W1. 2A|A now",
    // Over two lines.
    "«10 Downing Street\nLon|don SW1A 2AA»",
    // The walk counts 14 tokens: a house number 14 tokens before the
    // postcode's last half starts the address; 15 tokens before, the walk
    // stops short of it and the address starts at the last word it took.
    "Call «1|2 Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill SW1A 1AA»",
    "Call 12 «Hi|ll Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill SW1A 1AA»",
    "Call 1|2 Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill Hill SW1A 1AA",
    // No postcode.
    "10 Dow|ning Street, London",
    "10 Dow|ning Street, London SW1A 2AAA",
};

TEST(AddressGBTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeGBAddress, "en_GB", row);
}

TEST(AddressGBTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kEnglish, "GB", "en_GB");
}

TEST(AddressGBTest, ThroughTheCommonTail) {
  // Without the country step the tail still finds it.
  checkAnalyzedRow("«10 Dow|ning Street, London SW1A 2AA»", kEnglish, "US", "en_GB");
  checkAnalyzedRow("«10 Dow|ning Street, London SW1A 2AA»", kGerman, "DE", "en_GB");
}

TEST(AddressGBTest, Postcodes) {
  struct Case {
    const char* line;  // '|' marks the token tested
    bool postcode;
  };
  const Case cases[] = {
      {"at |SW1A 2AA", true},   {"at SW1A |2AA", true},  {"at |W1 2AA", true},
      {"at |M60 1NW", true},    {"at |SW1A1AA", true},   {"at |sw1a1aa", true},
      {"at |GIR 0AA", true},    {"at GIR |0AA", true},   {"at |SANTA1", true},
      {"at |WC1H OEP", true},   {"at |SW1A", false},     {"|2AA", false},
      {"at |1SW1AA", false},    {"at |London", false},   {"at |gir 0aa", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    HandTokens t(c.line);
    ASSERT_NE(t.touched, nullptr);
    EXPECT_EQ(isGBPostcode(t.touched), c.postcode);
  }
  EXPECT_FALSE(isGBPostcode(nullptr));
}

// The postcodes outside the ordinary scheme are ruled out early by the
// lengths and first letters of the list's entries: every entry, either half of
// the spaced ones touched, must still be found, and near misses must not.
TEST(AddressGBTest, EverySpecialPostcode) {
  const char* const found[] = {
      "at |GIR 0AA",  "at GIR |0AA",   "at |SAN TA1",  "at SAN |TA1",  "at |ASCN 1ZZ",
      "at ASCN |1ZZ", "at |BIQQ 1ZZ",  "at BIQQ |1ZZ", "at |FIQQ 1ZZ", "at FIQQ |1ZZ",
      "at |STHL 1ZZ", "at STHL |1ZZ",  "at |SIQQ 1ZZ", "at SIQQ |1ZZ", "at |WC1H OEP",
      "at WC1H |OEP", "at |GIR0AA",    "at |SANTA1",   "at |ASCN1ZZ",  "at |BIQQ1ZZ",
      "at |FIQQ1ZZ",  "at |STHL1ZZ",   "at |SIQQ1ZZ",  "at |WC1HOEP",
  };
  for (const char* line : found) {
    SCOPED_TRACE(line);
    HandTokens t(line);
    ASSERT_NE(t.touched, nullptr);
    EXPECT_TRUE(isGBPostcode(t.touched));
  }
  const char* const missed[] = {
      "at |GIR 0A", "at |GI 0AA", "at |SAN TA12", "at |SANT A1",
      "at |ASCN1Z", "at |SIQQ 1ZZZ", "at |XIQQ 1ZZ", "at GIR. |0AA",
  };
  for (const char* line : missed) {
    SCOPED_TRACE(line);
    HandTokens t(line);
    ASSERT_NE(t.touched, nullptr);
    EXPECT_FALSE(isGBPostcode(t.touched));
  }
}

// The postcode search does not ask a token again what it asked of the pair
// with the token before: it must find what asking every token in full finds,
// over texts of postcode halves, special postcodes and sentence ends.
TEST(AddressGBTest, PostcodeSearchAsksAsEveryTokenWould) {
  const std::vector<const char*> pieces = {"SW1A", "1AA", "2AA", "W1", "GIR", "0AA", "SAN", "TA1",
      "SANTA1", "WC1H", "OEP", "London", "at", ".", "\n", ",", "M60", "SW1A1AA", "BIQQ", "1ZZ",
      "x"};
  std::mt19937 random(1851);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomPieces(pieces, &random);
    SCOPED_TRACE(text);
    scoped_refptr<TokenList> tokens = Tokenizer::tokenize(oString(text.c_str()), 0);
    for (unsigned i = 0; i < tokens->size(); ++i) {
      Token* expected = nullptr;
      Token* t = tokens->at(i);
      for (int seen = 0; t != nullptr && seen < 15; ++seen, t = t->getNextToken()) {
        if (isGBPostcode(t)) {
          expected = t;
          break;
        }
      }
      ASSERT_EQ(findGBPostcode(tokens->at(i)), expected) << "from token " << i;
    }
  }
}

}  // namespace
}  // namespace orvik
