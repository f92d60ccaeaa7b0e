// Times and dates in British English.
#pragma once

#include "Entity.h"
#include "Token.h"

namespace orvik {

// A "date" entity (with its value when the text gives a day and a month) or a
// "time" entity around touched, tagged "en_GB"; null when neither fits.
// Numeric dates are read day first: 5/6/2012 is 5 June.
Entity* recognizeGBDateTime(Token* touched);

}  // namespace orvik
