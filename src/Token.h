// One token of an analysed text.
//
// A tokenizer cuts a text into a sequence of tokens (words, numbers, single
// punctuation marks, single ideographs), held by a TokenList
// (text/TokenList.h). Recognisers receive the touched token, walk to its
// neighbours through getNextToken()/getPreviousToken(), test texts and flags,
// and turn a run of tokens into an entity with toEntity() or createEntity().
//
// Offsets are UTF-16 indices into the analysed text; the end is exclusive.
// The text is the token's units with white space trimmed from both ends
// (the offsets are not adjusted), read from the analysed text in place.
//
//   scoped_refptr<TokenList> list(new TokenList(oString(u"Call 555 now")));
//   Token* call = list->emplaceTextToken(0, 4, false, true, 0);
//   Token* number = list->emplaceTextToken(5, 8, false, false, 0);
//   call->getNextToken() == number;         // linked in order of appending
//   number->getText() == u"555";            // a view into the list's text
//   number->getSpanText(0) == u"555";       // an oString copy
//
// Storage: a token lives in its list's storage and nowhere else, so it holds
// no copy of its text and no links of its own: its text is read in place in
// the list's text, and its neighbours are the tokens beside it in the list's
// storage. A text of a megabyte can be a million tokens; at 32 bytes each
// they cost less than the text's UTF-8 copy for the language detector. A
// token has no count of its own: a reference taken on it
// (scoped_refptr<Token>) is a reference on its list, which keeps the whole
// list alive.
//
// A token is built and flagged by its tokenizer and then only read, so
// recognisers on any thread may read it without locks; the one exception is
// the whole-text call, which sets on the list it alone holds the touch marks
// of one token at a time (text/WholeText.h).
#pragma once

#include <cstdint>

#include "common/String.h"

namespace orvik {

class Entity;
class TokenList;

class Token {
 public:
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  // The count of the list whose storage holds the token.
  void addRef() const;
  void release() const;
  bool hasOneRef() const;

  // The trimmed text, a view into the list's text (valid while the list
  // lives).
  oStringView getText() const { return oStringView(text_, textLength_); }
  // The whole analysed text the token was cut from.
  oStringView getAnalysedText() const;
  // The list holding this token, and the token's position in it.
  const TokenList* getList() const;
  unsigned getIndex() const;
  unsigned getStartOffset() const { return start_; }
  unsigned getEndOffset() const { return end_; }
  unsigned getLineNumber() const { return lineNumber_; }

  // The tokens before and after this one in its list, null at the ends.
  Token* getNextToken() const;
  Token* getPreviousToken() const;

  // Character-class flags: the token holds at least one code point of the
  // class (digit, lowercase or uppercase letter as Tokenizer classes them),
  // or, for "other", one in none of the three.
  bool hasDigit() const { return (characterFlags_ & kDigitFlag) != 0; }
  bool hasLowercase() const { return (characterFlags_ & kLowercaseFlag) != 0; }
  bool hasUppercase() const { return (characterFlags_ & kUppercaseFlag) != 0; }
  bool hasOther() const { return (characterFlags_ & kOtherFlag) != 0; }
  // "ABC" yes; "ABC1" and "A-B" no.
  bool hasAllUppercase() const { return characterFlags_ == kUppercaseFlag; }
  // The first UTF-16 unit is in Tokenizer::isUpperCase (A-Z and the Latin-1
  // capitals, so "Émile" yes, "émile" no); false for an empty text.
  bool startsWithUppercase() const;
  // Prefix and suffix tests on the text; an empty s always matches.
  bool startsWith(oStringView s) const;
  bool endsWith(oStringView s) const;

  bool isEndOfSentence() const { return hasMark(kEndOfSentence); }
  bool isSelected() const { return hasMark(kSelected); }
  // The mark a tokenizer gives a separator and a token a touch lands on:
  // it forces isBeginningOfSentence() (text/WholeText.h sets it on a list
  // cut once, token by token).
  bool hasSentenceStartMark() const { return hasMark(kSentenceStart); }

  void setDigit(bool value) { setCharacterFlag(kDigitFlag, value); }
  void setLowercase(bool value) { setCharacterFlag(kLowercaseFlag, value); }
  void setUppercase(bool value) { setCharacterFlag(kUppercaseFlag, value); }
  void setOther(bool value) { setCharacterFlag(kOtherFlag, value); }
  // The four character flags at once, as bits of flags (a tokenizer gathers
  // them so, one bit per code point): kDigitFlag | kOtherFlag sets digit and
  // other and clears the two others. Bits beyond the four are ignored.
  enum CharacterFlag : uint8_t {
    kDigitFlag = 1,
    kLowercaseFlag = 2,
    kUppercaseFlag = 4,
    kOtherFlag = 8,
  };
  void setCharacterFlags(unsigned flags) {
    characterFlags_ = static_cast<uint8_t>(flags & kAllCharacterFlags);
  }
  void setEndOfSentence(bool value) { setMark(kEndOfSentence, value); }
  void setSelected(bool value) { setMark(kSelected, value); }
  void setSentenceStartMark(bool value) { setMark(kSentenceStart, value); }

  // A new entity (count 0, the caller takes the first reference) from this
  // token through last. When last cannot be reached by next links (null,
  // this token itself, or a token before this one) the entity spans this
  // token alone. last == getNextToken() spans the two tokens.
  Entity* toEntity(const oString& type, const oString& language, const Token* last) const;

  // The sentence-start mark, no previous token, a previous token that ends a
  // sentence, or the beginning-of-line mark (tested in that order).
  bool isBeginningOfSentence() const;
  // Set on the first word of the text and the first word after a line
  // terminator.
  bool isBeginningOfLine() const { return hasMark(kBeginningOfLine); }
  // Every token is cut from a text on its own: never attached, always
  // backed by the text.
  bool isAttachedToPrevious() const { return false; }
  bool isTextBacked() const { return true; }
  // The same line number (line feeds before the token); false for null.
  bool isOnSameLine(const Token* other) const {
    return other != nullptr && other->lineNumber_ == lineNumber_;
  }
  // A new entity (count 0) from this token over `count` following tokens;
  // a count beyond the last token stops at the last token.
  Entity* createEntity(const oString& type, const oString& language, unsigned count) const;
  // The analysed text from this token's start to the end of the token
  // `count` links further (stopping at the last token), spacing included.
  oString getSpanText(unsigned count) const;

 private:
  friend class TokenList;

  // Only a TokenList builds tokens, in its storage (emplaceTextToken); the
  // text is the units [text, text + textLength) of the list's text.
  Token(const char16_t* text, unsigned textLength, unsigned start, unsigned end,
        unsigned lineNumber, uint8_t marks)
      : text_(text), textLength_(textLength), start_(start), end_(end),
        lineNumber_(lineNumber), marks_(marks) {}

  // The token `count` next links from this one, stopping at the last token.
  const Token* followNext(unsigned count) const;

  static constexpr unsigned kAllCharacterFlags =
      kDigitFlag | kLowercaseFlag | kUppercaseFlag | kOtherFlag;
  static void setBit(uint8_t* bits, uint8_t bit, bool value) {
    *bits = static_cast<uint8_t>(value ? *bits | bit : *bits & ~bit);
  }
  void setCharacterFlag(CharacterFlag flag, bool value) { setBit(&characterFlags_, flag, value); }

  enum Mark : uint8_t {
    kEndOfSentence = 1,
    kSelected = 2,
    kSentenceStart = 4,
    kBeginningOfLine = 8,
    // The last token of its list so far: no next token.
    kLast = 16,
  };
  bool hasMark(Mark mark) const { return (marks_ & mark) != 0; }
  void setMark(Mark mark, bool value) { setBit(&marks_, mark, value); }

  // 32 bytes: a megabyte of Chinese is a million tokens, and their bytes,
  // not their instructions, are most of the cost of building them (every
  // new page of them is a page fault). The list and the position are read
  // from the head of the storage chunk the token lies in (TokenList).
  const char16_t* text_;  // in the list's text, trimmed
  unsigned textLength_;
  unsigned start_;
  unsigned end_;
  unsigned lineNumber_;
  // The four character flags (CharacterFlag bits), in one byte: set at once
  // by the tokenizer, and "all uppercase" is one comparison.
  uint8_t characterFlags_ = 0;
  uint8_t marks_;  // Mark bits
};

}  // namespace orvik

// The inline parts of a token read its list.
#include "text/TokenList.h"
