// A German address is found from its postcode: the town follows it, the house
// number and the street precede it. The street is the capitalised word before
// the house number, or, when the street type stands as a word of its own
// ("Berliner Straße"), the word before that type. Between the house number and
// the street only further numbers and dashes may stand ("Am Ring 3 - 5").
#include "annotation/AddressDE.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"
#include "common/String.h"
#include "text/TokenIndex.h"

namespace orvik {

namespace {

// The house number and the street are among the 6 tokens before the postcode.
// The street's first word may stand just outside them, before a street type.
constexpr int kStreetWalkLimit = 6;

// 10115, D-10115, and a range of postcodes 10115-10117.
const WholeRegex kPostcode{"^(D-)?\\d{5}(-\\d{5})?$"};

const TokenKind kGermanPostcode = {"German postcode"};

bool isPostcode(const Token* t) {
  return kPostcode.matches(t->getText());
}

// Where the search for the postcode starts: the token before the touched one,
// or further back when a later word of "Frankfurt am Main" is touched.
Token* postcodeSearchStart(Token* touched) {
  int back = 1;
  if (hasText(touched, u"am")) {
    back = 2;
  } else if (hasText(touched, u"Main")) {
    back = 3;
  }
  Token* t = tokenBefore(touched, back);
  return t != nullptr ? t : touched;
}

// The token after t when it continues t's sentence with the given text.
Token* nextInSentence(Token* t, const char16_t* text) {
  Token* next = t->getNextToken();
  return next != nullptr && !next->isBeginningOfSentence() && hasText(next, text) ? next : nullptr;
}

}  // namespace

bool isDEStreetEnding(Token* token) {
  if (token == nullptr) return false;
  static const WordSet endings = {
      "straße", "gasse", "platz", "ring", "strasse", "str.", "weg", "allee",
  };
  return endings.containsLowercased(token->getText());
}

Entity* recognizeDEAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  // The search runs to the end of the text; a whole-text call's list answers
  // it from its index.
  Token* postcodeToken =
      findNextOfKind(postcodeSearchStart(touched), kGermanPostcode, isPostcode);
  if (postcodeToken == nullptr) return nullptr;

  Token* town = postcodeToken->getNextToken();
  if (town == nullptr || !town->hasUppercase() || town->isBeginningOfSentence()) return nullptr;
  Token* end = town;
  if (hasText(town, u"Frankfurt")) {
    if (Token* am = nextInSentence(town, u"am")) {
      if (Token* main = nextInSentence(am, u"Main")) end = main;
    }
  }

  bool seenHouseNumber = false;
  Token* start = nullptr;
  walkBackward(postcodeToken->getPreviousToken(), kStreetWalkLimit, [&](Token* t, int) {
    if (!seenHouseNumber) {
      seenHouseNumber = t->hasDigit();
      return WalkStep::kGoOn;
    }
    if (isDEStreetEnding(t)) {
      start = t->getPreviousToken();
      return WalkStep::kFound;
    }
    if (t->hasUppercase()) {
      start = t;
      return WalkStep::kFound;
    }
    if (hasText(t, u"-") || t->hasDigit()) return WalkStep::kGoOn;
    return WalkStep::kStop;
  });
  if (start == nullptr) return nullptr;
  return makeAddress(start, end, touched, kLocaleDeDE);
}

}  // namespace orvik
