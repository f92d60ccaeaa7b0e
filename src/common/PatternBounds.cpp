// Reading a pattern's match lengths (see PatternBounds.h).
//
// A recursive descent over the subset of ICU's syntax the library's patterns
// use: literals, escapes of single characters and of classes (\d, \p{L} ...),
// sets without nesting or set operations, ".", groups (capturing, "(?:" and
// named), alternation, the quantifiers ? * + {n} {n,} {n,m} (lazy and
// possessive forms included), and the zero-width ^ $ \b \B. Anything else
// stops the reading and the pattern stays unknown: an unknown pattern costs
// one ICU search, a wrong length would cost a wrong answer.
#include "common/PatternBounds.h"

#include <unicode/uchar.h>
#include <unicode/uregex.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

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

class Reader {
 public:
  Reader(const char16_t* pattern, size_t length, bool caseInsensitive)
      : p_(pattern), n_(length), caseInsensitive_(caseInsensitive) {}

  // The whole pattern; false when it is not read to its end.
  bool read(Width* width, bool* anchoredWhole) {
    bool oneAlternative = false;
    *width = alternation(/*top=*/true, &oneAlternative);
    if (failed_ || i_ != n_) return false;
    *anchoredWhole = oneAlternative && startsWithCaret_ && endsWithDollar_;
    return true;
  }

 private:
  bool atEnd() const { return i_ >= n_; }
  char16_t peek(size_t ahead = 0) const { return i_ + ahead < n_ ? p_[i_ + ahead] : 0; }
  void fail() { failed_ = true; }

  Width alternation(bool top, bool* oneAlternative) {
    Width total = sequence(top);
    bool single = true;
    while (!failed_ && !atEnd() && peek() == u'|') {
      ++i_;
      single = false;
      const Width next = sequence(top);
      total.min = std::min(total.min, next.min);
      total.max = std::max(total.max, next.max);
    }
    if (oneAlternative != nullptr) *oneAlternative = single;
    return total;
  }

  // Items up to "|", ")" or the end. At the top level, whether the first and
  // the last item are a bare ^ and $.
  Width sequence(bool top) {
    Width total;
    bool first = true;
    bool lastWasDollar = false;
    while (!failed_ && !atEnd() && peek() != u'|' && peek() != u')') {
      Kind kind = Kind::kOther;
      Width item = atom(&kind);
      if (failed_) break;
      const bool quantified = quantifier(&item);
      if (quantified && kind != Kind::kOther) fail();  // a repeated anchor: not modelled
      if (top && first) startsWithCaret_ = kind == Kind::kCaret;
      lastWasDollar = kind == Kind::kDollar;
      first = false;
      total.min = add(total.min, item.min);
      total.max = add(total.max, item.max);
    }
    if (top) endsWithDollar_ = lastWasDollar;
    return total;
  }

  enum class Kind { kOther, kCaret, kDollar, kBoundary };

  Width atom(Kind* kind) {
    const char16_t c = peek();
    switch (c) {
      case u'(':
        return group();
      case u'[':
        return set();
      case u'.':
        ++i_;
        return {1, 1};
      case u'^':
        ++i_;
        *kind = Kind::kCaret;
        return {0, 0};
      case u'$':
        ++i_;
        *kind = Kind::kDollar;
        return {0, 0};
      case u'\\':
        return escape(kind);
      case u'*':
      case u'+':
      case u'?':
      case u'{':
        fail();  // a quantifier with nothing before it
        return {};
      default:
        return literal();
    }
  }

  // One code point of the pattern standing for itself.
  Width literal() {
    UChar32 c;
    U16_NEXT(p_, i_, n_, c);
    const uint32_t width = foldedLength(c);
    return {width, width};
  }

  // How many text code points a literal matches. Case-insensitive literals
  // compare by full case folding, under which "ß" matches "ss": a literal
  // matches as many code points as its folding has, in a text where each
  // character folds to one (rulesOutFind judges no other text).
  uint32_t foldedLength(UChar32 c) {
    if (!caseInsensitive_) return 1;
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
      return 0;
    }
    return static_cast<uint32_t>(u_countChar32(out, outLength));
  }

  Width group() {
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
    const Width inner = alternation(/*top=*/false, nullptr);
    if (failed_ || peek() != u')') {
      fail();
      return {};
    }
    ++i_;
    return inner;
  }

  // A set matches one code point, whatever case folding does (ICU drops the
  // strings a case-closed set would gain, so "[ß]" never matches "ss").
  // Nested sets, POSIX classes and set operations are not read.
  Width set() {
    ++i_;  // "["
    if (peek() == u'^') ++i_;
    if (peek() == u']') {
      fail();
      return {};
    }
    while (!failed_) {
      if (atEnd()) {
        fail();
        break;
      }
      const char16_t c = peek();
      if (c == u']') {
        ++i_;
        return {1, 1};
      }
      if (c == u'[' || ((c == u'&' || c == u'-') && peek(1) == c)) {
        fail();
        break;
      }
      if (c != u'\\') {
        ++i_;
        continue;
      }
      const char16_t e = peek(1);
      i_ += 2;
      if (e == 0 || !u_isalnum(e)) continue;  // an escaped symbol stands for itself
      switch (e) {
        case u'd': case u'D': case u's': case u'S': case u'w': case u'W':
        case u'n': case u't': case u'r': case u'f':
          break;
        case u'u':
          skipHexDigits(4);
          break;
        case u'p':
        case u'P':
          skipPropertyName();
          break;
        default:
          fail();  // \x, \N{...}, \Q ...: not read
          break;
      }
    }
    return {};
  }

  void skipHexDigits(int digits) {
    for (int k = 0; k < digits; ++k) {
      if (!u_isxdigit(peek())) {
        fail();
        return;
      }
      ++i_;
    }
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

  Width escape(Kind* kind) {
    ++i_;  // "\"
    if (atEnd()) {
      fail();
      return {};
    }
    const char16_t e = peek();
    ++i_;
    switch (e) {
      case u'd': case u'D': case u'w': case u'W': case u's': case u'S':
      case u'h': case u'H': case u'v': case u'V':
        return {1, 1};
      case u'n': case u't': case u'r': case u'f': case u'a': case u'e':
        return {1, 1};
      case u'p':
      case u'P':
        skipPropertyName();
        return {1, 1};
      case u'b':
      case u'B':
        *kind = Kind::kBoundary;
        return {0, 0};
      case u'u':
        return codedCharacter(4);
      default:
        break;
    }
    if (u_isalnum(e) || e >= 0x80) {
      fail();  // back references, \Q, \X, \R, \x, \N, \A, \z ...: not read
      return {};
    }
    return {1, 1};  // an escaped ASCII symbol stands for itself
  }

  // \uhhhh: the character with that code.
  Width codedCharacter(int digits) {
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
        return {};
      }
      c = c * 16 + v;
      ++i_;
    }
    const uint32_t width = foldedLength(c);
    return {width, width};
  }

  // Applies a quantifier after an item, if one follows.
  bool quantifier(Width* item) {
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
    if (peek() == u'?' || peek() == u'+') ++i_;  // lazy or possessive: same lengths
    if (peek() == u'?' || peek() == u'*' || peek() == u'+' || peek() == u'{') {
      return fail(), false;
    }
    item->min = times(item->min, low);
    item->max = high == kInf ? (item->max == 0 ? 0 : kInf) : times(item->max, high);
    return true;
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
  bool failed_ = false;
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
  Reader reader(pattern, length, caseInsensitive);
  Width width;
  bool anchoredWhole = false;
  if (!reader.read(&width, &anchoredWhole)) return bounds;
  bounds.known = true;
  bounds.minLength = width.min;
  bounds.maxLength = width.max;
  bounds.anchoredWhole = anchoredWhole;
  bounds.caseInsensitive = caseInsensitive;
  return bounds;
}

namespace {

// Under case folding a text unit at or past U+00C0 may fold to two code
// points ("ß" is "ss"); below it none does.
bool foldsUnitByUnit(const char16_t* text, size_t length, size_t from) {
  for (size_t i = from; i < length; ++i) {
    if (text[i] >= 0xC0) return false;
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
bool PatternBounds::rulesOutFind(const char16_t* text, size_t length, size_t from) const {
  if (!known || text == nullptr || from >= length) return false;
  // A match lies inside text[from, length); an anchored one is the whole
  // text, less a line terminator that ends it.
  if (length - from < minLength) return !caseInsensitive || foldsUnitByUnit(text, length, from);
  return anchoredWhole && from == 0 && !isLineTerminator(text[length - 1]) &&
         moreCodePointsThan(text, length, 0, maxLength);
}

bool PatternBounds::rulesOutMatches(const char16_t* text, size_t length, size_t from) const {
  if (!known || text == nullptr || from >= length) return false;
  if (length - from < minLength) return !caseInsensitive || foldsUnitByUnit(text, length, from);
  return moreCodePointsThan(text, length, from, maxLength);
}

}  // namespace orvik
