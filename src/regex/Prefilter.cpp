// The prefilter's tiers (see the table in Prefilter.h), one function for each
// kind of question.
#include "regex/Prefilter.h"

namespace orvik {

Prefilter::Prefilter(const char16_t* pattern, size_t length, uint32_t icuFlags, Probe probe,
                     Search search, const void* regex)
    : pattern_(pattern),
      patternLength_(length),
      icuFlags_(icuFlags),
      bounds_(PatternBounds::analyze(pattern, length, icuFlags)),
      probe_(probe),
      search_(search),
      regex_(regex) {
  // A code point is at least one unit: fewer units than the shortest match
  // in code points are too few.
  shortestUnits_ = bounds_.known && !bounds_.caseInsensitive ? bounds_.minLength : 0;
  // A case-blind match holds no more text characters than its folding has
  // code points (PatternBounds.h), so the longest holds for every pattern.
  spanUnits_[kFind] = spanUnits_[kMatches] = SIZE_MAX - shortestUnits_;
  if (bounds_.known && bounds_.maxLength != PatternBounds::kUnbounded) {
    const size_t longest = 2 * static_cast<size_t>(bounds_.maxLength);
    spanUnits_[kMatches] = longest - shortestUnits_;
    if (bounds_.anchoredWhole) spanUnits_[kFind] = longest + 2 - shortestUnits_;
  }
}

bool Prefilter::answer(Question question, oStringView text, unsigned from, int* start,
                       unsigned* length) const {
  if (question == kFind) {
    if (start != nullptr) *start = -1;
    if (length != nullptr) *length = 0;
  }
  switch (judge(question, text.data(), text.length(), from, start, length)) {
    case Verdict::kNoMatch:
      return false;
    case Verdict::kMatch:
      return true;
    case Verdict::kAskIcu:
      break;
  }
  return search_ != nullptr && search_(regex_, question, text, from, start, length);
}

const MatchEndings* Prefilter::endings() const { return endings_.get(*this); }

Prefilter::Verdict Prefilter::judgeFind(const char16_t* text, size_t length, size_t from,
                                        int* start, unsigned* matchLength) const {
  constexpr Verdict kNo = Verdict::kNoMatch;
  if (bounds_.rulesOutFind(text, length, from)) return kNo;                         // 2
  if (from == 0 && bounds_.anchoredWhole && !mayBeginWith(text[0])) return kNo;    // 3
  // A first unit past the verdict table may cost a probe of ICU: the
  // pattern's own readings are asked first (7).
  const bool probeLast = text[0] >= kFilteredUnits;
  if (from == 0 && !probeLast && !mayAccept(kFind, text[0])) return kNo;           // 4
  // A match found from 0 of a pattern anchored at both ends is the whole text.
  const bool whole = bounds_.findsWholeText(text, length, from);
  if (const MatchEndings* ends = endings()) {                                     // 5
    if (whole) {
      if (!ends->mayBeginAt(text, length, 0)) return kNo;
      if (!ends->mayEndAs(text, length, 0)) return kNo;
      if (!ends->mayConsistOf(text, length, 0)) return kNo;
    } else if (!ends->mayBeginWithin(text, length, from)) {
      return kNo;
    }
  }
  if (const WholeMatcher* matcher = automaton()) {                                // 6
    if (whole) {
      switch (matcher->judge(text, length)) {
        case WholeMatcher::kNo:
          return kNo;
        case WholeMatcher::kYes:
          if (start != nullptr) *start = 0;
          if (matchLength != nullptr) *matchLength = static_cast<unsigned>(length);
          return Verdict::kMatch;
        case WholeMatcher::kUnknown:
          break;
      }
    } else if (matcher->judgeWithin(text, length, from) == WholeMatcher::kNo) {
      return kNo;
    }
  }
  if (from == 0 && probeLast && !mayAccept(kFind, text[0])) return kNo;            // 7
  return Verdict::kAskIcu;
}

Prefilter::Verdict Prefilter::judgeMatches(const char16_t* text, size_t length,
                                           size_t from) const {
  constexpr Verdict kNo = Verdict::kNoMatch;
  if (bounds_.rulesOutMatches(text, length, from)) return kNo;                      // 2
  if (from == 0 && !mayBeginWith(text[0])) return kNo;                             // 3
  const bool probeLast = text[0] >= kFilteredUnits;  // as in judgeFind
  if (from == 0 && !probeLast && !mayAccept(kMatches, text[0])) return kNo;        // 4
  if (const MatchEndings* ends = endings()) {                                     // 5
    if (!endsLearnt_.load(std::memory_order_relaxed)) learnEnds(*ends);
    if (!ends->mayBeginAt(text, length, from)) return kNo;
    if (!ends->mayEndAs(text, length, from)) return kNo;
    if (!ends->mayConsistOf(text, length, from)) return kNo;
  }
  if (const WholeMatcher* matcher = automaton()) {                                // 6
    // Past index 0 only a pattern without anchors reads text[from, length)
    // as a text of its own.
    if (from == 0 || matcher->isUnanchored()) {
      switch (matcher->judge(text + from, length - from)) {
        case WholeMatcher::kNo:
          return kNo;
        case WholeMatcher::kYes:
          return Verdict::kMatch;
        case WholeMatcher::kUnknown:
          break;
      }
    }
  }
  if (from == 0 && probeLast && !mayAccept(kMatches, text[0])) return kNo;         // 7
  return Verdict::kAskIcu;
}

// A whole match is not empty (the text is not), so it begins with one of the
// endings' first characters and ends with one of their last ones; any other
// ASCII unit there rules the text out. Nothing is ruled out for a pattern
// whose matches may be empty. Threads that race here store the same bits.
void Prefilter::learnEnds(const MatchEndings& endings) const {
  if (!endings.nullable()) {
    const CharacterSet& first = endings.firstCharacters();
    const CharacterSet last = endings.lastCharacters();
    for (unsigned c = 0; c < 128; ++c) {
      const uint8_t bits =
          (first.has(c) ? 0 : kBeginsNone[kMatches]) | (last.has(c) ? 0 : kEndsNone);
      if (bits != 0) refusedUnits_[c].fetch_or(bits, std::memory_order_relaxed);
    }
  }
  endsLearnt_.store(true, std::memory_order_relaxed);
}

// ICU answers for all texts that begin with `unit` at once: when the search
// of the one-unit text fails without reaching its end (uregex_hitEnd is
// false), more text could not have changed the result. Most tokens meet
// patterns that cannot start as they do (a postcode pattern and the word
// "the"), and a bit test is far cheaper than preparing an ICU search.
// Surrogates are not judged (a lone one is another character than the pair
// it begins).
bool Prefilter::learn(Question question, char16_t unit) const {
  if (probe_ == nullptr) return true;
  if (unit < kFilteredUnits) {
    std::atomic<uint32_t>& word = firstUnits_[question][unit / kUnitsPerWord];
    const unsigned shift = 2 * (unit % kUnitsPerWord);
    const bool possible = probe_(regex_, question, unit);
    word.fetch_or((1u | (possible ? 2u : 0u)) << shift, std::memory_order_relaxed);
    if (!possible && unit < 128) {
      // From now on answered inline (tier 1).
      refusedUnits_[unit].fetch_or(kFirstRefused[question], std::memory_order_relaxed);
    }
    return possible;
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) return true;
  constexpr uint32_t kKnown = 1u << 16, kPossible = 1u << 17;
  std::atomic<uint32_t>& entry = otherUnits_[question][unit & (kOtherUnitEntries - 1)];
  const uint32_t cached = entry.load(std::memory_order_relaxed);
  if ((cached & kKnown) != 0 && (cached & 0xFFFFu) == unit) return (cached & kPossible) != 0;
  const bool possible = probe_(regex_, question, unit);
  entry.store(unit | kKnown | (possible ? kPossible : 0u), std::memory_order_relaxed);
  return possible;
}

}  // namespace orvik
