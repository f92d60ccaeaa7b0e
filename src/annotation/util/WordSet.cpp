#include "annotation/util/WordSet.h"

#include <algorithm>
#include <utility>

namespace orvik {

WordSet::WordSet(std::initializer_list<const char*> words) {
  words_.reserve(words.size());
  for (const char* word : words) add(word);
}

WordSet::WordSet(const std::vector<const char*>& words) {
  words_.reserve(words.size());
  for (const char* word : words) add(word);
}

void WordSet::add(const char* word) {
  oString entry(word);
  longest_ = std::max(longest_, entry.size());
  if (!entry.empty()) {
    const char16_t first = entry[0];
    if (first < 128) {
      asciiFirst_[first / 64] |= uint64_t{1} << (first % 64);
    } else {
      otherFirst_ = true;
    }
    const unsigned bit = filterBit(entry.size(), first, entry[entry.size() - 1]);
    filter_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  words_.insert(std::move(entry));
}

}  // namespace orvik
