// A Dutch address is found from its postcode (3515 GA, two tokens): the town
// follows the postcode's letters, the house number precedes its digits, and
// the capitalised word before the house number is the street.
#include "annotation/AddressNL.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "common/RegularExpression.h"
#include "common/String.h"

namespace orvik {

namespace {

// The house number is among the 4 tokens before the postcode; the street is
// the token before it, which may lie just outside them.
constexpr int kHouseNumberWalkLimit = 4;

// The digits never start with 0; "NL-" is the international prefix.
const oRegex* digitsPattern() {
  static const oRegex* const pattern = oRegex::create("^(NL-)?[1-9]\\d{3}$", true);
  return pattern;
}

const oRegex* lettersPattern() {
  static const oRegex* const pattern = oRegex::create("^[A-Z]{2}$", true);
  return pattern;
}

// The lengths the two patterns can match, tested before searching: the walk
// looks for a postcode to the end of the text, so nearly every token of it
// meets both. Four digits, after "NL-" or not; \d also takes a digit outside
// Basic Latin, two units when it is supplementary, hence up to 3 + 1 + 6.
bool mayBeDigits(const oString& text) { return text.length() >= 4 && text.length() <= 10; }
bool mayBeLetters(const oString& text) { return text.length() == 2; }

bool isDigits(const oString& text) {
  return mayBeDigits(text) && matchesWhole(digitsPattern(), text);
}
bool isLetters(const oString& text) {
  return mayBeLetters(text) && matchesWhole(lettersPattern(), text);
}

}  // namespace

Token* findNLPostcode(Token* token) {
  if (token == nullptr) return nullptr;
  const oString& text = token->getText();
  if (isDigits(text)) {
    Token* next = token->getNextToken();
    if (token->isEndOfSentence() || next == nullptr) return nullptr;
    return isLetters(next->getText()) ? token : nullptr;
  }
  if (isLetters(text)) {
    Token* previous = token->getPreviousToken();
    if (previous == nullptr || previous->isEndOfSentence()) return nullptr;
    return isDigits(previous->getText()) ? previous : nullptr;
  }
  return nullptr;
}

Entity* recognizeNLAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  Token* from = touched->getPreviousToken() != nullptr ? touched->getPreviousToken() : touched;
  Token* postcode = nullptr;
  walkForward(from, kUnbounded, [&](Token* t, int) {
    postcode = findNLPostcode(t);
    return postcode != nullptr ? WalkStep::kFound : WalkStep::kGoOn;
  });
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
