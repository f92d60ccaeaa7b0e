// Postal addresses of Germany.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "de_DE") over the address around
// touched, or null. An address is street, house number, postcode and town:
//
//   «Hauptstraße 5, 10115 Berlin»
//   «Berliner Straße 12, 10115 Berlin»
//   «Zeil 1, D-60311 Frankfurt am Main»
//
// The postcode is the first one at or after the token before the touched one;
// the town directly follows it in the same sentence; the house number and the
// street are looked for among the 6 tokens before the postcode.
Entity* recognizeDEAddress(Token* touched);

// Whether token is a street type written as a word of its own after the
// street's name ("Straße" in "Berliner Straße", "Str." , "Allee"),
// compared lowercased.
bool isDEStreetEnding(Token* token);

}  // namespace orvik
