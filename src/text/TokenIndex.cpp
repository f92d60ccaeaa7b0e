#include "text/TokenIndex.h"

#include <algorithm>

namespace orvik {

int TokenIndex::positionOf(const Token* token) const {
  const unsigned size = list_.size();
  for (unsigned guess : {lastPosition_, lastPosition_ + 1}) {
    if (guess < size && list_.at(guess) == token) {
      lastPosition_ = guess;
      return static_cast<int>(guess);
    }
  }
  const unsigned start = token->getStartOffset();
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
