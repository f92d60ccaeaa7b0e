// Postal addresses of the United States.
#pragma once

#include "common/String.h"

namespace orvik {

class Entity;
class Token;

// A new "address" entity (count 0, language "en_US") over the address around
// touched, or null. An address ends in a ZIP code (62704 or 20500-0003) and
// starts at a house number (a token with a digit, or "One") on the line of its
// leftmost street suffix, unit or direction word:
//
//   «1600 Pennsylvania Ave NW, Washington, DC 20500»
//   «One Harbor Way, Springfield, IL 62704»
//   «12 Main St
//    Springfield, IL 62704»
//
// The ZIP code is the touched token or one of the 14 after it; the start is
// the ZIP code or one of the 14 before it. City and state are passed over,
// not recognised.
Entity* recognizeUSAddress(Token* touched);

// Whether text is a street suffix ("Ave", "blvd."), a unit designator
// ("Suite", "apt") or a compass direction ("NW"): compared after lowercasing
// and dropping one final ".".
bool isUSAddressWord(oStringView text);

}  // namespace orvik
