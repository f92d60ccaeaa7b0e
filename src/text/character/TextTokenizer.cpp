#include "text/character/TextTokenizer.h"

#include <memory>
#include <new>

#include "text/CodePointWalk.h"
#include "Token.h"

namespace orvik {
namespace text {
namespace character {

scoped_refptr<TokenList> TextTokenizer::tokenize(const oString& text, unsigned position) {
  try {
    scoped_refptr<TokenList> list(new TokenList(text));
    unsigned lineCount = 0;
    size_t cursor = 0;
    unsigned i = 0;
    unsigned c = 0;
    while (nextCodePoint(text, &cursor, &i, &c)) {
      if (c == 0x000A) {
        ++lineCount;
        continue;
      }
      if (c == 0x000D || c == 0x0009) continue;
      const unsigned next = static_cast<unsigned>(cursor);
      Token* token = list->emplaceTextToken(i, next, false, false, lineCount);
      token->setSelected(i == position);
    }
    return list;
  } catch (const std::exception&) {
    // Only a failed allocation can land here; the text then has no tokens.
    return scoped_refptr<TokenList>(new (std::nothrow) TokenList());
  }
}

}  // namespace character
}  // namespace text
}  // namespace orvik
