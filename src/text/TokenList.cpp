#include "text/TokenList.h"

#include <algorithm>
#include <new>
#include <type_traits>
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

// Chunks are aligned to their size: a token finds its chunk's head by
// rounding its address down.
constexpr std::align_val_t kChunkAlignment{4096};

void freeChunk(void* chunk) { ::operator delete(chunk, kChunkAlignment); }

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
    freeChunk(spare.chunk);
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

TokenList::TokenList() = default;
TokenList::TokenList(const oString& text) : text_(text) {}

void TokenList::keepIndex(int stepsBeforeIndex) {
  if (!tokenIndex_) tokenIndex_.reset(new TokenIndex(*this, stepsBeforeIndex));
}

TokenList::~TokenList() {
  // Tokens own nothing: their storage is all there is to give back.
  static_assert(std::is_trivially_destructible<Token>::value, "a token owns nothing");
  const size_t allocated = std::min<size_t>(chunks_.size(), kAllocatedChunks);
  for (size_t i = 0; i < allocated; ++i) {
    if (i == 0 && keepSpareChunk(chunks_[0])) continue;
    freeChunk(chunks_[i]);
  }
  for (void* region : regions_) platform::freeLargePages(region, platform::kLargePageBytes);
}

Token* TokenList::newChunk() {
  static_assert(static_cast<size_t>(kChunkAlignment) == kChunkBytes,
                "chunks are aligned to their size");
  static_assert(platform::kLargePageBytes % kChunkBytes == 0, "regions are cut into chunks");
  static_assert(kChunkBytes <= platform::kLargePageBytes, "a chunk must fit a region");
  static_assert(platform::kLargeRequestUnits <= kAllocatedChunks * kChunkTokens,
                "a short request's tokens (one a unit at most) take no region");
  if (chunks_.size() < kAllocatedChunks) {
    if (chunks_.empty()) {
      if (void* chunk = takeSpareChunk()) return static_cast<Token*>(chunk);
    }
    return static_cast<Token*>(::operator new(kChunkBytes, kChunkAlignment));
  }
  if (static_cast<size_t>(regionEnd_ - regionFree_) < kChunkBytes) {
    makeRoomForOne(&regions_);  // may throw: nothing is mapped yet
    void* region = platform::allocateLargePages(platform::kLargePageBytes);
    if (region == nullptr) throw std::bad_alloc();
    regions_.push_back(region);
    regionFree_ = static_cast<char*>(region);
    regionEnd_ = regionFree_ + platform::kLargePageBytes;
  }
  auto* chunk = reinterpret_cast<Token*>(regionFree_);
  regionFree_ += kChunkBytes;
  return chunk;
}

void TokenList::addChunk() {
  makeRoomForOne(&chunks_);  // first, so that a chunk is never lost
  Token* const chunk = newChunk();
  chunks_.push_back(chunk);
  new (chunk) ChunkHead{this, size_};
  free_ = chunk + kFirstSlot;
  chunkEnd_ = free_ + kChunkTokens;
}

void TokenList::trim(unsigned* start, unsigned* end) const {
  const char16_t* const units = text_.data();
  while (*end > *start && oString::isTrimmedWhiteSpace(units[*end - 1])) --*end;
  while (*start < *end && oString::isTrimmedWhiteSpace(units[*start])) ++*start;
}

Token* TokenList::getSelectedToken() const {
  // Chunk by chunk, in order, as at() would find them.
  unsigned left = size_;
  for (Token* chunk : chunks_) {
    const unsigned count = std::min(left, kChunkTokens);
    for (Token* token = chunk + kFirstSlot; token != chunk + kFirstSlot + count; ++token) {
      if (token->isSelected()) return token;
    }
    left -= count;
  }
  return nullptr;
}

}  // namespace orvik
