// The readings of a pattern (see PatternBounds.h), each a walk of its own
// over the pattern's tree (PatternTree.h):
//
//   lengths   the shortest and longest match, and whether the pattern is
//             "^...$" as a whole;
//   endings   a summary of the texts a part matches that is exact under
//             concatenation, alternation and repetition (Endings): whether
//             it matches the empty text, which characters it matches as a
//             one-character text, which characters its non-empty matches
//             begin and end with, and which pairs its longer matches begin
//             and end with. ASCII only (every other character drops out of
//             the sets), and a set that is not read exactly counts as every
//             ASCII character, so the summary can only say "possible" too
//             often;
//   automaton the position automaton (one position a character node, counted
//             repetitions written out), built only where the pattern is
//             followed exactly.
#include "regex/PatternBounds.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <utility>

namespace orvik {

namespace {

constexpr uint32_t kInf = PatternBounds::kUnbounded;
static_assert(PatternBounds::kUnbounded == PatternNode::kUnbounded, "one unbounded");

uint32_t add(uint32_t a, uint32_t b) { return (a == kInf || b == kInf || a > kInf - b) ? kInf : a + b; }

uint32_t times(uint32_t a, uint32_t n) {
  if (a == 0 || n == 0) return 0;
  if (a == kInf || n == kInf || a > kInf / n) return kInf;
  return a * n;
}

using Kind = PatternNode::Kind;
using Set = CharacterSet;

// --- lengths ------------------------------------------------------------------

struct Width {
  uint32_t min = 0;
  uint32_t max = 0;
};

// In code points, or (inUnits) in UTF-16 units: a character item that takes
// nothing past ASCII but CJK characters (all in the Basic Multilingual Plane)
// is one unit, any other may be two.
Width widthOf(const PatternNode& node, bool inUnits) {
  switch (node.kind) {
    case Kind::kCharacter:
      return {1, inUnits && node.wide ? 2u : 1u};
    case Kind::kCaret:
    case Kind::kDollar:
    case Kind::kBoundary:
    case Kind::kNonBoundary:
      return {0, 0};
    case Kind::kSequence: {
      Width total;
      for (const PatternNode& child : node.children) {
        const Width w = widthOf(child, inUnits);
        total.min = add(total.min, w.min);
        total.max = add(total.max, w.max);
      }
      return total;
    }
    case Kind::kAlternation: {
      Width total = widthOf(node.children.front(), inUnits);
      for (size_t k = 1; k < node.children.size(); ++k) {
        const Width w = widthOf(node.children[k], inUnits);
        total.min = std::min(total.min, w.min);
        total.max = std::max(total.max, w.max);
      }
      return total;
    }
    case Kind::kGroup:
      return widthOf(node.children.front(), inUnits);
    case Kind::kRepeat: {
      const Width w = widthOf(node.children.front(), inUnits);
      return {times(w.min, node.low),
              node.high == kInf ? (w.max == 0 ? 0 : kInf) : times(w.max, node.high)};
    }
  }
  return {};
}

// Whether the pattern is "^...$" at its top level, in one branch.
bool isAnchoredWhole(const PatternTree& tree) {
  if (tree.root.children.size() != 1) return false;
  const std::vector<PatternNode>& items = tree.root.children.front().children;
  return !items.empty() && items.front().kind == Kind::kCaret &&
         items.back().kind == Kind::kDollar;
}

// --- endings ------------------------------------------------------------------

// Calls f(c) for each ASCII character c of s, in order.
template <class F>
void forEachCharacter(const Set& s, F&& f) {
  for (unsigned word = 0; word < 2; ++word) {
    for (uint64_t bits = s.bits[word]; bits != 0; bits &= bits - 1) {
      f(word * 64 + static_cast<unsigned>(__builtin_ctzll(bits)));
    }
  }
}

// Pairs of characters, as rows: row[k] holds the characters paired with k;
// keys lists the k with a non-empty row. For the endings of matches of two or
// more characters the key is the last character and its row what may precede
// it; for their beginnings the key is the first and its row what may follow.
struct PairTable {
  Set row[128];
  Set keys;

  // Every key of keyChars with every value of valueChars.
  void add(const Set& keyChars, const Set& valueChars) {
    if (valueChars.empty()) return;
    forEachCharacter(keyChars, [&](unsigned k) {
      row[k].unite(valueChars);
      keys.add(k);
    });
  }
  void add(const PairTable& other) {
    forEachCharacter(other.keys, [&](unsigned k) { row[k].unite(other.row[k]); });
    keys.unite(other.keys);
  }
  void clear() {
    forEachCharacter(keys, [&](unsigned k) { row[k] = Set(); });
    keys = Set();
  }
};

bool samePairs(const PairTable* a, const PairTable* b) {
  const bool aAny = a != nullptr && !a->keys.empty();
  const bool bAny = b != nullptr && !b->keys.empty();
  if (aAny != bAny) return false;
  if (!aAny) return true;
  if (!(a->keys == b->keys)) return false;
  bool same = true;
  forEachCharacter(a->keys, [&](unsigned k) { same = same && a->row[k] == b->row[k]; });
  return same;
}

// The summary of a part's matches (see the top of the file).
struct Endings {
  bool nullable = true;
  Set one;
  Set first;  // the first characters of its non-empty matches
  Set last;
  Set chars;  // every character any of its matches holds
  // Its matches of two or more characters: how they end (last, before it)
  // and how they begin (first, after it); null: none.
  std::unique_ptr<PairTable> pairs;
  std::unique_ptr<PairTable> leads;

  Endings() = default;
  Endings(const Endings& other) { *this = other; }
  Endings& operator=(const Endings& other) {
    if (this == &other) return *this;
    nullable = other.nullable;
    one = other.one;
    first = other.first;
    last = other.last;
    chars = other.chars;
    pairs.reset(other.pairs ? new PairTable(*other.pairs) : nullptr);
    leads.reset(other.leads ? new PairTable(*other.leads) : nullptr);
    return *this;
  }
  Endings(Endings&&) = default;
  Endings& operator=(Endings&&) = default;

  static PairTable& writable(std::unique_ptr<PairTable>* table) {
    if (!*table) table->reset(new PairTable());
    return **table;
  }
  // Every a of firsts may precede every final b of seconds.
  void addPairs(const Set& firsts, const Set& seconds) {
    if (firsts.empty() || seconds.empty()) return;
    writable(&pairs).add(seconds, firsts);
  }
  void addPairs(const PairTable* other) {
    if (other != nullptr) writable(&pairs).add(*other);
  }
  // Every leading a of firsts may be followed by every b of seconds.
  void addLeads(const Set& firsts, const Set& seconds) {
    if (firsts.empty() || seconds.empty()) return;
    writable(&leads).add(firsts, seconds);
  }
  void addLeads(const PairTable* other) {
    if (other != nullptr) writable(&leads).add(*other);
  }
};

bool operator==(const Endings& a, const Endings& b) {
  return a.nullable == b.nullable && a.one == b.one && a.first == b.first && a.last == b.last &&
         a.chars == b.chars && samePairs(a.pairs.get(), b.pairs.get()) && samePairs(a.leads.get(), b.leads.get());
}

Endings oneCharacter(const Set& s) {
  Endings e;
  e.nullable = false;
  e.one = s;
  e.first = s;
  e.last = s;
  e.chars = s;
  return e;
}

// a becomes the matches of a followed by those of b: the one definition of
// concatenation for endings.
void append(Endings* a, const Endings& b) {
  // The beginnings first, from a as it was.
  a->addLeads(a->one, b.first);
  if (a->nullable) a->addLeads(b.leads.get());
  Set one;
  if (a->nullable) one.unite(b.one);
  if (b.nullable) one.unite(a->one);
  if (a->nullable) a->first.unite(b.first);
  if (b.nullable) {
    a->addPairs(b.pairs.get());
    a->addPairs(a->last, b.one);
    a->last.unite(b.last);
  } else {
    const Set before = a->last;
    if (a->pairs) a->pairs->clear();
    a->addPairs(b.pairs.get());
    a->addPairs(before, b.one);
    a->last = b.last;
  }
  a->one = one;
  a->nullable = a->nullable && b.nullable;
  a->chars.unite(b.chars);
}

// a becomes the matches of a or of b (either, without copying a).
void uniteInto(Endings* a, const Endings& b) {
  a->nullable = a->nullable || b.nullable;
  a->one.unite(b.one);
  a->first.unite(b.first);
  a->last.unite(b.last);
  a->chars.unite(b.chars);
  a->addPairs(b.pairs.get());
  a->addLeads(b.leads.get());
}

// The matches of a followed by those of b.
Endings concatenate(Endings a, const Endings& b) {
  append(&a, b);
  return a;
}

// The matches of a or of b.
Endings either(const Endings& a, const Endings& b) {
  Endings r = a;
  uniteInto(&r, b);
  return r;
}


// The summary of x repeated low to high times. Summaries of x^k follow one
// another by concatenation and settle after a few steps; a range of more than
// a few counts is read as low or more (a superset, so still only "possible"
// too often). False when the summaries do not settle.
bool repeat(const Endings& x, uint32_t low, uint32_t high, Endings* out) {
  constexpr uint32_t kSteps = 64;
  if (high != kInf && high - low > 8) high = kInf;
  Endings power;  // x^0: the empty text only
  Endings result;
  bool haveResult = false;
  for (uint32_t k = 0;; ++k) {
    if (k >= low) {
      result = haveResult ? either(result, power) : power;
      haveResult = true;
      if (high == kInf || k == high) break;
    }
    if (k >= kSteps) return false;
    Endings next = concatenate(power, x);
    if (next == power) {
      // Settled: every further power is the same.
      *out = haveResult ? std::move(result) : std::move(power);
      return true;
    }
    power = std::move(next);
  }
  if (high != kInf) {
    *out = std::move(result);
    return true;
  }
  // low or more: the union of all further powers, to a fixed point.
  for (uint32_t step = 0; step < kSteps; ++step) {
    Endings grown = either(result, concatenate(result, x));
    if (grown == result) {
      *out = std::move(result);
      return true;
    }
    result = std::move(grown);
  }
  return false;
}

// The summary of node's matches; false when a repetition does not settle.
bool endingsOf(const PatternNode& node, Endings* out) {
  switch (node.kind) {
    case Kind::kCharacter:
      *out = oneCharacter(node.characters);
      return true;
    case Kind::kCaret:
    case Kind::kDollar:
    case Kind::kBoundary:
    case Kind::kNonBoundary:
      *out = Endings();  // the empty text
      return true;
    case Kind::kSequence: {
      Endings total;
      for (const PatternNode& child : node.children) {
        Endings item;
        if (!endingsOf(child, &item)) return false;
        append(&total, item);
      }
      *out = std::move(total);
      return true;
    }
    case Kind::kAlternation: {
      Endings total;
      if (!endingsOf(node.children.front(), &total)) return false;
      for (size_t k = 1; k < node.children.size(); ++k) {
        Endings branch;
        if (!endingsOf(node.children[k], &branch)) return false;
        uniteInto(&total, branch);
      }
      *out = std::move(total);
      return true;
    }
    case Kind::kGroup:
      return endingsOf(node.children.front(), out);
    case Kind::kRepeat: {
      Endings x;
      return endingsOf(node.children.front(), &x) && repeat(x, node.low, node.high, out);
    }
  }
  return false;
}

// --- the automaton ----------------------------------------------------------------

// A part of the pattern in the automaton under construction: the positions a
// match of it can begin and end on, and whether it matches the empty text.
// The positions themselves, and which may follow which, are the Automaton's.
struct Fragment {
  std::vector<uint32_t> first;
  std::vector<uint32_t> last;
  bool nullable = true;
};

void addAll(std::vector<uint32_t>* to, const std::vector<uint32_t>& from) {
  to->insert(to->end(), from.begin(), from.end());
}

// Whether the automaton can follow the pattern's anchors exactly: a whole
// match satisfies "^" first and "$" last in a top-level branch, and a
// boundary first or last in the only branch is tested at the text's ends
// (a whole match begins and ends there). Any other anchor, and "\B"
// anywhere, is not followed. Sets *leading and *trailing for those
// boundaries and *anchored when the pattern has any anchor.
bool anchorsFollowed(const PatternTree& tree, bool* leading, bool* trailing, bool* anchored) {
  bool followed = true;
  // Each sequence of the tree, with whether it is a top-level branch.
  auto walk = [&](const PatternNode& node, bool top, auto& self) -> void {
    if (node.kind == Kind::kSequence) {
      bool first = true;
      bool lastWasDollar = false;
      bool lastWasBoundary = false;  // a boundary after the first item
      for (const PatternNode& item : node.children) {
        const bool boundary = item.kind == Kind::kBoundary || item.kind == Kind::kNonBoundary;
        if (item.isAnchor()) *anchored = true;
        if (item.kind == Kind::kNonBoundary || lastWasDollar || lastWasBoundary ||
            (item.kind == Kind::kCaret && !(top && first)) ||
            (item.kind == Kind::kDollar && !top) || (boundary && !top)) {
          followed = false;
        }
        if (boundary && top && first) *leading = true;
        lastWasBoundary = boundary && !first;
        lastWasDollar = item.kind == Kind::kDollar;
        first = false;
        self(item, false, self);
      }
      if (top && lastWasBoundary) *trailing = true;
      return;
    }
    for (const PatternNode& child : node.children) self(child, false, self);
  };
  for (const PatternNode& branch : tree.root.children) walk(branch, true, walk);
  if (tree.root.children.size() != 1 && (*leading || *trailing)) followed = false;
  return followed;
}

// The position automaton of a pattern: one position for each character node,
// counted repetitions written out, and for each position the positions that
// may come next. A text is a whole match when some path of positions reads
// it, one character a position. `exact` stays true while every position's
// ASCII characters are read exactly and no quantifier is possessive.
class AutomatonBuilder {
 public:
  static constexpr size_t kMaxPositions = 256;

  Fragment build(const PatternNode& node) {
    Fragment f;
    switch (node.kind) {
      case Kind::kCharacter:
        position(node, &f);
        break;
      case Kind::kCaret:
      case Kind::kDollar:
      case Kind::kBoundary:
      case Kind::kNonBoundary:
        break;  // the empty text (anchorsFollowed judges where they stand)
      case Kind::kSequence:
        for (const PatternNode& child : node.children) concatenateInto(&f, build(child));
        break;
      case Kind::kAlternation:
        f = build(node.children.front());
        for (size_t k = 1; k < node.children.size(); ++k) {
          const Fragment branch = build(node.children[k]);
          addAll(&f.first, branch.first);
          addAll(&f.last, branch.last);
          f.nullable = f.nullable || branch.nullable;
        }
        break;
      case Kind::kGroup:
        f = build(node.children.front());
        break;
      case Kind::kRepeat:
        f = repeat(node);
        break;
    }
    return f;
  }

  std::vector<Set> sets;
  std::vector<bool> wide;  // may accept a character past ASCII that is not CJK
  std::vector<std::vector<uint32_t>> follow;
  bool exact = true;
  bool full = false;  // more positions than kMaxPositions were wanted

 private:
  void position(const PatternNode& node, Fragment* f) {
    if (!node.exact) exact = false;
    if (sets.size() >= kMaxPositions) {
      full = true;
      return;
    }
    const uint32_t p = static_cast<uint32_t>(sets.size());
    sets.push_back(node.characters);
    wide.push_back(node.wide);
    follow.emplace_back();
    f->first.assign(1, p);
    f->last.assign(1, p);
    f->nullable = false;
  }

  // a becomes a followed by b.
  void concatenateInto(Fragment* a, const Fragment& b) {
    for (uint32_t p : a->last) addAll(&follow[p], b.first);
    if (a->nullable) addAll(&a->first, b.first);
    if (b.nullable) {
      addAll(&a->last, b.last);
    } else {
      a->last = b.last;
    }
    a->nullable = a->nullable && b.nullable;
  }

  // x{2,3} is x x x?, x{2,} is x x+: each copy of x has positions of its own.
  Fragment repeat(const PatternNode& node) {
    if (node.possessive) exact = false;  // it never gives back: fewer matches
    const uint32_t copies = node.high == kInf ? std::max<uint32_t>(node.low, 1) : node.high;
    Fragment result;
    if (copies > kMaxPositions) {
      full = true;
      return result;
    }
    for (uint32_t k = 0; k < copies && !full; ++k) {
      Fragment part = build(node.children.front());
      if (full) break;
      if (node.high == kInf && k + 1 == copies) {
        for (uint32_t p : part.last) addAll(&follow[p], part.first);
        if (node.low == 0) part.nullable = true;
      } else if (k >= node.low) {
        part.nullable = true;
      }
      concatenateInto(&result, part);
    }
    return result;
  }
};

// Whether text[from, length) has more than limit code points (each valid
// surrogate pair is one). Reads at most 2 * limit units: a megabyte-long token
// is judged at once, not once per pattern at the cost of a megabyte.
bool moreCodePointsThan(const char16_t* text, size_t length, size_t from, uint32_t limit) {
  const size_t units = length - from;
  if (units <= limit) return false;
  if (units - limit > limit) return true;  // at least units / 2 code points
  size_t count = 0;
  for (size_t i = from; i < length; ++i, ++count) {
    if (U16_IS_LEAD(text[i]) && i + 1 < length && U16_IS_TRAIL(text[i + 1])) ++i;
  }
  return count > limit;
}

}  // namespace

PatternBounds PatternBounds::analyze(const PatternTree& tree) {
  PatternBounds bounds;
  const Width width = widthOf(tree.root, false);
  bounds.known = true;
  bounds.minLength = width.min;
  bounds.maxLength = width.max;
  if (!tree.caseInsensitive) bounds.maxUnits = widthOf(tree.root, true).max;
  bounds.anchoredWhole = isAnchoredWhole(tree);
  bounds.caseInsensitive = tree.caseInsensitive;
  return bounds;
}

PatternBounds PatternBounds::analyze(const char16_t* pattern, size_t length, uint32_t icuFlags) {
  const std::unique_ptr<PatternTree> tree = PatternTree::parse(pattern, length, icuFlags);
  return tree ? analyze(*tree) : PatternBounds();
}

namespace {

// Whether every character of the text folds to one code point. Below
// U+00C0 all do; past it some fold to two or three ("ß" is "ss"), so ICU
// tells (CJK characters have no case and fold to themselves). A surrogate is
// not judged.
bool foldsUnitByUnit(const char16_t* text, size_t length, size_t from) {
  for (size_t i = from; i < length; ++i) {
    const char16_t unit = text[i];
    if (unit < 0xC0 || isCjkCharacter(unit)) continue;
    if (U16_IS_SURROGATE(unit)) return false;
    UChar folded[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t units = u_strFoldCase(folded, 4, &unit, 1, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status) || units != 1) return false;
  }
  return true;
}

}  // namespace

// A text shorter than the shortest match is judged only where each of its
// characters folds to one code point: a case-insensitive literal may match
// fewer text characters than its folding has ("ss" matches "ß"). A text
// longer than the longest match needs no such care: a literal never matches
// more text characters than its folding has code points, and every other
// item matches one.
bool PatternBounds::judgeFind(const char16_t* text, size_t length, size_t from) const {
  // A match lies inside text[from, length); an anchored one is the whole
  // text, less a line terminator that ends it.
  if (length - from < minLength) return !caseInsensitive || foldsUnitByUnit(text, length, from);
  return findsWholeText(text, length, from) && moreCodePointsThan(text, length, 0, maxLength);
}

bool PatternBounds::findsWholeText(const char16_t* text, size_t length, size_t from) const {
  return anchoredWhole && from == 0 && text != nullptr && length > 0 &&
         !isLineTerminator(text[length - 1]);
}

bool PatternBounds::judgeMatches(const char16_t* text, size_t length, size_t from) const {
  if (length - from < minLength) return !caseInsensitive || foldsUnitByUnit(text, length, from);
  return moreCodePointsThan(text, length, from, maxLength);
}

void MatchEndings::Rows::fill(const Set (&table)[128]) {
  for (unsigned key = 0; key < 128; ++key) {
    if (table[key].empty()) continue;
    rows.push_back(table[key]);
    index[key] = static_cast<uint8_t>(rows.size());
  }
}

MatchEndings::MatchEndings(bool nullable, const Set& first, const Set& one, const Set& chars,
                           const Set (&before)[128], const Set (&after)[128])
    : nullable_(nullable), first_(first), one_(one), chars_(chars) {
  before_.fill(before);
  after_.fill(after);
}

std::unique_ptr<MatchEndings> MatchEndings::analyze(const char16_t* pattern, size_t length,
                                                    uint32_t icuFlags) {
  const std::unique_ptr<PatternTree> tree = PatternTree::parse(pattern, length, icuFlags);
  return tree ? analyze(*tree) : nullptr;
}

std::unique_ptr<MatchEndings> MatchEndings::analyze(const PatternTree& tree) {
  Endings ends;
  if (!endingsOf(tree.root, &ends)) return nullptr;
  const Set every = Set::every();
  Set before[128];
  Set after[128];
  bool everyPair = ends.one == every;
  for (unsigned c = 0; c < 128; ++c) {
    if (ends.pairs && ends.pairs->keys.has(c)) before[c] = ends.pairs->row[c];
    if (ends.leads && ends.leads->keys.has(c)) after[c] = ends.leads->row[c];
    everyPair = everyPair && before[c] == every && after[c] == every;
  }
  const bool everyStart = ends.nullable || ends.first == every;
  const bool everyCharacterHeld = ends.chars == every;
  if (everyPair && everyStart && everyCharacterHeld) return nullptr;  // nothing to rule out
  return std::unique_ptr<MatchEndings>(
      new MatchEndings(ends.nullable, ends.first, ends.one, ends.chars, before, after));
}

bool MatchEndings::mayEndAs(const char16_t* text, size_t length, size_t from) const {
  if (text == nullptr || from >= length) return true;
  const char16_t lastUnit = text[length - 1];
  if (lastUnit >= 128) return true;
  if (length - from == 1) return one_.has(lastUnit);
  const char16_t beforeLast = text[length - 2];
  if (beforeLast >= 128) return true;
  return before_.has(lastUnit, beforeLast);
}

bool MatchEndings::mayConsistOf(const char16_t* text, size_t length, size_t from) const {
  if (text == nullptr || from >= length || length - from > kLongestTextScanned) return true;
  for (size_t i = from; i < length; ++i) {
    const char16_t unit = text[i];
    if (unit < 128 ? !chars_.has(unit) : (!chars_.cjk && isCjkCharacter(unit))) return false;
  }
  return true;
}

MatchEndings::Set MatchEndings::lastCharacters() const {
  Set last = one_;
  for (unsigned c = 0; c < 128; ++c) {
    if (before_.index[c] != 0) last.add(c);
  }
  return last;
}

bool MatchEndings::mayBeginWith(char16_t unit) const {
  if (nullable_) return true;
  if (unit < 128) return first_.has(unit);
  return first_.cjk || !isCjkCharacter(unit);
}

bool MatchEndings::mayBeginAt(const char16_t* text, size_t length, size_t i) const {
  if (nullable_ || text == nullptr || i >= length) return true;
  const char16_t unit = text[i];
  if (unit >= 128) return mayBeginWith(unit);
  if (!first_.has(unit)) return false;
  if (one_.has(unit)) return true;
  // A longer match: the next character decides, where it is ASCII.
  if (i + 1 >= length) return false;
  const char16_t next = text[i + 1];
  return next >= 128 || after_.has(unit, next);
}

bool MatchEndings::mayBeginWithin(const char16_t* text, size_t length, size_t from) const {
  if (nullable_ || text == nullptr || from >= length) return true;
  if (length - from > kLongestTextScanned) return true;
  for (size_t i = from; i < length; ++i) {
    if (mayBeginAt(text, length, i)) return true;
  }
  return false;
}

WholeMatcher::WholeMatcher(size_t positions)
    : words_((positions + 63) / 64),
      first_(words_),
      last_(words_),
      cjk_(words_),
      wide_(words_),
      follow_(positions * words_),
      columns_(words_) {}  // column 0 accepts nothing

std::unique_ptr<WholeMatcher> WholeMatcher::analyze(const char16_t* pattern, size_t length,
                                                    uint32_t icuFlags) {
  const std::unique_ptr<PatternTree> tree = PatternTree::parse(pattern, length, icuFlags);
  return tree ? analyze(*tree) : nullptr;
}

std::unique_ptr<WholeMatcher> WholeMatcher::analyze(const PatternTree& tree) {
  bool leadingBoundary = false, trailingBoundary = false, anchored = false;
  if (!anchorsFollowed(tree, &leadingBoundary, &trailingBoundary, &anchored)) return nullptr;
  AutomatonBuilder automaton;
  const Fragment whole = automaton.build(tree.root);
  if (!automaton.exact || automaton.full) return nullptr;
  const size_t positions = automaton.sets.size();
  if (positions == 0 || positions > kMaxWords * 64) return nullptr;
  std::unique_ptr<WholeMatcher> m(new WholeMatcher(positions));
  m->unanchored_ = !anchored && !whole.nullable;
  m->leadingBoundary_ = leadingBoundary;
  m->trailingBoundary_ = trailingBoundary;
  const size_t words = m->words_;
  auto set = [](std::vector<uint64_t>* bits, size_t offset, size_t p) {
    (*bits)[offset + p / 64] |= uint64_t{1} << (p % 64);
  };
  for (uint32_t p : whole.first) set(&m->first_, 0, p);
  for (uint32_t p : whole.last) set(&m->last_, 0, p);
  for (size_t p = 0; p < positions; ++p) {
    for (uint32_t q : automaton.follow[p]) set(&m->follow_, p * words, q);
    if (automaton.sets[p].cjk) set(&m->cjk_, 0, p);
    if (automaton.wide[p]) set(&m->wide_, 0, p);
  }
  // The positions accepting each ASCII character, then one column per
  // distinct set of them.
  std::vector<uint64_t> accepting(128 * words);
  for (size_t p = 0; p < positions; ++p) {
    forEachCharacter(automaton.sets[p], [&](unsigned c) { set(&accepting, c * words, p); });
  }
  for (unsigned c = 0; c < 128; ++c) {
    const auto column = accepting.begin() + static_cast<long>(c * words);
    size_t row = 0;
    const size_t rows = m->columns_.size() / words;
    while (row < rows &&
           !std::equal(column, column + static_cast<long>(words),
                       m->columns_.begin() + static_cast<long>(row * words))) {
      ++row;
    }
    if (row == rows) m->columns_.insert(m->columns_.end(), column, column + static_cast<long>(words));
    if (row > UINT8_MAX) return nullptr;
    m->column_[c] = static_cast<uint8_t>(row);
  }
  return m;
}

namespace {

// ICU's word characters, of ASCII: "\b" lies between one and a non-word
// character or an end of the text.
bool isAsciiWordCharacter(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'a' && unit <= u'z') || unit == u'_';
}

}  // namespace

WholeMatcher::Answer WholeMatcher::judge(const char16_t* text, size_t length) const {
  if (text == nullptr || length == 0 || length > kLongestTextJudged) return kUnknown;
  // A whole match has a boundary at an end of the text only where the
  // character there is a word character.
  if (leadingBoundary_ || trailingBoundary_) {
    const char16_t ends[] = {leadingBoundary_ ? text[0] : u'a',
                             trailingBoundary_ ? text[length - 1] : u'a'};
    for (const char16_t unit : ends) {
      if (unit >= 128) return kUnknown;
      if (!isAsciiWordCharacter(unit)) return kNo;
    }
  }
  if (words_ == 1) return judgeSmall(text, length);
  uint64_t live[kMaxWords] = {};
  uint64_t next[kMaxWords];
  for (size_t i = 0; i < length; ++i) {
    // The positions that may read this character.
    const uint64_t* reachable = first_.data();
    if (i > 0) {
      std::fill(next, next + words_, 0);
      for (size_t w = 0; w < words_; ++w) {
        for (uint64_t bits = live[w]; bits != 0; bits &= bits - 1) {
          const size_t p = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
          const uint64_t* row = &follow_[p * words_];
          for (size_t v = 0; v < words_; ++v) next[v] |= row[v];
        }
      }
      reachable = next;
    }
    const char16_t unit = text[i];
    if (unit >= 128) {
      // Past ASCII only the positions that cannot accept the character are
      // known: when every reachable one is such, no path reads it.
      const uint64_t* accepting = isCjkCharacter(unit) ? cjk_.data() : wide_.data();
      for (size_t w = 0; w < words_; ++w) {
        if ((reachable[w] & accepting[w]) != 0) return kUnknown;
      }
      return kNo;
    }
    const uint64_t* column = &columns_[column_[unit] * words_];
    uint64_t any = 0;
    for (size_t w = 0; w < words_; ++w) {
      live[w] = reachable[w] & column[w];
      any |= live[w];
    }
    if (any == 0) return kNo;
  }
  for (size_t w = 0; w < words_; ++w) {
    if ((live[w] & last_[w]) != 0) return kYes;
  }
  return kNo;
}

WholeMatcher::Answer WholeMatcher::judgeWithin(const char16_t* text, size_t length,
                                               size_t from) const {
  if (!unanchored_ || text == nullptr || from >= length || length - from > kLongestTextJudged) {
    return kUnknown;
  }
  uint64_t live[kMaxWords] = {};
  uint64_t next[kMaxWords];
  for (size_t i = from; i < length; ++i) {
    // What may read this character: a match going on, or one beginning here.
    std::copy(first_.begin(), first_.end(), next);
    for (size_t w = 0; w < words_; ++w) {
      for (uint64_t bits = live[w]; bits != 0; bits &= bits - 1) {
        const size_t p = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
        const uint64_t* row = &follow_[p * words_];
        for (size_t v = 0; v < words_; ++v) next[v] |= row[v];
      }
    }
    const char16_t unit = text[i];
    if (unit >= 128) {
      const uint64_t* accepting = isCjkCharacter(unit) ? cjk_.data() : wide_.data();
      for (size_t w = 0; w < words_; ++w) {
        if ((next[w] & accepting[w]) != 0) return kUnknown;
      }
      std::fill(live, live + words_, 0);  // no match goes through it
      continue;
    }
    const uint64_t* column = &columns_[column_[unit] * words_];
    for (size_t w = 0; w < words_; ++w) {
      live[w] = next[w] & column[w];
      if ((live[w] & last_[w]) != 0) return kUnknown;  // a match ends here
    }
  }
  return kNo;
}

// judge() for automata of at most 64 positions, the most, in one word.
WholeMatcher::Answer WholeMatcher::judgeSmall(const char16_t* text, size_t length) const {
  uint64_t live = 0;
  for (size_t i = 0; i < length; ++i) {
    uint64_t reachable = first_[0];
    if (i > 0) {
      reachable = 0;
      for (uint64_t bits = live; bits != 0; bits &= bits - 1) {
        reachable |= follow_[static_cast<size_t>(__builtin_ctzll(bits))];
      }
    }
    const char16_t unit = text[i];
    if (unit >= 128) {
      const uint64_t accepting = isCjkCharacter(unit) ? cjk_[0] : wide_[0];
      return (reachable & accepting) != 0 ? kUnknown : kNo;
    }
    live = reachable & columns_[column_[unit]];
    if (live == 0) return kNo;
  }
  return (live & last_[0]) != 0 ? kYes : kNo;
}

std::unique_ptr<ShapeMatcher> ShapeMatcher::analyze(const WholeMatcher& automaton,
                                                    const PatternBounds& bounds) {
  if (automaton.leadingBoundary_ || automaton.trailingBoundary_) return nullptr;
  if (!bounds.known || bounds.maxLength > WholeMatcher::kLongestTextJudged) return nullptr;
  const size_t words = automaton.words_;
  std::unique_ptr<ShapeMatcher> m(new ShapeMatcher);
  // Each state is the set of live positions; the start state's successors
  // are read from the first positions instead of the followers.
  using Positions = std::vector<uint64_t>;
  std::vector<Positions> states = {Positions(words), Positions(words)};
  for (unsigned s = 0; s < states.size(); ++s) {
    Positions following(words);
    if (s == kStart) {
      following = automaton.first_;
    } else {
      for (size_t w = 0; w < words; ++w) {
        for (uint64_t bits = states[s][w]; bits != 0; bits &= bits - 1) {
          const size_t p = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
          for (size_t v = 0; v < words; ++v) following[v] |= automaton.follow_[p * words + v];
        }
      }
    }
    for (unsigned unit = 0; unit < kUnits; ++unit) {
      Positions reachable(words);
      bool any = false;
      for (size_t w = 0; w < words; ++w) {
        reachable[w] = following[w] & automaton.columns_[automaton.column_[unit] * words + w];
        any = any || reachable[w] != 0;
      }
      unsigned target = kDead;
      if (any) {
        // A live set after a character is not empty, so neither the dead
        // state nor the start state is ever a target.
        target = 2;
        while (target < states.size() && states[target] != reachable) ++target;
        if (target == states.size()) {
          if (states.size() == kMaxStates) return nullptr;
          states.push_back(reachable);
          bool ends = false;
          for (size_t w = 0; w < words; ++w) ends = ends || (reachable[w] & automaton.last_[w]) != 0;
          if (ends) m->accepting_ |= uint64_t{1} << target;
        }
      }
      m->next_.push_back(static_cast<uint8_t>(target));
    }
  }
  return m;
}

}  // namespace orvik
