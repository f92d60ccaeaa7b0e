// Times and dates in Spanish.
#pragma once

#include "Entity.h"
#include "Token.h"

namespace orvik {

// A "date" entity (with its value when the text gives a day and a month) or a
// "time" entity around touched, tagged "es_ES"; null when neither fits.
// Numeric dates are read day first.
Entity* recognizeESDateTime(Token* touched);

}  // namespace orvik
