// Token lists built by hand, for tests that must control exactly how a text
// is cut (the grammar engine, patterns tested on one token).
//
//   HandTokens t("x «a |b» y");   // tokens x a b y, b touched, a b expected
//   t.touched;                    // the token under '|'
//   t.expected();                 // the tokens inside «…», in text order
//
// The marked line (see Marked.h) is cut at single blanks; every piece is one
// token of the list, linked to its neighbours as a tokenizer links them.
#pragma once

#include <string>
#include <vector>

#include "Token.h"
#include "support/Marked.h"
#include "text/TokenList.h"

namespace orvik {

struct HandTokens {
  explicit HandTokens(const std::string& markedLine);

  // The tokens inside the marked span, in text order (empty without a span).
  std::vector<Token*> expected() const;

  Marked marked;
  scoped_refptr<TokenList> list;
  Token* touched = nullptr;  // the token holding the '|' position, or null
};

// The one token of a list over the whole UTF-8 text (its text trimmed).
scoped_refptr<Token> singleToken(const std::string& utf8);

// "[a b c]": the texts of the tokens, for readable failure messages.
std::string describeTokens(const std::vector<Token*>& tokens);

}  // namespace orvik
