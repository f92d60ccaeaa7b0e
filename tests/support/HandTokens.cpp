/*
 * Cuts a marked line at blanks into a TokenList, then finds tokens again by comparing their
 * offsets with the marks. Both use UTF-16 units of the text without marks.
 */
#include "support/HandTokens.h"

#include "common/String.h"

namespace orvik {

HandTokens::HandTokens(const std::string& markedLine) : marked(parseMarked(markedLine)) {
  const std::u16string& units = marked.text;
  list = new TokenList(marked.text);
  size_t start = 0;
  // With <= a blank at the end still yields a last, empty piece: "a " gives 0 to 1 and 2 to 2.
  while (start <= units.size()) {
    size_t end = units.find(u' ', start);
    if (end == std::u16string::npos) end = units.size();
    Token* token = list->emplaceTextToken(static_cast<unsigned>(start), static_cast<unsigned>(end),
                                          false, start == 0, 0);
    // The end is exclusive, so a touch on a blank leaves touched null.
    if (static_cast<int>(start) <= marked.position && marked.position < static_cast<int>(end)) {
      touched = token;
    }
    start = end + 1;
  }
}

std::vector<Token*> HandTokens::expected() const {
  std::vector<Token*> result;
  if (!marked.hasSpan()) return result;
  for (const auto& token : *list) {
    // A token that crosses either edge of the span is left out.
    if (static_cast<int>(token->getStartOffset()) >= marked.start &&
        static_cast<int>(token->getEndOffset()) <= marked.end) {
      result.push_back(token.get());
    }
  }
  return result;
}

scoped_refptr<Token> singleToken(const std::string& utf8) {
  const oString text(utf8);
  scoped_refptr<TokenList> list(new TokenList(text));
  // The returned reference is taken before the local list lets go of its own.
  return list->emplaceTextToken(0, static_cast<unsigned>(text.size()), false, true, 0);
}

std::string describeTokens(const std::vector<Token*>& tokens) {
  std::string out = "[";
  for (const Token* token : tokens) {
    if (out.size() > 1) out += " ";
    out += oString(token->getText()).toUTF8();
  }
  return out + "]";
}

}  // namespace orvik
