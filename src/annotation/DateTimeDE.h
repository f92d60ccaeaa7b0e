// Times and dates in German.
#pragma once

#include "Entity.h"
#include "Token.h"

namespace orvik {

// A "date" entity (with its value when the text gives a day and a month) or a
// "time" entity around touched, tagged "de_DE"; null when neither fits.
// Numeric dates are read day first; times use the English time grammar.
Entity* recognizeDEDateTime(Token* touched);

}  // namespace orvik
