// The regular-expression helpers of oString: each call compiles its pattern
// with oRegex::create, searches once and frees the expression. Callers that
// match one pattern often keep an oRegex instead.
#include <memory>

#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {
namespace {

// Templated so that each pattern type reaches its own oRegex::create overload. The result is null
// when the pattern does not compile, so callers must test it or pass it to matchesWhole, which
// does.
template <class Pattern>
std::unique_ptr<oRegex> compiled(const Pattern& pattern, bool caseSensitive) {
  return std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive));
}

// A search of a text (this string, or UTF-8 with offsets in bytes); an
// invalid pattern leaves the outputs alone.
template <class Text>
bool search(const std::unique_ptr<oRegex>& regex, const Text& text, int* start, int* length,
            int from) {
  // False also means "no match"; a caller can tell the two apart only by presetting the outputs,
  // since a miss overwrites them with -1 and 0.
  if (regex == nullptr) return false;
  // Locals bridge the types: find writes an unsigned length, while oString's callers pass an int
  // pointer, and either of their pointers may be null.
  int matchStart = -1;
  unsigned matchLength = 0;
  // A negative from reads as an index past any text: no match.
  const bool found = regex->find(text, &matchStart, &matchLength, static_cast<unsigned>(from));
  // For "[0-9]+" in "ab12", from 0 gives start 2 and length 2; from 4, the end of the text, gives
  // -1 and 0.
  if (start != nullptr) *start = found ? matchStart : -1;
  if (length != nullptr) *length = found ? static_cast<int>(matchLength) : 0;
  return found;
}

}  // namespace

// The temporary unique_ptr lives until the end of the return expression, so the raw pointer stays
// valid throughout the match. An empty string gives false, even for an empty pattern.
bool oString::matchesCompletely(const oString& pattern, bool caseSensitive) const {
  return matchesWhole(compiled(pattern, caseSensitive).get(), *this);
}

bool oString::matchesCompletely(const char* pattern, bool caseSensitive) const {
  return matchesWhole(compiled(pattern, caseSensitive).get(), *this);
}

bool oString::matchesCompletely(const std::string& pattern, bool caseSensitive) const {
  return matchesWhole(compiled(pattern, caseSensitive).get(), *this);
}

bool oString::matchesCompletely(const unsigned short* pattern, bool caseSensitive) const {
  return matchesWhole(compiled(pattern, caseSensitive).get(), *this);
}

bool oString::matchesCompletely(const unsigned int* pattern, bool caseSensitive) const {
  return matchesWhole(compiled(pattern, caseSensitive).get(), *this);
}

// Judges the text argument, not this string. The length is ignored: text is read as UTF-8 up to
// its first NUL, so it must be terminated.
bool oString::matchesCompletely(const char* text, unsigned /*length*/, const char* pattern,
                                bool caseSensitive) const {
  std::unique_ptr<oRegex> regex(oRegex::create(pattern, caseSensitive));
  return regex != nullptr && regex->matches(text, 0);
}

// Both from and the reported start and length count UTF-16 units of this string.
bool oString::matches(const oString& pattern, int* start, int* length, bool caseSensitive,
                      int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), *this, start,
                length, from);
}

bool oString::matches(const unsigned short* pattern, int* start, int* length,
                      bool caseSensitive, int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), *this, start,
                length, from);
}

bool oString::matches(const unsigned int* pattern, int* start, int* length, bool caseSensitive,
                      int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), *this, start,
                length, from);
}

// Only the pattern is narrow here; the text is still this string, so offsets remain UTF-16 units.
bool oString::matches(const char* pattern, int* start, int* length, bool caseSensitive,
                      int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), *this, start,
                length, from);
}

bool oString::matches(const std::string& pattern, int* start, int* length, bool caseSensitive,
                      int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), *this, start,
                length, from);
}

// Searches the text argument instead of this string, up to its first NUL whatever textLength says.
// Passing the bare pointer selects find's UTF-8 overload, so from, start and length are in bytes:
// "[0-9]+" in "é1" starts at 2 here, but at 1 in an oString.
bool oString::matches(const char* text, unsigned /*textLength*/, const std::string& pattern,
                      int* start, int* length, bool caseSensitive, int from) const {
  return search(std::unique_ptr<oRegex>(oRegex::create(pattern, caseSensitive)), text, start,
                length, from);
}

}  // namespace orvik
