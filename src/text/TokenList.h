// The tokens of one text, in text order.
//
// The list is the only owner of its tokens; the tokens' next/previous links
// are plain pointers, valid while the list lives. Tokens are appended at the
// end only; linking and flagging them is the tokenizer's job.
//
// Storage: a text of a megabyte is up to a million tokens, so the tokenizers
// do not allocate them one by one. emplaceTextToken() builds a TextToken in
// the list's own chunks (blocks of growing size whose addresses never move;
// nothing is reserved ahead) over the list's one copy of the analysed text,
// and those tokens die with the list. Such a token has no count of its own:
// a reference taken on it is a reference on its list (Token::addRef), so a
// token held from outside keeps its whole list, links included, alive.
// append() still takes a reference to a token built elsewhere (tests build
// tokens by hand); that token keeps its own count.
//
// The list is itself reference counted (count 0 at construction). The
// tokenizers answer scoped_refptr<TokenList>, which holds the one reference;
// the request keeps it until the analyzer has returned.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Token.h"
#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TextToken.h"

namespace orvik {

class TokenList : public RefCounted {
 public:
  // One token of the list as iteration yields it: a plain pointer that reads
  // like the counted handle it replaces (get(), ->, *), without touching a
  // count. Converts to a counted handle where one is wanted.
  class Entry {
   public:
    explicit Entry(Token* token) : token_(token) {}
    Token* get() const { return token_; }
    Token* operator->() const { return token_; }
    Token& operator*() const { return *token_; }
    explicit operator bool() const { return token_ != nullptr; }
    operator scoped_refptr<Token>() const { return scoped_refptr<Token>(token_); }  // NOLINT

   private:
    Token* token_;
  };
  using Tokens = std::vector<Entry>;
  using const_iterator = Tokens::const_iterator;

  TokenList() = default;
  // A list whose emplaced tokens are cut from text (copied once, here).
  explicit TokenList(const oString& text);

  // The analysed text the emplaced tokens refer to (empty for TokenList()).
  const oString& getText() const { return text_; }

  // Builds the TextToken over [start, end) of getText() in the list's
  // storage and appends it: unlinked, flags clear, its text those units,
  // trimmed like every token text (offsets past the text are cut to it).
  // Never null; throws std::bad_alloc as new does.
  TextToken* emplaceTextToken(unsigned start, unsigned end, bool sentenceStart,
                              bool beginningOfLine, unsigned lineNumber);

  // Takes a reference to token at the end of the list; null is ignored.
  void append(scoped_refptr<Token> token);

  unsigned size() const { return static_cast<unsigned>(tokens_.size()); }
  bool isEmpty() const { return tokens_.empty(); }
  // The token at index i, null when i is not below size().
  Token* at(unsigned i) const { return i < tokens_.size() ? tokens_[i].get() : nullptr; }
  Token* getFirstToken() const { return isEmpty() ? nullptr : tokens_.front().get(); }
  Token* getLastToken() const { return isEmpty() ? nullptr : tokens_.back().get(); }
  // The first token whose isSelected() is true, null when none is.
  Token* getSelectedToken() const;

  const_iterator begin() const { return tokens_.begin(); }
  const_iterator end() const { return tokens_.end(); }

 protected:
  ~TokenList() override;

 private:
  // Raw storage for `capacity` TextTokens, of which `used` are built.
  struct Chunk {
    std::unique_ptr<unsigned char[]> bytes;
    size_t capacity = 0;
    size_t used = 0;
  };
  TextToken* allocateSlot();

  oString text_;  // never changed: the emplaced tokens point into it
  Tokens tokens_;
  std::vector<Chunk> chunks_;
  // Tokens built elsewhere, one counted reference each.
  std::vector<scoped_refptr<Token>> foreign_;
};

}  // namespace orvik
