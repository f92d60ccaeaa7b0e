// Postal addresses of France.
#pragma once

#include "common/String.h"

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "fr_FR") over the address around
// touched, or null. An address runs from the house number before a street word
// (rue, avenue, boulevard ...) to a five-digit postcode and the capitalised
// words of the town after it, on the postcode's line:
//
//   «12 rue de la Paix, 75002 Paris»
//   «12 rue de la Paix, 75002 Saint Denis Cedex»
//
// The postcode is the touched token or one of the 15 after it, or, when the
// touched word is part of the town, one of the 4 capitalised tokens before it
// on its line; the house number is one of the 15 tokens before the postcode.
Entity* recognizeFRAddress(Token* touched);

// Whether text is a street word ("rue", "Avenue", "Bd"), exactly.
bool isFRStreetWord(oStringView text);

}  // namespace orvik
