// Telephone numbers written the French way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "fr_FR") over the number around
// touched, or null. "01 23 45 67 89", "+33 1 23 45 67 89",
// "00 33 1 23 45 67 89", "0123456789", "01.23.45.67.89".
Entity* recognizeFRPhone(Token* touched);

}  // namespace orvik
