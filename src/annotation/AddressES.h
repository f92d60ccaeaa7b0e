// Postal addresses of Spain.
#pragma once

#include "common/String.h"

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "es_ES") over the address around
// touched, or null. An address runs from a street type through the house
// number to a five-digit postcode, then over the town and optionally the
// province and the country:
//
//   «Calle Mayor 5, 28013 Madrid, España»
//   «C/ Mayor 5, 28801 Alcalá de Henares» es ...
//
// The postcode is the touched token or one of the 8 before it (when no street
// type comes first) or one of the 15 after it (when no street type comes
// first); the street type is one of the 15 tokens before the postcode.
Entity* recognizeESAddress(Token* touched);

// Whether text is a street type ("Calle", "Avenida", "C/"), exactly.
bool isESStreetType(oStringView text);
// Whether text is a province (or the word that stands for one: "real" for
// Ciudad Real), compared after lowercasing ASCII letters.
bool isESProvince(oStringView text);
// Whether text is a word that joins the words of a town ("de", "la", "d'").
bool isESConnector(oStringView text);
// Whether text is the country's name ("España", "Spain", "Espanya").
bool isESCountry(oStringView text);

}  // namespace orvik
