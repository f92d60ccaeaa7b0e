// A Dutch address is found from its postcode (3515 GA, two tokens): the town
// follows the postcode's letters, the house number precedes its digits, and
// the capitalised word before the house number is the street.
#include "annotation/AddressNL.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"
#include "common/String.h"
#include "text/TokenIndex.h"

namespace orvik {

namespace {

// The house number is among the 4 tokens before the postcode; the street is
// the token before it, which may lie just outside them.
constexpr int kHouseNumberWalkLimit = 4;

// The digits never start with 0; "NL-" is the international prefix.
const WholeRegex kDigits{"^(NL-)?[1-9]\\d{3}$"};
const WholeRegex kLetters{"^[A-Z]{2}$"};

bool isDigits(oStringView text) { return kDigits.matches(text); }
bool isLetters(oStringView text) { return kLetters.matches(text); }

const TokenKind kDutchPostcodeDigits = {"Dutch postcode's digits"};

// The postcode whose digits are token; null when token is not its digits.
Token* postcodeFromDigits(Token* token) {
  if (!isDigits(token->getText())) return nullptr;
  Token* next = token->getNextToken();
  if (token->isEndOfSentence() || next == nullptr) return nullptr;
  return isLetters(next->getText()) ? token : nullptr;
}

}  // namespace

Token* findNLPostcode(Token* token) {
  if (token == nullptr) return nullptr;
  const oStringView text = token->getText();
  if (isDigits(text)) return postcodeFromDigits(token);
  if (isLetters(text)) {
    Token* previous = token->getPreviousToken();
    if (previous == nullptr || previous->isEndOfSentence()) return nullptr;
    return isDigits(previous->getText()) ? previous : nullptr;
  }
  return nullptr;
}

Token* findNLPostcodeFrom(Token* from) {
  if (from == nullptr) return nullptr;
  if (Token* postcode = findNLPostcode(from)) return postcode;
  // Past the first token, a token's letters half needs the token before it
  // as digits, which the step before has asked already (the same question:
  // digits, one sentence, these letters after them): only the digits half is
  // still open. The search runs to the end of the text; a whole-text call's
  // list answers it from its index.
  return findNextOfKind(from->getNextToken(), kDutchPostcodeDigits,
                        [](Token* t) { return postcodeFromDigits(t) != nullptr; });
}

Entity* recognizeNLAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  Token* from = touched->getPreviousToken() != nullptr ? touched->getPreviousToken() : touched;
  Token* postcode = findNLPostcodeFrom(from);
  if (postcode == nullptr) return nullptr;

  Token* letters = postcode->getNextToken();
  Token* town = letters != nullptr ? letters->getNextToken() : nullptr;
  if (town == nullptr || !town->hasUppercase()) return nullptr;

  Token* start = nullptr;
  walkBackward(postcode->getPreviousToken(), kHouseNumberWalkLimit, [&](Token* t, int) {
    if (!t->hasDigit()) return WalkStep::kGoOn;
    // The house number: the street's (last) word stands right before it.
    Token* street = t->getPreviousToken();
    if (street != nullptr && street->hasUppercase()) start = street;
    return WalkStep::kFound;
  });
  if (start == nullptr) return nullptr;
  return makeAddress(start, town, touched, kLocaleNlNL);
}

}  // namespace orvik
