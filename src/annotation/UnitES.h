// Quantities with a unit of measure in Spanish text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "a_unit" entity (count 0) over the quantity around touched, or null.
// "5 millones de litros", "60 kilómetros por hora", "2 horas y 30 minutos".
Entity* recognizeESUnit(Token* touched);

}  // namespace orvik
