// Telephone numbers written the British way.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "phone" entity (count 0, language "en_GB") over the number around
// touched, or null. "020 7946 0958", "( 020 ) 7946 0958",
// "+44 20 7946 0958", "+44 ( 0 ) 20 7946 0958".
Entity* recognizeGBPhone(Token* touched);

}  // namespace orvik
