// Proper names in English (and German) text (the one algorithm is annotation/util/PersonName).
#pragma once

namespace orvik {

class Entity;
class Token;

// A new entity (count 0) of type "name", "nouns", "a_beginning" or "a_bridge"
// around touched, or null; no language tag.
// Runs last in the general chain, so it serves every language that gets there.
Entity* recognizeENPersonName(Token* touched);

}  // namespace orvik
