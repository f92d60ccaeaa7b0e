// Proper names in Spanish text (the one algorithm is annotation/util/PersonName).
#pragma once

namespace orvik {

class Entity;
class Token;

// A new entity (count 0) of type "name", "nouns", "a_beginning" or "a_bridge"
// around touched, or null; no language tag.
Entity* recognizeESPersonName(Token* touched);

}  // namespace orvik
