// Telephone numbers written the Spanish way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "es_ES") over the number around
// touched, or null. "91 123 45 67", "+34 912 34 56 78", "912345678",
// "912-34-56-78", "91-123-45-67".
Entity* recognizeESPhone(Token* touched);

}  // namespace orvik
