// The per-character tokenizer (language value kJapanese).
//
// Every code point is a token of its own, spaces included (a space token has
// an empty text, as every token text is trimmed); line feeds, carriage
// returns and tabs make no token. Only the first token begins a sentence: no
// token ends one. A touch selects the token of the code point starting at
// the touched index, and nothing on a skipped character or inside a
// surrogate pair.
#pragma once

#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TokenList.h"

namespace orvik {
namespace text {
namespace character {

class TextTokenizer {
 public:
  TextTokenizer() = delete;

  // Never null: an empty text gives an empty list.
  static scoped_refptr<TokenList> tokenize(const oString& text, unsigned position);
};

}  // namespace character
}  // namespace text
}  // namespace orvik
