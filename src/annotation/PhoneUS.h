// Telephone numbers written the American way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "en_US") over the number around
// touched, or null. "( 555 ) 123-4567", "+1 555 123 4567", "555.123.4567",
// "+1-555-123-4567", and numbers in pairs of digits such as "06 12 34 56 78".
Entity* recognizeUSPhone(Token* touched);

}  // namespace orvik
