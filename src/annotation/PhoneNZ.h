// Telephone numbers written the New Zealand way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "en_NZ") over the number around
// touched, or null. "( 09 ) 234 5678", "+64 9 234 5678", "09 234 - 5678",
// "021 234 5678".
Entity* recognizeNZPhone(Token* touched);

}  // namespace orvik
