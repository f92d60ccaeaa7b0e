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

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "Token.h"
#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TextToken.h"

namespace orvik {

class TokenIndex;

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
  // Walks the list in order, yielding Entry values.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = Entry;

    const_iterator(const TokenList* list, unsigned index) : list_(list), index_(index) {}
    Entry operator*() const { return Entry(list_->at(index_)); }
    Token* operator->() const { return list_->at(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    const TokenList* list_;
    unsigned index_;
  };

  TokenList();
  // A list whose emplaced tokens are cut from text (copied once, here).
  explicit TokenList(const oString& text);

  // The analysed text the emplaced tokens refer to (empty for TokenList()).
  const oString& getText() const { return text_; }

  // Builds the TextToken over [start, end) of getText() in the list's
  // storage and appends it: unlinked, flags clear, its text those units,
  // trimmed like every token text (offsets past the text are cut to it).
  // Never null; throws std::bad_alloc as new does.
  TextToken* emplaceTextToken(unsigned start, unsigned end, bool sentenceStart,
                              bool beginningOfLine, unsigned lineNumber) {
    const unsigned length = static_cast<unsigned>(text_.size());
    const unsigned first = std::min(start, length);
    const unsigned last = std::min(std::max(end, first), length);
    return emplace(first, last, sentenceStart, beginningOfLine, lineNumber, true);
  }
  // emplaceTextToken for a tokenizer that knows its cut: start <= end <=
  // getText().size(), and neither the unit at start nor the one before end
  // is one that oString::trimWhiteSpace removes (the word tokenizer cuts at
  // every delimiter, and each of those units is one). The token's text is
  // then the units as they are, with nothing to cut or trim.
  TextToken* emplaceCutTextToken(unsigned start, unsigned end, bool sentenceStart,
                                 bool beginningOfLine, unsigned lineNumber) {
    return emplace(start, end, sentenceStart, beginningOfLine, lineNumber, false);
  }

  // Takes a reference to token at the end of the list; null is ignored.
  void append(scoped_refptr<Token> token);

  unsigned size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  // The token at index i, null when i is not below size().
  Token* at(unsigned i) const {
    if (i >= size_) return nullptr;
    if (!index_.empty()) return index_[i];
    return chunks_[i / kChunkTokens] + i % kChunkTokens;
  }
  Token* getFirstToken() const { return at(0); }
  Token* getLastToken() const { return isEmpty() ? nullptr : at(size_ - 1); }
  // The first token whose isSelected() is true, null when none is.
  Token* getSelectedToken() const;

  // From now on the list keeps an index of its tokens for the walks of a
  // whole-text call, which they read after walking stepsBeforeIndex tokens
  // (text/TokenIndex.h: kStepsBeforeIndex; tests pass 0 to read it always).
  // getIndex() is null until then.
  void keepIndex(int stepsBeforeIndex);
  TokenIndex* getIndex() const { return tokenIndex_.get(); }

  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

 protected:
  ~TokenList() override;

 private:
  // Emplaced tokens live in chunks of this many, filled in order, so the
  // token at index i is found by arithmetic and no index is kept: for a
  // million tokens an index would be another 8 MB, copied as it grew.
  // 256 tokens are 24 KB: a short text needs one chunk, which the allocator
  // hands out again request after request.
  static constexpr unsigned kChunkTokens = 256;
  static constexpr size_t kChunkBytes = kChunkTokens * sizeof(TextToken);
  // The first chunks come from the allocator; a list longer than that (a
  // text of some 10 KB and more) takes the rest from large-page regions
  // (platform/LargePages.h says why), cut into chunks in order.
  static constexpr unsigned kAllocatedChunks = 8;

  // Raw storage for the next chunk; throws std::bad_alloc.
  TextToken* newChunk();
  // Makes the next chunk the one emplace() fills; throws std::bad_alloc.
  void addChunk();
  // index_.push_back(token), kept out of the inline path.
  void addToIndex(Token* token);

  // In order: a failure at any step (an allocation) leaves the list as it
  // was, plus at most a built token that the destructor ends.
  TextToken* emplace(unsigned start, unsigned end, bool sentenceStart, bool beginningOfLine,
                     unsigned lineNumber, bool trim) {
    if (free_ == chunkEnd_) addChunk();
    auto* token = new (free_) TextToken(TextToken::InList(), this, text_, start, end,
                                        sentenceStart, beginningOfLine, lineNumber, trim);
    ++free_;
    ++emplaced_;
    if (!index_.empty()) addToIndex(token);  // a failure here leaves an orphan, ended later
    ++size_;
    return token;
  }

  oString text_;  // never changed: the emplaced tokens point into it
  unsigned size_ = 0;
  // Raw storage, kChunkTokens TextTokens each; every slot below size_ is
  // built (while index_ is empty).
  std::vector<TextToken*> chunks_;
  // The large-page regions the chunks past kAllocatedChunks are cut from,
  // and the unused rest of the last one.
  std::vector<void*> regions_;
  char* regionFree_ = nullptr;
  char* regionEnd_ = nullptr;
  // Tokens built elsewhere, one counted reference each.
  std::vector<scoped_refptr<Token>> foreign_;
  // Every token in order, kept only once a token built elsewhere has been
  // appended (tests build lists by hand); empty otherwise.
  std::vector<Token*> index_;
  // Emplaced tokens, counted apart from size_ for the destructor.
  unsigned emplaced_ = 0;
  // The next free slot of the last chunk and that chunk's end (both null
  // before the first chunk).
  TextToken* free_ = nullptr;
  TextToken* chunkEnd_ = nullptr;
  std::unique_ptr<TokenIndex> tokenIndex_;
};

}  // namespace orvik
