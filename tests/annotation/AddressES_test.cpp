// Spanish addresses: from a street type through the postcode to the town, the
// province and the country.
#include "annotation/AddressES.h"

#include <gtest/gtest.h>

#include "support/AddressCases.h"

namespace orvik {
namespace {

// «…» is the address, '|' the touch; a row without «…» has none.
const char* const kRows[] = {
    // The main form: a province ends the town, the country may follow it.
    "«Calle Ma|yor 5, 28013 Madrid»",
    "«Calle Mayor 5, 28013 Madrid, Esp|aña»",
    "«Calle Mayor 5, 28013 Madrid, Sp|ain» hoy",
    "Vivo en la «Calle Ma|yor 5, 28013 Madrid» desde 2010",
    "«Avenida de la Constitución 10, 41001 Sevi|lla»",
    // The town: capitalised words and connectors, up to the first other word.
    "«C/ Ma|yor 5, 28801 Alcalá de Henares» es bonito",
    "«Plaza Ma|yor 1, 37002 Salamanca, España»",
    "«Plaza Ma|yor 1, 37002 Salamanca» y más",
    "«Calle Ma|yor 5, 28013 Sr.» Pérez",
    "«Calle Ma|yor 5, 28013 Toro» . Fin",
    "«Calle Ma|yor 5, 28013 Getafe, Madrid, España»",
    // A second province word after the province is taken too.
    "«Calle Ma|yor 5, 38001 Santa Cruz de Tenerife, Tenerife»",
    // The postcode needs a capitalised word after it.
    "Calle Ma|yor 5, 28013 madrid",
    "Calle Ma|yor 5, 28013",
    // Province lookup ignores ASCII case only: Ávila is no province to it, so
    // the reading goes on past it, while Avila and Cáceres end it.
    "«Calle Ma|yor 5, 28013 MADRID, España»",
    "«Calle Ma|yor 5, 05001 Ávila Norte»",
    "«Calle Ma|yor 5, 05001 Avila» Norte",
    "«Calle Ma|yor 5, 10001 Cáceres» Norte",
    // A street type after the postcode ends the town before it.
    "«Calle Ma|yor 5, 05001 Ávila» Centro",
    // Street types and country names are exact.
    "calle Ma|yor 5, 28013 Madrid",
    "«c/ Ma|yor 5, 28013 Madrid»",
    "«Calle Ma|yor 5, 28013 Toledo» españa",
    // A street type between the touch and the postcode: another address.
    "Calle Ma|yor 5 Calle Sol 7, 28013 Madrid",
    "Calle Mayor 5 «Calle S|ol 7, 28013 Madrid»",
    // Touches outside the span.
    "Vi|vo en la Calle Mayor 5, 28013 Madrid",
    "Calle Mayor 5, 28013 Madrid des|de 2010",
    // Over two lines.
    "«Calle Ma|yor 5\n28013 Madrid»",
    // Windows: the street type one of the 15 tokens before the postcode, and
    // the touch at most 15 tokens before the postcode or 8 after it.
    "«Cal|le x x x x x x x x x x x x 5, 28013 Madrid»",
    "Cal|le x x x x x x x x x x x x x 5, 28013 Madrid",
    "Calle x x x x x x x x x x x x x 5, 28013 Mad|rid",
    "«Calle Mayor 5, 28013 Alcalá de la de la de la Hen|ares»",
    "Calle Mayor 5, 28013 Alcalá de la de la de la de Hen|ares",
};

TEST(AddressESTest, Recogniser) {
  for (const char* row : kRows) checkAddressRow(&recognizeESAddress, "es_ES", row);
}

TEST(AddressESTest, ThroughTheAnalyzer) {
  for (const char* row : kRows) checkAnalyzedRow(row, kSpanish, "ES", "es_ES");
}

TEST(AddressESTest, ThroughTheCommonTail) {
  // Touched on its street type: the de_DE address of the English head would
  // take "Mayor 5, 28013 Madrid" on any later word.
  checkAnalyzedRow("«Cal|le Mayor 5, 28013 Madrid»", kEnglish, "US", "es_ES");
  checkAnalyzedRow("Calle Ma|yor 5, 28013 Madrid", kEnglish, "US", "es_ES");
}

TEST(AddressESTest, WordSets) {
  EXPECT_TRUE(isESStreetType(oString("Calle")));
  EXPECT_TRUE(isESStreetType(oString("C/")));
  EXPECT_TRUE(isESStreetType(oString("Urbanización")));
  EXPECT_FALSE(isESStreetType(oString("calle")));
  EXPECT_TRUE(isESProvince(oString("BARCELONA")));
  EXPECT_TRUE(isESProvince(oString("ávila")));
  EXPECT_FALSE(isESProvince(oString("Ávila")));
  EXPECT_TRUE(isESConnector(oString("del")));
  EXPECT_FALSE(isESConnector(oString("Del")));
  EXPECT_TRUE(isESCountry(oString("Espanya")));
  EXPECT_FALSE(isESCountry(oString("ESPAÑA")));
}

}  // namespace
}  // namespace orvik
