#include "regex/PatternSet.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

#include "regex/RegularExpression.h"

namespace orvik {

struct PatternSet::Characters {
  // Bit k of first[c] (last[c]): pattern k may match a text whose whole is
  // found from 0 and that begins (ends) with the ASCII character c.
  struct Masks {
    uint64_t first[128];
    uint64_t last[128];
    uint64_t firstCjk;  // the patterns whose matches may begin with a CJK character
  };

  // The masks, or null while the set is still young.
  const Masks* get(const PatternSet& set) {
    const Masks* ready = masks.load(std::memory_order_acquire);
    if (ready != nullptr) return ready;
    if (asks.fetch_add(1, std::memory_order_relaxed) < kAsksBeforeReading) return nullptr;
    std::call_once(once, [&] {
      read(set);
      masks.store(&owned, std::memory_order_release);
    });
    return &owned;
  }

 private:
  void read(const PatternSet& set) {
    std::fill(std::begin(owned.first), std::end(owned.first), ~uint64_t{0});
    std::fill(std::begin(owned.last), std::end(owned.last), ~uint64_t{0});
    owned.firstCjk = ~uint64_t{0};
    for (size_t k = 0; k < set.patterns_.size(); ++k) {
      const oRegex* pattern = set.patterns_[k];
      if (pattern == nullptr || !pattern->bounds().anchoredWhole) continue;
      const MatchEndings* endings = pattern->endings();
      if (endings == nullptr || endings->nullable()) continue;
      const CharacterSet& first = endings->firstCharacters();
      const CharacterSet last = endings->lastCharacters();
      const uint64_t bit = uint64_t{1} << k;
      if (!first.cjk) owned.firstCjk &= ~bit;
      for (unsigned c = 0; c < 128; ++c) {
        if (!first.has(c)) owned.first[c] &= ~bit;
        if (!last.has(c)) owned.last[c] &= ~bit;
      }
    }
  }

  std::atomic<uint32_t> asks{0};
  std::once_flag once;
  std::atomic<const Masks*> masks{nullptr};
  Masks owned;
};

PatternSet::PatternSet(const std::vector<const oRegex*>& patterns)
    : patterns_(patterns.begin(),
                patterns.begin() + static_cast<long>(std::min(patterns.size(), kMaxPatterns))),
      characters_(std::make_shared<Characters>()) {
  for (size_t k = 0; k < patterns_.size(); ++k) {
    uint32_t shortest = 0, longest = PatternBounds::kUnbounded;
    if (patterns_[k] != nullptr) {
      compiled_ |= uint64_t{1} << k;
      const PatternBounds bounds = patterns_[k]->bounds();
      if (bounds.known) {
        shortest = bounds.minLength;
        // A find from 0 of a pattern anchored at both ends matches the whole
        // text (a text judged by length has no final line terminator).
        if (bounds.anchoredWhole) longest = bounds.maxLength;
      }
    }
    shortest_.push_back(shortest);
    longest_.push_back(longest);
    for (size_t n = 0; n < kLengthRows; ++n) {
      if (n >= shortest && n <= longest) byLength_[n] |= uint64_t{1} << k;
    }
  }
}

namespace {

// Every unit below U+00C0 or a CJK character: one code point that folds to
// one, so that units count code points for every pattern, case-blind or not.
bool unitsAreCodePoints(oStringView text) {
  for (char16_t unit : text) {
    if (unit >= 0xC0 && !isCjkCharacter(unit)) return false;
  }
  return true;
}

}  // namespace

uint64_t PatternSet::mayFind(oStringView text) const {
  uint64_t possible = compiled_;
  const size_t units = text.size();
  // A final line terminator lets "$" match before it: nothing is judged.
  if (units == 0 || isLineTerminator(text[units - 1])) return possible;
  if (const Characters::Masks* masks = characters_->get(*this)) {
    if (text[0] < 128) {
      possible &= masks->first[text[0]];
    } else if (isCjkCharacter(text[0])) {
      possible &= masks->firstCjk;
    }
    if (text[units - 1] < 128) possible &= masks->last[text[units - 1]];
  }
  if (possible == 0 || !unitsAreCodePoints(text)) return possible;
  if (units < kLengthRows) return possible & byLength_[units];
  for (uint64_t bits = possible; bits != 0; bits &= bits - 1) {
    const size_t k = static_cast<size_t>(__builtin_ctzll(bits));
    if (units < shortest_[k] || units > longest_[k]) possible &= ~(uint64_t{1} << k);
  }
  return possible;
}

}  // namespace orvik
