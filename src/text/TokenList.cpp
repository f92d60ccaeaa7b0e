#include "text/TokenList.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/LargePages.h"
#include "platform/RequestScratch.h"
#include "text/TokenIndex.h"

namespace orvik {

namespace {

// Room for one more element, growing geometrically (reserve(size() + 1)
// alone would grow one element at a time).
template <class Vector>
void makeRoomForOne(Vector* v) {
  if (v->size() == v->capacity()) v->reserve(std::max<size_t>(8, 2 * v->capacity()));
}

// Every request builds a list and ends it, and nearly every list needs one
// chunk alone: a chunk is large enough that the allocator's fast paths do
// not serve it, so asking for it and giving it back cost more than
// building a short text's tokens. Each thread therefore keeps the first
// chunk of the last list it ended for the next list it builds.
//
// The state is trivially destructible, so it may be read until the thread
// is gone; the guard's destructor (registered when a chunk is first kept)
// frees the kept chunk as the thread ends, and from then on nothing is
// kept, so a list ended later on that thread (by a static's or another
// thread-local's destructor) frees its chunk itself.
struct SpareChunk {
  void* chunk;
  bool threadEnded;
};
thread_local SpareChunk spare = {nullptr, false};

struct SpareChunkGuard {
  ~SpareChunkGuard() {
    ::operator delete(spare.chunk);
    spare.chunk = nullptr;
    spare.threadEnded = true;
  }
};
thread_local SpareChunkGuard spareGuard;

// The thread's kept chunk, or null.
void* takeSpareChunk() {
  void* chunk = spare.chunk;
  spare.chunk = nullptr;
  return chunk;
}

// Keeps chunk for the thread's next list; false when one is kept already
// or the thread is ending (the caller frees chunk then).
bool keepSpareChunk(void* chunk) {
  if (spare.chunk != nullptr || spare.threadEnded) return false;
  static_cast<void>(&spareGuard);  // registers the guard's destructor once
  spare.chunk = chunk;
  return true;
}

}  // namespace

const TokenList* Token::getList() const { return static_cast<const TokenList*>(owner_); }

TokenList::TokenList() = default;
TokenList::TokenList(const oString& text) : text_(text) {}

void TokenList::keepIndex(int stepsBeforeIndex) {
  if (!tokenIndex_) tokenIndex_.reset(new TokenIndex(*this, stepsBeforeIndex));
}

TokenList::~TokenList() {
  // The emplaced tokens are the list's own storage: end them here, last
  // first, whatever their (forwarded, so now zero) count says.
  // Chunk by chunk, so a token costs its own end and no index arithmetic;
  // the last chunk holds what the others leave. Of an emplaced token only
  // its text owns anything (its analysed text is the list's, and the rest
  // are plain values), so ending the text is all its destructor would do,
  // and the storage is released right after without it.
  for (size_t c = chunks_.size(); c-- > 0;) {
    TextToken* const chunk = chunks_[c];
    const unsigned before = static_cast<unsigned>(c) * kChunkTokens;
    TextToken* token = chunk + std::min(emplaced_ - std::min(emplaced_, before), kChunkTokens);
    while (token != chunk) (--token)->text_.~oString();
  }
  const size_t allocated = std::min<size_t>(chunks_.size(), kAllocatedChunks);
  for (size_t i = 0; i < allocated; ++i) {
    if (i == 0 && keepSpareChunk(chunks_[0])) continue;
    ::operator delete(chunks_[i]);
  }
  for (void* region : regions_) platform::freeLargePages(region, platform::kLargePageBytes);
}

TextToken* TokenList::newChunk() {
  static_assert(kChunkBytes <= platform::kLargePageBytes, "a chunk must fit a region");
  static_assert(platform::kLargeRequestUnits <= kAllocatedChunks * kChunkTokens,
                "a short request's tokens (one a unit at most) take no region");
  if (chunks_.size() < kAllocatedChunks) {
    if (chunks_.empty()) {
      if (void* chunk = takeSpareChunk()) return static_cast<TextToken*>(chunk);
    }
    return static_cast<TextToken*>(::operator new(kChunkBytes));
  }
  if (static_cast<size_t>(regionEnd_ - regionFree_) < kChunkBytes) {
    makeRoomForOne(&regions_);  // may throw: nothing is mapped yet
    void* region = platform::allocateLargePages(platform::kLargePageBytes);
    if (region == nullptr) throw std::bad_alloc();
    regions_.push_back(region);
    regionFree_ = static_cast<char*>(region);
    regionEnd_ = regionFree_ + platform::kLargePageBytes;
  }
  auto* chunk = reinterpret_cast<TextToken*>(regionFree_);
  regionFree_ += kChunkBytes;
  return chunk;
}

void TokenList::addChunk() {
  makeRoomForOne(&chunks_);  // first, so that a chunk is never lost
  chunks_.push_back(newChunk());
  free_ = chunks_.back();
  chunkEnd_ = free_ + kChunkTokens;
}

void TokenList::addToIndex(Token* token) { index_.push_back(token); }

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
  if (!index_.empty()) {
    for (Token* token : index_) {
      if (token->isSelected()) return token;
    }
    return nullptr;
  }
  // Only emplaced tokens: chunk by chunk, in order, as at() would find them.
  unsigned left = emplaced_;
  for (TextToken* chunk : chunks_) {
    const unsigned count = std::min(left, kChunkTokens);
    for (TextToken* token = chunk; token != chunk + count; ++token) {
      if (token->isSelected()) return token;
    }
    left -= count;
  }
  return nullptr;
}

}  // namespace orvik
