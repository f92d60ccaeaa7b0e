// The walk over a number written in pieces (see PhoneWalk.h).
//
// Three tokens are tracked: the first token of the number (none until a
// token is known to belong to it), the token the rightward walk starts from
// (the touched one at first, moved past any bracket group found on the way
// left), and the token the leftward walk is looking at.
//
// Why the sentence tests: the tokenizer marks the token before every "(" as a
// sentence end and every bracket and line start as a sentence beginning. A
// piece that begins a sentence therefore ends the leftward walk, unless the
// sentence boundary is only a bracket group ("+44 ( 0 ) 20"), which is
// crossed; the same holds for a piece that ends a sentence on the way right.
#include "annotation/util/PhoneWalk.h"

#include "Entity.h"

namespace orvik {

bool isBracket(const Token* token, const char16_t* brackets) {
  if (token == nullptr || brackets == nullptr) return false;
  const oStringView text = token->getText();
  if (text.size() != 1) return false;
  for (const char16_t* b = brackets; *b != 0; ++b) {
    if (text[0] == *b) return true;
  }
  return false;
}

Token* groupEndingAt(Token* close, const BracketStyle& style) {
  if (!isBracket(close, style.closing)) return nullptr;
  Token* inner = close->getPreviousToken();
  if (inner == nullptr || !style.inner->matches(inner->getText())) {
    return nullptr;
  }
  Token* open = inner->getPreviousToken();
  return isBracket(open, style.opening) ? open : nullptr;
}

Token* groupStartingAt(Token* open, const BracketStyle& style) {
  if (!isBracket(open, style.opening)) return nullptr;
  Token* inner = open->getNextToken();
  if (inner == nullptr || !style.inner->matches(inner->getText())) {
    return nullptr;
  }
  Token* close = inner->getNextToken();
  return isBracket(close, style.closing) ? close : nullptr;
}

namespace {

bool isPrefix(const PhoneWalkRules& rules, const Token* token) {
  const oStringView text = token->getText();
  return (text.size() == 1 && text[0] == u'+') ||
         rules.prefix->matches(text);
}

}  // namespace

bool walkPhoneRun(const PhoneWalkRules& rules, Token* touched, Token** first,
                  Token** last) {
  if (touched == nullptr || first == nullptr || last == nullptr) return false;
  const BracketStyle& brackets = rules.brackets;
  Token* start = nullptr;    // the first token of the number
  Token* from = touched;     // where the rightward walk starts
  Token* current = touched;  // the token the leftward walk looks at
  auto isPiece = [&rules](oStringView text) { return rules.piece->matches(text); };

  // A piece the leftward walk passes without further questions; past the
  // touched token (whose sentence start the touch may mark) such a run is
  // skipped at once.
  auto plainLeft = [&](const Token* t) {
    return !isBracket(t, brackets.closing) && !isBracket(t, brackets.opening) &&
           isPiece(t->getText()) && !t->isBeginningOfSentence();
  };
  // Leftwards. Every way out of this loop goes on to the rightward walk when
  // a first token is known.
  while (current != nullptr) {
    if (current != touched) {
      current = skipPlainPieces(current, false, rules.leftEnd, plainLeft, &start);
      if (current == nullptr) break;
    }
    // A bracket group met from its right or from its inside is crossed as a
    // whole; the walk then looks at the token before it.
    if (isBracket(current, brackets.closing)) {
      Token* open = groupEndingAt(current, brackets);
      if (open == nullptr) break;
      from = current;
      start = open;
      current = open->getPreviousToken();
      if (current == nullptr) break;
    } else if (isBracket(current, brackets.opening)) {
      Token* close = groupStartingAt(current, brackets);
      if (close == nullptr) break;
      from = close;
      start = current;
      current = current->getPreviousToken();
      if (current == nullptr) break;
    }

    if (isPiece(current->getText())) {
      if (!current->isBeginningOfSentence()) {
        start = current;
        current = current->getPreviousToken();
        continue;
      }
      // A sentence begins here; only a bracket group right before this piece
      // (or around it, when the touch made it a sentence start) lets the
      // number go on to the left.
      Token* previous = current->getPreviousToken();
      if (Token* open = groupEndingAt(previous, brackets)) {
        start = open;
        current = open->getPreviousToken();
        continue;
      }
      if (Token* close = groupStartingAt(previous, brackets)) {
        from = close;
        start = previous;
        current = previous->getPreviousToken();
        continue;
      }
      start = current;
      break;
    }
    // A country prefix can only begin a number.
    if (isPrefix(rules, current)) start = current;
    break;
  }
  if (start == nullptr) return false;

  // Rightwards from the last token known to belong to the number; a run of
  // pieces the walk only passes is skipped at once.
  auto plainRight = [&](const Token* t) {
    return !isBracket(t, brackets.opening) && isPiece(t->getText()) && !t->isEndOfSentence();
  };
  Token* next = from->getNextToken();
  while (next != nullptr) {
    next = skipPlainPieces(next, true, rules.rightEnd, plainRight, &from);
    if (next == nullptr) break;
    if (isBracket(next, brackets.opening)) {
      Token* close = groupStartingAt(next, brackets);
      if (close == nullptr) break;
      from = close;
      next = close->getNextToken();
      if (next == nullptr) break;
    }
    if (!isPiece(next->getText())) break;
    if (next->isEndOfSentence()) {
      if (rules.closingBracketGoesOn && isBracket(next, brackets.closing)) {
        from = next;
        next = next->getNextToken();
        continue;
      }
      // The sentence may end only because a bracket group follows.
      if (Token* close = groupStartingAt(next->getNextToken(), brackets)) {
        from = close;
        next = close->getNextToken();
        continue;
      }
      from = next;
      break;
    }
    from = next;
    next = next->getNextToken();
  }

  *first = start;
  *last = from;
  return true;
}

PhoneCandidate joinOnFirstLine(Token* first, Token* last, Token* touched, size_t maxUnits) {
  PhoneCandidate candidate;
  if (first == nullptr || last == nullptr || touched == nullptr) {
    return candidate;
  }
  if (first == last) {
    candidate.first = first;
    candidate.count = 1;
    candidate.text.assign(first->getText());
    return candidate;
  }
  if (!touched->isOnSameLine(first)) {
    // The touched token is on a later line: the number is cut at the line
    // break, and on its own line the touched token stands alone.
    candidate.first = touched;
    candidate.count = 1;
    candidate.text.assign(touched->getText());
    return candidate;
  }
  candidate.first = first;
  for (Token* t = first; t != nullptr && t->isOnSameLine(first);
       t = t->getNextToken()) {
    candidate.text.append(t->getText());
    ++candidate.count;
    if (t == last || candidate.text.size() > maxUnits) break;
  }
  return candidate;
}

Entity* phoneEntity(const PhoneCandidate& candidate, const char* language) {
  if (candidate.first == nullptr || candidate.count == 0) return nullptr;
  return candidate.first->createEntity(oString(kTypePhone), oString(language),
                                       candidate.count - 1);
}

}  // namespace orvik
