#include "text/TextToken.h"

#include <new>
#include <typeinfo>
#include <utility>

#include "Entity.h"

namespace orvik {

namespace {

const SharedText& emptyText() {
  static const SharedText empty = std::make_shared<const oString>();
  return empty;
}

}  // namespace

TextToken::TextToken(SharedText analysedText, const oString& tokenText,
                     unsigned start, unsigned end, bool sentenceStart,
                     bool beginningOfLine, unsigned lineNumber)
    : Token(tokenText, start, end),
      sentenceStart_(sentenceStart),
      beginningOfLine_(beginningOfLine),
      lineNumber_(lineNumber),
      analysed_(new SharedText(analysedText ? std::move(analysedText) : emptyText())) {}

const oString& TextToken::getAnalysedText() const {
  return owner_ != nullptr ? *static_cast<const oString*>(analysed_)
                           : **static_cast<const SharedText*>(analysed_);
}

bool TextToken::isBeginningOfSentence() const {
  if (sentenceStart_) return true;
  const Token* previous = getPreviousToken();
  if (previous == nullptr || previous->isEndOfSentence()) return true;
  return beginningOfLine_;
}

bool TextToken::isOnSameLine(const Token* other) const {
  // The tokens of a tokenized text are all exactly TextTokens: the type
  // test answers them without dynamic_cast's search of the class graph
  // (the walks along a long run of tokens ask this of every pair).
  if (other != nullptr && typeid(*other) == typeid(TextToken)) {
    return static_cast<const TextToken*>(other)->lineNumber_ == lineNumber_;
  }
  const auto* textToken = dynamic_cast<const TextToken*>(other);
  return textToken != nullptr && textToken->lineNumber_ == lineNumber_;
}

Entity* TextToken::createEntity(const oString& type, const oString& language,
                                unsigned count) const {
  const Token* last = followNext(count);
  return new (std::nothrow)
      TextEntity(type, language, getStartOffset(), last->getEndOffset());
}

oString TextToken::getSpanText(unsigned count) const {
  const oString& text = getAnalysedText();
  const unsigned length = static_cast<unsigned>(text.size());
  const unsigned start = getStartOffset();
  unsigned end = followNext(count)->getEndOffset();
  // Offsets come from the tokenizer and lie inside the text; a token built
  // by hand with other offsets gets what part of the span exists.
  if (end > length) end = length;
  if (start >= end) return oString();
  return text.substring(start, end - start);
}

}  // namespace orvik
