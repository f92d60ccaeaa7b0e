// German addresses: street, house number, postcode, town.
#include "annotation/AddressDE.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form, touched on its street, number, postcode and town.
    "«Hauptstr|aße 5, 10115 Berlin»",
    "«Hauptstraße |5, 10115 Berlin»",
    "«Hauptstraße 5, 101|15 Berlin»",
    "«Hauptstraße 5, 10115 Ber|lin»",
    "Wir wohnen in der «Hauptstr|aße 5, 10115 Berlin» seit Jahren",
    // A street type as a word of its own: the word before it starts the
    // street; the test ignores case and comes before the capital test.
    "«Berliner Str|aße 12, 10115 Berlin»",
    "«Berliner STRASSE 12, 10115 Ber|lin»",
    "«Berliner Str. 12, 10115 Ber|lin»",
    "«Am Ri|ng 3 - 5, 50667 Köln»",
    // Frankfurt am Main, reached from any of its words; D- and ranges.
    "«Zeil 1, 60311 Frankfurt am Ma|in»",
    "«Zeil 1, 60311 Frankfurt a|m Main»",
    "«Ze|il 1, D-60311 Frankfurt am Main»",
    "«Ze|il 1, 60311-60313 Frankfurt»",
    // The town directly follows the postcode in its sentence.
    "Hauptstr|aße 5, 10115, Berlin",
    "Hauptstr|aße 5, 10115\nBerlin",
    "Hauptstr|aße 5, 10115 berlin",
    // Only numbers and dashes between the house number and the street.
    "Haupt|straße und 5, 10115 Berlin",
    "hauptstr|aße 5, 10115 Berlin",
    // Over two lines.
    "«Hauptstr|aße 5\n10115 Berlin»",
    // Touches outside the span.
    "Wir wo|hnen in der Hauptstraße 5, 10115 Berlin",
    "Hauptstraße 5, 10115 Berlin he|ute",
    // Window: the 6 tokens before the postcode hold the house number and the
    // street; the first word of a street before its street type may lie just
    // past them.
    "«Hauptstr|aße 5 a b c, 10115 Berlin»",
    "Hauptstr|aße 5 a b c d, 10115 Berlin",
    "«Berliner Str|aße 5 a b c, 10115 Berlin»",
    "Berliner Str|aße 5 a b c d, 10115 Berlin",
    // No postcode.
    "Hauptstr|aße 5, Berlin",
    "Hauptstr|aße 5, 1011 Berlin",
};

TEST(AddressDETest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeDEAddress, "de_DE", row);
}

TEST(AddressDETest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kGerman, "DE", "de_DE");
}

TEST(AddressDETest, InTheHeadsOfOtherLanguages) {
  const char* row = "«Hauptstr|aße 5, 10115 Berlin»";
  checkAnalyzedRow(row, kEnglish, "US", "de_DE");
  // Spanish and French names come before it in their heads and take the
  // words around the capitals; a touch on the comma still reaches it.
  checkAnalyzedRow("«Hauptstraße 5|, 10115 Berlin»", kSpanish, "ES", "de_DE");
  checkAnalyzedRow("«Hauptstraße 5|, 10115 Berlin»", kFrench, "FR", "de_DE");
  checkAnalyzedRow(row, kUnknownLanguage, "", "de_DE");
  checkAnalyzedRow(row, kDutch, "NL", "de_DE");
}

TEST(AddressDETest, StreetEndings) {
  const std::pair<const char*, bool> cases[] = {
      {"Straße", true}, {"STRASSE", true}, {"str.", true}, {"Weg", true}, {"ALLEE", true},
      {"Str", false},   {"Hauptstraße", false}, {"STRAßE", true}, {"Gassen", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    HandTokens t(std::string("|") + c.first);
    EXPECT_EQ(isDEStreetEnding(t.touched), c.second);
  }
  EXPECT_FALSE(isDEStreetEnding(nullptr));
}

}  // namespace
}  // namespace orvik
