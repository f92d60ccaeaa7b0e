// One token of an analysed text.
//
// A tokenizer cuts a text into a doubly linked sequence of tokens (words,
// numbers, single punctuation marks, single ideographs), held by a TokenList
// (text/TokenList.h). Recognisers receive the touched token, walk to its
// neighbours through getNextToken()/getPreviousToken(), test texts and flags,
// and turn a run of tokens into an entity with toEntity() or createEntity().
//
// Offsets are UTF-16 indices into the analysed text; the end is exclusive.
// The text is the token's characters with white space trimmed from both ends
// (the offsets are not adjusted).
//
// Ownership: tokens are owned by their TokenList alone; the links are plain
// pointers, valid while the list lives. A token the list built in its own
// storage has no count of its own: addRef()/release() on it count on the
// list, so a reference to such a token keeps its list alive. A token built
// on its own (new, count 0 at construction) keeps its own count. A token is
// built and flagged by its tokenizer and then only read, so recognisers on
// any thread may read it without locks; the one exception is the whole-text
// call, which sets on the list it alone holds the touch marks of one token
// at a time (text/WholeText.h).
//
// The one concrete token is TextToken (text/TextToken.h).
#pragma once

#include "common/String.h"
#include "platform/RefCounted.h"

namespace orvik {

class Entity;
class TokenList;

class Token : protected RefCounted {
 public:
  // Copies and trims text; both links null, all flags false.
  Token(const oString& text, unsigned start, unsigned end);

  // The count of the token, or of the list whose storage holds it. These
  // hide RefCounted's, which the protected base keeps out of callers' reach
  // (a release through a plain RefCounted* would delete a token the list's
  // storage holds), so scoped_refptr<Token> and scoped_refptr<TextToken> use
  // these.
  void addRef() const {
    if (owner_ != nullptr) {
      owner_->addRef();
    } else {
      RefCounted::addRef();
    }
  }
  void release() const {
    if (owner_ != nullptr) {
      owner_->release();
    } else {
      RefCounted::release();
    }
  }
  bool hasOneRef() const {
    return owner_ != nullptr ? owner_->hasOneRef() : RefCounted::hasOneRef();
  }

  const oString& getText() const { return text_; }
  // The list holding this token in its storage (text/TokenList.h); null for
  // a token built alone.
  const TokenList* getList() const;
  unsigned getStartOffset() const { return start_; }
  unsigned getEndOffset() const { return end_; }

  Token* getNextToken() const { return next_; }
  Token* getPreviousToken() const { return previous_; }
  void setNextToken(Token* token) { next_ = token; }
  void setPreviousToken(Token* token) { previous_ = token; }

  // Character-class flags: the token holds at least one code point of the
  // class (digit, lowercase or uppercase letter as Tokenizer classes them),
  // or, for "other", one in none of the three.
  bool hasDigit() const { return (characterFlags_ & kDigitFlag) != 0; }
  bool hasLowercase() const { return (characterFlags_ & kLowercaseFlag) != 0; }
  bool hasUppercase() const { return (characterFlags_ & kUppercaseFlag) != 0; }
  bool hasOther() const { return (characterFlags_ & kOtherFlag) != 0; }
  // "ABC" yes; "ABC1" and "A-B" no.
  bool hasAllUppercase() const {
    return characterFlags_ == kUppercaseFlag;
  }
  // The first UTF-16 unit is in Tokenizer::isUpperCase (A-Z and the Latin-1
  // capitals, so "Émile" yes, "émile" no); false for an empty text.
  bool startsWithUppercase() const;
  // Prefix and suffix tests on the text; an empty s always matches.
  bool startsWith(const oString& s) const;
  bool endsWith(const oString& s) const;

  bool isEndOfSentence() const { return endOfSentence_; }
  bool isSelected() const { return selected_; }

  void setDigit(bool value) { setCharacterFlag(kDigitFlag, value); }
  void setLowercase(bool value) { setCharacterFlag(kLowercaseFlag, value); }
  void setUppercase(bool value) { setCharacterFlag(kUppercaseFlag, value); }
  void setOther(bool value) { setCharacterFlag(kOtherFlag, value); }
  // The four character flags at once, as bits of flags (a tokenizer gathers
  // them so, one bit per code point): kDigitFlag | kOtherFlag sets digit and
  // other and clears the two others. Bits beyond the four are ignored.
  enum CharacterFlag : unsigned char {
    kDigitFlag = 1,
    kLowercaseFlag = 2,
    kUppercaseFlag = 4,
    kOtherFlag = 8,
  };
  void setCharacterFlags(unsigned flags) {
    characterFlags_ = static_cast<unsigned char>(flags & kAllCharacterFlags);
  }
  void setEndOfSentence(bool value) { endOfSentence_ = value; }
  void setSelected(bool value) { selected_ = value; }

  // A new entity (count 0, the caller takes the first reference) from this
  // token through last. When last cannot be reached by next links (null,
  // this token itself, or a token before this one) the entity spans this
  // token alone. last == getNextToken() spans the two tokens.
  Entity* toEntity(const oString& type, const oString& language,
                   const Token* last) const;

  // True when there is no previous token or the previous one ends a sentence.
  virtual bool isBeginningOfSentence() const;
  virtual bool isBeginningOfLine() const;
  virtual bool isAttachedToPrevious() const = 0;
  // Whether other lies on the same line of the analysed text; false for null.
  virtual bool isOnSameLine(const Token* other) const = 0;
  virtual bool isTextBacked() const = 0;
  // A new entity (count 0) from this token over `count` following tokens;
  // a count beyond the last token stops at the last token.
  virtual Entity* createEntity(const oString& type, const oString& language,
                               unsigned count) const = 0;
  // The analysed text from this token's start to the end of the token
  // `count` links further (stopping at the last token), spacing included.
  virtual oString getSpanText(unsigned count) const = 0;

 protected:
  // Pure, but with a body that the derived destructors run.
  ~Token() override = 0;

  // The token `count` next links from this one, stopping at the last token.
  const Token* followNext(unsigned count) const;

 private:
  friend class TokenList;
  friend class TextToken;

  static constexpr unsigned kAllCharacterFlags =
      kDigitFlag | kLowercaseFlag | kUppercaseFlag | kOtherFlag;
  void setCharacterFlag(CharacterFlag flag, bool value) {
    characterFlags_ = static_cast<unsigned char>(value ? characterFlags_ | flag
                                                       : characterFlags_ & ~flag);
  }

  // A token over [start, end) whose text the derived constructor sets with
  // setUnits(), as the last thing it does: the copy of the units is a write
  // the compiler takes as possibly touching any memory, so every other
  // write of the token before it, and none after, lets it merge the
  // token's writes (the two vtable pointers, the owner cleared and set).
  Token(unsigned start, unsigned end) : start_(start), end_(end) {}
  // The text: units [0, length) of a text, trimmed as the other
  // constructors trim when trim is set. Without it the caller vouches that
  // neither end unit is one that trimming removes (a tokenizer that cuts at
  // every delimiter: each of those units is one), so the units are the text
  // as they are. Inline, as is the rest of a token's construction in a
  // list: a million-token text builds a million of these.
  void setUnits(const char16_t* units, size_t length, bool trim) {
    if (length > 0) text_.Base::append(units, length);  // empty: append is the short path
    if (trim && length > 0 &&
        (!isSurelyNotWhiteSpace(units[0]) || !isSurelyNotWhiteSpace(units[length - 1]))) {
      text_.trimWhiteSpace();
    }
  }
  // No unit of U+0021 to U+0084 or above U+3000 is white space to
  // oString::trimWhiteSpace: a token that begins and ends with one (nearly
  // every token) needs no trimming pass.
  static bool isSurelyNotWhiteSpace(char16_t unit) {
    return (unit > 0x20 && unit < 0x85) || unit > 0x3000;
  }

  // The members are ordered to pack: a megabyte of text can be a million
  // tokens, and their bytes, not their instructions, are most of the cost of
  // building them (every new page of them is a page fault). A TokenList
  // ends the tokens in its storage by ending text_ alone (~TokenList): a
  // member added here or in TextToken that owns something must be ended
  // there too.
  unsigned start_;  // fills the tail of RefCounted's count
  oString text_;
  Token* next_ = nullptr;
  Token* previous_ = nullptr;
  // The list holding this token in its storage, null for a token built alone.
  const RefCounted* owner_ = nullptr;
  unsigned end_;
  // The four character flags (CharacterFlag bits), in one byte: set at once
  // by the tokenizer, and "all uppercase" is one comparison.
  unsigned char characterFlags_ = 0;
  bool endOfSentence_ = false;
  bool selected_ = false;
};

// Inline, so that a list ending a million tokens does not make two calls for
// each.
inline Token::~Token() = default;

}  // namespace orvik
