// WholeRegex: a pattern of the library's own (a LazyRegex) asked whole-text
// questions only (and whether a match from its start begins there), of
// nearly every token a walk passes: the postcode patterns of the address
// searches, where almost no token is a match.
//
//   const WholeRegex kPostcode{"^\\d{5}$"};   // at namespace scope
//   kPostcode.matches(u"the");     // false, at its first unit, inline
//   kPostcode.matches(u"28801");   // true, by the pattern's shape
//   kPostcode.matches(u"2880\u0661");   // asked of the expression: true (\d)
//
// matches(text) is exactly get().matches(text, 0), and findsAtStart(text)
// whether the match found from 0 starts there. Most texts are refused
// inline by their length in units or their first unit, as read from the
// pattern (PatternBounds, MatchEndings) on its first question. A text they
// admit is judged inline by the pattern's ShapeMatcher when it has one
// (small, of fixed shape: a table read a unit, texts of ASCII units only),
// and by the expression otherwise.
//
// Threads: as LazyRegex. What is read on the first question is published
// item by item, each refusing nothing until it is written, so a thread that
// sees some written and others not refuses only what the written ones do.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "common/String.h"
#include "regex/LazyRegex.h"
#include "regex/PatternBounds.h"

namespace orvik {

// The fewest and most UTF-16 units of a whole match of regex (1 and
// SIZE_MAX when it cannot say; longest 0 when it did not compile).
struct WholeLengths {
  size_t shortest;
  size_t longest;
};
WholeLengths wholeLengths(const oRegex& regex);

class WholeRegex {
 public:
  // As LazyRegex: pattern must outlive the program (a literal).
  explicit WholeRegex(const char* pattern);
  WholeRegex(const WholeRegex&) = delete;
  WholeRegex& operator=(const WholeRegex&) = delete;

  bool matches(oStringView text) const {
    // Too short, a first unit no match begins with, too long: the order
    // that costs the walks least (bench/README.md).
    const size_t length = text.length();
    if (length < shortest_.load(std::memory_order_relaxed)) return false;
    const char16_t first = text[0];  // 0 for an empty text
    uint8_t state = kUnjudged;
    if (first < kGateUnits) {
      state = firstStates_[first].load(std::memory_order_acquire);
      if (state == kNoMatchBegins) return false;
    }
    if (length > longest_.load(std::memory_order_relaxed)) return false;
    if (state != kUnjudged && length > 0) {
      switch (shape_.load(std::memory_order_relaxed)->judgeFrom(text.data(), length, 1, state)) {
        case WholeMatcher::kNo:
          return false;
        case WholeMatcher::kYes:
          return true;
        case WholeMatcher::kUnknown:
          break;
      }
    }
    return matchesAdmitted(text);
  }

  // Whether the match found from index 0 starts there and is not empty:
  // exactly get().find(text, &start, &length, 0) && start == 0 &&
  // length > 0. A text whose first unit begins no match is refused inline:
  // the first-unit table is read of the pattern's endings, which judge any
  // match, or of its shape, which judges whole matches, and a match of a
  // shaped pattern (no boundary, no look-around) is a whole match of the
  // units it spans. The rest ask the expression.
  bool findsAtStart(oStringView text) const {
    const char16_t first = text[0];  // 0 for an empty text
    if (first < kGateUnits &&
        firstStates_[first].load(std::memory_order_acquire) == kNoMatchBegins) {
      return false;
    }
    return findsAtStartAdmitted(text);
  }

  const oRegex& get() const { return regex_.get(); }
  const oRegex* operator->() const { return &regex_.get(); }

 private:
  static constexpr unsigned kGateUnits = 128;  // the ASCII units

  // Reads the pattern (once), then asks the expression.
  [[gnu::noinline]] bool matchesAdmitted(oStringView text) const;
  [[gnu::noinline]] bool findsAtStartAdmitted(oStringView text) const;
  void read() const;

  LazyRegex regex_;
  mutable std::once_flag once_;
  // What the first question reads, each refusing nothing until then: the
  // fewest and most units of a whole match, the pattern's shape (kept for
  // the life of the process) and what a first unit tells.
  // No whole match has fewer than shortest_ units or more than longest_
  // (each bound holds on its own, whichever a thread sees first).
  mutable std::atomic<size_t> shortest_{0};
  mutable std::atomic<size_t> longest_{SIZE_MAX};
  // Of each ASCII first unit: kNoMatchBegins, kUnjudged (ask the
  // expression), or the shape's state after it (written after shape_).
  static constexpr uint8_t kNoMatchBegins = 0;
  static constexpr uint8_t kUnjudged = UINT8_MAX;
  mutable std::atomic<uint8_t> firstStates_[kGateUnits];
  mutable std::atomic<const ShapeMatcher*> shape_{nullptr};
};

}  // namespace orvik
