#include "common/StringIterator.h"

#include "platform/Log.h"

namespace orvik {
namespace {

inline bool isTrail(unsigned unit) { return (unit & 0xFC00) == 0xDC00; }

}  // namespace

oStringIterator::oStringIterator(const oString& text, unsigned cursor)
    : text_(text), cursor_(cursor < text.length() ? cursor : text.length()) {}

void oStringIterator::setCursor(unsigned cursor) {
  cursor_ = cursor < text_.length() ? cursor : text_.length();
  forward_ = false;
}

unsigned oStringIterator::next() {
  if (cursor_ >= text_.length()) return 0;
  forward_ = true;
  return text_[cursor_++];
}

unsigned oStringIterator::previous() {
  if (cursor_ == 0) return 0;
  forward_ = false;
  return text_[--cursor_];
}

bool oStringIterator::hasNextAt(const oString& text, unsigned cursor) {
  const unsigned length = text.length();
  if (cursor >= length) return false;
  // On a trail unit the walk steps over it first, so one more unit is needed.
  return isTrail(text[cursor]) ? cursor + 1 < length : true;
}

bool oStringIterator::hasNext() const { return hasNextAt(text_, cursor_); }

unsigned oStringIterator::indexAt(const oString& text, unsigned cursor, bool forward) {
  unsigned i = forward && cursor > 0 ? cursor - 1 : cursor;
  // Back from a trail onto its lead. A trail at index 0 has nothing before
  // it and stays where it is (stepping back would answer an index of -1).
  if (i > 0 && i < text.length() && isTrail(text[i])) --i;
  return i;
}

unsigned oStringIterator::index() const { return indexAt(text_, cursor_, forward_); }

unsigned oStringIterator::nextIndex() const {
  const unsigned i = index();
  const unsigned j = i + 1;
  if (j < text_.length() && isTrail(text_[j])) return i + 2;
  return j;
}

unsigned oStringIterator::previousIndex() const {
  const unsigned i = index();
  if (i == 0) return kNpos;
  const unsigned j = i - 1;
  if (isTrail(text_[j])) return i - 2;  // 0 - 1 wraps to kNpos for a trail at 0
  return j;
}

unsigned oStringIterator::nextChar32(const oString& text, unsigned* cursor, bool* forward) {
  const unsigned length = text.length();
  unsigned at = *cursor;
  if (at >= length) return 0;
  if (isTrail(text[at])) {
    // Inside a pair, or on a lone trail: neither begins a code point.
    ++at;
    if (at >= length) {
      *cursor = at;
      return 0;
    }
  }
  unsigned last = at;
  unsigned codePoint = 0;
  if (forward) *forward = true;
  if (text.char32At(&last, &codePoint)) {
    *cursor = last + 1;
    return codePoint;
  }
  ORVIK_LOGE("common/StringIterator", 56, "This should never happen. Index:%d \tString:%s",
             static_cast<int>(at), text.toUTF8().c_str());
  *cursor = at + 1;
  return 0;
}

unsigned oStringIterator::previousChar32(const oString& text, unsigned* cursor, bool* forward) {
  unsigned at = *cursor < text.length() ? *cursor : text.length();
  if (at == 0) return 0;
  --at;
  if (forward) *forward = false;
  if (isTrail(text[at]) && at > 0) --at;
  *cursor = at;
  unsigned last = at;
  unsigned codePoint = 0;
  if (text.char32At(&last, &codePoint)) return codePoint;
  ORVIK_LOGE("common/StringIterator", 85, "This should never happen. Index:%d \tString:%s",
             static_cast<int>(at), text.toUTF8().c_str());
  return 0;
}

unsigned oStringIterator::nextChar32() { return nextChar32(text_, &cursor_, &forward_); }

unsigned oStringIterator::previousChar32() { return previousChar32(text_, &cursor_, &forward_); }

}  // namespace orvik
