// A fixed set of words, exact and case-sensitive, filled once from constant
// data and only read afterwards, so a function-local static one may be shared
// by any number of threads.
//
//   static const WordSet connectors = {",", "&", "of", "and"};
//   connectors.contains(token->getText());
//
// Lookups hash with oString::hashCode, which reads every code point, so two
// cheap tests come first: a word longer than every entry (a walk can meet a
// token of a megabyte) or beginning with a unit no entry begins with (most
// words, for most lists) is answered without hashing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "common/String.h"

namespace orvik {

class WordSet {
 public:
  WordSet(std::initializer_list<const char*> words);
  explicit WordSet(const std::vector<const char*>& words);
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;

  bool contains(const oString& word) const {
    if (word.size() > longest_) return false;
    if (!word.empty() && !mayStartWith(word[0])) return false;
    return words_.count(word) != 0;
  }
  // Whether text, lowercased as oString::toLowerCase does (which keeps its
  // length), is in the set; a text too long to be listed is not copied.
  bool containsLowercased(const oString& text) const {
    return text.size() <= longest_ && contains(text.toLowerCase());
  }
  // The length of the longest entry, in units.
  size_t longest() const { return longest_; }
  // Whether some entry begins with this unit.
  bool mayStartWith(char16_t unit) const {
    return unit < 128 ? ((asciiFirst_[unit / 64] >> (unit % 64)) & 1) != 0 : otherFirst_;
  }

 private:
  void add(const char* word);

  std::unordered_set<oString, oStringHash> words_;
  size_t longest_ = 0;
  uint64_t asciiFirst_[2] = {0, 0};  // the first units below 128 of the entries
  bool otherFirst_ = false;          // an entry begins with any other unit
};

}  // namespace orvik
