// A fixed set of words, exact and case-sensitive, filled once from constant
// data and only read afterwards, so a function-local static one may be shared
// by any number of threads.
//
//   static const WordSet connectors = {",", "&", "of", "and"};
//   connectors.contains(token->getText());
//
// A set of at most kMostPacked short ASCII words (up to kLongestPacked units
// each, as the tokenizer's abbreviations) packs each word into one integer
// key, one byte a unit, in a small open-addressed table: a lookup builds no
// string and hashes no bytes. Other sets hash with oString::hashCode, which
// reads every code point, so cheap tests come first: a word longer than every
// entry (a walk can meet a token of a megabyte), beginning with a unit no
// entry begins with, or whose length, first and last unit together match no
// entry's (a filter of 512 bits: most words, for most lists) is answered
// without hashing.
#pragma once

#include <cstddef>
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
  // A list of UTF-16 words.
  template <size_t N>
  explicit WordSet(const char16_t* const (&words)[N]) {
    std::vector<oString> entries;
    for (const char16_t* word : words) entries.emplace_back(word);
    fill(entries);
  }
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;

  // Whether word is an entry.
  bool contains(oStringView word) const {
    if (isRuledOut(word.data(), word.size())) return false;
    if (!slots_.empty()) return containsPacked(word.data(), word.size());
    return words_.count(oString(word)) != 0;
  }
  // Whether text, lowercased as oString::toLowerCase does (which keeps its
  // length and lowercases A-Z alone), is in the set; a text whose length or
  // lowercased first and last units rule it out is not copied.
  bool containsLowercased(oStringView text) const {
    if (text.size() > longest_) return false;
    if (!text.empty() &&
        !mayHold(text.size(), lowerAscii(text[0]), lowerAscii(text[text.size() - 1]))) {
      return false;
    }
    return contains(oString(text).toLowerCase());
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
  // The quick tests: too long, or a first unit, length and last unit that no
  // entry has.
  bool isRuledOut(const char16_t* data, size_t length) const {
    if (length > longest_) return true;
    return length != 0 &&
           (!mayStartWith(data[0]) || !mayHold(length, data[0], data[length - 1]));
  }

  static constexpr size_t kLongestPacked = 8;  // units: one byte each in a 64-bit key
  static constexpr size_t kMostPacked = 128;   // at most half of kSlots
  static constexpr unsigned kSlotBits = 8;
  static constexpr unsigned kSlots = 1u << kSlotBits;

  void fill(const std::vector<oString>& entries);
  void add(const oString& entry);

  // The units of a word of 1 to kLongestPacked units from U+0001 to U+007F,
  // first unit in the highest byte; 0 for any other word. The first byte is
  // never 0, so the key also fixes the length.
  static uint64_t key(const char16_t* data, size_t length) {
    if (length == 0 || length > kLongestPacked) return 0;
    uint64_t k = 0;
    for (size_t i = 0; i < length; ++i) {
      const char16_t unit = data[i];
      if (unit == 0 || unit >= 0x80) return 0;
      k = (k << 8) | unit;
    }
    return k;
  }
  static unsigned slotOf(uint64_t k) {
    return static_cast<unsigned>((k * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }
  bool containsPacked(const char16_t* data, size_t length) const {
    const uint64_t k = key(data, length);
    if (k == 0) return false;
    for (unsigned slot = slotOf(k);; slot = (slot + 1) % kSlots) {
      if (slots_[slot] == k) return true;
      if (slots_[slot] == 0) return false;
    }
  }

  static unsigned filterBit(size_t length, char16_t first, char16_t last) {
    const uint32_t key = static_cast<uint32_t>(length) * 0x9E3779B1u ^
                         static_cast<uint32_t>(first) * 0x85EBCA77u ^
                         static_cast<uint32_t>(last) * 0xC2B2AE3Du;
    return (key >> 23) & 511;
  }

  std::vector<uint64_t> slots_;  // packed keys (0: empty); none for a hashed set
  std::unordered_set<oString, oStringHash> words_;  // a hashed set's entries
  size_t longest_ = 0;
  uint64_t asciiFirst_[2] = {0, 0};  // the first units below 128 of the entries
  bool otherFirst_ = false;          // an entry begins with any other unit
  uint64_t filter_[8] = {};          // mayHold's bits, one set for each entry
};

}  // namespace orvik
