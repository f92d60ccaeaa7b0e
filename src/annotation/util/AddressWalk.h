// The pieces every postal-address recogniser walks with.
//
// An address recogniser anchors on one token (a postcode, a county), looks a
// bounded number of tokens to one side for it, then walks the other way to
// the start of the address and checks that the touched token lies inside the
// span it found. The walks differ in what they look for, never in how they
// move: that part lives here once.
//
//   // the ZIP code: the touched token or one of the 14 after it
//   Token* zip = findForward(touched, 15, [](Token* t) { ... });
//
//   // a walk with its own state: kGoOn, kFound (answer this token) or kStop
//   walkBackward(zip, 15, [&](Token* t, int step) { ...; return WalkStep::kGoOn; });
//
// Limits count the tokens visited, the first one included; punctuation tokens
// count like words. A walk never steps past either end of the text.
//
// Word sets are constant data (annotation/util/WordSet.h).
#pragma once

#include <utility>

#include "Token.h"
#include "annotation/util/WordSet.h"
#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {

// What a walk's visitor asks for after looking at one token.
enum class WalkStep {
  kGoOn,   // visit the next token, if the limit and the text allow
  kFound,  // the walk answers this token
  kStop,   // the walk answers null
};

// Walks without a count limit run to the end of the text.
constexpr int kUnbounded = -1;

// Visits from and then the tokens after it (walkForward) or before it
// (walkBackward), at most limit tokens in all, calling visitor(token, step)
// with step 0 for from. Answers the token the visitor answered kFound for;
// null when it answered kStop, the text ended, or the limit was used up.
// The direction is a template argument, not a pointer to the link's getter:
// the walks visit dozens of tokens per request, and a getter reached through
// a member pointer is a real call for each.
template <bool kForward, class Visitor>
Token* walk(Token* from, int limit, Visitor&& visitor) {
  int count = 0;
  for (Token* t = from; t != nullptr && (limit < 0 || count < limit);
       t = kForward ? t->getNextToken() : t->getPreviousToken(), ++count) {
    switch (visitor(t, count)) {
      case WalkStep::kGoOn:
        break;
      case WalkStep::kFound:
        return t;
      case WalkStep::kStop:
        return nullptr;
    }
  }
  return nullptr;
}

template <class Visitor>
Token* walkForward(Token* from, int limit, Visitor&& visitor) {
  return walk<true>(from, limit, std::forward<Visitor>(visitor));
}

template <class Visitor>
Token* walkBackward(Token* from, int limit, Visitor&& visitor) {
  return walk<false>(from, limit, std::forward<Visitor>(visitor));
}

// The first of from and the tokens after (before) it, at most limit tokens,
// for which test(token) holds; null when none does.
template <class Test>
Token* findForward(Token* from, int limit, Test&& test) {
  return walkForward(from, limit, [&](Token* t, int) {
    return test(t) ? WalkStep::kFound : WalkStep::kGoOn;
  });
}

template <class Test>
Token* findBackward(Token* from, int limit, Test&& test) {
  return walkBackward(from, limit, [&](Token* t, int) {
    return test(t) ? WalkStep::kFound : WalkStep::kGoOn;
  });
}

// ASCII character classes, for the quick tests a recogniser makes before it
// asks a regular expression or a word list.
inline bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline bool isAsciiLower(char16_t c) { return c >= u'a' && c <= u'z'; }
inline bool isAsciiLetter(char16_t c) { return isAsciiUpper(c) || isAsciiLower(c); }

// The token n previous links before t; null when the text begins sooner.
Token* tokenBefore(Token* t, int n);

// The number of next links from first to last (0 when they are the same
// token); -1 when last does not follow first, or either is null.
int stepsBetween(const Token* first, const Token* last);

// Whether touched lies between first and last, both included: following next
// links from first reaches touched no later than last. Every recogniser ends
// with this test, so that it never answers a span the user did not touch.
bool spanContains(const Token* first, const Token* last, const Token* touched);

// A new "address" entity over first .. last with the recogniser's locale tag,
// or null when the touched token lies outside that span (or last does not
// follow first).
Entity* makeAddress(Token* first, const Token* last, const Token* touched,
                    const char* locale);

// Whether t is a token whose text is exactly text; false for null. (A UTF-16
// literal: nothing is converted on the way, and walks ask this of many tokens.)
inline bool hasText(const Token* t, const char16_t* text) {
  return t != nullptr && text != nullptr && t->getText() == text;
}

// The token text as the case-blind word sets store their words: lowercased
// (ASCII letters only) and without one final ".", so "ST.", "St" and "st"
// all become "st".
oString foldAddressWord(oStringView text);

// Whether foldAddressWord(text) is in words. Folding drops at most one unit,
// so a text too long to be listed is not folded.
bool containsAddressWord(const WordSet& words, oStringView text);

}  // namespace orvik
