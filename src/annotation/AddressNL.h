// Postal addresses of the Netherlands.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "nl_NL") over the address around
// touched, or null. An address is street, house number, postcode (four digits
// and two capitals) and town:
//
//   «Oudlaan 5, 3515 GA Utrecht»
//
// The postcode is the first one at or after the token before the touched one;
// the house number and the street are looked for among the 4 tokens before
// the postcode.
Entity* recognizeNLAddress(Token* touched);

// When token is either half of a Dutch postcode ("3515" before "GA", or "GA"
// after "3515", in one sentence), the digits token; otherwise null.
Token* findNLPostcode(Token* token);

// The postcode (its digits token) of the first of from and the tokens after
// it, to the end of the text, for which findNLPostcode finds one; or null.
Token* findNLPostcodeFrom(Token* from);

}  // namespace orvik
