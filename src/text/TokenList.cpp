#include "text/TokenList.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orvik {

namespace {

// Chunk sizes in tokens: a short message needs one small chunk, and a text
// of a million tokens needs a few dozen chunks, none of them copied.
constexpr size_t kFirstChunkTokens = 16;
constexpr size_t kLargestChunkTokens = 4096;

}  // namespace

TokenList::TokenList(const oString& text) : text_(text) {}

TokenList::~TokenList() {
  // The emplaced tokens are the list's own storage: end them here, last
  // first, whatever their (forwarded, so now zero) count says.
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    auto* tokens = reinterpret_cast<TextToken*>(chunk->bytes.get());
    for (size_t i = chunk->used; i-- > 0;) tokens[i].~TextToken();
  }
}

TextToken* TokenList::allocateSlot() {
  if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) {
    const size_t capacity =
        chunks_.empty() ? kFirstChunkTokens
                        : std::min(chunks_.back().capacity * 2, kLargestChunkTokens);
    Chunk chunk;
    chunk.bytes.reset(new unsigned char[capacity * sizeof(TextToken)]);
    chunk.capacity = capacity;
    chunks_.push_back(std::move(chunk));
  }
  Chunk& chunk = chunks_.back();
  return reinterpret_cast<TextToken*>(chunk.bytes.get()) + chunk.used;
}

TextToken* TokenList::emplaceTextToken(unsigned start, unsigned end, bool sentenceStart,
                                       bool beginningOfLine, unsigned lineNumber) {
  const unsigned length = static_cast<unsigned>(text_.size());
  const unsigned first = std::min(start, length);
  const unsigned last = std::min(std::max(end, first), length);
  TextToken* slot = allocateSlot();
  auto* token = new (slot) TextToken(TextToken::InList(), this, text_, first, last,
                                     sentenceStart, beginningOfLine, lineNumber);
  // Counted as built at once, so that the destructor ends it even if the
  // index below cannot grow.
  ++chunks_.back().used;
  tokens_.emplace_back(token);
  return token;
}

void TokenList::append(scoped_refptr<Token> token) {
  if (!token) return;
  Token* raw = token.get();
  foreign_.push_back(std::move(token));  // the reference first: no entry without one
  tokens_.emplace_back(raw);
}

Token* TokenList::getSelectedToken() const {
  for (const Entry& token : tokens_) {
    if (token->isSelected()) return token.get();
  }
  return nullptr;
}

}  // namespace orvik
