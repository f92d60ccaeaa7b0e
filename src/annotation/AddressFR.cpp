// A French address is found from its postcode: the walk to the left meets the
// street word and then the house number, the nearest token with a digit on the
// street word's line. A touch on the town finds the postcode to its left over
// the town's capitalised words; any other touch looks for it to the right.
#include "annotation/AddressFR.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"

namespace orvik {

namespace {

// A touched town word reaches its postcode over at most 3 words before it; any
// other touch looks at itself and the 15 tokens after it.
constexpr int kPostcodeBackwardLimit = 5;
constexpr int kPostcodeForwardLimit = 16;
// The postcode and the 15 tokens before it hold the street and house number.
constexpr int kStartWalkLimit = 16;
// The town has at most 4 words ("Saint Denis Cedex").
constexpr int kTownWordLimit = 4;

const WholeRegex kPostcode{"^\\d{5}$"};

const TokenKind kFRPostcode = {"French postcode"};

bool isPostcode(const Token* t) {
  return kPostcode.matches(t->getText());
}

}  // namespace

bool isFRStreetWord(oStringView text) {
  static const WordSet words = {
      "rue", "Rue", "av", "Av", "avenue", "Avenue", "Bd", "bd",
      "boulevard", "Boulevard", "route", "roud-point", "Cours", "cours", "Place", "place",
  };
  return words.contains(text);
}

Entity* recognizeFRAddress(Token* touched) {
  if (touched == nullptr) return nullptr;

  // Backward over the town's words on the touched line, else forward.
  Token* postcode = walkBackward(touched, kPostcodeBackwardLimit, [touched](Token* t, int) {
    if (isPostcode(t)) return WalkStep::kFound;
    return t->hasUppercase() && t->isOnSameLine(touched) ? WalkStep::kGoOn : WalkStep::kStop;
  });
  const bool foundBackward = postcode != nullptr;
  // Every token of a whole text searches the tokens after it: its list
  // answers from its index.
  if (!foundBackward) {
    postcode = findNextWithin(touched, kPostcodeForwardLimit, kFRPostcode, isPostcode);
  }
  if (postcode == nullptr) return nullptr;

  const Token* streetWord = nullptr;
  Token* start = walkBackward(postcode, kStartWalkLimit, [&](Token* t, int) {
    if (isFRStreetWord(t->getText())) {
      streetWord = t;
      return WalkStep::kGoOn;
    }
    if (t->hasDigit() && streetWord != nullptr && t->isOnSameLine(streetWord)) {
      return WalkStep::kFound;
    }
    if (streetWord != nullptr && t->isBeginningOfLine()) return WalkStep::kStop;
    return WalkStep::kGoOn;
  });
  if (start == nullptr) return nullptr;
  if (!foundBackward && !spanContains(start, postcode, touched)) return nullptr;

  // The town: capitalised words on the postcode's line after the anchor.
  Token* end = foundBackward ? touched : postcode;
  for (int taken = 0; taken < kTownWordLimit; ++taken) {
    Token* next = end->getNextToken();
    if (next == nullptr || !next->hasUppercase() || !next->isOnSameLine(postcode)) break;
    end = next;
  }
  return makeAddress(start, end, touched, kLocaleFrFR);
}

}  // namespace orvik
