// Quantities with a unit of measure in English (and German) text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "a_unit" entity (count 0) over the quantity around touched, or null.
// "5 kg", "2.5 million cubic meters", "60 miles per hour", "3 feet 4 inches".
Entity* recognizeENUnit(Token* touched);

}  // namespace orvik
