#include "Token.h"

#include <algorithm>
#include <new>

#include "Entity.h"
#include "Tokenizer.h"

namespace orvik {

bool Token::startsWithUppercase() const {
  const oStringView text = getText();
  return !text.empty() && Tokenizer::isUpperCase(text[0]);
}

bool Token::startsWith(oStringView s) const {
  const oStringView text = getText();
  return s.size() <= text.size() && text.compare(0, s.size(), s) == 0;
}

bool Token::endsWith(oStringView s) const {
  const oStringView text = getText();
  return s.size() <= text.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

Entity* Token::toEntity(const oString& type, const oString& language, const Token* last) const {
  // The links from this token to last, counted by position in the list; a
  // last that is never reached (null, this token, one before it, or one of
  // another list) leaves the entity on this token.
  unsigned count = 0;
  if (last != nullptr && last->getList() == getList() && last->getIndex() > getIndex()) {
    count = last->getIndex() - getIndex();
  }
  return createEntity(type, language, count);
}

bool Token::isBeginningOfSentence() const {
  if (hasSentenceStartMark()) return true;
  const Token* previous = getPreviousToken();
  if (previous == nullptr || previous->isEndOfSentence()) return true;
  return isBeginningOfLine();
}

const Token* Token::followNext(unsigned count) const {
  const TokenList* list = getList();
  const unsigned index = getIndex();
  return list->at(index + std::min(count, list->size() - 1 - index));
}

Entity* Token::createEntity(const oString& type, const oString& language, unsigned count) const {
  const Token* last = followNext(count);
  return new (std::nothrow) TextEntity(type, language, getStartOffset(), last->getEndOffset());
}

oString Token::getSpanText(unsigned count) const {
  const unsigned start = getStartOffset();
  const unsigned end = followNext(count)->getEndOffset();
  // The list cuts offsets to its text, so the span lies inside it.
  if (start >= end) return oString();
  return oString(getAnalysedText().substr(start, end - start));
}

}  // namespace orvik
