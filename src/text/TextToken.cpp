#include "text/TextToken.h"

#include <new>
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
      ownText_(analysedText ? std::move(analysedText) : emptyText()),
      sentenceStart_(sentenceStart),
      beginningOfLine_(beginningOfLine),
      lineNumber_(lineNumber) {
  analysedText_ = ownText_.get();
}

TextToken::TextToken(InList, const oString& analysedText, oString&& tokenText, unsigned start,
                     unsigned end, bool sentenceStart, bool beginningOfLine,
                     unsigned lineNumber)
    : Token(std::move(tokenText), start, end),
      analysedText_(&analysedText),
      sentenceStart_(sentenceStart),
      beginningOfLine_(beginningOfLine),
      lineNumber_(lineNumber) {}

TextToken::~TextToken() = default;

bool TextToken::isBeginningOfSentence() const {
  if (sentenceStart_) return true;
  const Token* previous = getPreviousToken();
  if (previous == nullptr || previous->isEndOfSentence()) return true;
  return beginningOfLine_;
}

bool TextToken::isOnSameLine(const Token* other) const {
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
  const oString& text = *analysedText_;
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
