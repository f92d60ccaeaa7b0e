// Telephone numbers written the Chinese way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "cn") over the number around
// touched, or null. "( 010 ) 12345678", "+86 ( 10 ) 1234-5678",
// "010-12345678", "13812345678".
Entity* recognizeCNPhone(Token* touched);

}  // namespace orvik
