// Reading a pattern's matches (see PatternBounds.h).
//
// A recursive descent over the subset of ICU's syntax the library's patterns
// use: literals, escapes of single characters and of classes (\d, \p{L} ...),
// sets without nesting or set operations, ".", groups (capturing, "(?:" and
// named), alternation, the quantifiers ? * + {n} {n,} {n,m} (lazy and
// possessive forms included), and the zero-width ^ $ \b \B. Anything else
// stops the reading and the pattern stays unknown: an unknown pattern costs
// one ICU search, a wrong reading would cost a wrong answer.
//
// Each part of the pattern is read as an Item: the shortest and longest text
// it matches and, when endings are asked for, a summary of the texts it
// matches that is exact under concatenation, alternation and repetition
// (Endings): whether it matches the empty text, which characters it matches
// as a one-character text, which characters its non-empty matches begin and
// end with, and which pairs its longer matches end with. Characters are ASCII only
// (every other character drops out of the sets), and a set that is not read
// exactly counts as every ASCII character, so the summary can only ever say
// "possible" too often.
#include "regex/PatternBounds.h"

#include <unicode/uchar.h>
#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <utility>

namespace orvik {

namespace {

constexpr uint32_t kInf = PatternBounds::kUnbounded;

uint32_t add(uint32_t a, uint32_t b) { return (a == kInf || b == kInf || a > kInf - b) ? kInf : a + b; }

uint32_t times(uint32_t a, uint32_t n) {
  if (a == 0 || n == 0) return 0;
  if (a == kInf || n == kInf || a > kInf / n) return kInf;
  return a * n;
}

struct Width {
  uint32_t min = 0;
  uint32_t max = 0;
};

// --- endings ------------------------------------------------------------------

using Set = MatchEndings::Set;

struct CodeRange {
  unsigned first;
  unsigned last;
};
constexpr CodeRange kCjkRanges[] = {
    {0x2E80, 0x2FDF},  // radicals
    {0x3040, 0x30FF},  // hiragana, katakana
    {0x3100, 0x318F},  // bopomofo, Hangul compatibility jamo
    {0x31F0, 0x31FF},  // katakana extensions
    {0x3400, 0x4DBF},  // CJK extension A
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xAC00, 0xD7A3},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
};

void addTo(Set* s, unsigned c) {
  if (c < 128) {
    s->bits[c / 64] |= uint64_t{1} << (c % 64);
  } else if (MatchEndings::isCjk(c)) {
    s->cjk = true;
  }
}
void addRange(Set* s, unsigned first, unsigned last) {
  for (unsigned c = first; c <= last && c < 128; ++c) addTo(s, c);
  for (const CodeRange& range : kCjkRanges) {
    if (first <= range.last && last >= range.first) s->cjk = true;
  }
}
void unite(Set* s, const Set& other) {
  s->bits[0] |= other.bits[0];
  s->bits[1] |= other.bits[1];
  s->cjk = s->cjk || other.cjk;
}
bool isEmpty(const Set& s) { return s.bits[0] == 0 && s.bits[1] == 0 && !s.cjk; }
bool operator==(const Set& a, const Set& b) {
  return a.bits[0] == b.bits[0] && a.bits[1] == b.bits[1] && a.cjk == b.cjk;
}
Set everyCharacter() {
  Set s;
  s.bits[0] = s.bits[1] = ~uint64_t{0};
  s.cjk = true;
  return s;
}
// Over ASCII; the complement of a set holds CJK characters unless the set
// held them all, which is not tracked, so it is taken to hold them.
Set complement(const Set& s) {
  Set c;
  c.bits[0] = ~s.bits[0];
  c.bits[1] = ~s.bits[1];
  c.cjk = true;
  return c;
}
// Both cases of every ASCII letter in s.
Set withBothCases(const Set& s) {
  // 'A'..'Z' are bits 1..26 of the upper word, 'a'..'z' bits 33..58.
  constexpr uint64_t kUpper = uint64_t{0x3FFFFFF} << 1;
  constexpr uint64_t kLower = kUpper << 32;
  Set r = s;
  r.bits[1] |= ((s.bits[1] & kUpper) << 32) | ((s.bits[1] & kLower) >> 32);
  return r;
}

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
    if (isEmpty(valueChars)) return;
    forEachCharacter(keyChars, [&](unsigned k) {
      unite(&row[k], valueChars);
      addTo(&keys, k);
    });
  }
  void add(const PairTable& other) {
    forEachCharacter(other.keys, [&](unsigned k) { unite(&row[k], other.row[k]); });
    unite(&keys, other.keys);
  }
  void clear() {
    forEachCharacter(keys, [&](unsigned k) { row[k] = Set(); });
    keys = Set();
  }
};

bool samePairs(const PairTable* a, const PairTable* b) {
  const bool aAny = a != nullptr && !isEmpty(a->keys);
  const bool bAny = b != nullptr && !isEmpty(b->keys);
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
    if (isEmpty(firsts) || isEmpty(seconds)) return;
    writable(&pairs).add(seconds, firsts);
  }
  void addPairs(const PairTable* other) {
    if (other != nullptr) writable(&pairs).add(*other);
  }
  // Every leading a of firsts may be followed by every b of seconds.
  void addLeads(const Set& firsts, const Set& seconds) {
    if (isEmpty(firsts) || isEmpty(seconds)) return;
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

// The matches of a followed by those of b.
Endings concatenate(const Endings& a, const Endings& b) {
  Endings r;
  r.nullable = a.nullable && b.nullable;
  if (a.nullable) unite(&r.one, b.one);
  if (b.nullable) unite(&r.one, a.one);
  r.first = a.first;
  if (a.nullable) unite(&r.first, b.first);
  r.last = b.last;
  if (b.nullable) unite(&r.last, a.last);
  r.chars = a.chars;
  unite(&r.chars, b.chars);
  r.addPairs(b.pairs.get());
  r.addPairs(a.last, b.one);
  if (b.nullable) r.addPairs(a.pairs.get());
  r.addLeads(a.leads.get());
  r.addLeads(a.one, b.first);
  if (a.nullable) r.addLeads(b.leads.get());
  return r;
}

// a becomes the matches of a followed by those of b (concatenate, without
// copying a: a sequence of many items is read one item at a time).
void append(Endings* a, const Endings& b) {
  // The beginnings first, from a as it was.
  a->addLeads(a->one, b.first);
  if (a->nullable) a->addLeads(b.leads.get());
  Set one;
  if (a->nullable) unite(&one, b.one);
  if (b.nullable) unite(&one, a->one);
  if (a->nullable) unite(&a->first, b.first);
  if (b.nullable) {
    a->addPairs(b.pairs.get());
    a->addPairs(a->last, b.one);
    unite(&a->last, b.last);
  } else {
    const Set before = a->last;
    if (a->pairs) a->pairs->clear();
    a->addPairs(b.pairs.get());
    a->addPairs(before, b.one);
    a->last = b.last;
  }
  a->one = one;
  a->nullable = a->nullable && b.nullable;
  unite(&a->chars, b.chars);
}

// a becomes the matches of a or of b (either, without copying a).
void uniteInto(Endings* a, const Endings& b) {
  a->nullable = a->nullable || b.nullable;
  unite(&a->one, b.one);
  unite(&a->first, b.first);
  unite(&a->last, b.last);
  unite(&a->chars, b.chars);
  a->addPairs(b.pairs.get());
  a->addLeads(b.leads.get());
}

// The matches of a or of b.
Endings either(const Endings& a, const Endings& b) {
  Endings r = a;
  uniteInto(&r, b);
  return r;
}

// --- the reader -----------------------------------------------------------------

// A part of the pattern in the position automaton under construction: the
// positions a match of it can begin and end on, and whether it matches the
// empty text. The positions themselves, and which may follow which, are the
// Automaton's.
struct Fragment {
  std::vector<uint32_t> first;
  std::vector<uint32_t> last;
  bool nullable = true;
};

struct Item {
  Width width;
  Endings ends;
  Fragment fragment;
};

// The position automaton of a pattern: one position for each character item
// of the pattern, counted repetitions written out, and for each position the
// positions that may come next. A text is a whole match when some path of
// positions reads it, one character a position. `exact` stays true while
// every position's ASCII characters are read exactly and every anchor is
// one that a whole match satisfies anyway.
struct Automaton {
  static constexpr size_t kMaxPositions = 256;
  std::vector<Set> sets;
  std::vector<bool> wide;  // may accept a character past ASCII that is not CJK
  std::vector<std::vector<uint32_t>> follow;
  bool exact = true;
  bool full = false;  // more positions than kMaxPositions were wanted
  bool anchored = false;  // a "^", "$" or boundary anywhere
  bool leadingBoundary = false;   // the pattern begins with "\b"
  bool trailingBoundary = false;  // and ends with one
};

void addAll(std::vector<uint32_t>* to, const std::vector<uint32_t>& from) {
  to->insert(to->end(), from.begin(), from.end());
}

class Reader {
 public:
  Reader(const char16_t* pattern, size_t length, bool caseInsensitive, bool withEndings,
         Automaton* automaton = nullptr)
      : p_(pattern),
        n_(length),
        caseInsensitive_(caseInsensitive),
        withEndings_(withEndings),
        automaton_(automaton) {}

  // The whole pattern; false when it is not read to its end.
  bool read(Item* item, bool* anchoredWhole) {
    bool oneAlternative = false;
    *item = alternation(/*top=*/true, &oneAlternative);
    if (failed_ || i_ != n_) return false;
    *anchoredWhole = oneAlternative && startsWithCaret_ && endsWithDollar_;
    // The automaton tests a boundary first or last in the pattern at the
    // text's ends, which holds only when there is one branch.
    if (automaton_ != nullptr && !oneAlternative &&
        (automaton_->leadingBoundary || automaton_->trailingBoundary)) {
      automaton_->exact = false;
    }
    return true;
  }
  // Whether the endings could be followed exactly (a repetition whose
  // summary did not settle leaves them unread; the lengths still hold).
  bool endingsRead() const { return withEndings_ && !endingsFailed_; }

 private:
  bool atEnd() const { return i_ >= n_; }
  char16_t peek(size_t ahead = 0) const { return i_ + ahead < n_ ? p_[i_ + ahead] : 0; }
  void fail() { failed_ = true; }

  Item alternation(bool top, bool* oneAlternative) {
    Item total = sequence(top);
    bool single = true;
    while (!failed_ && !atEnd() && peek() == u'|') {
      ++i_;
      single = false;
      const Item next = sequence(top);
      total.width.min = std::min(total.width.min, next.width.min);
      total.width.max = std::max(total.width.max, next.width.max);
      if (withEndings_) uniteInto(&total.ends, next.ends);
      if (automaton_ != nullptr) {
        addAll(&total.fragment.first, next.fragment.first);
        addAll(&total.fragment.last, next.fragment.last);
        total.fragment.nullable = total.fragment.nullable || next.fragment.nullable;
      }
    }
    if (oneAlternative != nullptr) *oneAlternative = single;
    return total;
  }

  // Items up to "|", ")" or the end. At the top level, whether the first and
  // the last item are a bare ^ and $.
  Item sequence(bool top) {
    Item total;
    bool first = true;
    bool lastWasDollar = false;
    bool lastWasBoundary = false;  // a boundary after the first item
    while (!failed_ && !atEnd() && peek() != u'|' && peek() != u')') {
      Kind kind = Kind::kOther;
      const size_t atomStart = i_;
      Item item = atom(&kind);
      if (failed_) break;
      const bool quantified = quantifier(&item, atomStart);
      if (quantified && kind != Kind::kOther) fail();  // a repeated anchor: not modelled
      if (top && first) startsWithCaret_ = kind == Kind::kCaret;
      // A whole match satisfies "^" first and "$" last in a branch of the
      // pattern; any other anchor or boundary is not followed by the
      // automaton.
      if (automaton_ != nullptr && kind != Kind::kOther) automaton_->anchored = true;
      // A boundary first or last in the pattern is tested at the text's ends
      // (a whole match begins and ends there); anywhere else it is not
      // followed.
      if (automaton_ != nullptr &&
          (lastWasDollar || lastWasBoundary || (kind == Kind::kCaret && !(top && first)) ||
           (kind == Kind::kDollar && !top) || (kind == Kind::kBoundary && !top))) {
        automaton_->exact = false;
      }
      if (automaton_ != nullptr && kind == Kind::kBoundary && top && first) {
        automaton_->leadingBoundary = true;
      }
      lastWasBoundary = kind == Kind::kBoundary && !first;
      lastWasDollar = kind == Kind::kDollar;
      first = false;
      total.width.min = add(total.width.min, item.width.min);
      total.width.max = add(total.width.max, item.width.max);
      if (withEndings_) append(&total.ends, item.ends);
      if (automaton_ != nullptr) concatenateInto(&total.fragment, item.fragment);
    }
    if (top) endsWithDollar_ = lastWasDollar;
    if (top && lastWasBoundary && automaton_ != nullptr) automaton_->trailingBoundary = true;
    return total;
  }

  enum class Kind { kOther, kCaret, kDollar, kBoundary };

  static Item zeroWidth() { return Item(); }
  // One character of s; `exact` says whether s holds exactly the ASCII
  // characters the item matches (else it holds more), `wide` whether it may
  // match a character past ASCII that is not CJK.
  Item oneOf(const Set& s, bool exact, bool wide) {
    Item item;
    item.width = {1, 1};
    if (withEndings_) item.ends = oneCharacter(s);
    position(s, exact, wide, &item);
    return item;
  }

  // A new position of the automaton for an item matching one character of s.
  void position(const Set& s, bool exact, bool wide, Item* item) {
    if (automaton_ == nullptr) return;
    if (!exact) automaton_->exact = false;
    if (automaton_->sets.size() >= Automaton::kMaxPositions) {
      automaton_->full = true;
      return;
    }
    const uint32_t p = static_cast<uint32_t>(automaton_->sets.size());
    automaton_->sets.push_back(s);
    automaton_->wide.push_back(wide);
    automaton_->follow.emplace_back();
    item->fragment.first.assign(1, p);
    item->fragment.last.assign(1, p);
    item->fragment.nullable = false;
  }

  // a becomes a followed by b.
  void concatenateInto(Fragment* a, const Fragment& b) {
    for (uint32_t p : a->last) addAll(&automaton_->follow[p], b.first);
    if (a->nullable) addAll(&a->first, b.first);
    if (b.nullable) {
      addAll(&a->last, b.last);
    } else {
      a->last = b.last;
    }
    a->nullable = a->nullable && b.nullable;
  }

  Item atom(Kind* kind) {
    const char16_t c = peek();
    switch (c) {
      case u'(':
        return group();
      case u'[':
        return set();
      case u'.':
        ++i_;
        return oneOf(everyCharacter(), /*exact=*/false, /*wide=*/true);
      case u'^':
        ++i_;
        *kind = Kind::kCaret;
        return zeroWidth();
      case u'$':
        ++i_;
        *kind = Kind::kDollar;
        return zeroWidth();
      case u'\\':
        return escape(kind);
      case u'*':
      case u'+':
      case u'?':
      case u'{':
        fail();  // a quantifier with nothing before it
        return {};
      default: {
        UChar32 code;
        U16_NEXT(p_, i_, n_, code);
        return literal(code);
      }
    }
  }

  // One code point of the pattern standing for itself. Case-insensitive
  // literals compare by full case folding, under which "ß" matches "ss": a
  // literal matches as many code points as its folding has, in a text where
  // each character folds to one (rulesOutFind judges no other text), and
  // those are the characters whose folding is the folding's.
  Item literal(UChar32 c) {
    Item item;
    if (!caseInsensitive_) {
      item.width = {1, 1};
      Set s;
      addTo(&s, static_cast<unsigned>(c));
      if (withEndings_) item.ends = oneCharacter(s);
      position(s, /*exact=*/true, /*wide=*/c >= 128 && !MatchEndings::isCjk(c), &item);
      return item;
    }
    UChar in[2];
    int32_t inLength = 0;
    UBool error = false;
    U16_APPEND(in, inLength, 2, c, error);
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t outLength =
        error ? 0 : u_strFoldCase(out, 8, in, inLength, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status) || outLength <= 0) {
      fail();
      return {};
    }
    // The automaton reads the folding, a position a character: an ASCII
    // text matches "ß" as "ss" and "K" (the Kelvin sign) as "k" or "K". A
    // position of a character past ASCII takes no ASCII one, and a text
    // character past ASCII is never judged where an ASCII letter of a
    // case-blind pattern could be next, so texts whose characters fold to
    // several ("ß" against "ss") are left to ICU.
    int32_t at = 0;
    while (at < outLength) {
      UChar32 folded;
      U16_NEXT(out, at, outLength, folded);
      ++item.width.min;
      Set s;
      addTo(&s, static_cast<unsigned>(folded));
      const Set both = withBothCases(s);
      if (withEndings_) append(&item.ends, oneCharacter(both));
      if (automaton_ != nullptr) {
        Item one;
        position(both, /*exact=*/true, /*wide=*/true, &one);
        concatenateInto(&item.fragment, one.fragment);
      }
    }
    item.width.max = item.width.min;
    return item;
  }

  Item group() {
    ++i_;  // "("
    if (peek() == u'?') {
      if (peek(1) == u':') {
        i_ += 2;
      } else if (peek(1) == u'<' && u_isalpha(peek(2))) {
        i_ += 2;  // a named group: (?<name>...)
        while (!atEnd() && peek() != u'>') ++i_;
        if (atEnd()) {
          fail();
          return {};
        }
        ++i_;
      } else {
        fail();  // lookaround, inline flags, atomic groups ...
        return {};
      }
    }
    Item inner = alternation(/*top=*/false, nullptr);
    if (failed_ || peek() != u')') {
      fail();
      return {};
    }
    ++i_;
    return inner;
  }

  // The ASCII characters of a class escape (\d, \w ...) and whether that is
  // exactly its ASCII part (else it is more, so it may not be complemented).
  static Set classCharacters(char16_t e, bool* exact) {
    Set s;
    *exact = true;
    switch (e) {
      case u'd':
        addRange(&s, '0', '9');
        return s;
      case u'w':  // ideographs and kana are letters
        addRange(&s, '0', '9');
        addRange(&s, 'A', 'Z');
        addRange(&s, 'a', 'z');
        addTo(&s, '_');
        s.cjk = true;
        return s;
      default:  // \s, the negated classes, \h, \v, properties: all of ASCII
        *exact = false;
        return everyCharacter();
    }
  }

  // A set matches one code point, whatever case folding does (ICU drops the
  // strings a case-closed set would gain, so "[ß]" never matches "ss").
  // Nested sets, POSIX classes and set operations are not read. Its ASCII
  // part is read exactly where that is simple (characters, ranges, \d, \w);
  // otherwise, and for a case-insensitive set naming anything past ASCII
  // (whose case closure may reach into it, as "ſ" reaches "s"), it counts
  // as every ASCII character.
  Item set() {
    ++i_;  // "["
    bool negated = false;
    if (peek() == u'^') {
      negated = true;
      ++i_;
    }
    if (peek() == u']') {
      fail();
      return {};
    }
    Set members;
    bool exact = true;
    bool pastAscii = false;
    bool classMember = false;
    std::vector<std::pair<UChar32, UChar32>> wideRanges;  // the members past ASCII
    while (!failed_) {
      if (atEnd()) {
        fail();
        break;
      }
      const char16_t c = peek();
      if (c == u']') {
        ++i_;
        break;
      }
      if (c == u'[' || ((c == u'&' || c == u'-') && peek(1) == c)) {
        fail();
        break;
      }
      UChar32 first = -1;
      if (!setMember(&members, &exact, &first)) break;
      if (first < 0) {  // a class escape: no range from it
        classMember = true;
        continue;
      }
      UChar32 last = first;
      if (peek() == u'-' && peek(1) != u']' && peek(1) != 0) {
        ++i_;
        bool classInRange = true;
        Set ignored;
        if (!setMember(&ignored, &classInRange, &last)) break;
        if (last < 0 || last < first) {
          fail();  // a range to a class, or backwards: not read
          break;
        }
      }
      if (last >= 128) {
        pastAscii = true;
        wideRanges.emplace_back(std::max<UChar32>(first, 128), last);
      }
      addRange(&members, static_cast<unsigned>(first), static_cast<unsigned>(last));
    }
    if (failed_) return {};
    Set chars;
    bool charsExact = exact;
    if (caseInsensitive_ && exact && !negated && pastAscii && caseClosure(wideRanges, &members)) {
      chars = withBothCases(members);
    } else if (caseInsensitive_ && (pastAscii || !exact || negated)) {
      chars = everyCharacter();
      charsExact = false;
    } else if (negated) {
      chars = exact ? complement(members) : everyCharacter();
    } else {
      chars = caseInsensitive_ ? withBothCases(members) : members;
    }
    // Past ASCII it may match what it names there, the Unicode members of
    // \d and \w, what a negated set leaves and what case closure adds.
    const bool wide = negated || pastAscii || classMember || caseInsensitive_;
    return oneOf(chars, charsExact, wide);
  }

  // The ASCII characters a case-insensitive set gains from its members past
  // ASCII: those of the same simple case folding ("K", the Kelvin sign,
  // brings "k"; ICU drops the strings of longer foldings). False for ranges
  // too long to walk here.
  static bool caseClosure(const std::vector<std::pair<UChar32, UChar32>>& ranges, Set* members) {
    constexpr UChar32 kLongestRangeWalked = 2048;
    for (const auto& range : ranges) {
      if (range.second - range.first > kLongestRangeWalked) return false;
    }
    for (const auto& range : ranges) {
      for (UChar32 c = range.first; c <= range.second; ++c) {
        const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (folded < 128) addTo(members, static_cast<unsigned>(folded));
      }
    }
    return true;
  }

  // One member of a set: a character (*code set, its set bit left to the
  // caller, which may make it a range) or a class escape (its characters
  // added to members, *code left -1). False when it cannot be read.
  bool setMember(Set* members, bool* exact, UChar32* code) {
    const char16_t c = peek();
    if (c != u'\\') {
      U16_NEXT(p_, i_, n_, *code);
      return true;
    }
    const char16_t e = peek(1);
    i_ += 2;
    if (e == 0) {
      fail();
      return false;
    }
    if (!u_isalnum(e)) {
      *code = e;  // an escaped symbol stands for itself
      return true;
    }
    switch (e) {
      case u'n':
        *code = u'\n';
        return true;
      case u't':
        *code = u'\t';
        return true;
      case u'r':
        *code = u'\r';
        return true;
      case u'f':
        *code = u'\f';
        return true;
      case u'u':
        *code = hexNumber(4);
        return !failed_;
      case u'd': case u'D': case u's': case u'S': case u'w': case u'W': {
        bool classExact = true;
        unite(members, classCharacters(e, &classExact));
        if (!classExact) *exact = false;
        return true;
      }
      case u'p':
      case u'P':
        skipPropertyName();
        unite(members, everyCharacter());
        *exact = false;
        return !failed_;
      default:
        fail();  // \x, \N{...}, \Q ...: not read
        return false;
    }
  }

  UChar32 hexNumber(int digits) {
    UChar32 c = 0;
    for (int k = 0; k < digits; ++k) {
      const char16_t h = peek();
      int v;
      if (h >= u'0' && h <= u'9') {
        v = h - u'0';
      } else if (h >= u'a' && h <= u'f') {
        v = h - u'a' + 10;
      } else if (h >= u'A' && h <= u'F') {
        v = h - u'A' + 10;
      } else {
        fail();
        return 0;
      }
      c = c * 16 + v;
      ++i_;
    }
    return c;
  }

  // After \p or \P: "{name}" or a one-letter name.
  void skipPropertyName() {
    if (peek() == u'{') {
      while (!atEnd() && peek() != u'}') ++i_;
      if (atEnd()) {
        fail();
        return;
      }
      ++i_;
    } else if (!atEnd()) {
      ++i_;
    } else {
      fail();
    }
  }

  Item escape(Kind* kind) {
    ++i_;  // "\"
    if (atEnd()) {
      fail();
      return {};
    }
    const char16_t e = peek();
    ++i_;
    switch (e) {
      case u'd': case u'D': case u'w': case u'W': case u's': case u'S': {
        bool exact = true;
        const Set s = classCharacters(e, &exact);
        return oneOf(caseInsensitive_ && exact ? withBothCases(s) : s, exact, /*wide=*/true);
      }
      case u'h': case u'H': case u'v': case u'V':
        return oneOf(everyCharacter(), /*exact=*/false, /*wide=*/true);
      case u'n':
        return literal(u'\n');
      case u't':
        return literal(u'\t');
      case u'r':
        return literal(u'\r');
      case u'f':
        return literal(u'\f');
      case u'a':
        return literal(0x07);
      case u'e':
        return literal(0x1B);
      case u'p':
      case u'P':
        skipPropertyName();
        return oneOf(everyCharacter(), /*exact=*/false, /*wide=*/true);
      case u'b':
      case u'B':
        *kind = Kind::kBoundary;
        if (e == u'B' && automaton_ != nullptr) automaton_->exact = false;  // not followed
        return zeroWidth();
      case u'u': {
        const UChar32 c = hexNumber(4);
        if (failed_) return {};
        return literal(c);
      }
      default:
        break;
    }
    if (u_isalnum(e) || e >= 0x80) {
      fail();  // back references, \Q, \X, \R, \x, \N, \A, \z ...: not read
      return {};
    }
    return literal(e);  // an escaped ASCII symbol stands for itself
  }

  // Applies a quantifier after an item, if one follows.
  bool quantifier(Item* item, size_t atomStart) {
    uint32_t low = 1, high = 1;
    const char16_t c = peek();
    if (c == u'?') {
      low = 0;
      ++i_;
    } else if (c == u'*') {
      low = 0;
      high = kInf;
      ++i_;
    } else if (c == u'+') {
      high = kInf;
      ++i_;
    } else if (c == u'{') {
      ++i_;
      if (!number(&low)) return fail(), false;
      high = low;
      if (peek() == u',') {
        ++i_;
        high = kInf;
        if (peek() != u'}' && !number(&high)) return fail(), false;
      }
      if (peek() != u'}' || high < low) return fail(), false;
      ++i_;
    } else {
      return false;
    }
    // Lazy: the same matches. Possessive: fewer (it never gives back), so
    // the lengths and endings still hold, but the automaton would accept
    // too much.
    if (peek() == u'?') {
      ++i_;
    } else if (peek() == u'+') {
      ++i_;
      if (automaton_ != nullptr) automaton_->exact = false;
    }
    if (peek() == u'?' || peek() == u'*' || peek() == u'+' || peek() == u'{') {
      return fail(), false;
    }
    item->width.min = times(item->width.min, low);
    item->width.max =
        high == kInf ? (item->width.max == 0 ? 0 : kInf) : times(item->width.max, high);
    if (withEndings_) item->ends = repeat(item->ends, low, high);
    if (automaton_ != nullptr) repeatFragment(item, atomStart, low, high);
    return true;
  }

  // The item's fragment repeated low to high times: x{2,3} is x x x?, x{2,}
  // is x x+. The first copy is the item's own; each further one reads the
  // item's text again into positions of its own.
  void repeatFragment(Item* item, size_t atomStart, uint32_t low, uint32_t high) {
    const uint32_t copies = high == kInf ? std::max<uint32_t>(low, 1) : high;
    if (copies > Automaton::kMaxPositions) {
      automaton_->full = true;
      return;
    }
    std::vector<Fragment> parts;
    if (copies > 0) parts.push_back(item->fragment);
    const size_t resume = i_;
    const bool endingsWanted = withEndings_;
    withEndings_ = false;  // a copy's lengths and endings are the first's
    for (uint32_t k = 1; k < copies && !automaton_->full && !failed_; ++k) {
      i_ = atomStart;
      Kind kind = Kind::kOther;
      parts.push_back(atom(&kind).fragment);
    }
    withEndings_ = endingsWanted;
    i_ = resume;
    if (automaton_->full || failed_) return;
    Fragment result;
    for (uint32_t k = 0; k < copies; ++k) {
      Fragment& part = parts[k];
      if (high == kInf && k + 1 == copies) {
        for (uint32_t p : part.last) addAll(&automaton_->follow[p], part.first);
        if (low == 0) part.nullable = true;
      } else if (k >= low) {
        part.nullable = true;
      }
      concatenateInto(&result, part);
    }
    item->fragment = std::move(result);
  }

  // The summary of x repeated low to high times. Summaries of x^k follow
  // one another by concatenation and settle after a few steps; a range of
  // more than a few counts is read as low or more (a superset, so still
  // only "possible" too often).
  Endings repeat(const Endings& x, uint32_t low, uint32_t high) {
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
      if (k >= kSteps) {
        endingsFailed_ = true;
        return x;
      }
      Endings next = concatenate(power, x);
      if (next == power) {
        // Settled: every further power is the same.
        return haveResult ? result : power;
      }
      power = std::move(next);
    }
    if (high != kInf) return result;
    // low or more: the union of all further powers, to a fixed point.
    for (uint32_t step = 0; step < kSteps; ++step) {
      Endings grown = either(result, concatenate(result, x));
      if (grown == result) return result;
      result = std::move(grown);
    }
    endingsFailed_ = true;
    return x;
  }

  bool number(uint32_t* value) {
    if (!(peek() >= u'0' && peek() <= u'9')) return false;
    uint64_t v = 0;
    while (peek() >= u'0' && peek() <= u'9') {
      v = v * 10 + static_cast<uint64_t>(peek() - u'0');
      if (v >= kInf) return false;
      ++i_;
    }
    *value = static_cast<uint32_t>(v);
    return true;
  }

  const char16_t* p_;
  size_t n_;
  size_t i_ = 0;
  bool caseInsensitive_;
  bool withEndings_;
  Automaton* automaton_;
  bool failed_ = false;
  bool endingsFailed_ = false;
  bool startsWithCaret_ = false;
  bool endsWithDollar_ = false;
};

bool isLineTerminator(char16_t c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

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

PatternBounds PatternBounds::analyze(const char16_t* pattern, size_t length, uint32_t icuFlags) {
  PatternBounds bounds;
  if (pattern == nullptr) return bounds;
  if ((icuFlags & ~static_cast<uint32_t>(UREGEX_CASE_INSENSITIVE)) != 0) return bounds;
  const bool caseInsensitive = (icuFlags & UREGEX_CASE_INSENSITIVE) != 0;
  Reader reader(pattern, length, caseInsensitive, /*withEndings=*/false);
  Item whole;
  bool anchoredWhole = false;
  if (!reader.read(&whole, &anchoredWhole)) return bounds;
  bounds.known = true;
  bounds.minLength = whole.width.min;
  bounds.maxLength = whole.width.max;
  bounds.anchoredWhole = anchoredWhole;
  bounds.caseInsensitive = caseInsensitive;
  return bounds;
}

namespace {

// Whether every character of the text folds to one code point. Below
// U+00C0 all do; past it some fold to two or three ("ß" is "ss"), so ICU
// tells (CJK characters have no case and fold to themselves). A surrogate is
// not judged.
bool foldsUnitByUnit(const char16_t* text, size_t length, size_t from) {
  for (size_t i = from; i < length; ++i) {
    const char16_t unit = text[i];
    if (unit < 0xC0 || MatchEndings::isCjk(unit)) continue;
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
    if (isEmpty(table[key])) continue;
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
  if (pattern == nullptr) return nullptr;
  if ((icuFlags & ~static_cast<uint32_t>(UREGEX_CASE_INSENSITIVE)) != 0) return nullptr;
  Reader reader(pattern, length, (icuFlags & UREGEX_CASE_INSENSITIVE) != 0,
                /*withEndings=*/true);
  Item whole;
  bool anchoredWhole = false;
  if (!reader.read(&whole, &anchoredWhole) || !reader.endingsRead()) return nullptr;
  Set before[128];
  Set after[128];
  bool everyPair = whole.ends.one == everyCharacter();
  for (unsigned c = 0; c < 128; ++c) {
    if (whole.ends.pairs && whole.ends.pairs->keys.has(c)) before[c] = whole.ends.pairs->row[c];
    if (whole.ends.leads && whole.ends.leads->keys.has(c)) after[c] = whole.ends.leads->row[c];
    everyPair = everyPair && before[c] == everyCharacter() && after[c] == everyCharacter();
  }
  const bool everyStart = whole.ends.nullable || whole.ends.first == everyCharacter();
  const bool everyCharacterHeld = whole.ends.chars == everyCharacter();
  if (everyPair && everyStart && everyCharacterHeld) return nullptr;  // nothing to rule out
  return std::unique_ptr<MatchEndings>(new MatchEndings(
      whole.ends.nullable, whole.ends.first, whole.ends.one, whole.ends.chars, before, after));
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
    if (unit < 128 ? !chars_.has(unit) : (!chars_.cjk && isCjk(unit))) return false;
  }
  return true;
}

MatchEndings::Set MatchEndings::lastCharacters() const {
  Set last = one_;
  for (unsigned c = 0; c < 128; ++c) {
    if (before_.index[c] != 0) addTo(&last, c);
  }
  return last;
}

bool MatchEndings::isCjk(unsigned c) {
  for (const CodeRange& range : kCjkRanges) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

bool MatchEndings::mayBeginWith(char16_t unit) const {
  if (nullable_) return true;
  if (unit < 128) return first_.has(unit);
  return first_.cjk || !isCjk(unit);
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
  if (pattern == nullptr) return nullptr;
  if ((icuFlags & ~static_cast<uint32_t>(UREGEX_CASE_INSENSITIVE)) != 0) return nullptr;
  Automaton automaton;
  Reader reader(pattern, length, (icuFlags & UREGEX_CASE_INSENSITIVE) != 0,
                /*withEndings=*/false, &automaton);
  Item whole;
  bool anchoredWhole = false;
  if (!reader.read(&whole, &anchoredWhole) || !automaton.exact || automaton.full) return nullptr;
  const size_t positions = automaton.sets.size();
  if (positions == 0 || positions > kMaxWords * 64) return nullptr;
  std::unique_ptr<WholeMatcher> m(new WholeMatcher(positions));
  m->unanchored_ = !automaton.anchored && !whole.fragment.nullable;
  m->leadingBoundary_ = automaton.leadingBoundary;
  m->trailingBoundary_ = automaton.trailingBoundary;
  const size_t words = m->words_;
  auto set = [](std::vector<uint64_t>* bits, size_t offset, size_t p) {
    (*bits)[offset + p / 64] |= uint64_t{1} << (p % 64);
  };
  for (uint32_t p : whole.fragment.first) set(&m->first_, 0, p);
  for (uint32_t p : whole.fragment.last) set(&m->last_, 0, p);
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
      const uint64_t* accepting = MatchEndings::isCjk(unit) ? cjk_.data() : wide_.data();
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
      const uint64_t* accepting = MatchEndings::isCjk(unit) ? cjk_.data() : wide_.data();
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
      const uint64_t accepting = MatchEndings::isCjk(unit) ? cjk_[0] : wide_[0];
      return (reachable & accepting) != 0 ? kUnknown : kNo;
    }
    live = reachable & columns_[column_[unit]];
    if (live == 0) return kNo;
  }
  return (live & last_[0]) != 0 ? kYes : kNo;
}

}  // namespace orvik
