#include "Token.h"

#include "Tokenizer.h"
#include "text/TokenIndex.h"

namespace orvik {

Token::Token(const oString& text, unsigned start, unsigned end)
    : start_(start), text_(text), end_(end) {
  text_.trimWhiteSpace();
}

bool Token::startsWithUppercase() const {
  return !text_.empty() && Tokenizer::isUpperCase(text_[0]);
}

bool Token::startsWith(const oString& s) const {
  return s.size() <= text_.size() && text_.compare(0, s.size(), s) == 0;
}

bool Token::endsWith(const oString& s) const {
  return s.size() <= text_.size() &&
         text_.compare(text_.size() - s.size(), s.size(), s) == 0;
}

Entity* Token::toEntity(const oString& type, const oString& language,
                        const Token* last) const {
  // Count the links from this token to last; a last that is never reached
  // (null, this token, or one before it) leaves the entity on this token.
  unsigned count = 1;
  const Token* cursor = next_;
  while (cursor != nullptr && cursor != last) {
    ++count;
    cursor = cursor->next_;
  }
  if (cursor == nullptr) count = 0;
  return createEntity(type, language, count);
}

bool Token::isBeginningOfSentence() const {
  return previous_ == nullptr || previous_->isEndOfSentence();
}

bool Token::isBeginningOfLine() const { return false; }

const Token* Token::followNext(unsigned count) const {
  // A long span (a run of names over a whole text) is counted in the
  // whole-text call's index, where its list keeps one.
  if (owner_ != nullptr) {
    const TokenIndex* index = getList()->getIndex();
    if (index != nullptr && count > static_cast<unsigned>(index->stepsBeforeIndex())) {
      if (const Token* last = index->followNext(this, count)) return last;
    }
  }
  const Token* token = this;
  for (unsigned i = 0; i < count && token->next_ != nullptr; ++i) {
    token = token->next_;
  }
  return token;
}

}  // namespace orvik
