// Amounts of money in Spanish text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "currency" entity (count 0, language "es_ES") over the amount around
// touched, or null. "5 millones de euros", "100€", "100 dólares
// estadounidenses", "U$ 100".
Entity* recognizeESCurrency(Token* touched);

}  // namespace orvik
