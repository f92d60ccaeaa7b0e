// Quick readings of the Dutch postcode patterns.
//
// The Dutch search asks its pattern of every token to the end of the text,
// and almost none is a postcode; a WholeRegex question (regex/WholeRegex.h),
// which the other address searches ask, costs a few instructions a token
// more than these readings there. Each reading here decides what the pattern's
// own characters decide: a text of the wrong length, one that begins with a
// unit no match begins with, or one made of ASCII units alone (every ASCII
// unit a pattern's \d takes is 0-9, so such a text is judged exactly). A
// text with a unit outside ASCII, which may be a digit of another script,
// is left to the expression.
//
//   const LazyRegex kDigits{kDutchDigitsPattern};
//   bool digits = settle(readDutchDigits(text), kDigits, text);
#pragma once

#include <cstddef>

#include "annotation/util/AddressWalk.h"
#include "regex/LazyRegex.h"
#include "common/String.h"

namespace orvik {

// What a reading tells of a whole-text match.
enum class Reading {
  kNo,   // the pattern cannot match the text
  kYes,  // the pattern matches the text
  kAsk,  // only the expression can tell
};

// The answer of pattern->matches(text) given the reading: a pattern that
// failed to compile still matches nothing. The pattern is compiled only when
// the reading leaves something to it; that part is out of line, so that the
// walks' quick readings stay small enough to inline.
[[gnu::noinline]] inline bool settleOpen(Reading reading, const LazyRegex& pattern,
                                         const oString& text) {
  return reading == Reading::kYes ? pattern->isValid() : pattern->matches(text);
}
inline bool settle(Reading reading, const LazyRegex& pattern, const oString& text) {
  return reading != Reading::kNo && settleOpen(reading, pattern, text);
}

// Whether every unit of text from `from` on is below 128.
inline bool isAsciiFrom(const oString& text, size_t from) {
  for (size_t i = from; i < text.length(); ++i) {
    if (text[i] >= 128) return false;
  }
  return true;
}

// Whether units [from, from + count) of text are ASCII digits (text is long
// enough: the caller has tested its length).
inline bool areAsciiDigits(const oString& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (!isAsciiDigit(text[i])) return false;
  }
  return true;
}

// The digits of a Dutch postcode, 3515 and NL-3515 (never starting with 0).
inline constexpr char kDutchDigitsPattern[] = "^(NL-)?[1-9]\\d{3}$";
inline bool mayBeDutchDigits(const oString& text) {
  const size_t length = text.length();
  if (length < 4 || length > 10) return false;
  const char16_t first = text[0];
  return first == u'N' || (first >= u'1' && first <= u'9');
}
inline Reading readDutchDigits(const oString& text) {
  const size_t length = text.length();
  if (!mayBeDutchDigits(text)) return Reading::kNo;
  const char16_t first = text[0];
  const char16_t last = text[length - 1];
  if (last < 128 && !isAsciiDigit(last)) return Reading::kNo;
  if (!isAsciiFrom(text, 0)) return Reading::kAsk;
  // "N" is no digit 1-9: a text that begins with it has the prefix or no match.
  size_t at = 0;
  if (first == u'N') {
    if (length < 7 || text[1] != u'L' || text[2] != u'-') return Reading::kNo;
    at = 3;
  }
  return length - at == 4 && text[at] >= u'1' && text[at] <= u'9' &&
                 areAsciiDigits(text, at + 1, 3)
             ? Reading::kYes
             : Reading::kNo;
}

// The letters of a Dutch postcode, GA: two ASCII capitals.
inline constexpr char kDutchLettersPattern[] = "^[A-Z]{2}$";
inline Reading readDutchLetters(const oString& text) {
  return text.length() == 2 && isAsciiUpper(text[0]) && isAsciiUpper(text[1]) ? Reading::kYes
                                                                               : Reading::kNo;
}

}  // namespace orvik
