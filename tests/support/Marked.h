// Test texts with their expectations written inline.
//
//   "Lunch on «Ma|rch 5, 2012» at noon"
//
// '|' is the touch (a UTF-16 index into the text without the marks) and «…»
// the expected entity span. Both marks are optional: without '|' the touch is
// the start of the span; without «…» no span is expected. The input is UTF-8;
// offsets are UTF-16 units, so supplementary characters count two.
#pragma once

#include <string>

namespace orvik {

struct Marked {
  std::u16string text;  // the text without the marks
  std::string utf8;     // the same text as UTF-8
  int position = -1;    // the touched UTF-16 index
  int start = -1;       // expected span, -1 when none is marked
  int end = -1;
  bool hasSpan() const { return start >= 0; }
};

Marked parseMarked(const std::string& marked);

}  // namespace orvik
