// The code-point step the tokenizers share with oStringIterator::nextChar32:
// a lone trail surrogate is stepped over (it stays inside whatever surrounds
// it), an unpaired lead surrogate reads as the code point 0. Unlike the
// iterator it logs nothing: its log line carries the whole text, which for a
// text full of unpaired surrogates would cost time in the square of its
// length.
#pragma once

#include <unicode/utf16.h>

#include "common/String.h"

namespace orvik {
namespace text {

// Reads the code point at or after *cursor. Answers false at the end of the
// text; otherwise sets *index to the code point's first unit, *codePoint to
// its value and moves *cursor past it.
inline bool nextCodePoint(const oString& text, size_t* cursor, unsigned* index,
                          unsigned* codePoint) {
  const size_t length = text.size();
  size_t i = *cursor;
  if (i < length && U16_IS_TRAIL(text[i])) ++i;
  if (i >= length) {
    *cursor = length;
    return false;
  }
  *index = static_cast<unsigned>(i);
  const char16_t unit = text[i++];
  if (U16_IS_LEAD(unit)) {
    if (i < length && U16_IS_TRAIL(text[i])) {
      *codePoint = U16_GET_SUPPLEMENTARY(unit, text[i]);
      ++i;
    } else {
      *codePoint = 0;
    }
  } else {
    *codePoint = unit;
  }
  *cursor = i;
  return true;
}

}  // namespace text
}  // namespace orvik
