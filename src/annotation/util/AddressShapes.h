// Quick readings of the postcode patterns the address recognisers look for.
//
// The walks ask a postcode pattern of nearly every token they pass, and
// almost none is a postcode. Each reading here decides what the pattern's
// own characters decide: a text of the wrong length, one that begins with a
// unit no match begins with, or one made of ASCII units alone (every ASCII
// unit a pattern's \d takes is 0-9, so such a text is judged exactly). A
// text with a unit outside ASCII, which may be a digit of another script,
// is left to the expression.
//
//   const LazyRegex kPostcode{kFiveDigitsPattern};
//   bool postcode = settle(readFiveDigits(text), kPostcode, text);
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

// A \d is one unit, or two for a digit beyond the Basic Multilingual Plane:
// a match of n of them spans n to 2n units.

// The first test of each reading below, small enough to stand in a walk's
// loop: a length the pattern can span, and a first unit a match can begin
// with (for a digit: 0-9 or a unit outside ASCII).
inline bool mayBeginWithDigit(const oString& text, size_t shortest, size_t longest) {
  const size_t length = text.length();
  return length >= shortest && length <= longest && (text[0] >= 128 || isAsciiDigit(text[0]));
}

// Spanish and French postcodes, 28801.
inline constexpr char kFiveDigitsPattern[] = "^\\d{5}$";
inline bool mayBeFiveDigits(const oString& text) { return mayBeginWithDigit(text, 5, 10); }
inline Reading readFiveDigits(const oString& text) {
  const size_t length = text.length();
  if (!mayBeFiveDigits(text)) return Reading::kNo;
  if (!isAsciiFrom(text, 0)) return Reading::kAsk;
  return length == 5 && areAsciiDigits(text, 0, 5) ? Reading::kYes : Reading::kNo;
}

// New Zealand postcodes, 6011.
inline constexpr char kFourDigitsPattern[] = "^\\d{4}$";
inline bool mayBeFourDigits(const oString& text) { return mayBeginWithDigit(text, 4, 8); }
inline Reading readFourDigits(const oString& text) {
  const size_t length = text.length();
  if (!mayBeFourDigits(text)) return Reading::kNo;
  if (!isAsciiFrom(text, 0)) return Reading::kAsk;
  return length == 4 && areAsciiDigits(text, 0, 4) ? Reading::kYes : Reading::kNo;
}

// ZIP codes, 94043 and 94043-1351.
inline constexpr char kZipPattern[] = "^\\d{5}(-\\d{4})?$";
inline bool mayBeZip(const oString& text) { return mayBeginWithDigit(text, 5, 19); }
inline Reading readZip(const oString& text) {
  const size_t length = text.length();
  if (!mayBeZip(text)) return Reading::kNo;
  if (!isAsciiFrom(text, 0)) return Reading::kAsk;
  if (length == 5) return areAsciiDigits(text, 0, 5) ? Reading::kYes : Reading::kNo;
  return length == 10 && areAsciiDigits(text, 0, 5) && text[5] == u'-' &&
                 areAsciiDigits(text, 6, 4)
             ? Reading::kYes
             : Reading::kNo;
}

// German postcodes, 10115, D-10115 and the range 10115-10117.
inline constexpr char kGermanPostcodePattern[] = "^(D-)?\\d{5}(-\\d{5})?$";
inline bool mayBeGermanPostcode(const oString& text) {
  const size_t length = text.length();
  return length >= 5 && length <= 23 &&
         (text[0] >= 128 || text[0] == u'D' || isAsciiDigit(text[0]));
}
inline Reading readGermanPostcode(const oString& text) {
  const size_t length = text.length();
  if (!mayBeGermanPostcode(text)) return Reading::kNo;
  if (!isAsciiFrom(text, 0)) return Reading::kAsk;
  // "D" is no digit: a text that begins with it has the prefix or no match.
  size_t at = 0;
  if (text[0] == u'D') {
    if (text[1] != u'-') return Reading::kNo;
    at = 2;
  }
  const size_t rest = length - at;
  if (rest == 5) return areAsciiDigits(text, at, 5) ? Reading::kYes : Reading::kNo;
  return rest == 11 && areAsciiDigits(text, at, 5) && text[at + 5] == u'-' &&
                 areAsciiDigits(text, at + 6, 5)
             ? Reading::kYes
             : Reading::kNo;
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

// The inward half of a British postcode, 1AA: ASCII alone.
inline constexpr char kInwardCodePattern[] = "[0-9][A-Za-z]{2}";
inline Reading readInwardCode(const oString& text) {
  return text.length() == 3 && isAsciiDigit(text[0]) && isAsciiLetter(text[1]) &&
                 isAsciiLetter(text[2])
             ? Reading::kYes
             : Reading::kNo;
}

}  // namespace orvik
