// Postal addresses of the United Kingdom.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "en_GB") over the address around
// touched, or null. An address ends in a postcode (SW1A 2AA, SW1A2AA, and the
// special codes such as GIR 0AA), optionally followed by the name of a country
// of the kingdom, and runs left over capitalised words and the connectors
// ",", "&", "of", "and", "upon", "on" to a house number or a PO Box:
//
//   «10 Downing Street, London SW1A 2AA»
//   «PO Box 123, London SW1A 1AA»
//   I live in «London SW1A 1AA United Kingdom»
//
// The postcode starts at the touched token or one of the 14 after it; the walk
// to the left counts 15 tokens at most.
Entity* recognizeGBAddress(Token* touched);

// Whether token is a British postcode or one half of one: an outward code
// followed by an inward code ("SW1A" before "2AA", or "2AA" after "SW1A"), a
// postcode written as one token ("SW1A1AA"), or a special postcode in one or
// two tokens ("GIR 0AA", "SANTA1").
bool isGBPostcode(Token* token);

// The first of touched and the 14 tokens after it for which isGBPostcode
// holds, or null: where the address's postcode starts.
Token* findGBPostcode(Token* touched);

}  // namespace orvik
