// Reading a pattern into its tree (see PatternTree.h): a recursive descent,
// one function for each level of ICU's grammar that the library's patterns
// use. Any construct not listed in the header fails the whole reading.
#include "regex/PatternTree.h"

#include <unicode/uchar.h>
#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <utility>

namespace orvik {

namespace {

// Both cases of every ASCII letter in s.
CharacterSet withBothCases(const CharacterSet& s) {
  // 'A'..'Z' are bits 1..26 of the upper word, 'a'..'z' bits 33..58.
  constexpr uint64_t kUpper = uint64_t{0x3FFFFFF} << 1;
  constexpr uint64_t kLower = kUpper << 32;
  CharacterSet r = s;
  r.bits[1] |= ((s.bits[1] & kUpper) << 32) | ((s.bits[1] & kLower) >> 32);
  return r;
}

// Over ASCII; the complement of a set holds CJK characters unless the set
// held them all, which is not tracked, so it is taken to hold them.
CharacterSet complement(const CharacterSet& s) {
  CharacterSet c;
  c.bits[0] = ~s.bits[0];
  c.bits[1] = ~s.bits[1];
  c.cjk = true;
  return c;
}

using Kind = PatternNode::Kind;

PatternNode nodeOf(Kind kind) {
  PatternNode node;
  node.kind = kind;
  return node;
}

PatternNode character(const CharacterSet& s, bool exact, bool wide) {
  PatternNode node = nodeOf(Kind::kCharacter);
  node.characters = s;
  node.exact = exact;
  node.wide = wide;
  return node;
}

class Parser {
 public:
  Parser(const char16_t* pattern, size_t length, bool caseInsensitive)
      : p_(pattern), n_(length), caseInsensitive_(caseInsensitive) {}

  bool parse(PatternNode* root) {
    *root = alternation();
    return !failed_ && i_ == n_;
  }

 private:
  bool atEnd() const { return i_ >= n_; }
  char16_t peek(size_t ahead = 0) const { return i_ + ahead < n_ ? p_[i_ + ahead] : 0; }
  PatternNode fail() {
    failed_ = true;
    return PatternNode();
  }

  PatternNode alternation() {
    PatternNode node = nodeOf(Kind::kAlternation);
    node.children.push_back(sequence());
    while (!failed_ && !atEnd() && peek() == u'|') {
      ++i_;
      node.children.push_back(sequence());
    }
    return node;
  }

  // Items up to "|", ")" or the end, each an atom and its quantifier.
  PatternNode sequence() {
    PatternNode node = nodeOf(Kind::kSequence);
    while (!failed_ && !atEnd() && peek() != u'|' && peek() != u')') {
      PatternNode item = atom();
      if (failed_) break;
      node.children.push_back(quantified(std::move(item)));
    }
    return node;
  }

  PatternNode atom() {
    switch (peek()) {
      case u'(':
        return group();
      case u'[':
        return set();
      case u'.':
        ++i_;
        return character(CharacterSet::every(), /*exact=*/false, /*wide=*/true);
      case u'^':
        ++i_;
        return nodeOf(Kind::kCaret);
      case u'$':
        ++i_;
        return nodeOf(Kind::kDollar);
      case u'\\':
        return escape();
      case u'*':
      case u'+':
      case u'?':
      case u'{':
        return fail();  // a quantifier with nothing before it
      default: {
        UChar32 code;
        U16_NEXT(p_, i_, n_, code);
        return literal(code);
      }
    }
  }

  // One code point of the pattern standing for itself. Case-insensitive
  // literals compare by full case folding, under which "ß" matches "ss": the
  // literal is the sequence of its folding's characters, each in both cases
  // (and, past ASCII, possibly a character of its own that folds alike).
  PatternNode literal(UChar32 c) {
    if (!caseInsensitive_) {
      CharacterSet s;
      s.add(static_cast<unsigned>(c));
      return character(s, /*exact=*/true, /*wide=*/c >= 128 && !isCjkCharacter(c));
    }
    UChar in[2];
    int32_t inLength = 0;
    UBool error = false;
    U16_APPEND(in, inLength, 2, c, error);
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t outLength =
        error ? 0 : u_strFoldCase(out, 8, in, inLength, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status) || outLength <= 0) return fail();
    PatternNode folding = nodeOf(Kind::kSequence);
    int32_t at = 0;
    while (at < outLength) {
      UChar32 folded;
      U16_NEXT(out, at, outLength, folded);
      CharacterSet s;
      s.add(static_cast<unsigned>(folded));
      folding.children.push_back(character(withBothCases(s), /*exact=*/true, /*wide=*/true));
    }
    return folding;
  }

  PatternNode group() {
    ++i_;  // "("
    if (peek() == u'?') {
      if (peek(1) == u':') {
        i_ += 2;
      } else if (peek(1) == u'<' && u_isalpha(peek(2))) {
        i_ += 2;  // a named group: (?<name>...)
        while (!atEnd() && peek() != u'>') ++i_;
        if (atEnd()) return fail();
        ++i_;
      } else {
        return fail();  // lookaround, inline flags, atomic groups ...
      }
    }
    PatternNode node = nodeOf(Kind::kGroup);
    node.children.push_back(alternation());
    if (failed_ || peek() != u')') return fail();
    ++i_;
    return node;
  }

  // The ASCII characters of a class escape (\d, \w ...) and whether that is
  // exactly its ASCII part (else it is more, so it may not be complemented).
  static CharacterSet classCharacters(char16_t e, bool* exact) {
    CharacterSet s;
    *exact = true;
    switch (e) {
      case u'd':
        s.addRange('0', '9');
        return s;
      case u'w':  // ideographs and kana are letters
        s.addRange('0', '9');
        s.addRange('A', 'Z');
        s.addRange('a', 'z');
        s.add('_');
        s.cjk = true;
        return s;
      default:  // \s, the negated classes, \h, \v, properties: all of ASCII
        *exact = false;
        return CharacterSet::every();
    }
  }

  // A set matches one code point, whatever case folding does (ICU drops the
  // strings a case-closed set would gain, so "[ß]" never matches "ss").
  // Nested sets, POSIX classes and set operations are not read. Its ASCII
  // part is read exactly where that is simple (characters, ranges, \d, \w);
  // otherwise, and for a case-insensitive set naming anything past ASCII
  // whose case closure cannot be walked, it counts as every ASCII character.
  PatternNode set() {
    ++i_;  // "["
    bool negated = false;
    if (peek() == u'^') {
      negated = true;
      ++i_;
    }
    if (peek() == u']') return fail();
    CharacterSet members;
    bool exact = true;
    bool pastAscii = false;
    bool classMember = false;
    std::vector<std::pair<UChar32, UChar32>> wideRanges;  // the members past ASCII
    while (!failed_) {
      if (atEnd()) return fail();
      const char16_t c = peek();
      if (c == u']') {
        ++i_;
        break;
      }
      if (c == u'[' || ((c == u'&' || c == u'-') && peek(1) == c)) return fail();
      UChar32 first = -1;
      if (!setMember(&members, &exact, &first)) return fail();
      if (first < 0) {  // a class escape: no range from it
        classMember = true;
        continue;
      }
      UChar32 last = first;
      if (peek() == u'-' && peek(1) != u']' && peek(1) != 0) {
        ++i_;
        bool classInRange = true;
        CharacterSet ignored;
        if (!setMember(&ignored, &classInRange, &last)) return fail();
        if (last < 0 || last < first) return fail();  // a range to a class, or backwards
      }
      if (last >= 128) {
        pastAscii = true;
        wideRanges.emplace_back(std::max<UChar32>(first, 128), last);
      }
      members.addRange(static_cast<unsigned>(first), static_cast<unsigned>(last));
    }
    if (failed_) return PatternNode();
    CharacterSet chars;
    bool charsExact = exact;
    if (caseInsensitive_ && exact && !negated && pastAscii && caseClosure(wideRanges, &members)) {
      chars = withBothCases(members);
    } else if (caseInsensitive_ && (pastAscii || !exact || negated)) {
      chars = CharacterSet::every();
      charsExact = false;
    } else if (negated) {
      chars = exact ? complement(members) : CharacterSet::every();
    } else {
      chars = caseInsensitive_ ? withBothCases(members) : members;
    }
    // Past ASCII it may match what it names there, the Unicode members of
    // \d and \w, what a negated set leaves and what case closure adds.
    const bool wide = negated || pastAscii || classMember || caseInsensitive_;
    return character(chars, charsExact, wide);
  }

  // The ASCII characters a case-insensitive set gains from its members past
  // ASCII: those of the same simple case folding ("K", the Kelvin sign,
  // brings "k"; ICU drops the strings of longer foldings). False for ranges
  // too long to walk here.
  static bool caseClosure(const std::vector<std::pair<UChar32, UChar32>>& ranges,
                          CharacterSet* members) {
    constexpr UChar32 kLongestRangeWalked = 2048;
    for (const auto& range : ranges) {
      if (range.second - range.first > kLongestRangeWalked) return false;
    }
    for (const auto& range : ranges) {
      for (UChar32 c = range.first; c <= range.second; ++c) {
        const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (folded < 128) members->add(static_cast<unsigned>(folded));
      }
    }
    return true;
  }

  // One member of a set: a character (*code set, its set bit left to the
  // caller, which may make it a range) or a class escape (its characters
  // added to members, *code left -1). False when it cannot be read.
  bool setMember(CharacterSet* members, bool* exact, UChar32* code) {
    const char16_t c = peek();
    if (c != u'\\') {
      U16_NEXT(p_, i_, n_, *code);
      return true;
    }
    const char16_t e = peek(1);
    i_ += 2;
    if (e == 0) return false;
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
        members->unite(classCharacters(e, &classExact));
        if (!classExact) *exact = false;
        return true;
      }
      case u'p':
      case u'P':
        skipPropertyName();
        members->unite(CharacterSet::every());
        *exact = false;
        return !failed_;
      default:
        return false;  // \x, \N{...}, \Q ...: not read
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

  PatternNode escape() {
    ++i_;  // "\"
    if (atEnd()) return fail();
    const char16_t e = peek();
    ++i_;
    switch (e) {
      case u'd': case u'D': case u'w': case u'W': case u's': case u'S': {
        bool exact = true;
        const CharacterSet s = classCharacters(e, &exact);
        return character(caseInsensitive_ && exact ? withBothCases(s) : s, exact,
                         /*wide=*/true);
      }
      case u'h': case u'H': case u'v': case u'V':
        return character(CharacterSet::every(), /*exact=*/false, /*wide=*/true);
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
        return character(CharacterSet::every(), /*exact=*/false, /*wide=*/true);
      case u'b':
        return nodeOf(Kind::kBoundary);
      case u'B':
        return nodeOf(Kind::kNonBoundary);
      case u'u': {
        const UChar32 c = hexNumber(4);
        if (failed_) return PatternNode();
        return literal(c);
      }
      default:
        break;
    }
    if (u_isalnum(e) || e >= 0x80) {
      return fail();  // back references, \Q, \X, \R, \x, \N, \A, \z ...: not read
    }
    return literal(e);  // an escaped ASCII symbol stands for itself
  }

  // The item with the quantifier that follows it, if one does.
  PatternNode quantified(PatternNode item) {
    uint32_t low = 1, high = 1;
    const char16_t c = peek();
    if (c == u'?') {
      low = 0;
      ++i_;
    } else if (c == u'*') {
      low = 0;
      high = PatternNode::kUnbounded;
      ++i_;
    } else if (c == u'+') {
      high = PatternNode::kUnbounded;
      ++i_;
    } else if (c == u'{') {
      ++i_;
      if (!number(&low)) return fail();
      high = low;
      if (peek() == u',') {
        ++i_;
        high = PatternNode::kUnbounded;
        if (peek() != u'}' && !number(&high)) return fail();
      }
      if (peek() != u'}' || high < low) return fail();
      ++i_;
    } else {
      return item;
    }
    if (item.isAnchor()) return fail();  // a repeated anchor: not modelled
    PatternNode node = nodeOf(Kind::kRepeat);
    node.low = low;
    node.high = high;
    // Lazy: the same matches. Possessive: fewer.
    if (peek() == u'?') {
      ++i_;
    } else if (peek() == u'+') {
      ++i_;
      node.possessive = true;
    }
    if (peek() == u'?' || peek() == u'*' || peek() == u'+' || peek() == u'{') return fail();
    node.children.push_back(std::move(item));
    return node;
  }

  bool number(uint32_t* value) {
    if (!(peek() >= u'0' && peek() <= u'9')) return false;
    uint64_t v = 0;
    while (peek() >= u'0' && peek() <= u'9') {
      v = v * 10 + static_cast<uint64_t>(peek() - u'0');
      if (v >= PatternNode::kUnbounded) return false;
      ++i_;
    }
    *value = static_cast<uint32_t>(v);
    return true;
  }

  const char16_t* p_;
  size_t n_;
  size_t i_ = 0;
  bool caseInsensitive_;
  bool failed_ = false;
};

}  // namespace

void CharacterSet::add(unsigned c) {
  if (c < 128) {
    bits[c / 64] |= uint64_t{1} << (c % 64);
  } else if (isCjkCharacter(c)) {
    cjk = true;
  }
}

void CharacterSet::addRange(unsigned first, unsigned last) {
  for (unsigned c = first; c <= last && c < 128; ++c) add(c);
  for (const CjkRange& range : kCjkRanges) {
    if (first <= range.last && last >= range.first) cjk = true;
  }
}

CharacterSet CharacterSet::every() {
  CharacterSet s;
  s.bits[0] = s.bits[1] = ~uint64_t{0};
  s.cjk = true;
  return s;
}

std::unique_ptr<PatternTree> PatternTree::parse(const char16_t* pattern, size_t length,
                                                uint32_t icuFlags) {
  if (pattern == nullptr) return nullptr;
  if ((icuFlags & ~static_cast<uint32_t>(UREGEX_CASE_INSENSITIVE)) != 0) return nullptr;
  std::unique_ptr<PatternTree> tree(new PatternTree);
  tree->caseInsensitive = (icuFlags & UREGEX_CASE_INSENSITIVE) != 0;
  Parser parser(pattern, length, tree->caseInsensitive);
  if (!parser.parse(&tree->root)) return nullptr;
  return tree;
}

}  // namespace orvik
