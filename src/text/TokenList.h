// The tokens of one text, in text order.
//
// The list is the only owner of its tokens, and the only place they are
// built: emplaceTextToken() appends a token over offsets of the list's one
// copy of the analysed text, linked after the token appended before it (a
// token's neighbours are the list's tokens beside it). Tokens are appended
// at the end only; flagging them is the tokenizer's job. Tests build their
// lists the same way, by offsets:
//
//   scoped_refptr<TokenList> list(new TokenList(oString(u"a b")));
//   list->emplaceTextToken(0, 1, false, true, 0);
//   list->emplaceTextToken(2, 3, false, false, 0);
//   list->at(1)->getPreviousToken() == list->at(0);   // true
//
// Storage: a text of a megabyte is up to a million tokens, so the list does
// not allocate them one by one: they live in chunks of kChunkBytes, aligned
// to that size, whose addresses never move (nothing is reserved ahead). The
// first slot of a chunk is its head: the list and the position of the
// chunk's first token, which a token finds by rounding its own address down.
// A token has no count of its own: a reference taken on it is a reference on
// its list (Token::addRef), so a token held from outside keeps its whole list
// alive.
//
// The list is itself reference counted (count 0 at construction). The
// tokenizers answer scoped_refptr<TokenList>, which holds the one reference;
// the request keeps it until the analyzer has returned.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "Token.h"
#include "common/String.h"
#include "platform/RefCounted.h"
#include "platform/ThreadSpare.h"

namespace orvik {

class TokenIndex;

class TokenList final : public RefCounted, public platform::KeptPerThread<TokenList> {
 public:
  // One token of the list as iteration yields it: a plain pointer that reads
  // like a counted handle (get(), ->, *), without touching a count. Converts
  // to a counted handle where one is wanted.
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
  // A list whose tokens are cut from text (copied once, here).
  explicit TokenList(const oString& text);


  // The analysed text the tokens refer to (empty for TokenList()).
  oStringView getText() const { return oStringView(units_, length_); }

  // Builds the token over [start, end) of getText() and appends it, linked
  // after the last one: flags clear but for the two marks given, its text
  // those units trimmed of white space (offsets past the text are cut to
  // it). Never null; throws std::bad_alloc as new does.
  Token* emplaceTextToken(unsigned start, unsigned end, bool sentenceStart, bool beginningOfLine,
                          unsigned lineNumber) {
    const unsigned first = std::min(start, length_);
    const unsigned last = std::min(std::max(end, first), length_);
    unsigned textStart = first;
    unsigned textEnd = last;
    if (first < last && (!isSurelyNotWhiteSpace(units_[first]) ||
                         !isSurelyNotWhiteSpace(units_[last - 1]))) {
      trim(&textStart, &textEnd);
    }
    return emplace(first, last, textStart, textEnd, sentenceStart, beginningOfLine, lineNumber);
  }
  // emplaceTextToken for a tokenizer that knows its cut: start <= end <=
  // getText().size(), and neither the unit at start nor the one before end
  // is one that oString::trimWhiteSpace removes (the word tokenizer cuts at
  // every delimiter, and each of those units is one). The token's text is
  // then the units as they are.
  Token* emplaceCutTextToken(unsigned start, unsigned end, bool sentenceStart,
                             bool beginningOfLine, unsigned lineNumber) {
    return emplace(start, end, start, end, sentenceStart, beginningOfLine, lineNumber);
  }

  unsigned size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  // The token at index i, null when i is not below size().
  Token* at(unsigned i) const {
    if (i >= size_) return nullptr;
    return chunks_[i / kChunkTokens] + kFirstSlot + i % kChunkTokens;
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
  friend class Token;

  // A chunk's head, in its first slot.
  struct ChunkHead {
    const TokenList* list;
    unsigned firstIndex;  // the position of the chunk's first token
  };
  // Chunks of 4 KB, the smallest page of every system we run on, so that
  // large-page regions cut into chunks keep them aligned: the head and 127
  // tokens (145 on 32 bits), filled in order, so the token at index i is
  // found by arithmetic and no index is kept (for a million tokens an index
  // would be another 8 MB, copied as it grew). A short text needs one chunk,
  // which its thread keeps for the next list.
  static constexpr size_t kChunkBytes = 4096;
  static constexpr unsigned kFirstSlot = 1;
  static constexpr unsigned kChunkTokens = kChunkBytes / sizeof(Token) - kFirstSlot;
  static_assert(sizeof(ChunkHead) <= sizeof(Token), "a head fits a slot");
  static_assert(sizeof(void*) != 8 || sizeof(Token) == 32, "a token is 32 bytes (28 on 32 bits)");
  // The first chunks come from the allocator; a list longer than that (a
  // text of some 10 KB and more) takes the rest from large-page regions
  // (platform/LargePages.h says why), cut into chunks in order.
  static constexpr unsigned kAllocatedChunks = 17;
  // The head of the chunk token lies in.
  static const ChunkHead& headOf(const Token* token) {
    return *reinterpret_cast<const ChunkHead*>(reinterpret_cast<uintptr_t>(token) &
                                               ~uintptr_t{kChunkBytes - 1});
  }
  // token's slot in its chunk, from kFirstSlot.
  static unsigned slotOf(const Token* token) {
    return static_cast<unsigned>((reinterpret_cast<uintptr_t>(token) & (kChunkBytes - 1)) /
                                 sizeof(Token));
  }

  // Raw storage for the next chunk; throws std::bad_alloc.
  Token* newChunk();
  // Makes the next chunk the one emplace() fills; throws std::bad_alloc.
  void addChunk();

  // No unit of U+0021 to U+0084 or above U+3000 is white space to
  // oString::trimWhiteSpace: a token that begins and ends with one (nearly
  // every token) needs no trimming pass.
  static bool isSurelyNotWhiteSpace(char16_t unit) {
    return (unit > 0x20 && unit < 0x85) || unit > 0x3000;
  }
  // Moves [*start, *end) of the text in past white space at both ends.
  void trim(unsigned* start, unsigned* end) const;

  // In order: a failure (an allocation) leaves the list as it was.
  Token* emplace(unsigned start, unsigned end, unsigned textStart, unsigned textEnd,
                 bool sentenceStart, bool beginningOfLine, unsigned lineNumber) {
    if (free_ == chunkEnd_) addChunk();
    const auto marks =
        static_cast<uint8_t>(Token::kLast | (sentenceStart ? Token::kSentenceStart : 0) |
                             (beginningOfLine ? Token::kBeginningOfLine : 0));
    auto* token = new (free_) Token(units_ + textStart, textEnd - textStart, start, end,
                                    lineNumber, marks);
    if (last_ != nullptr) last_->setMark(Token::kLast, false);
    last_ = token;
    ++free_;
    ++size_;
    return token;
  }

  // The text, never changed (the tokens read their texts from it), with a
  // terminating 0: in the list itself when it is shorter than
  // kInlineTextUnits (a line or a message: the list object is what its
  // thread keeps), else in a block of its own.
  static constexpr unsigned kInlineTextUnits = 512;
  char16_t inlineText_[kInlineTextUnits];
  char16_t* units_ = inlineText_;
  unsigned length_ = 0;
  unsigned size_ = 0;
  // Raw storage, a head and kChunkTokens tokens each; every token slot
  // below size_ is built. The table of chunks is firstChunks_ until a list
  // needs more, then a block of its own.
  Token* firstChunks_[kAllocatedChunks];
  Token** chunks_ = firstChunks_;
  unsigned chunkCount_ = 0;
  unsigned chunkCapacity_ = kAllocatedChunks;
  Token* last_ = nullptr;
  // The large-page regions the chunks past kAllocatedChunks are cut from,
  // and the unused rest of the last one.
  std::vector<void*> regions_;
  char* regionFree_ = nullptr;
  char* regionEnd_ = nullptr;
  // The next free slot of the last chunk and that chunk's end (both null
  // before the first chunk).
  Token* free_ = nullptr;
  Token* chunkEnd_ = nullptr;
  std::unique_ptr<TokenIndex> tokenIndex_;
};

// --- Token's inline parts, which read its list --------------------------------

inline const TokenList* Token::getList() const { return TokenList::headOf(this).list; }
inline unsigned Token::getIndex() const {
  return TokenList::headOf(this).firstIndex + TokenList::slotOf(this) - TokenList::kFirstSlot;
}

inline void Token::addRef() const { getList()->addRef(); }
inline void Token::release() const { getList()->release(); }
inline bool Token::hasOneRef() const { return getList()->hasOneRef(); }

inline oStringView Token::getAnalysedText() const { return getList()->getText(); }

inline Token* Token::getNextToken() const {
  if (hasMark(kLast)) return nullptr;
  // The next slot of the same chunk, unless this token ends its chunk.
  if (TokenList::slotOf(this) != TokenList::kFirstSlot + TokenList::kChunkTokens - 1) {
    return const_cast<Token*>(this) + 1;
  }
  return getList()->at(getIndex() + 1);
}

inline Token* Token::getPreviousToken() const {
  if (TokenList::slotOf(this) != TokenList::kFirstSlot) return const_cast<Token*>(this) - 1;
  const TokenList::ChunkHead& head = TokenList::headOf(this);
  return head.firstIndex == 0 ? nullptr : head.list->at(head.firstIndex - 1);
}

}  // namespace orvik
