// The tokens of one text, in text order.
//
// The list is the only owner of its tokens (one counted reference each);
// the tokens' next/previous links are plain pointers, valid while the list
// lives. Tokens are appended at the end only; linking and flagging them is
// the tokenizer's job, append() only takes the reference.
//
// The list is itself reference counted (count 0 at construction). The
// tokenizers answer scoped_refptr<TokenList>, which holds the one reference;
// the request keeps it until the analyzer has returned.
#pragma once

#include <vector>

#include "Token.h"
#include "platform/RefCounted.h"

namespace orvik {

class TokenList : public RefCounted {
 public:
  using Tokens = std::vector<scoped_refptr<Token>>;
  using const_iterator = Tokens::const_iterator;

  TokenList() = default;

  // Takes a reference to token at the end of the list; null is ignored.
  void append(scoped_refptr<Token> token);

  unsigned size() const { return static_cast<unsigned>(tokens_.size()); }
  bool isEmpty() const { return tokens_.empty(); }
  // The token at index i, null when i is not below size().
  Token* at(unsigned i) const {
    return i < tokens_.size() ? tokens_[i].get() : nullptr;
  }
  Token* getFirstToken() const { return isEmpty() ? nullptr : tokens_.front().get(); }
  Token* getLastToken() const { return isEmpty() ? nullptr : tokens_.back().get(); }
  // The first token whose isSelected() is true, null when none is.
  Token* getSelectedToken() const;

  const_iterator begin() const { return tokens_.begin(); }
  const_iterator end() const { return tokens_.end(); }

 protected:
  ~TokenList() override;

 private:
  Tokens tokens_;
};

}  // namespace orvik
