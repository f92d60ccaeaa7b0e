// Postal addresses of Ireland.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "en_IE") over the address around
// touched, or null. An address is anchored on a county name (in English or in
// Irish, one word), runs left to a house number (a token with a digit, or
// "One"), and may go on with a Dublin district (1 to 99, or W6) and the
// country's name:
//
//   «12 Main Street, Dublin 4», Ireland
//   «12 Main Street, Dublin 4 Ireland»
//
// The county is the touched token or one of the 14 after it; the house number
// the county or one of the 14 before it. When more than half of the tokens
// between them are lower-case words, the text is prose, not an address.
Entity* recognizeIEAddress(Token* touched);

}  // namespace orvik
