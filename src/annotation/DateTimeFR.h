// Times and dates in French.
#pragma once

#include "Entity.h"
#include "Token.h"

namespace orvik {

// A "date" entity (with its value when the text gives a day and a month) or a
// "time" entity around touched, tagged "fr_FR"; null when neither fits.
// Numeric dates are read day first.
Entity* recognizeFRDateTime(Token* touched);

}  // namespace orvik
