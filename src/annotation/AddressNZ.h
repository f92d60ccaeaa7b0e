// Postal addresses of New Zealand.
#pragma once

#include "common/String.h"

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "en_NZ") over the address around
// touched, or null. An address ends in a four-digit postcode after a
// capitalised town, and starts at the street number before a street type, or
// at a postal box or bag:
//
//   «12 Queen Street, Auckland 1010»
//   «2/15 Queen St Auckland 1010»
//   «PO Box 123 Auckland 1010»
//
// The postcode is the touched token or one of the 14 after it; the walk to the
// left looks at the 14 tokens before the postcode at most.
Entity* recognizeNZAddress(Token* touched);

// Whether text is a street type ("Street", "st.", "TCE"): compared after
// lowercasing and dropping one final ".".
bool isNZStreetType(oStringView text);

// The first token of the postal-box expression token belongs to ("PO Box",
// "Private Bag", "Response Bag", "Counter Delivery", "Poste Restante", both
// words on one line, or "CMB" alone), or null.
Token* findPostalBox(Token* token);

}  // namespace orvik
