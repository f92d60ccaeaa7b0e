// Amounts of money in American English text.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "currency" entity (count 0, language "en_US") over the amount around
// touched, or null. "$100", "$5 million", "5 dollars and 20 cents",
// "100 Hong Kong dollars", "USD 100", "50 cents".
Entity* recognizeUSCurrency(Token* touched);

}  // namespace orvik
