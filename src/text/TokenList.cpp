#include "text/TokenList.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orvik {

TokenList::TokenList(const oString& text) : text_(text) {}

TokenList::~TokenList() {
  // The emplaced tokens are the list's own storage: end them here, last
  // first, whatever their (forwarded, so now zero) count says.
  for (unsigned i = emplaced_; i-- > 0;) {
    (chunks_[i / kChunkTokens] + i % kChunkTokens)->~TextToken();
  }
  for (TextToken* chunk : chunks_) ::operator delete(chunk);
}

TextToken* TokenList::emplaceTextToken(unsigned start, unsigned end, bool sentenceStart,
                                       bool beginningOfLine, unsigned lineNumber) {
  // In order: a failure at any step (an allocation) leaves the list as it
  // was, plus at most a built token that the destructor ends.
  if (emplaced_ == chunks_.size() * kChunkTokens) {
    void* chunk = ::operator new(kChunkTokens * sizeof(TextToken));
    try {
      chunks_.push_back(static_cast<TextToken*>(chunk));
    } catch (...) {
      ::operator delete(chunk);
      throw;
    }
  }
  const unsigned length = static_cast<unsigned>(text_.size());
  const unsigned first = std::min(start, length);
  const unsigned last = std::min(std::max(end, first), length);
  TextToken* slot = chunks_[emplaced_ / kChunkTokens] + emplaced_ % kChunkTokens;
  auto* token = new (slot) TextToken(TextToken::InList(), this, text_, first, last,
                                     sentenceStart, beginningOfLine, lineNumber);
  ++emplaced_;
  if (!index_.empty()) index_.push_back(token);  // a failure here leaves an orphan, ended later
  ++size_;
  return token;
}

void TokenList::append(scoped_refptr<Token> token) {
  if (!token) return;
  // From here on the order is kept in index_, which starts with the tokens
  // emplaced so far.
  if (index_.empty()) {
    std::vector<Token*> index;
    index.reserve(size_ + 1);
    for (unsigned i = 0; i < size_; ++i) index.push_back(at(i));
    index_.swap(index);
  }
  Token* raw = token.get();
  foreign_.push_back(std::move(token));  // the reference first: no entry without one
  index_.push_back(raw);
  ++size_;
}

Token* TokenList::getSelectedToken() const {
  for (unsigned i = 0; i < size_; ++i) {
    Token* token = at(i);
    if (token->isSelected()) return token;
  }
  return nullptr;
}

}  // namespace orvik
