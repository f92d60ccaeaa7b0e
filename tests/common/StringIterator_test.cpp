/*
 * Walks an oStringIterator over short UTF-16 texts, forwards and backwards, and checks after the
 * steps where it stands. One cursor is moved both by the code point steps and by the single-unit
 * steps, and index() names the character last stepped over: behind the cursor after a forward
 * step, at it after a backward one. The texts move from a valid surrogate pair to lone trails, an
 * unpaired lead and no text at all. LogCapture shows which of the malformed ones are logged.
 */
#include "common/StringIterator.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace orvik {
namespace {

// Takes bare code units, so a text can hold a surrogate without its partner.
oString units(std::initializer_list<char16_t> list) { return oString(std::u16string(list)); }

// 'a' U+1F600 'b': units 0x61 0xD83D 0xDE00 0x62.
const oString& smileyText() {
  static const oString text(u"a\U0001F600b");
  return text;
}

TEST(StringIteratorTest, NextChar32StepsOverPairs) {
  oStringIterator it(smileyText());
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.nextChar32(), 0x61u);
  EXPECT_EQ(it.nextChar32(), 0x1F600u);
  EXPECT_EQ(it.index(), 1u);
  EXPECT_EQ(it.nextIndex(), 3u);
  EXPECT_EQ(it.previousIndex(), 0u);
  EXPECT_EQ(it.cursor(), 3u);
  EXPECT_EQ(it.nextChar32(), 0x62u);
  EXPECT_EQ(it.index(), 3u);
  EXPECT_FALSE(it.hasNext());
  // At the end a step answers 0 and leaves the cursor at 4, the text's length.
  EXPECT_EQ(it.nextChar32(), 0u);
  EXPECT_EQ(it.cursor(), 4u);
}

TEST(StringIteratorTest, PreviousChar32StepsBackOverPairs) {
  oStringIterator it(smileyText(), 4);
  EXPECT_EQ(it.previousChar32(), 0x62u);
  EXPECT_EQ(it.cursor(), 3u);
  EXPECT_EQ(it.previousChar32(), 0x1F600u);
  EXPECT_EQ(it.cursor(), 1u);
  EXPECT_EQ(it.index(), 1u);
  // Counted from the character at index 1, not from the cursor: the pair fills units 1 and 2, so
  // the next character starts at 3.
  EXPECT_EQ(it.nextIndex(), 3u);
  EXPECT_EQ(it.previousChar32(), 0x61u);
  EXPECT_EQ(it.cursor(), 0u);
  EXPECT_EQ(it.previousIndex(), kNpos);
  EXPECT_FALSE(it.hasPrevious());
  EXPECT_EQ(it.previousChar32(), 0u);
  EXPECT_EQ(it.cursor(), 0u);
}

TEST(StringIteratorTest, CursorOnATrailStartsAtTheNextCharacter) {
  oStringIterator it(smileyText(), 2);
  EXPECT_EQ(it.nextChar32(), 0x62u);
  EXPECT_EQ(it.index(), 3u);

  // A trail as the last unit: nothing follows.
  oStringIterator last(units({u'a', 0xDC00}), 1);
  // One unit is left, yet it starts no character; the step below still moves the cursor past it,
  // from 1 to 2.
  EXPECT_FALSE(last.hasNext());
  EXPECT_EQ(last.nextChar32(), 0u);
  EXPECT_EQ(last.cursor(), 2u);
}

TEST(StringIteratorTest, UnitSteps) {
  oStringIterator it(smileyText());
  EXPECT_EQ(it.next(), 0x61u);
  EXPECT_EQ(it.next(), 0xD83Du);
  EXPECT_EQ(it.index(), 1u);
  EXPECT_EQ(it.next(), 0xDE00u);
  EXPECT_EQ(it.index(), 1u);  // the trail belongs to the pair at 1
  EXPECT_EQ(it.previous(), 0xDE00u);
  EXPECT_EQ(it.index(), 1u);
  EXPECT_EQ(it.previous(), 0xD83Du);
  EXPECT_EQ(it.previous(), 0x61u);
  EXPECT_EQ(it.previous(), 0u);
  EXPECT_EQ(it.cursor(), 0u);
  // A cursor beyond the text is clamped to its length, 4 units here.
  it.setCursor(100);
  EXPECT_EQ(it.cursor(), 4u);
  EXPECT_EQ(it.next(), 0u);
}

TEST(StringIteratorTest, LoneTrailsArePassedSilently) {
  LogCapture capture;
  oStringIterator it(units({u'a', 0xDC00, u'b'}));
  EXPECT_EQ(it.nextChar32(), unsigned('a'));
  EXPECT_EQ(it.nextChar32(), unsigned('b'));
  EXPECT_EQ(it.index(), 2u);
  EXPECT_EQ(it.previousChar32(), unsigned('b'));
  EXPECT_EQ(it.previousChar32(), unsigned('a'));  // back over the trail onto 'a'
  EXPECT_EQ(it.cursor(), 0u);
  EXPECT_EQ(capture.lines().size(), 0u);
}

TEST(StringIteratorTest, UnpairedLeadIsLoggedOnceAndAnsweredAsZero) {
  LogCapture capture;
  oStringIterator it(units({u'a', 0xD800}));
  EXPECT_EQ(it.nextChar32(), unsigned('a'));
  // An unpaired lead counts as a character still to come, so the 0 that follows does not by itself
  // mean the end.
  EXPECT_TRUE(it.hasNext());
  EXPECT_EQ(it.nextChar32(), 0u);
  EXPECT_FALSE(it.hasNext());
  EXPECT_EQ(it.index(), 1u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].tag, "common/StringIterator(56) ");
  // The bytes EF BF BD are U+FFFD in UTF-8, standing for the lone lead.
  EXPECT_EQ(capture.lines()[0].message, "This should never happen. Index:1 \tString:a\xEF\xBF\xBD");
  EXPECT_EQ(capture.lines()[0].priority, platform::kLogError);

  // Emptied so that the count of 1 below covers the backward step alone.
  capture.clear();
  EXPECT_EQ(it.previousChar32(), 0u);
  EXPECT_EQ(it.cursor(), 1u);  // stays on the lead
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].tag, "common/StringIterator(85) ");
  EXPECT_EQ(it.previousChar32(), unsigned('a'));
}

TEST(StringIteratorTest, ALoneTrailAtTheStartHasIndexZero) {
  // Stepping back from the trail would give index -1; the walk stays at 0.
  oStringIterator it(units({0xDC00, u'x'}));
  EXPECT_EQ(it.index(), 0u);
  EXPECT_EQ(it.nextChar32(), unsigned('x'));
  EXPECT_EQ(it.index(), 1u);
}

TEST(StringIteratorTest, EmptyText) {
  // Braces keep this a variable; with oString() the line would declare a function.
  oStringIterator it(oString{});
  EXPECT_FALSE(it.hasNext());
  EXPECT_FALSE(it.hasPrevious());
  EXPECT_EQ(it.nextChar32(), 0u);
  EXPECT_EQ(it.previousChar32(), 0u);
  EXPECT_EQ(it.next(), 0u);
  EXPECT_EQ(it.index(), 0u);
  EXPECT_EQ(it.previousIndex(), kNpos);
}

}  // namespace
}  // namespace orvik
