#include "text/TokenIndex.h"

#include <algorithm>

namespace orvik {

namespace {

// How many tokens from the position answered last and from the touched
// token's a position is looked for before a binary search: the walks ask
// about tokens beside one of those two; the search (some 20 reads of a
// million tokens, each likely a cache miss) is left for the others.
constexpr unsigned kNearby = 16;

}  // namespace

int TokenIndex::positionOf(const Token* token) const {
  const unsigned size = list_.size();
  const unsigned start = token->getStartOffset();
  for (unsigned base : {touchedPosition_, lastPosition_}) {
    if (base >= size) continue;
    const bool after = start > list_.at(base)->getStartOffset();
    for (unsigned d = 0; d <= kNearby; ++d) {
      if (after ? base + d >= size : d > base) break;
      const unsigned guess = after ? base + d : base - d;
      if (list_.at(guess) == token) {
        lastPosition_ = guess;
        return static_cast<int>(guess);
      }
    }
  }
  unsigned low = 0;
  unsigned high = size;
  while (low < high) {
    const unsigned middle = low + (high - low) / 2;
    if (list_.at(middle)->getStartOffset() < start) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < size && list_.at(low) == token) {
    lastPosition_ = low;
    return static_cast<int>(low);
  }
  return -1;
}

const Token* TokenIndex::followNext(const Token* token, unsigned count) const {
  const int position = positionOf(token);
  if (position < 0) return nullptr;
  const unsigned last = list_.size() - 1;
  return list_.at(std::min<unsigned>(last, static_cast<unsigned>(position) + std::min(count, last)));
}

}  // namespace orvik
