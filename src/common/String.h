// oString: the one text type of the library.
//
// A sequence of UTF-16 code units (char16_t, which is ICU's UChar) with value
// semantics. It derives from std::u16string, so everything that type offers
// (length, data, append, erase, find, rfind, comparison ...) is available.
//
// Indices and lengths: the operations declared here take and return unsigned
// 32-bit counts of UTF-16 units, and answer kNpos (0xFFFFFFFF) for "not
// found". The inherited std::u16string members keep their own contract:
// they return size_t and std::u16string::npos. Do not compare the result of
// an inherited find() with kNpos, nor the result of indexOf() with
// std::u16string::npos.
//
// Code points: a surrogate pair (lead 0xD800-0xDBFF, then trail
// 0xDC00-0xDFFF) is one character for every code-point operation. A code
// point is valid below 0xD800 and from 0xE000 to 0x10FFFF.
//
// Case handling is ASCII only: A-Z and a-z are the only letters that change
// case, in every operation here ('É' and 'é' never compare equal).
//
// Encodings accepted at construction:
//   const char*          UTF-8; invalid sequences become U+FFFD, one each
//   const char16_t*      UTF-16 (also const unsigned short*)
//   const unsigned int*  UTF-32 (also const char32_t*); an invalid code point
//                        empties the string and logs
// A length of kNpos means "up to the terminating 0".
//
//   oString s("Grüße");                 // UTF-8 literal
//   oString t(u"Grüße");                // UTF-16 literal
//   s == t;                             // true
//   s.indexOf(u'e');                    // 4
//   std::unordered_set<oString, oStringHash> words;
//
// No operation throws, except substring() and right() with a start past the
// end (std::out_of_range, as std::u16string::substr does).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

// "Not found" for every index answered by oString, oStringIterator and the
// offset converters.
constexpr unsigned kNpos = 0xFFFFFFFFu;

// The line terminators, where the tokenizer starts a new line and before
// which, at the end of a text, ICU's "$" also matches.
inline constexpr char16_t kLineTerminators[] = {0x000A, 0x000B, 0x000C, 0x000D,
                                                0x0085, 0x2028, 0x2029};
constexpr bool isLineTerminator(unsigned c) {
  for (char16_t terminator : kLineTerminators) {
    if (c == terminator) return true;
  }
  return false;
}

class oStringIterator;

// A read-only view of units of an oString held elsewhere, valid while that
// string lives and is not changed: what a token answers for its text (its
// units inside the analysed text, text/TokenList.h). Everything
// std::u16string_view offers is available (size, data, [], ==, substr);
// functions that only read a text take an oStringView, and an oString
// converts to one implicitly. oString(view) copies the units out.
//
//   oString text(u"12 Main St");
//   oStringView number(text.data(), 2);   // "12"
//   number == u"12";                      // true
class oStringView : public std::u16string_view {
 public:
  using Base = std::u16string_view;
  constexpr oStringView() = default;
  constexpr oStringView(const char16_t* units, size_t length) : Base(units, length) {}
  constexpr oStringView(const char16_t* units) : Base(units) {}  // NOLINT: 0-terminated
  oStringView(const std::u16string& text) : Base(text) {}        // NOLINT: as a view
  constexpr oStringView(Base view) : Base(view) {}               // NOLINT

  // The units as UTF-8, as oString::toUTF8 gives them.
  std::string toUTF8() const;
};

class oString : public std::u16string {
 public:
  using Base = std::u16string;

  // --- construction, assignment, conversion ---------------------------------
  oString() = default;
  // UTF-8; length in bytes, kNpos: up to the terminating NUL.
  oString(const char* utf8, unsigned length = kNpos);
  // UTF-16; length in units, kNpos: up to the terminating 0 unit.
  oString(const char16_t* utf16, unsigned length = kNpos);
  oString(const unsigned short* utf16, unsigned length = kNpos);
  // UTF-32; stops at a 0 code point or after length code points.
  oString(const unsigned int* utf32, unsigned length = kNpos);
  oString(const char32_t* utf32, unsigned length = kNpos);
  // UTF-8 from a standard byte string (every byte, NULs included).
  explicit oString(const std::string& utf8);
  oString(const Base& units) : Base(units) {}
  // A copy of the viewed units.
  explicit oString(oStringView units) : Base(units) {}
  oString(Base&& units) : Base(std::move(units)) {}
  oString(const oString&) = default;
  oString(oString&&) = default;
  oString& operator=(const oString&) = default;
  oString& operator=(oString&&) = default;

  // UTF-8 form; an unpaired surrogate becomes U+FFFD.
  std::string toUTF8() const;
  // The same into bytes, which has room for 3 * length; answers the number
  // of bytes written (no terminating NUL). For callers that convert into a
  // buffer of their own.
  static size_t encodeUTF8(const char16_t* units, size_t length, char* bytes);

  // Decimal text: "-42".
  static oString fromInt(int value);
  // As a default std::ostringstream writes them (6 significant digits,
  // general notation): 0.5 -> "0.5", 1234567 -> "1.23457e+06".
  static oString fromFloat(float value);
  static oString fromDouble(double value);

  // Read by a std::istringstream in the C locale from the UTF-8 form: leading
  // white space skipped, reading stops at the first character that cannot
  // continue the number. 0 when nothing parses or the value overflows.
  // "42abc" -> 42, " -7" -> -7, "abc" -> 0.
  int toInt() const;
  long toLong() const;
  float toFloat() const;
  double toDouble() const;

  // --- access and comparison ---------------------------------------------------
  // Unchecked; index length() yields 0.
  using Base::operator[];

  bool isEmpty() const { return empty(); }

  // Reads the code point starting at *index. A lead followed by a trail gives
  // the combined code point and moves *index onto the trail (the last unit
  // read); any other unit gives its own value and leaves *index. Answers
  // whether the code point is valid; on false *index becomes kNpos (a lone
  // surrogate, or a lead in the last position).
  bool char32At(unsigned* index, unsigned* codePoint) const;

  bool operator==(const oString& other) const;
  bool operator!=(const oString& other) const { return !(*this == other); }
  // Against a 0-terminated UTF-16 array.
  bool operator==(const unsigned short* other) const;
  bool operator!=(const unsigned short* other) const { return !(*this == other); }
  bool operator==(const char16_t* other) const;
  bool operator!=(const char16_t* other) const { return !(*this == other); }
  // True when the string is exactly that one code point (one unit, or the two
  // units of its surrogate pair).
  bool operator==(const unsigned& codePoint) const;
  bool operator!=(const unsigned& codePoint) const { return !(*this == codePoint); }

  // Without case: same length and the same units after A-Z -> a-z.
  bool equals(const oString& other, bool caseSensitive = true) const;
  bool equals(const unsigned short* other, bool caseSensitive = true) const;

  // An empty prefix/suffix always matches; a longer one never does.
  bool startsWith(const oString& prefix, bool caseSensitive = true) const;
  bool startsWith(const unsigned short* prefix, bool caseSensitive = true) const;
  bool endsWith(const oString& suffix, bool caseSensitive = true) const;
  bool endsWith(const unsigned short* suffix, bool caseSensitive = true) const;
  // Below U+10000 the first (last) unit, ASCII case ignored on request;
  // from U+10000 the first (last) surrogate pair, case plays no part.
  // An empty string starts and ends with no code point.
  bool startsWith(const unsigned& codePoint, bool caseSensitive = true) const;
  bool endsWith(const unsigned& codePoint, bool caseSensitive = true) const;

  bool contains(const unsigned& codePoint) const;

  // --- searching (unit indices, kNpos when nothing is found) -----------------
  unsigned indexOf(const oString& s, unsigned from = 0) const;
  unsigned indexOf(const unsigned short* s, unsigned from = 0) const;
  // Below U+10000 the first equal unit (a surrogate value finds a surrogate
  // unit, paired or not); from U+10000 the first lead followed by its trail.
  unsigned indexOf(const unsigned& codePoint, unsigned from = 0) const;
  // Last occurrence starting at or before from (kNpos: from the end).
  unsigned lastIndexOf(const oString& s, unsigned from = kNpos) const;
  unsigned lastIndexOf(const unsigned short* s, unsigned from = kNpos) const;
  unsigned lastIndexOf(const unsigned& codePoint, unsigned from = kNpos) const;

  // Searches for characters of a set, a surrogate pair counting as one
  // character. Starting on a trail unit starts at the next unit (forwards)
  // or at its lead (backwards).
  unsigned findFirstOf(const oString& set, unsigned from = 0) const;
  unsigned findFirstOf(const unsigned short* set, unsigned from = 0) const;
  unsigned findLastOf(const oString& set, unsigned from = kNpos) const;
  unsigned findLastOf(const unsigned short* set, unsigned from = kNpos) const;
  // Walk by code points with an oStringIterator. findLastNotOf looks at the
  // code points before from, not at the one starting at from.
  unsigned findFirstNotOf(const oString& set, unsigned from = 0) const;
  unsigned findFirstNotOf(const unsigned short* set, unsigned from = 0) const;
  unsigned findLastNotOf(const oString& set, unsigned from = kNpos) const;
  unsigned findLastNotOf(const unsigned short* set, unsigned from = kNpos) const;

  // Non-overlapping occurrences; an empty s counts 0.
  unsigned count(const unsigned& codePoint) const;
  unsigned count(const oString& s) const;
  unsigned count(const unsigned short* s) const;

  // Whether the 0-terminated array s (not this string) holds a surrogate unit.
  bool has2CodePointUTF16Character(const unsigned short* s) const;

  // --- slicing and editing ---------------------------------------------------
  // At most count units from start (kNpos: to the end). Throws
  // std::out_of_range when start is past the end.
  oString substring(unsigned start, unsigned count = kNpos) const;
  oString left(unsigned n) const { return substring(0, n); }
  // The last n units; throws std::out_of_range when n exceeds the length.
  oString right(unsigned n) const;
  // In place; a start past the end does nothing, a count reaching past the
  // end (or kNpos) erases to the end.
  oString& remove(unsigned start, unsigned count = kNpos);

  oString operator+(const oString& other) const;
  oString operator+(const unsigned short* other) const;
  oString operator+(const char16_t* other) const;
  oString& operator+=(const oString& other);
  oString& operator+=(const unsigned short* other);
  oString& operator+=(const char16_t* other);
  oString& operator+=(char16_t unit);

  // ASCII only, in place / on a copy.
  oString& toLower();
  oString& toUpper();
  oString toLowerCase() const;
  oString toUpperCase() const;

  // In place, removes from both ends the units U+0009-U+000D, U+0020,
  // U+0085, U+00A0, U+1680, U+180E, U+2000-U+200A, U+200C, U+2028, U+2029,
  // U+202F, U+205F and U+3000.
  oString& trimWhiteSpace();
  // Whether trimWhiteSpace removes unit.
  static bool isTrimmedWhiteSpace(unsigned unit);

  // The pieces between occurrences of one code point: "a,b," at ',' gives
  // "a", "b" and, with keepEmpty, a final empty piece.
  std::vector<oString> split(const unsigned& codePoint, bool keepEmpty = false) const;
  // The delimiters are a set of characters: the result is every maximal run
  // of characters not in the set (never empty pieces; keepEmpty is unused).
  std::vector<oString> split(const unsigned short* delimiters, bool keepEmpty = false) const;
  std::vector<oString> split(const oString& delimiters, bool keepEmpty = false) const;

  // --- regular-expression helpers ----------------------------------------------
  // Each call compiles the pattern with oRegex::create(pattern, caseSensitive)
  // (a trailing "/i" makes it case-insensitive), uses it once and frees it.
  // An invalid pattern answers false (creation logs its error).

  // Whole-string match of this string from its start.
  bool matchesCompletely(const oString& pattern, bool caseSensitive = true) const;
  bool matchesCompletely(const char* pattern, bool caseSensitive = true) const;
  bool matchesCompletely(const std::string& pattern, bool caseSensitive = true) const;
  bool matchesCompletely(const unsigned short* pattern, bool caseSensitive = true) const;
  bool matchesCompletely(const unsigned int* pattern, bool caseSensitive = true) const;
  // The same on a 0-terminated UTF-8 text instead of this string (length is
  // not consulted).
  bool matchesCompletely(const char* text, unsigned length, const char* pattern,
                         bool caseSensitive = true) const;

  // Searches this string from unit index from (oRegex::find). On a match:
  // true, *start and *length in UTF-16 units of this string. Otherwise false
  // with *start = -1 and *length = 0; an invalid pattern leaves them alone.
  bool matches(const oString& pattern, int* start, int* length,
               bool caseSensitive = true, int from = 0) const;
  bool matches(const unsigned short* pattern, int* start, int* length,
               bool caseSensitive = true, int from = 0) const;
  bool matches(const unsigned int* pattern, int* start, int* length,
               bool caseSensitive = true, int from = 0) const;
  bool matches(const char* pattern, int* start, int* length,
               bool caseSensitive = true, int from = 0) const;
  bool matches(const std::string& pattern, int* start, int* length,
               bool caseSensitive = true, int from = 0) const;
  // The same over a 0-terminated UTF-8 text, with from, *start and *length
  // in bytes of that text (textLength is not consulted).
  bool matches(const char* text, unsigned textLength, const std::string& pattern,
               int* start, int* length, bool caseSensitive = true,
               int from = 0) const;

  // --- other -----------------------------------------------------------------
  // Folds the code points as h = c + 131 * h (unsigned 32-bit, wrapping, from
  // 0): "abc" -> 1677554, U+1F600 -> 128512. An unpaired lead surrogate adds
  // 0 (and is logged by the code-point walk).
  unsigned hashCode() const;

  // A code-point iterator over a copy of this string, at index 0.
  // (This member hides the std::u16string::iterator type inside oString; use
  // auto or oString::Base::iterator for unit iterators.)
  oStringIterator iterator() const;
};

// Hasher for the library's hash tables keyed by oString:
//   std::unordered_set<oString, oStringHash>
struct oStringHash {
  size_t operator()(const oString& s) const { return s.hashCode(); }
};

}  // namespace orvik

namespace std {
template <>
struct hash<orvik::oString> {
  size_t operator()(const orvik::oString& s) const { return s.hashCode(); }
};
}  // namespace std

// oString::iterator() answers an oStringIterator by value: make it complete
// for everyone who includes this header.
#include "common/StringIterator.h"
