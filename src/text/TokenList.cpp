#include "text/TokenList.h"

#include <utility>

namespace orvik {

TokenList::~TokenList() = default;

void TokenList::append(scoped_refptr<Token> token) {
  if (token) tokens_.push_back(std::move(token));
}

Token* TokenList::getSelectedToken() const {
  for (const scoped_refptr<Token>& token : tokens_) {
    if (token->isSelected()) return token.get();
  }
  return nullptr;
}

}  // namespace orvik
