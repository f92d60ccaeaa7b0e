// One table row of an address test, checked two ways.
//
//   "«12 Ma|in St, Springfield 62704»"   an address of the locale over «…»
//   "Suite 2|00, Springfield 62704"      no address of the locale
//
// checkAddressRow runs the recogniser alone: a row with «…» must give an
// "address" entity with the locale's tag over exactly that span (and no
// value); a row without must give nothing. checkAnalyzedRow runs the whole
// analyzer for a language and device country that reach the recogniser: a row
// with «…» must come back as that address, a row without must not come back
// as an address of the locale (another recogniser may still claim the text).
#pragma once

#include <random>
#include <string>
#include <vector>

#include "Entity.h"
#include "LanguageDetector.h"
#include "Token.h"

namespace orvik {

void checkAddressRow(Entity* (*recognizer)(Token*), const char* locale, const std::string& row);

void checkAnalyzedRow(const std::string& row, Language language, const std::string& country,
                      const char* locale);

// One to 24 of the pieces, drawn with random, separated by blanks: texts for
// comparing a walk's shortcuts with asking every token in full.
std::string randomPieces(const std::vector<const char*>& pieces, std::mt19937* random);

}  // namespace orvik
