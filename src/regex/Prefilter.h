// Prefilter: what oRegex answers about a text without searching it.
//
// judge() answers a question about a text (find: the first match at or after
// from; matches: whether the pattern covers the text from from to its end)
// with one of three verdicts:
//
//   kNoMatch  ICU answers no match;
//   kMatch    ICU answers a match, and *start and *length are the ones it gives;
//   kAskIcu   nothing is promised: search.
//
// kNoMatch and kMatch are exactly ICU's answers, for every pattern and every
// text (tests/regex/SearchShortcuts_test compares chosen patterns with ICU,
// tests/hostile/Patterns_test every pattern the library compiles).
//
//   Prefilter filter(u"^\\d{5}$", 7, 0, probe, search, regex);
//   filter.judge(Prefilter::kFind, u"the", 3, 0, &start, &length);     // kNoMatch: too short
//   filter.judge(Prefilter::kFind, u"48103", 5, 0, &start, &length);   // kMatch: 0, 5
//   filter.judge(Prefilter::kFind, u"\u0664\u0668103", 5, 0, ...);     // kAskIcu: \d past ASCII
//
// The tiers, asked in this order; the first that decides answers:
//
//   tier                  reads                                answers    for
//   1 at once (inline)    the shortest and longest match, in   no match   find and matches; tier
//                         units; the ASCII first units tier 4             4's refusals from 0 only,
//                         refused; the ASCII first and last               the endings' for matches
//                         units no match has (once tier 5 has
//                         read the endings)
//   2 lengths             PatternBounds                        no match   too short; too long for a
//                                                                         whole-text question
//   3 a CJK first unit    MatchEndings' first characters       no match   whole-text questions from 0
//   4 first-unit verdict  one ICU search of the one-unit text  no match   from 0, units below U+0200
//                         (hitEnd false: no text beginning so
//                         can match), learnt once a unit
//   5 endings             MatchEndings                         no match   whole-text questions: first,
//                                                                         last two and every character;
//                                                                         other finds: a beginning
//   6 automaton           WholeMatcher                         match or   whole-text questions from 0
//                                                              no match   (matches of a pattern without
//                                                                         anchors from anywhere); other
//                                                                         finds: no match only
//   7 first-unit verdict  as 4, for units from U+0200 (a cache no match   from 0
//                         of recent units: CJK texts are many)
//
// A whole-text question is matches, or a find from 0 of a pattern that is
// "^...$" as a whole in a text that no line terminator ends. After the
// prefilter oRegex asks two tiers more: 8, the thread's copy remembers its
// last question and answer (RegularExpression.cpp: RememberedAnswer); 9, ICU
// searches.
//
// Each reading is a walk of the pattern's tree (PatternTree.h). The lengths
// are read when the prefilter is made; the endings and the automaton on the
// first question that needs them (most patterns of a grammar never get that
// far, and a process's first request should not pay for them), each from a
// tree parsed for it and dropped after: kept, the trees of the few hundred
// patterns a process compiles held 1.4 MB.
//
// Threads: judge() may be called from any number of threads at once; what is
// learnt (readings, verdicts) is published with atomics, and threads racing
// to learn a verdict learn the same one.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "common/String.h"
#include "regex/PatternBounds.h"

namespace orvik {

class Prefilter {
 public:
  enum class Verdict : uint8_t { kNoMatch, kMatch, kAskIcu };
  enum Question : uint8_t { kFind = 0, kMatches = 1 };
  // The ICU search of tiers 4 and 7: whether the question from index 0 may
  // succeed on a text that begins with unit (false only when ICU failed on
  // the one-unit text without reaching its end). regex is the caller's.
  using Probe = bool (*)(const void* regex, Question question, char16_t unit);
  // The search answer() asks when judge() leaves the question to ICU.
  using Search = bool (*)(const void* regex, Question question, oStringView text,
                          unsigned from, int* start, unsigned* length);

  // Judges nothing: every question is kAskIcu.
  Prefilter() = default;
  // The pattern (ICU syntax, without oRegex's "/i" suffix) as compiled with
  // icuFlags, which must outlive the prefilter (ICU's copy in the compiled
  // expression); its lengths are read at once.
  Prefilter(const char16_t* pattern, size_t length, uint32_t icuFlags, Probe probe,
            Search search, const void* regex);
  Prefilter(const Prefilter&) = delete;
  Prefilter& operator=(const Prefilter&) = delete;

  // Tier 1, inline: true when the question is known to fail at once.
  bool refusesAtOnce(Question question, oStringView text, unsigned from) const {
    const size_t length = text.length();
    if (from >= length) return false;
    // Below the shortest, the difference wraps past every span.
    if (length - from - shortestUnits_ > spanUnits_[question]) return true;
    // The first unit: refused from 0 by tier 4, or, for matches, beginning
    // no match from anywhere; the last unit (matches) ending none.
    const uint8_t first = from == 0 ? kFirstRefused[question] | kBeginsNone[question]
                                    : kBeginsNone[question];
    if (refusedAs(text[from], first)) return true;
    return question == kMatches && refusedAs(text[length - 1], kEndsNone);
  }

  // The verdict of tiers 1 to 7 for text[from, length); *start and *length
  // are set for kMatch only.
  Verdict judge(Question question, const char16_t* text, size_t length, size_t from,
                int* start, unsigned* matchLength) const {
    if (text == nullptr || from >= length) return Verdict::kAskIcu;
    return question == kFind ? judgeFind(text, length, from, start, matchLength)
                             : judgeMatches(text, length, from);
  }

  // The answer to the question: judge()'s verdict, or, when it asks ICU, the
  // search's (false for a prefilter made without one). For find, *start and
  // *length are -1 and 0 without a match. oRegex's find and matches call it
  // after tier 1: one call for all of tiers 2 to 9.
  bool answer(Question question, oStringView text, unsigned from, int* start,
              unsigned* length) const;

  // The readings, for callers that judge many texts against many patterns
  // at once (unknown, or null, when there are none).
  const PatternBounds& bounds() const { return bounds_; }
  const MatchEndings* endings() const;
  const WholeMatcher* automaton() const { return automaton_.get(*this); }

 private:
  // A reading of the pattern, made on first use by whichever thread asks
  // first; after that one acquiring load, not the once-call, on every
  // question.
  template <class Reading>
  class ReadOnce {
   public:
    const Reading* get(const Prefilter& filter) const {
      if (!ready_.load(std::memory_order_acquire)) {
        std::call_once(once_, [&] {
          if (!filter.bounds_.known) return;  // no tree
          const std::unique_ptr<PatternTree> tree =
              PatternTree::parse(filter.pattern_, filter.patternLength_, filter.icuFlags_);
          if (tree) value_ = Reading::analyze(*tree);
        });
        ready_.store(true, std::memory_order_release);
      }
      return value_.get();
    }

   private:
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
    mutable std::unique_ptr<const Reading> value_;
  };

  // The bits of refusedUnits_: refused as a first unit by tier 4 (by
  // question), beginning no whole match (matches only), ending none.
  static constexpr uint8_t kFirstRefused[2] = {1, 2};
  static constexpr uint8_t kBeginsNone[2] = {0, 4};
  static constexpr uint8_t kEndsNone = 8;
  bool refusedAs(char16_t unit, uint8_t bits) const {
    return unit < 128 && (refusedUnits_[unit].load(std::memory_order_relaxed) & bits) != 0;
  }
  // Tier 1 learns the units no whole match begins or ends with from the
  // endings.
  void learnEnds(const MatchEndings& endings) const;
  Verdict judgeFind(const char16_t* text, size_t length, size_t from, int* start,
                    unsigned* matchLength) const;
  Verdict judgeMatches(const char16_t* text, size_t length, size_t from) const;
  // Tier 3: whether a whole match may begin with this unit. Asked before the
  // first-unit verdicts only for units past their table: CJK characters,
  // which are many, share a small cache and would otherwise each be probed
  // again and again.
  bool mayBeginWith(char16_t unit) const {
    if (unit < kFilteredUnits) return true;
    const MatchEndings* known = endings();
    return known == nullptr || known->mayBeginWith(unit);
  }
  bool mayAccept(Question question, char16_t unit) const {
    if (unit < kFilteredUnits) {
      const uint32_t bits = firstUnits_[question][unit / kUnitsPerWord].load(
                                std::memory_order_relaxed) >>
                            (2 * (unit % kUnitsPerWord));
      if (bits & 1u) return (bits & 2u) != 0;
    }
    return learn(question, unit);
  }
  // mayAccept for a unit whose verdict is not in the table yet.
  bool learn(Question question, char16_t unit) const;

  const char16_t* pattern_ = nullptr;
  size_t patternLength_ = 0;
  uint32_t icuFlags_ = 0;
  PatternBounds bounds_;
  // No match is shorter than this many units (0 when that is not known, or
  // the pattern ignores case, whose folding can make a text shorter).
  uint32_t shortestUnits_ = 0;
  // By question, no text of more than shortestUnits_ + spanUnits_ units can
  // be asked with success: a whole match has at most two units a code point;
  // a find of a pattern that is "^...$" as a whole may leave out a final
  // "\r\n" ("$" matches before it).
  size_t spanUnits_[2] = {SIZE_MAX, SIZE_MAX};
  Probe probe_ = nullptr;
  Search search_ = nullptr;
  const void* regex_ = nullptr;
  ReadOnce<MatchEndings> endings_;
  ReadOnce<WholeMatcher> automaton_;

  // Tier 4: which first code units can begin a text the question from index
  // 0 may accept. Two bits a unit, learnt on first use: "known" (low bit) and
  // "possible" (high bit).
  static constexpr char16_t kFilteredUnits = 512;  // Basic Latin to Latin Extended-B
  static constexpr unsigned kUnitsPerWord = 16;
  mutable std::atomic<uint32_t> firstUnits_[2][kFilteredUnits / kUnitsPerWord] = {};
  // Tier 7: every other unit outside the surrogates, a small cache of recent
  // verdicts, each entry the unit, a "known" bit (16) and a "possible" bit
  // (17); a unit that finds its entry taken by another is simply asked again.
  static constexpr unsigned kOtherUnitEntries = 256;  // a power of two; 2 kB a pattern
  mutable std::atomic<uint32_t> otherUnits_[2][kOtherUnitEntries] = {};
  // Tier 1: of each ASCII unit, what it is refused as (the bits above), as
  // learnt by tier 4 and from the endings.
  mutable std::atomic<uint8_t> refusedUnits_[128] = {};
  mutable std::atomic<bool> endsLearnt_{false};
};

}  // namespace orvik
