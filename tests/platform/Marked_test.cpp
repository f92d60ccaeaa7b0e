/*
 * Checks that parseMarked strips the touch bar and guillemets and reports their places as UTF-16
 * offsets into the remaining text.
 */
#include "support/Marked.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(MarkedTest, TouchAndSpanInUtf16Units) {
  Marked m = parseMarked("Lunch on \xC2\xABMa|rch 5, 2012\xC2\xBB at noon");
  EXPECT_EQ(m.utf8, "Lunch on March 5, 2012 at noon");
  EXPECT_EQ(m.start, 9);
  EXPECT_EQ(m.position, 11);
  // The end is exclusive: 9 plus the 13 units of "March 5, 2012".
  EXPECT_EQ(m.end, 22);
}

TEST(MarkedTest, SupplementaryCharactersCountTwo) {
  // U+1F600 is two UTF-16 units.
  Marked m = parseMarked("\xF0\x9F\x98\x80 \xC2\xAB|word\xC2\xBB");
  EXPECT_EQ(m.start, 3);
  EXPECT_EQ(m.end, 7);
  EXPECT_EQ(m.position, 3);
}

TEST(MarkedTest, NoSpan) {
  Marked m = parseMarked("a |b");
  EXPECT_FALSE(m.hasSpan());
  EXPECT_EQ(m.position, 2);
}

}  // namespace
}  // namespace orvik
