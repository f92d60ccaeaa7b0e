// E-mail addresses written as one token.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "email" entity (count 0, no language) over the touched token when its
// whole text is an address such as "jane.doe@example.com" (letters in either
// case), or null. The text must start with a letter, digit or underscore and
// end in a full stop and 2 to 4 letters: ".jane@example.com" and
// "jane@example.museum" are not addresses.
Entity* recognizeEmail(Token* touched);

}  // namespace orvik
