// oStringIterator: walks an oString by UTF-16 units or by code points.
//
// The iterator keeps its own copy of the string and a cursor between units
// (0 .. length). next()/previous() step one unit; nextChar32()/
// previousChar32() step one code point (a surrogate pair is one step).
// index() tells where the code point last passed begins:
//
//   oStringIterator it(oString(u"a\U0001F600b"));
//   it.nextChar32();   // 0x61
//   it.nextChar32();   // 0x1F600; index() == 1, nextIndex() == 3
//   it.nextChar32();   // 0x62
//   it.nextChar32();   // 0: nothing left
//
// Both directions step over a lone trail surrogate silently and report an
// unpaired lead surrogate (logged once, answered as 0). Answers of 0 mean
// "nothing"; indices of kNpos mean "none".
#pragma once

#include "common/String.h"

namespace orvik {

class oStringIterator {
 public:
  oStringIterator() = default;
  // Positioned at cursor (clamped to the length), no forward move recorded.
  explicit oStringIterator(const oString& text, unsigned cursor = 0);

  // Unit-wise: the unit at the cursor, then one unit forward; 0 at the end.
  unsigned next();
  // Unit-wise: one unit back, then the unit there; 0 at the start.
  unsigned previous();
  bool hasNext() const;
  bool hasPrevious() const { return cursor_ > 0; }

  // Where the code point last passed by nextChar32 begins (after a backward
  // move: the code point at the cursor).
  unsigned index() const;
  unsigned nextIndex() const;
  // kNpos when index() is 0.
  unsigned previousIndex() const;

  unsigned nextChar32();
  unsigned previousChar32();

  unsigned cursor() const { return cursor_; }
  // Moves the cursor (clamped to the length) and forgets the last direction.
  void setCursor(unsigned cursor);
  const oString& text() const { return text_; }

  // The code-point steps on a cursor into any string, without a copy (the
  // member forms above are these on the iterator's own copy). *forward, when
  // given, is set or cleared when the step records a direction.
  static unsigned nextChar32(const oString& text, unsigned* cursor, bool* forward = nullptr);
  static unsigned previousChar32(const oString& text, unsigned* cursor, bool* forward = nullptr);
  // hasNext() for a given cursor.
  static bool hasNextAt(const oString& text, unsigned cursor);
  // index() for a given cursor and direction.
  static unsigned indexAt(const oString& text, unsigned cursor, bool forward);

 private:
  oString text_;
  unsigned cursor_ = 0;
  bool forward_ = false;
};

}  // namespace orvik
