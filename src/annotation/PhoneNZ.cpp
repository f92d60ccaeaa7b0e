// A New Zealand number is a one-digit area code (3 to 9) or a mobile prefix
// (2 and one or two digits) after the trunk "0", after "+64", or as "(0x)" in
// brackets, then a local number of seven digits that begins with 2 to 9,
// optionally split by a hyphen after its third digit. The joined text must be
// 10 to 12 UTF-16 units long.
//
// The walk is simpler than the British and German one (annotation/util/
// PhoneWalk.h), whose bracket look-ups and line join it shares: brackets are
// plain pieces, and the only group it crosses is the bracketed area code
// right before the piece at which a sentence begins. Leftwards the walk stops
// at the first piece that begins a sentence; rightwards it stops before a
// token that begins one and after a piece that ends one.
#include "annotation/PhoneNZ.h"

#include "Entity.h"
#include "annotation/util/PhoneWalk.h"
#include "regex/LazyRegex.h"

namespace orvik {

namespace {

constexpr size_t kMinLength = 10;
constexpr size_t kMaxLength = 12;

const LazyRegex kBracketInner{R"(^0[2-9]$)"};
const LazyRegex kPiece{R"(^(\d+|\(|\)|\-|\+64)$)"};
const LazyRegex kWholeNumber{
    R"(^(0([3-9]|2\d{1,2})|\+64([3-9]|2\d{1,2})|\(0([3-9]|2\d{1,2})\))[2-9]\d{2}(\-)?\d{4}$)"};

const BracketStyle& nzBrackets() {
  static const BracketStyle style = {u"(", u")", &*kBracketInner};
  return style;
}

const TokenKind nzLeftEnd = {"end of a New Zealand phone run, walking left"};
const TokenKind nzRightEnd = {"end of a New Zealand phone run, walking right"};

bool isNZNumber(oStringView text) {
  return text.size() >= kMinLength && text.size() <= kMaxLength &&
         kWholeNumber->matches(text);
}

}  // namespace

Entity* recognizeNZPhone(Token* touched) {
  if (touched == nullptr) return nullptr;

  auto isPiece = [](oStringView text) { return kPiece->matches(text); };
  // A run of pieces can be a whole text: past the touched token (whose
  // sentence start the touch may mark), a run the walks only pass is skipped
  // at once.
  auto plainLeft = [isPiece](const Token* t) {
    return isPiece(t->getText()) && !t->isBeginningOfSentence();
  };
  Token* first = nullptr;
  for (Token* current = touched; current != nullptr;) {
    if (current != touched) {
      current = skipPlainPieces(current, false, nzLeftEnd, plainLeft, &first);
      if (current == nullptr) break;
    }
    if (!isPiece(current->getText())) break;
    if (!current->isBeginningOfSentence()) {
      first = current;
      current = current->getPreviousToken();
      continue;
    }
    Token* open = groupEndingAt(current->getPreviousToken(), nzBrackets());
    first = open != nullptr ? open : current;
    break;
  }
  if (first == nullptr) return nullptr;

  auto plainRight = [isPiece](const Token* t) {
    return !t->isBeginningOfSentence() && isPiece(t->getText()) && !t->isEndOfSentence();
  };
  Token* last = touched;
  for (Token* next = touched->getNextToken(); next != nullptr;
       next = next->getNextToken()) {
    next = skipPlainPieces(next, true, nzRightEnd, plainRight, &last);
    if (next == nullptr) break;
    if (next->isBeginningOfSentence() || !isPiece(next->getText())) break;
    if (next->isEndOfSentence()) {
      Token* after = next->getNextToken();
      last = isBracket(after, u")") ? after : next;
      break;
    }
    last = next;
  }

  PhoneCandidate candidate = joinOnFirstLine(first, last, touched, kMaxLength);
  if (!isNZNumber(candidate.text)) return nullptr;
  return phoneEntity(candidate, kLocaleEnNZ);
}

}  // namespace orvik
