/*
 * Builds the set in one pass: the constructors hand their words to fill, which picks one storage
 * for the whole list before add enters each word in the quick tests and then in that storage.
 */
#include "annotation/util/WordSet.h"

#include <algorithm>

namespace orvik {

WordSet::WordSet(std::initializer_list<const char*> words)
    : WordSet(std::vector<const char*>(words)) {}

WordSet::WordSet(const std::vector<const char*>& words) {
  std::vector<oString> entries;
  entries.reserve(words.size());
  for (const char* word : words) entries.emplace_back(word);
  fill(entries);
}

void WordSet::fill(const std::vector<oString>& entries) {
  bool packed = !entries.empty() && entries.size() <= kMostPacked;
  for (const oString& entry : entries) {
    // A single word without a key, such as one of nine units, sends the whole list to hashing.
    packed = packed && key(entry.data(), entry.size()) != 0;
  }
  if (packed) {
    // Must precede the adds: add and contains take an empty slots_ to mean a hashed set.
    slots_.assign(kSlots, 0);
  } else {
    words_.reserve(entries.size());
  }
  for (const oString& entry : entries) add(entry);
}

void WordSet::add(const oString& entry) {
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
  if (slots_.empty()) {
    words_.insert(entry);
    return;
  }
  const uint64_t k = key(entry.data(), entry.size());
  // At most 128 of the 256 slots fill, so probing ends at a free one, or at the equal key of a
  // duplicate.
  unsigned slot = slotOf(k);
  while (slots_[slot] != 0 && slots_[slot] != k) slot = (slot + 1) % kSlots;
  slots_[slot] = k;
}

}  // namespace orvik
