// A fixed set of words, exact and case-sensitive, filled once from constant
// data and only read afterwards, so a function-local static one may be shared
// by any number of threads.
//
//   static const WordSet connectors = {",", "&", "of", "and"};
//   connectors.contains(token->getText());
//
// Lookups hash with oString::hashCode, which reads every code point, so cheap
// tests come first: a word longer than every entry (a walk can meet a token of
// a megabyte), beginning with a unit no entry begins with, or whose length,
// first and last unit together match no entry's (a filter of 512 bits: most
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
    if (!word.empty() && (!mayStartWith(word[0]) ||
                          !mayHold(word.size(), word[0], word[word.size() - 1]))) {
      return false;
    }
    return words_.count(word) != 0;
  }
  // Whether text, lowercased as oString::toLowerCase does (which keeps its
  // length and lowercases A-Z alone), is in the set; a text whose length or
  // lowercased first and last units rule it out is not copied.
  bool containsLowercased(const oString& text) const {
    if (text.size() > longest_) return false;
    if (!text.empty() &&
        !mayHold(text.size(), lowerAscii(text[0]), lowerAscii(text[text.size() - 1]))) {
      return false;
    }
    return contains(text.toLowerCase());
  }
  // Whether some entry of this many units begins with first and ends with
  // last (false answers are sure; true ones may be wrong). Not for length 0.
  bool mayHold(size_t length, char16_t first, char16_t last) const {
    const unsigned bit = filterBit(length, first, last);
    return ((filter_[bit / 64] >> (bit % 64)) & 1) != 0;
  }
  // A-Z lowercased, as oString::toLowerCase changes them; any other unit kept.
  static char16_t lowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
  }
  // The length of the longest entry, in units.
  size_t longest() const { return longest_; }
  // Whether some entry begins with this unit.
  bool mayStartWith(char16_t unit) const {
    return unit < 128 ? ((asciiFirst_[unit / 64] >> (unit % 64)) & 1) != 0 : otherFirst_;
  }

 private:
  void add(const char* word);
  static unsigned filterBit(size_t length, char16_t first, char16_t last) {
    const uint32_t key = static_cast<uint32_t>(length) * 0x9E3779B1u ^
                         static_cast<uint32_t>(first) * 0x85EBCA77u ^
                         static_cast<uint32_t>(last) * 0xC2B2AE3Du;
    return (key >> 23) & 511;
  }

  std::unordered_set<oString, oStringHash> words_;
  size_t longest_ = 0;
  uint64_t asciiFirst_[2] = {0, 0};  // the first units below 128 of the entries
  bool otherFirst_ = false;          // an entry begins with any other unit
  uint64_t filter_[8] = {};          // mayHold's bits, one set for each entry
};

}  // namespace orvik
