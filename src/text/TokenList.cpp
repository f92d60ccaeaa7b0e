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

// Each thread keeps the first chunk of the last list it ended for the next
// list it builds (nearly every list needs one chunk alone), as it keeps the
// list object (KeptPerThread).
using SpareChunk = platform::ThreadSpare<freeChunk>;

}  // namespace

TokenList::TokenList() { inlineText_[0] = 0; }

TokenList::TokenList(const oString& text) : length_(static_cast<unsigned>(text.size())) {
  if (length_ >= kInlineTextUnits) units_ = new char16_t[length_ + 1];
  std::copy(text.begin(), text.end(), units_);
  units_[length_] = 0;
}

void TokenList::keepIndex(int stepsBeforeIndex) {
  if (!tokenIndex_) tokenIndex_.reset(new TokenIndex(*this, stepsBeforeIndex));
}

TokenList::~TokenList() {
  // Tokens own nothing: their storage is all there is to give back.
  static_assert(std::is_trivially_destructible<Token>::value, "a token owns nothing");
  const unsigned allocated = std::min(chunkCount_, kAllocatedChunks);
  for (unsigned i = 0; i < allocated; ++i) {
    if (i == 0 && SpareChunk::keep(chunks_[0])) continue;
    freeChunk(chunks_[i]);
  }
  if (chunks_ != firstChunks_) delete[] chunks_;
  if (units_ != inlineText_) delete[] units_;
  for (void* region : regions_) platform::freeLargePages(region, platform::kLargePageBytes);
}

Token* TokenList::newChunk() {
  static_assert(static_cast<size_t>(kChunkAlignment) == kChunkBytes,
                "chunks are aligned to their size");
  static_assert(platform::kLargePageBytes % kChunkBytes == 0, "regions are cut into chunks");
  static_assert(kChunkBytes <= platform::kLargePageBytes, "a chunk must fit a region");
  static_assert(platform::kLargeRequestUnits <= kAllocatedChunks * kChunkTokens,
                "a short request's tokens (one a unit at most) take no region");
  if (chunkCount_ < kAllocatedChunks) {
    if (chunkCount_ == 0) {
      if (void* chunk = SpareChunk::take()) return static_cast<Token*>(chunk);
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
  if (chunkCount_ == chunkCapacity_) {  // first, so that a chunk is never lost
    auto** table = new Token*[2 * chunkCapacity_];
    std::copy(chunks_, chunks_ + chunkCount_, table);
    if (chunks_ != firstChunks_) delete[] chunks_;
    chunks_ = table;
    chunkCapacity_ *= 2;
  }
  Token* const chunk = newChunk();
  chunks_[chunkCount_++] = chunk;
  new (chunk) ChunkHead{this, size_};
  free_ = chunk + kFirstSlot;
  chunkEnd_ = free_ + kChunkTokens;
}

void TokenList::trim(unsigned* start, unsigned* end) const {
  const char16_t* const units = units_;
  while (*end > *start && oString::isTrimmedWhiteSpace(units[*end - 1])) --*end;
  while (*start < *end && oString::isTrimmedWhiteSpace(units[*start])) ++*start;
}

Token* TokenList::getSelectedToken() const {
  // Chunk by chunk, in order, as at() would find them.
  unsigned left = size_;
  for (unsigned c = 0; c < chunkCount_; ++c) {
    Token* const chunk = chunks_[c];
    const unsigned count = std::min(left, kChunkTokens);
    for (Token* token = chunk + kFirstSlot; token != chunk + kFirstSlot + count; ++token) {
      if (token->isSelected()) return token;
    }
    left -= count;
  }
  return nullptr;
}

}  // namespace orvik
