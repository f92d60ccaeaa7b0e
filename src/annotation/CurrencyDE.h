// Amounts of money in German text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "currency" entity (count 0, language "de_DE") over the amount around
// touched, or null. "1.000,50 Euro", "5 Millionen Dollar", "USD 100".
Entity* recognizeDECurrency(Token* touched);

}  // namespace orvik
