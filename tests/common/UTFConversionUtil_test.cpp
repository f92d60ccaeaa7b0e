#include "common/UTFConversionUtil.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

// 'a' U+00E9 U+20AC U+1F600 in the three encodings.
const char kUtf8[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
const char16_t kUtf16[] = u"a\u00E9\u20AC\U0001F600";
const unsigned int kUtf32[] = {'a', 0xE9, 0x20AC, 0x1F600, 0};

TEST(UTFConversionUtilTest, Utf16ToUtf8) {
  const unsigned expected[] = {0, 1, 3, 6, 8, 10};  // by UTF-16 offset 0..5
  for (unsigned offset = 0; offset <= 5; ++offset) {
    EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF8(kUtf16, offset), expected[offset])
        << offset;
  }
  const char16_t lone[] = {0xDC00, 0x7FF, 0x800};
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF8(lone, 3), 2u + 2u + 3u);
}

TEST(UTFConversionUtilTest, Utf8ToUtf16CountsCharactersBegun) {
  // By byte offset 0..10; inside a character the character counts as begun.
  const unsigned expected[] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5};
  for (unsigned offset = 0; offset <= 10; ++offset) {
    EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF8toUTF16(kUtf8, offset), expected[offset])
        << offset;
  }
  // A four-byte form followed by more text gets its second unit when the
  // next character begins.
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF8toUTF16("\xF0\x9F\x98\x80z", 5), 3u);
  // 0xFE and 0xFF count nothing; stray continuation bytes join the character before.
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF8toUTF16("\xFE\xFFz", 3), 1u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF8toUTF16("a\x80\x80", 3), 1u);
}

TEST(UTFConversionUtilTest, Utf16AndUtf32) {
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF32(kUtf16, 5), 4u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF32(kUtf16, 4), 4u);  // the lead counts
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF32toUTF16(kUtf32, 4), 5u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF32toUTF16(kUtf32, 3), 3u);
  const char16_t lone[] = {0xDC00, u'a', 0xD800};
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF32(lone, 3), 2u);
}

TEST(UTFConversionUtilTest, ZeroReadsNothing) {
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF8toUTF16(nullptr, 0), 0u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF8(static_cast<const char16_t*>(nullptr), 0), 0u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF16toUTF32(static_cast<const unsigned short*>(nullptr), 0), 0u);
  EXPECT_EQ(UTFConversionUtil::convertOffsetFromUTF32toUTF16(static_cast<const unsigned int*>(nullptr), 0), 0u);
}

}  // namespace
}  // namespace orvik
