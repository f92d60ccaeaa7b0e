// PatternSet: up to 64 patterns asked at once which of them may find a match
// in a text from its start, for a caller that tries many patterns on each of
// many short texts (the grammar engine's anchors on a touched token).
//
//   PatternSet anchors({month, weekday, year});   // compiled patterns; null allowed
//   for (uint64_t bits = anchors.mayFind(text); bits != 0; bits &= bits - 1) {
//     const size_t k = __builtin_ctzll(bits);     // pattern k, in the order given
//     ... anchors.pattern(k)->find(text, &start, &length, 0) ...
//   }
//
// The promise: when bit k of mayFind(text) is clear, pattern k finds no match
// in text from index 0, as ICU answers (a null pattern's bit is always
// clear). A set bit promises nothing.
//
// How, for a text that no line terminator ends: by the patterns' lengths,
// when every unit of the text is below U+00C0 or a CJK character (so one code
// point that folds to one); and, once the set has been asked
// kAsksBeforeReading times, by the text's first and last ASCII characters and
// whether it begins with a CJK character, against the endings of the patterns
// that are "^...$" as a whole, whose match found from 0 is the whole text (a
// process's first requests do not pay for reading every pattern's endings).
//
// Threads: mayFind may be called from any number of threads at once. Copies
// of a set share what it has read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/String.h"

namespace orvik {

class oRegex;

class PatternSet {
 public:
  static constexpr size_t kMaxPatterns = 64;
  // Questions before the first and last characters are read.
  static constexpr uint32_t kAsksBeforeReading = 16;

  // The first kMaxPatterns of patterns (the caller's, kept alive by it).
  explicit PatternSet(const std::vector<const oRegex*>& patterns);

  size_t size() const { return patterns_.size(); }
  const oRegex* pattern(size_t k) const { return patterns_[k]; }
  uint64_t mayFind(oStringView text) const;

 private:
  struct Characters;
  // Texts shorter than this many units are judged by length from a table;
  // longer ones (few tokens are) pattern by pattern.
  static constexpr size_t kLengthRows = 64;

  std::vector<const oRegex*> patterns_;
  // Bit k of byLength_[n]: pattern k admits a match of n code points.
  uint64_t byLength_[kLengthRows] = {};
  std::vector<uint32_t> shortest_;
  std::vector<uint32_t> longest_;
  uint64_t compiled_ = 0;  // the patterns that are not null
  std::shared_ptr<Characters> characters_;
};

}  // namespace orvik
