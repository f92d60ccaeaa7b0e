// What a pattern's matches can look like, read from the pattern's tree
// (PatternTree.h), one walk a reading: how long they can be (PatternBounds),
// which characters they can begin and end with (MatchEndings), and whether
// a text is one (WholeMatcher). The prefilter (Prefilter.h) asks them.
//
// Most of the library's patterns are short and anchored ("^\d{5}$",
// "^(NL-)?[1-9]\d{3}$", "^(([A-Z]{3,5})?(seconds?|minutes?|...))$/i"), and
// most tokens they are tried on could never match them for their length or
// their ending alone: a five-digit postcode pattern and the word "the", a
// list of unit names and the word "and". Knowing that lets oRegex answer
// those searches without running ICU at all.
//
//   PatternBounds b = PatternBounds::analyze(u"^(D-)?\\d{5}(-\\d{5})?$", 21, 0);
//   // b.known, b.minLength == 5, b.maxLength == 13, b.anchoredWhole
//
// Lengths count code points, as ICU's matching does (a lone surrogate is one).
// The reading is conservative: a pattern without a tree (PatternTree.h
// lists what it reads) is unknown, and an unknown pattern is always searched. Case-insensitive literals count their case folding ("ß" is two):
// the longest match holds for every text, the shortest for texts whose every
// character folds to one code point, so a case-insensitive pattern finds a
// text too short only when each of its characters is seen to fold to one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "regex/PatternTree.h"

namespace orvik {

struct PatternBounds {
  static constexpr uint32_t kUnbounded = UINT32_MAX;

  // Whether the figures below hold; false: nothing is known.
  bool known = false;
  // Every match spans at least minLength and at most maxLength code points.
  uint32_t minLength = 0;
  uint32_t maxLength = kUnbounded;
  // And at most maxUnits UTF-16 units (kUnbounded when the pattern ignores
  // case, whose folding is not read for it).
  uint32_t maxUnits = kUnbounded;
  // The pattern is "^...$" at its top level (one alternative): every match
  // starts at index 0 and ends at the end of the text or just before a line
  // terminator that ends it.
  bool anchoredWhole = false;
  // Case-insensitive: lengths count the case folding of the pattern's
  // literals ("ß" is two); see rulesOutFind for the texts judged.
  bool caseInsensitive = false;

  // Whether a match found in text[from, length) can only be the whole text:
  // the pattern is anchored at both ends, the search starts at 0, and no line
  // terminator ends the text (ICU's "$" may match before one).
  bool findsWholeText(const char16_t* text, size_t length, size_t from) const;

  static PatternBounds analyze(const PatternTree& tree);
  // The same from the pattern (ICU syntax, without oRegex's "/i" suffix) as
  // compiled with the given ICU flags; unknown without a tree.
  static PatternBounds analyze(const char16_t* pattern, size_t length, uint32_t icuFlags);

  // Whether no match of the pattern can be found in text[from, length)
  // (find) or be the whole of it (matches), judged by lengths alone. False
  // whenever that cannot be decided this way. Asked before every search, so
  // a text of a length in range answers here, inline.
  bool rulesOutFind(const char16_t* text, size_t length, size_t from) const {
    if (!known || text == nullptr || from >= length) return false;
    const size_t units = length - from;
    if (units >= minLength && (!anchoredWhole || from != 0 || units <= maxLength)) return false;
    return judgeFind(text, length, from);
  }
  bool rulesOutMatches(const char16_t* text, size_t length, size_t from) const {
    if (!known || text == nullptr || from >= length) return false;
    const size_t units = length - from;
    if (units >= minLength && units <= maxLength) return false;
    return judgeMatches(text, length, from);
  }

 private:
  bool judgeFind(const char16_t* text, size_t length, size_t from) const;
  bool judgeMatches(const char16_t* text, size_t length, size_t from) const;
};

// The characters a match can begin and end with: the first one, and the
// last one of a one-character match or the last two of a longer one; and
// every character a match can hold at all. Only
// ASCII characters are recorded and judged (a text with any other unit where
// it matters is always searched), so case folding never joins or splits the
// characters judged.
//
//   std::unique_ptr<MatchEndings> e = MatchEndings::analyze(u"^(kg|lbs?)$", 11, 0);
//   e->mayEndAs(u"kg", 2, 0);    // true
//   e->mayEndAs(u"the", 3, 0);   // false: no match ends in "he"
class MatchEndings {
 public:
  // Null when a repetition's endings do not settle or when every start and
  // every ending is possible (or, from a pattern, without a tree).
  static std::unique_ptr<MatchEndings> analyze(const PatternTree& tree);
  static std::unique_ptr<MatchEndings> analyze(const char16_t* pattern, size_t length,
                                               uint32_t icuFlags);

  // Whether a match that is exactly text[from, length) can end as that text
  // does. True whenever that cannot be judged.
  bool mayEndAs(const char16_t* text, size_t length, size_t from) const;
  // Whether a match can begin anywhere in text[from, length): some unit of
  // it may begin one (any unit past ASCII may, but a CJK one only when CJK
  // characters can begin a match). True for a pattern that matches the
  // empty text, and for texts longer than kLongestTextScanned (not read for
  // each pattern).
  bool mayBeginWithin(const char16_t* text, size_t length, size_t from) const;
  static constexpr size_t kLongestTextScanned = 64;
  // Whether a match could be exactly text[from, length): each of its units
  // is a character some match may hold (any unit past ASCII may, but a CJK
  // one only when a match may hold CJK characters). True for texts longer
  // than kLongestTextScanned.
  bool mayConsistOf(const char16_t* text, size_t length, size_t from) const;

  using Set = CharacterSet;
  // Whether a non-empty match may begin with this unit; true for a pattern
  // that matches the empty text, and for units it does not judge.
  bool mayBeginWith(char16_t unit) const;
  // Whether a match may begin at index i of text: its first character, and
  // the second too unless a one-character match may begin there.
  bool mayBeginAt(const char16_t* text, size_t length, size_t i) const;
  // Whether a match may be empty; the ASCII characters a non-empty match may
  // begin with, and those it may end with.
  bool nullable() const { return nullable_; }
  const Set& firstCharacters() const { return first_; }
  Set lastCharacters() const;
  MatchEndings(bool nullable, const Set& first, const Set& one, const Set& chars,
               const Set (&before)[128], const Set (&after)[128]);

 private:
  // Rows of pairs: of a key character, its row is rows[index[key] - 1],
  // none where index[key] is 0. Most patterns begin and end in a few
  // characters only, so only their rows are kept (a library compiles a few
  // hundred patterns).
  struct Rows {
    uint8_t index[128] = {};
    std::vector<Set> rows;
    void fill(const Set (&table)[128]);
    bool has(unsigned key, unsigned c) const {
      return key < 128 && index[key] != 0 && rows[index[key] - 1].has(c);
    }
  };

  bool nullable_;  // a match may be empty
  Set first_;      // the characters a non-empty match can begin with
  Set one_;        // the characters a one-character match can be
  Set chars_;      // every character a match can hold
  Rows before_;    // of a final character, what can precede it
  Rows after_;     // of a first character, what can follow it
};

// Whether a text is, as a whole, a match of a pattern, decided by walking
// the pattern's position automaton over the text: one position for each
// character item, counted repetitions written out, a set of live positions
// per character read. Built only for patterns it follows exactly: every
// item's ASCII characters known exactly, no boundary or look-around, "^" and
// "$" only first and last in a branch, no possessive quantifier, a
// case-insensitive pattern only with literals that fold to one character.
// Past ASCII it knows only which positions cannot accept a character, so a
// text is judged when the walk dies or its units are ASCII.
//
//   std::unique_ptr<WholeMatcher> m = WholeMatcher::analyze(u"^(NL-)?[1-9]\\d{3}$", 19, 0);
//   m->judge(u"1234", 4);   // kYes
//   m->judge(u"48103", 5);  // kNo
//   m->judge(u"12\u00e94", 4);  // kUnknown: a unit past ASCII
class ShapeMatcher;

class WholeMatcher {
 public:
  enum Answer { kNo, kYes, kUnknown };
  static constexpr size_t kLongestTextJudged = 64;

  // Null when the pattern is not one it follows exactly.
  static std::unique_ptr<WholeMatcher> analyze(const PatternTree& tree);
  static std::unique_ptr<WholeMatcher> analyze(const char16_t* pattern, size_t length,
                                               uint32_t icuFlags);

  // Whether text[0, length) is a whole match; kUnknown for an empty text,
  // one longer than kLongestTextJudged, or one with a unit it cannot judge.
  Answer judge(const char16_t* text, size_t length) const;
  // Whether the pattern has no "^", "$" or boundary and cannot match the
  // empty text.
  bool isUnanchored() const { return unanchored_; }
  // For a pattern without anchors that cannot match the empty text: kNo
  // when no match lies anywhere in text[from, length), else kUnknown (where
  // the first match lies is ICU's to say).
  Answer judgeWithin(const char16_t* text, size_t length, size_t from) const;

  explicit WholeMatcher(size_t positions);

 private:
  friend class ShapeMatcher;

  static constexpr size_t kMaxWords = 4;  // 256 positions

  Answer judgeSmall(const char16_t* text, size_t length) const;

  size_t words_;                   // 64-bit words of one set of positions
  bool unanchored_ = false;        // no "^", "$" or boundary, no empty match
  bool leadingBoundary_ = false;   // "\b" first in the pattern
  bool trailingBoundary_ = false;  // and last
  std::vector<uint64_t> first_;    // where a match can begin
  std::vector<uint64_t> last_;     // where it can end
  std::vector<uint64_t> cjk_;      // which may accept a CJK character
  std::vector<uint64_t> wide_;     // which may accept another one past ASCII
  std::vector<uint64_t> follow_;   // per position, what may come next
  uint8_t column_[128] = {};       // ASCII character -> its row of columns_
  std::vector<uint64_t> columns_;  // per distinct column, the positions accepting it
};

// The whole-text question of a small pattern of fixed shape ("^\\d{5}$",
// "^(NL-)?[1-9]\\d{3}$", "[A-Za-z]{1,2}[0-9]{1,2}"), answered inline: the
// position automaton (WholeMatcher) made deterministic over ASCII, a table
// of at most kMaxStates states by the 128 ASCII units. A text of ASCII units
// is judged exactly, one table read a unit, and most die at their first; a
// text with a unit past ASCII is left to the expression. Built only for
// patterns whose matches are at most WholeMatcher::kLongestTextJudged code
// points long, so that no text the automaton would not judge survives the
// table.
//
//   std::unique_ptr<ShapeMatcher> m = ShapeMatcher::analyze(
//       *WholeMatcher::analyze(u"^\\d{5}$", 7, 0), PatternBounds::analyze(u"^\\d{5}$", 7, 0));
//   m->judge(u"28801", 5);        // kYes
//   m->judge(u"the", 3);          // kNo, at the first unit
//   m->judge(u"2880\u0661", 5);  // kUnknown
class ShapeMatcher {
 public:
  // The accepting states are one 64-bit word; a table is 128 bytes a state.
  static constexpr unsigned kMaxStates = 64;
  // Null for a pattern with a boundary, longer matches, or a deterministic
  // form of more states.
  static std::unique_ptr<ShapeMatcher> analyze(const WholeMatcher& automaton,
                                               const PatternBounds& bounds);

  // Of each ASCII unit, the state a text beginning with it is in, 0 when
  // no whole match begins with it: a caller may refuse such texts before
  // judging them.
  const uint8_t* firstSteps() const { return next_.data() + kStart * kUnits; }

  // kUnknown for an empty text, as WholeMatcher.
  WholeMatcher::Answer judge(const char16_t* text, size_t length) const {
    return length == 0 ? WholeMatcher::kUnknown : judgeFrom(text, length, 0, kStart);
  }
  // The same, in state after reading text[0, from) (firstSteps' entry for
  // from 1).
  WholeMatcher::Answer judgeFrom(const char16_t* text, size_t length, size_t from,
                                 unsigned state) const {
    const uint8_t* next = next_.data();
    for (size_t i = from; i < length; ++i) {
      const char16_t unit = text[i];
      if (unit >= kUnits) return WholeMatcher::kUnknown;
      state = next[state * kUnits + unit];
      if (state == kDead) return WholeMatcher::kNo;
    }
    return ((accepting_ >> state) & 1) != 0 ? WholeMatcher::kYes : WholeMatcher::kNo;
  }

 private:
  friend class WholeRegexSet;  // runs several shapes as one table
  static constexpr unsigned kUnits = 128;  // the ASCII units, one column each
  static constexpr unsigned kDead = 0;     // no position is live
  static constexpr unsigned kStart = 1;    // nothing read yet
  ShapeMatcher() = default;

  uint64_t accepting_ = 0;     // bit s: state s ends a whole match
  std::vector<uint8_t> next_;  // state * kUnits + unit -> state
};

}  // namespace orvik
