// A pattern read once into a small tree, for the readings that judge texts
// without ICU (PatternBounds.h: lengths, endings, the automaton), each a walk
// of its own over the tree.
//
//   std::unique_ptr<PatternTree> tree = PatternTree::parse(u"^(NL-)?[1-9]\\d{3}$", 19, 0);
//   // root: one alternative, the sequence  ^  (group: N L -)?  [1-9]  \d{3}  $
//
// The parser reads the subset of ICU's syntax the library's patterns use:
// literals, escapes of single characters and of classes (\d, \p{L} ...), sets
// without nesting or set operations, ".", groups (capturing, "(?:" and named),
// alternation, the quantifiers ? * + {n} {n,} {n,m} (lazy and possessive
// forms included), and the zero-width ^ $ \b \B. Anything else gives no tree
// (lookaround, back references, inline flags, nested or combined sets, \X,
// \R, \Q...\E, a quantified anchor), and so no reading: a pattern without one
// costs an ICU search, a wrong reading would cost a wrong answer.
//
// Characters are judged by their ASCII part only (CharacterSet): a node
// records which ASCII characters it takes, whether that is exactly its ASCII
// part, and what it may take beyond ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/String.h"

namespace orvik {

// The characters of the Basic Multilingual Plane that count as CJK for the
// readings: ideographs, kana, Hangul and the like, none of which is a digit,
// white space or cased, so that a pattern of digits or Latin letters can be
// seen to reject them all (a Chinese text is a token a character).
struct CjkRange {
  unsigned first;
  unsigned last;
};
constexpr CjkRange kCjkRanges[] = {
    {0x2E80, 0x2FDF},  // radicals
    {0x3040, 0x30FF},  // hiragana, katakana
    {0x3100, 0x318F},  // bopomofo, Hangul compatibility jamo
    {0x31F0, 0x31FF},  // katakana extensions
    {0x3400, 0x4DBF},  // CJK extension A
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
};
inline bool isCjkCharacter(unsigned c) {
  for (const CjkRange& range : kCjkRanges) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

// A set of characters as the readings judge them: each ASCII character, and
// one bit for every CJK character at once (isCjkCharacter).
struct CharacterSet {
  uint64_t bits[2] = {0, 0};
  bool cjk = false;

  bool has(unsigned c) const { return c < 128 && ((bits[c / 64] >> (c % 64)) & 1) != 0; }
  bool empty() const { return bits[0] == 0 && bits[1] == 0 && !cjk; }
  void add(unsigned c);                         // ASCII or CJK; others drop out
  void addRange(unsigned first, unsigned last);  // its ASCII and any CJK in it
  void unite(const CharacterSet& other) {
    bits[0] |= other.bits[0];
    bits[1] |= other.bits[1];
    cjk = cjk || other.cjk;
  }
  bool operator==(const CharacterSet& o) const {
    return bits[0] == o.bits[0] && bits[1] == o.bits[1] && cjk == o.cjk;
  }
  static CharacterSet every();
};

struct PatternNode {
  enum class Kind : uint8_t {
    kCharacter,    // one character of `characters`
    kCaret,        // ^
    kDollar,       // $
    kBoundary,     // \b
    kNonBoundary,  // \B
    kSequence,     // children one after another (a branch, or a literal's case folding)
    kAlternation,  // one of children (each a kSequence)
    kGroup,        // its one child, a kAlternation, in brackets
    kRepeat,       // its one child, low to high times
  };
  static constexpr uint32_t kUnbounded = UINT32_MAX;

  Kind kind = Kind::kSequence;
  // kCharacter: `exact` when `characters` holds exactly the ASCII characters
  // it takes (else it holds more); `wide` when it may take a character past
  // ASCII that is not CJK.
  bool exact = true;
  bool wide = false;
  // kRepeat: a possessive quantifier (x*+), which never gives back.
  bool possessive = false;
  CharacterSet characters;
  uint32_t low = 1;
  uint32_t high = 1;
  std::vector<PatternNode> children;

  bool isAnchor() const {
    return kind == Kind::kCaret || kind == Kind::kDollar || kind == Kind::kBoundary ||
           kind == Kind::kNonBoundary;
  }
};

struct PatternTree {
  // A kAlternation: the pattern's top-level branches.
  PatternNode root;
  // Case-insensitive: each literal is the sequence of its case folding, both
  // cases of each ASCII letter ("ß" is "ss"); a set is closed over case.
  bool caseInsensitive = false;

  // The pattern (ICU syntax, without oRegex's "/i" suffix) as compiled with
  // the given ICU flags; null when it is not read to its end or any flag but
  // UREGEX_CASE_INSENSITIVE is set.
  static std::unique_ptr<PatternTree> parse(const char16_t* pattern, size_t length,
                                            uint32_t icuFlags);
};

}  // namespace orvik
