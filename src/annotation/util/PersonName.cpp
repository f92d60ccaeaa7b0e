// The algorithm, given the touched token T:
//
//   1. T must be able to stand in a name and must not be all uppercase (an
//      acronym such as "NASA" is no name).
//   2. Extend the run to the left over name parts, stopping at a word that
//      ends a sentence, a separated word or an all-uppercase word.
//   3. Take the token after T when it is a name part (even all uppercase:
//      "John SMITH"), and only then go on to the right while the run's last
//      word neither ends a sentence nor is separated.
//   4. With three or more words, look for a title at T and the two words
//      before it, within the run; the first title found decides: with two run
//      words after it the answer is "name" over the title and those two words.
//   5. A run opened by a sentence-opening word ("The White House") answers
//      what was touched: the opener itself, a joining word behind it, or the
//      rest of the run.
//   6. Otherwise the whole run is "nouns".
#include "annotation/util/PersonName.h"

#include "Entity.h"
#include "Token.h"

namespace orvik {

namespace {

// Capitalised: some uppercase letter, but not an all-uppercase word.
bool isCapitalized(const Token* t) {
  return t != nullptr && t->hasUppercase() && !t->hasAllUppercase();
}

}  // namespace

PersonNameRecognizer::PersonNameRecognizer(const PersonNameWords& words)
    : sentenceStartWords_(words.sentenceStartWords),
      titleWords_(words.titleWords),
      articleWords_(words.articleWords),
      bridgeWords_(words.bridgeWords),
      connectorWords_(words.connectorWords),
      commaEndsWord_(words.commaEndsWord),
      rightStopsAtAllUppercase_(words.rightStopsAtAllUppercase) {}

bool PersonNameRecognizer::contains(const WordSet& set, const Token* t) {
  return t != nullptr && set.contains(t->getText());
}

bool PersonNameRecognizer::isConnector(const Token* t) const {
  return contains(connectorWords_, t) && isCapitalized(t->getPreviousToken()) &&
         isCapitalized(t->getNextToken());
}

bool PersonNameRecognizer::isBridgeBeforeArticle(const Token* t) const {
  if (!contains(bridgeWords_, t) || !isCapitalized(t->getPreviousToken())) return false;
  const Token* article = t->getNextToken();
  return contains(articleWords_, article) && isCapitalized(article->getNextToken());
}

bool PersonNameRecognizer::isArticleAfterBridge(const Token* t) const {
  if (!contains(articleWords_, t) || !isCapitalized(t->getNextToken())) return false;
  const Token* bridge = t->getPreviousToken();
  return contains(bridgeWords_, bridge) && isCapitalized(bridge->getPreviousToken());
}

bool PersonNameRecognizer::isNamePart(const Token* t) const {
  return t->hasUppercase() || t->hasDigit() || isConnector(t) || isBridgeBeforeArticle(t) ||
         isArticleAfterBridge(t);
}

bool PersonNameRecognizer::isSeparated(const Token* t) const {
  // Asked of every word of a run, which can be the whole text: the last
  // units are read directly (a comma, or a comma and a double quote).
  const oStringView text = t->getText();
  const size_t n = text.size();
  if (!commaEndsWord_) return n == 1 && text[0] == u',';
  return n >= 1 && (text[n - 1] == u',' || (n >= 2 && text[n - 2] == u',' && text[n - 1] == u'"'));
}

bool PersonNameRecognizer::isTitle(const Token* t) const {
  return titleWords_.containsLowercased(t->getText());
}

bool PersonNameRecognizer::extendsNameLeft(const Token* c) const {
  return isNamePart(c) && !c->isEndOfSentence() && !isSeparated(c) && !c->hasAllUppercase();
}

bool PersonNameRecognizer::extendsNameRight(const Token* c) const {
  const Token* last = c->getPreviousToken();
  if (last == nullptr || !isNamePart(c) || last->isEndOfSentence() || isSeparated(last)) {
    return false;
  }
  return !(rightStopsAtAllUppercase_ && c->hasAllUppercase());
}

Entity* PersonNameRecognizer::recognize(Token* touched) const {
  if (touched == nullptr || !isNamePart(touched) || touched->hasAllUppercase()) return nullptr;

  // The run, in text order, from first to last; it always holds the touched
  // token. A text of many thousand digits or capitalised words makes one run
  // of them all, so its ends are found as the nearest tokens that end it
  // (read from a whole-text call's index past the first few), and the words
  // the answer looks at are read by their positions in the list.
  const TokenList* list = touched->getList();
  Token* first = touched;
  if (Token* before = touched->getPreviousToken()) {
    Token* end = findPreviousOfKind(before, leftEnd_,
                                    [this](const Token* c) { return !extendsNameLeft(c); });
    first = end != nullptr ? end->getNextToken() : list->getFirstToken();
  }
  // The first step to the right does not look at case; the walk goes on only
  // when that step was taken.
  Token* last = touched;
  Token* next = touched->getNextToken();
  if (next != nullptr && !touched->isEndOfSentence() && !isSeparated(touched) &&
      isNamePart(next)) {
    last = next;
    if (Token* after = next->getNextToken()) {
      Token* end = findNextOfKind(after, rightEnd_,
                                  [this](const Token* c) { return !extendsNameRight(c); });
      last = end != nullptr ? end->getPreviousToken() : list->getLastToken();
    }
  }
  // The run's length, the touch's place in it, and its k-th word (k < n).
  const unsigned touchedIndex = touched->getIndex() - first->getIndex();
  const unsigned n = last->getIndex() - first->getIndex() + 1;
  auto run = [&](unsigned k) { return list->at(first->getIndex() + k); };

  // A title within the run, at most two words left of the touch. The first
  // one found decides, even when too few words follow it for a name.
  if (n >= 3) {
    for (unsigned back = 0; back < 3 && back <= touchedIndex; ++back) {
      const unsigned at = touchedIndex - back;
      if (!isTitle(run(at))) continue;
      if (n - 1 - at >= 2) {
        Entity* entity = run(at)->createEntity(oString(kTypeName), oString(), 2);
        if (entity != nullptr) entity->setValue(run(at + 1)->getSpanText(1));
        return entity;
      }
      break;
    }
  }

  // A run opened by a sentence-opening word: the opener is no part of the
  // name, nor is a joining word right behind it.
  if (n >= 2 && run(0)->isBeginningOfSentence() && contains(sentenceStartWords_, run(0))) {
    const oString nouns(kTypeNouns);
    const oString none;
    if (run(0)->isSelected()) return run(0)->createEntity(oString(kTypeBeginning), none, 0);
    if (run(1)->isSelected()) {
      if (isConnector(run(1)) || isBridgeBeforeArticle(run(1))) {
        return run(1)->createEntity(oString(kTypeBridge), none, 0);
      }
      return run(1)->createEntity(nouns, none, n - 2);
    }
    if (n >= 3 && run(2)->isSelected()) {
      if (isArticleAfterBridge(run(2))) return run(2)->createEntity(oString(kTypeBridge), none, 0);
      if (isConnector(run(1))) return run(2)->createEntity(nouns, none, n - 3);
      return run(1)->createEntity(nouns, none, n - 2);
    }
    if (n >= 4 && isArticleAfterBridge(run(2))) return run(3)->createEntity(nouns, none, n - 4);
    if (isConnector(run(1))) return run(2)->createEntity(nouns, none, n - 3);
    return run(1)->createEntity(nouns, none, n - 2);
  }

  return run(0)->createEntity(oString(kTypeNouns), oString(), n - 1);
}

}  // namespace orvik
