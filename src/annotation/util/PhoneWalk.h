// The walk the British, German and New Zealand phone recognisers share.
//
// These numbers are written in pieces ("020 7946 0958", "+49 30 1234567",
// "( 09 ) 234 5678"), so instead of a grammar the recognisers collect the run
// of number-like tokens around the touched one, join their texts without
// separators and test the joined text against one pattern for the whole
// number:
//
//   Token* first = nullptr;
//   Token* last = nullptr;
//   if (!walkPhoneRun(rules, touched, &first, &last)) return nullptr;
//   PhoneCandidate candidate = joinOnFirstLine(first, last, touched, kMaxLength);
//   if (!accepted(candidate.text)) return nullptr;
//   return phoneEntity(candidate, kLocaleEnGB);
//
// A bracket group is three tokens: an opening bracket, an inner token whose
// whole text fits the country's inner pattern, and a closing bracket, as in
// "( 0 )" or "[ 030 ]". A bracket is a token whose whole text is that one
// character. The tokenizer makes every bracket a token of its own, marks the
// token before "(" as a sentence end, and lets every bracket and the first
// token of each line begin a sentence, so groups must be crossed explicitly
// and a line break cuts a number.
//
// The British and German walks are the same walk with different pieces
// (PhoneWalkRules); New Zealand walks differently and uses only the look-ups
// and the join (annotation/PhoneNZ.cpp).
#pragma once

#include "Token.h"
#include "regex/RegularExpression.h"
#include "common/String.h"
#include "text/TokenIndex.h"

namespace orvik {

class Entity;

// The brackets a country writes around an area code or a "0".
struct BracketStyle {
  const char16_t* opening;  // each unit is one opening bracket: u"(["
  const char16_t* closing;  // each unit is one closing bracket: u")]"
  const oRegex* inner;      // the whole text of the token inside (never null)
};

// True when the token's whole text is one of the characters of brackets.
bool isBracket(const Token* token, const char16_t* brackets);

// The opening bracket of the group that ends at the closing bracket close,
// or null. Any opening bracket of the style pairs with any closing one.
Token* groupEndingAt(Token* close, const BracketStyle& style);

// The closing bracket of the group that starts at the opening bracket open,
// or null.
Token* groupStartingAt(Token* open, const BracketStyle& style);

// What the British and German walks differ in.
struct PhoneWalkRules {
  BracketStyle brackets;
  // A token that may stand inside a number: digits, brackets, separators.
  const oRegex* piece;  // never null, as prefix
  // Besides "+" alone: a token that may only begin a number ("+44", "0049").
  const oRegex* prefix;
  // Walking right, a closing bracket that ends a sentence (every ")" does)
  // does not end the number. Britain only: Germany stops there.
  bool closingBracketGoesOn;
  // The tokens that are no plain piece (a piece the walk passes without
  // further questions) walking left and walking right (text/TokenIndex.h):
  // a run of pieces can be a whole text.
  TokenKind leftEnd = {"end of a phone run, walking left"};
  TokenKind rightEnd = {"end of a phone run, walking right"};
};

// Collects the run of number tokens around touched: leftwards to its first
// token, crossing bracket groups and stopping at a sentence start, a prefix
// or the first token that is no piece; then rightwards, again crossing
// bracket groups and stopping after a piece that ends a sentence. Answers
// false when not even the touched token can begin a number.
bool walkPhoneRun(const PhoneWalkRules& rules, Token* touched, Token** first,
                  Token** last);

// The text to test for a run and the tokens the entity will cover.
struct PhoneCandidate {
  Token* first = nullptr;
  unsigned count = 0;  // tokens from first on
  oString text;        // their texts joined without separators
};

// The run first .. last cut at the end of first's line. A number never
// continues on the next line: when the touched token lies on a later line
// than first, the candidate is the touched token alone. Joining stops as soon
// as the text is longer than maxUnits, the most the caller can accept: a run
// can be a whole text of digits, and its candidate is no number anyway.
PhoneCandidate joinOnFirstLine(Token* first, Token* last, Token* touched, size_t maxUnits);

// Where a run of plain pieces (plain(token) holds) that a walk meets at t
// ends: the first token at or after t (at or before t) that is no plain
// piece, or null at the end of the text, when *last becomes the text's last
// (first) token. A run can be a whole text: past the first few tokens this
// is read from a whole-text call's index.
template <class Plain>
Token* skipPlainPieces(Token* t, bool forward, const TokenKind& end, Plain&& plain,
                       Token** lastPlain) {
  auto notPlain = [&plain](const Token* token) { return !plain(token); };
  Token* stop = forward ? findNextOfKind(t, end, notPlain) : findPreviousOfKind(t, end, notPlain);
  if (stop == t) return stop;
  if (stop != nullptr) {
    *lastPlain = forward ? stop->getPreviousToken() : stop->getNextToken();
  } else {
    const TokenList* list = t->getList();
    *lastPlain = forward ? list->getLastToken() : list->getFirstToken();
  }
  return stop;
}

// A new "phone" entity (count 0) over the candidate's tokens.
Entity* phoneEntity(const PhoneCandidate& candidate, const char* language);

}  // namespace orvik
