// The token cut from an analysed text (the only concrete Token).
//
// All tokens of one text share one immutable copy of that text, so a token
// costs its own trimmed text and never a copy of the whole text. A token that
// a TokenList builds (TokenList::emplaceTextToken) points at the list's copy
// and counts nothing; a token built alone holds a SharedText.
// getSpanText() answers substrings of it, keeping the original spacing and
// any delimiters the tokenizer dropped between tokens.
#pragma once

#include <memory>

#include "Token.h"
#include "common/String.h"

namespace orvik {

// The analysed text as shared by every token of one tokenization.
using SharedText = std::shared_ptr<const oString>;

class TextToken : public Token {
 public:
  // tokenText is the substring [start, end) of *analysedText (it is trimmed
  // like every token text). sentenceStart forces isBeginningOfSentence();
  // beginningOfLine marks the first word of the text and the first word
  // after a line terminator; lineNumber counts the line feeds before it.
  // A null analysedText is taken as an empty text.
  TextToken(SharedText analysedText, const oString& tokenText, unsigned start,
            unsigned end, bool sentenceStart, bool beginningOfLine,
            unsigned lineNumber);

  const oString& getAnalysedText() const;
  unsigned getLineNumber() const { return lineNumber_; }
  bool hasSentenceStartMark() const { return sentenceStart_; }
  // The mark a tokenizer gives a token a touch lands on (text/WholeText.h
  // sets it on a list cut once, token by token).
  void setSentenceStartMark(bool value) { sentenceStart_ = value; }

  // The sentence-start mark, no previous token, a previous token that ends a
  // sentence, or the beginning-of-line mark.
  bool isBeginningOfSentence() const override;
  bool isBeginningOfLine() const override { return beginningOfLine_; }
  bool isAttachedToPrevious() const override { return false; }
  // Same line number; false for null or a token of another kind.
  bool isOnSameLine(const Token* other) const override;
  bool isTextBacked() const override { return true; }
  Entity* createEntity(const oString& type, const oString& language,
                       unsigned count) const override;
  oString getSpanText(unsigned count) const override;

 protected:
  ~TextToken() override;

 private:
  friend class TokenList;

  // The token over units [start, end) of analysedText, which lies inside
  // it; list is the TokenList whose storage holds the token and whose text
  // analysedText is, so the token counts nothing of its own. trim as for
  // Token's constructor from units. Inline: the list builds one per token.
  struct InList {};
  TextToken(InList, const RefCounted* list, const oString& analysedText, unsigned start,
            unsigned end, bool sentenceStart, bool beginningOfLine, unsigned lineNumber,
            bool trim)
      : Token(start, end),
        sentenceStart_(sentenceStart),
        beginningOfLine_(beginningOfLine),
        lineNumber_(lineNumber),
        analysed_(&analysedText) {
    owner_ = list;
    setUnits(analysedText.data() + start, end - start, trim);  // last (see Token)
  }

  // These three fill the tail of Token (see there why packing matters).
  bool sentenceStart_;
  bool beginningOfLine_;
  unsigned lineNumber_;
  // In a list (Token's owner set): the list's text, a const oString. Alone:
  // a SharedText of its own on the heap. One pointer either way, to keep the
  // tokens of a list small.
  const void* analysed_;
};

inline TextToken::~TextToken() {
  if (owner_ == nullptr) delete static_cast<const SharedText*>(analysed_);
}

}  // namespace orvik
