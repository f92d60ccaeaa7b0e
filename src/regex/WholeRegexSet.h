// WholeRegexSet: several WholeRegex asked at once which of them match a
// whole text, for a walk that asks them all of nearly every token it passes
// (the British postcode search: two outward codes and the inward code).
//
//   const WholeRegex kA{"[A-Za-z]{1,2}[0-9]{1,2}"};
//   const WholeRegex kB{"[0-9][A-Za-z]{2}"};
//   const WholeRegexSet kBoth{{&kA, &kB}};   // at namespace scope, after them
//   kBoth.matching(u"the");   // 0, at its third unit, inline
//   kBoth.matching(u"W1");    // 0b01
//   kBoth.matching(u"2AA");   // 0b10
//
// The promise: bit k of matching(text) is set exactly when the k-th
// pattern given matches(text), as ICU answers. Texts are refused inline by
// the fewest and most units of any pattern's whole match, and ASCII texts
// are judged inline by one table that runs every pattern's ShapeMatcher at
// once (their product, read on the first question), most at their first
// or second unit; a text
// with a unit past ASCII, or a set with a pattern of no shape or a product
// of more than ShapeMatcher::kMaxStates states, asks each pattern.
//
// Threads: as WholeRegex, item by item.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "common/String.h"
#include "regex/WholeRegex.h"

namespace orvik {

class WholeRegexSet {
 public:
  using Bits = uint32_t;
  static constexpr size_t kMaxPatterns = 32;  // one bit each in Bits

  // The patterns are the caller's and must outlive the set; at most
  // kMaxPatterns.
  explicit WholeRegexSet(std::initializer_list<const WholeRegex*> patterns);
  WholeRegexSet(const WholeRegexSet&) = delete;
  WholeRegexSet& operator=(const WholeRegexSet&) = delete;

  Bits matching(oStringView text) const {
    // The order of WholeRegex::matches.
    const size_t length = text.length();
    if (length < shortest_.load(std::memory_order_relaxed)) return 0;
    const char16_t first = text[0];  // 0 for an empty text
    uint8_t state = kUnjudged;
    if (first < kGateUnits) {
      state = firstStates_[first].load(std::memory_order_acquire);
      if (state == kNoMatchBegins) return 0;
    }
    if (length > longest_.load(std::memory_order_relaxed)) return 0;
    if (state != kUnjudged && length > 0) {
      const uint8_t* next = next_.load(std::memory_order_relaxed);
      unsigned s = state;
      size_t i = 1;
      for (; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit >= kGateUnits) break;
        s = next[s * kGateUnits + unit];
        if (s == kNoMatchBegins) return 0;
      }
      if (i == length) return accepting_.load(std::memory_order_relaxed)[s];
    }
    return matchingAdmitted(text);
  }

 private:
  static constexpr unsigned kGateUnits = 128;  // the ASCII units
  // The product's dead state, and the mark of a first unit left to each
  // pattern.
  static constexpr uint8_t kNoMatchBegins = 0;
  static constexpr uint8_t kUnjudged = UINT8_MAX;

  // Reads the patterns (once), then asks each.
  [[gnu::noinline]] Bits matchingAdmitted(oStringView text) const;
  void read() const;

  std::vector<const WholeRegex*> patterns_;
  mutable std::once_flag once_;
  // Each refuses nothing until the first question writes it; next_ and
  // accepting_ (kept for the life of the process) are written before any
  // first unit's state.
  mutable std::atomic<size_t> shortest_{0};
  mutable std::atomic<size_t> longest_{SIZE_MAX};
  mutable std::atomic<uint8_t> firstStates_[kGateUnits];
  // The product table: state * kGateUnits + unit -> state; and of each
  // state, the patterns it ends a whole match of.
  mutable std::atomic<const uint8_t*> next_{nullptr};
  mutable std::atomic<const Bits*> accepting_{nullptr};
};

}  // namespace orvik
