// Amounts of money in French text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "currency" entity (count 0, language "fr_FR") over the amount around
// touched, or null. "5 millions de euros", "100 EUR", "5 cents".
Entity* recognizeFRCurrency(Token* touched);

}  // namespace orvik
