// Telephone numbers written the German way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "de_DE") over the number around
// touched, or null. "030 1234567", "+49 30 1234567", "0049 30 1234567",
// "( 030 ) 1234567", "[030] 1234567", "030/1234567", "030 1234567-".
Entity* recognizeDEPhone(Token* touched);

}  // namespace orvik
