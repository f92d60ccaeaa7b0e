/*
 * Pins down how the UTF-16 string class converts, compares, searches, edits, splits and hashes
 * text, one gtest case per behaviour. Inputs are spelled as bytes, units or code points by small
 * helpers, and the tables hold one row per edge case. Lengths and indexes count UTF-16 units,
 * while many searches treat a surrogate pair as one character, so most expectations concern the
 * places where the two differ. Both UTF-8 directions are also compared with ICU over generated
 * texts. Tests that expect a log line, or none, create a LogCapture before the call under test and
 * read its lines afterwards.
 */
#include "common/String.h"

#include <gtest/gtest.h>

#include <unicode/ustring.h>

#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/LogCapture.h"

namespace orvik {
namespace {

// Units written out, so that lone surrogates can be spelled.
oString units(std::initializer_list<char16_t> list) { return oString(std::u16string(list)); }

// Each piece ends at its terminating zero. An empty list gives an empty vector, which differs from
// a list holding one empty string; the split tests depend on that difference.
std::vector<oString> pieces(std::initializer_list<const char16_t*> list) {
  std::vector<oString> result;
  for (const char16_t* s : list) result.emplace_back(s);
  return result;
}

// Reaches the overloads that take unsigned short pointers, which a plain u"" literal does not
// select. Only the pointer type changes: nothing is copied, so the array has to outlive the use,
// and where no length is passed it must end in a zero.
const unsigned short* us(const char16_t* s) { return reinterpret_cast<const unsigned short*>(s); }

// --- construction and conversion ---------------------------------------------

TEST(StringTest, DecodesUtf8WithOneReplacementPerInvalidSequence) {
  // The number of U+FFFD follows how far each sequence could still have been valid. E2 82 is a
  // proper beginning, so its two bytes share one replacement. C0 never begins a character, A0 may
  // not follow ED and 90 may not follow F4, so in those rows each byte is replaced on its own.
  struct Case {
    const char* utf8;
    std::u16string expected;
  } cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xFF", u"\uFFFD"},
      {"a\xC3", u"a\uFFFD"},                     // truncated two-byte form
      {"\xE2\x82x", u"\uFFFDx"},                 // truncated three-byte form: one sequence
      {"\xC0\x80", u"\uFFFD\uFFFD"},             // overlong NUL: two bad bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oString(c.utf8), oString(c.expected)) << c.utf8;
  }
}

TEST(StringTest, ExplicitLengthsCountBytesOrUnitsExactly) {
  // With an explicit length the zero is ordinary content; without one it would end the text after
  // 'a'.
  EXPECT_EQ(oString("a\0b", 3), units({u'a', 0, u'b'}));
  EXPECT_EQ(oString("abc", 2), oString(u"ab"));
  EXPECT_TRUE(oString("abc", 0).isEmpty());
  // One zero inside and one at the end: scanning for the terminator yields length 1, while an
  // explicit 3 keeps the inner zero.
  const char16_t withZero[] = {u'x', 0, u'y', 0};
  EXPECT_EQ(oString(withZero), oString(u"x"));
  EXPECT_EQ(oString(withZero, 3).length(), 3u);
  EXPECT_EQ(oString(us(withZero), 0).length(), 0u);
  // The cast picks the char overload, since a bare nullptr would fit several pointer types. A null
  // pointer has to give an empty string.
  EXPECT_TRUE(oString(static_cast<const char*>(nullptr)).isEmpty());
  EXPECT_EQ(oString(std::string("a\0b", 3)).length(), 3u);
}

TEST(StringTest, EncodesUtf32AndStopsAtZeroOrLength) {
  // 0x1F600 needs a pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D and lower
  // ten bits 0x200 give DE00. The length argument counts code points, so 2 yields three units. The
  // 'c' behind the zero must not appear.
  const unsigned int text[] = {'a', 0x1F600, 'b', 0, 'c'};
  EXPECT_EQ(oString(text), units({u'a', 0xD83D, 0xDE00, u'b'}));
  EXPECT_EQ(oString(text, 2), units({u'a', 0xD83D, 0xDE00}));
  EXPECT_EQ(oString(text, 0), oString());
}

TEST(StringTest, InvalidUtf32EmptiesTheStringAndLogs) {
  // Both ends of the surrogate range and the first value above U+10FFFF.
  for (unsigned bad : {0xD800u, 0xDFFFu, 0x110000u}) {
    // A fresh capture for each value, so that the count of one below covers this conversion alone.
    LogCapture capture;
    const unsigned int text[] = {'a', bad, 'b', 0};
    // The valid 'a' before the bad value is dropped too: a failure leaves no partial text.
    EXPECT_TRUE(oString(text).isEmpty()) << bad;
    // ASSERT rather than EXPECT, because the next lines read element 0, which does not exist if
    // nothing was logged.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].tag, "common/String(80) ");
    EXPECT_EQ(capture.lines()[0].message,
              "Cannot convert UTF-32 string to UTF-16. Failed at UTF-32 character:" +
                  std::to_string(bad));
    EXPECT_EQ(capture.lines()[0].priority, platform::kLogError);
  }
}

TEST(StringTest, ToUtf8ReplacesUnpairedSurrogates) {
  EXPECT_EQ(oString(u"\u00E9\U0001F600").toUTF8(), "\xC3\xA9\xF0\x9F\x98\x80");
  // The expected literal is in two parts because a hex escape takes every hex digit that follows:
  // written together, \xBD and b would be read as one escape.
  EXPECT_EQ(units({u'a', 0xD800, u'b'}).toUTF8(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(units({0xDC00}).toUTF8(), "\xEF\xBF\xBD");
  EXPECT_EQ(oString().toUTF8(), "");
}

// The conversion against ICU's: every unit alone and after an ASCII letter,
// every lead before every kind of unit, and seeded random texts, mostly
// ASCII, with units from all ranges (lone and paired surrogates among them).
TEST(StringTest, ToUtf8AgreesWithIcu) {
  // Reference encoder. A unit needs at most three bytes (a pair needs four for two units), so
  // three per unit is enough, and the extra one keeps the buffer non-empty for empty text. U+FFFD
  // is the substitute, as in the class under test.
  auto icu = [](const std::u16string& text) {
    std::string out(text.size() * 3 + 1, '\0');
    int32_t bytes = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(&out[0], static_cast<int32_t>(out.size()), &bytes, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? bytes : 0);
    return out;
  };
  std::vector<std::u16string> texts;
  // The counter is wider than 16 bits on purpose: a char16_t could never exceed 0xFFFF and the
  // loop would not end.
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    texts.push_back(std::u16string(1, static_cast<char16_t>(unit)));
    texts.push_back(std::u16string({u'a', static_cast<char16_t>(unit)}));
  }
  for (char16_t lead : {u'\xD800', u'\xDBFF'}) {
    // The followers are units that encode to one, two and three bytes, then a lead and the first
    // and last trail. Each is tried on both sides of the lead, so reversed pairs are covered as
    // well.
    for (char16_t next : {u'a', u'\xE9', u'\x6211', u'\xD800', u'\xDC00', u'\xDFFF'}) {
      texts.push_back(std::u16string({lead, next}));
      texts.push_back(std::u16string({next, lead}));
    }
  }
  // The fixed seed brings the same texts back on each run of a build, so a mismatch can be
  // reproduced.
  std::mt19937 random(7);
  const char16_t starts[] = {0x20, 0x80, 0x800, 0xD800, 0xDC00, 0xE000};
  for (int n = 0; n < 4000; ++n) {
    // Mostly ASCII, so that runs fill the converter's blocks and the other
    // units fall anywhere in or across them.
    std::u16string text;
    for (unsigned length = random() % 48; length > 0; --length) {
      // Three units in four are letters a to z. The rest lie up to 0x3FF above one of the starts,
      // so 0xD800 covers exactly the leads (to 0xDBFF) and 0xDC00 exactly the trails (to 0xDFFF).
      text += random() % 4 != 0 ? static_cast<char16_t>(u'a' + random() % 26)
                                : static_cast<char16_t>(starts[random() % 6] + random() % 0x400);
    }
    texts.push_back(text);
  }
  for (const std::u16string& text : texts) {
    // A random text may be empty; text[0] then reads the string's terminating zero, which is
    // allowed, and the message shows 0.
    ASSERT_EQ(oString(text).toUTF8(), icu(text)) << "first unit " << static_cast<unsigned>(text[0]);
  }
}

// Decoding against ICU's: all-ASCII texts (which skip it) and texts with
// other bytes anywhere, valid sequences and broken ones (NULs among the ASCII).
TEST(StringTest, FromUtf8AgreesWithIcu) {
  // Reference decoder. The output never has more units than the input has bytes: four bytes make
  // two units, and a replaced byte makes one. If the text fills the buffer exactly, ICU reports
  // only a missing terminator, a warning that U_SUCCESS accepts.
  auto icu = [](const std::string& bytes) {
    std::u16string out(bytes.size(), u'\0');
    int32_t units = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(&out[0], static_cast<int32_t>(out.size()), &units, bytes.data(),
                         static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? units : 0);
    return out;
  };
  std::mt19937 random(11);
  // Valid two, three and four-byte forms, then a lead byte without its continuation, a stray
  // continuation, an encoded surrogate and a byte that no form uses. Neighbours can also join: C3
  // followed by 80 becomes a valid U+00C0.
  const char* const others[] = {"\xC3\xA9", "\xE6\x88\x91", "\xF0\x9F\x98\x80", "\xC3",
                                "\x80", "\xED\xA0\x80", "\xFF"};
  for (int n = 0; n < 4000; ++n) {
    std::string bytes;
    const bool ascii = n % 2 == 0;
    for (unsigned length = random() % 24; length > 0; --length) {
      if (ascii || random() % 4 != 0) {
        bytes += static_cast<char>(random() % 0x80);
      } else {
        bytes += others[random() % (sizeof(others) / sizeof(others[0]))];
      }
    }
    ASSERT_EQ(std::u16string(oString(bytes)), icu(bytes)) << n;
  }
}

TEST(StringTest, NumbersToText) {
  EXPECT_EQ(oString::fromInt(0), oString("0"));
  EXPECT_EQ(oString::fromInt(-42), oString("-42"));
  // INT_MIN has no positive counterpart in int, so a conversion that negates first would overflow.
  EXPECT_EQ(oString::fromInt(INT_MIN), oString("-2147483648"));
  EXPECT_EQ(oString::fromDouble(0.5), oString("0.5"));
  // Six significant digits, as printf's %g gives: 1234567 has seven, so it is rounded and takes an
  // exponent.
  EXPECT_EQ(oString::fromDouble(1234567), oString("1.23457e+06"));
  EXPECT_EQ(oString::fromDouble(-0.000012345), oString("-1.2345e-05"));
  EXPECT_EQ(oString::fromFloat(0.1f), oString("0.1"));
  EXPECT_EQ(oString::fromFloat(3), oString("3"));
}

TEST(StringTest, TextToNumbersStopsAtTheFirstBadCharacterAndFailsToZero) {
  struct Case {
    const char* text;
    int asInt;
  } cases[] = {
      {"42abc", 42}, {" -7", -7}, {"+5", 5}, {"\t12 34", 12}, {"abc", 0},
      {"", 0},       {"-", 0},    {"99999999999", 0},         {"3.9", 3},
  };
  // A value out of range gives 0, not the nearest limit: 99999999999 does not become INT_MAX.
  for (const Case& c : cases) EXPECT_EQ(oString(c.text).toInt(), c.asInt) << c.text;
  // long's width is the target's (32 bits on 32-bit ARM): its largest value
  // reads back, one more fails to zero.
  const std::string longMax = std::to_string(LONG_MAX);
  // LONG_MAX ends in 7 for both 32 and 64 bits, so putting 8 in place of the last digit on the
  // next line gives exactly one more.
  EXPECT_EQ(oString(longMax.c_str()).toLong(), LONG_MAX);
  EXPECT_EQ(oString((longMax.substr(0, longMax.size() - 1) + "8").c_str()).toLong(), 0L);
  EXPECT_EQ(oString("x").toLong(), 0L);
  EXPECT_DOUBLE_EQ(oString("3.25x").toDouble(), 3.25);
  EXPECT_DOUBLE_EQ(oString("1,5").toDouble(), 1.0);  // C locale: no decimal comma
  EXPECT_FLOAT_EQ(oString(" -0.5").toFloat(), -0.5f);
  EXPECT_EQ(oString("abc").toFloat(), 0.0f);
  // Zero, where strtod itself would return infinity.
  EXPECT_EQ(oString("1e999").toDouble(), 0.0);  // overflow
}

// --- access and comparison -------------------------------------------------------

TEST(StringTest, Char32AtCombinesPairsAndRejectsLoneSurrogates) {
  const oString s = units({u'a', 0xD83D, 0xDE00, 0xDC00, 0xD800, u'b', 0xD801});
  struct Case {
    unsigned index;
    bool valid;
    unsigned codePoint;
    unsigned indexAfter;
  } cases[] = {
      {0, true, 'a', 0},        {1, true, 0x1F600, 2},  // the index moves onto the trail
      {2, false, 0xDE00, kNpos},                        // inside a pair
      {3, false, 0xDC00, kNpos}, {4, false, 0xD800, kNpos},
      {5, true, 'b', 5},        {6, false, 0xD801, kNpos},  // a lead in the last position
  };
  for (const Case& c : cases) {
    // char32At writes through the pointer, so each row works on its own copy. On success the index
    // ends on the last unit of the character; on failure it becomes kNpos.
    unsigned index = c.index;
    unsigned codePoint = 0;
    EXPECT_EQ(s.char32At(&index, &codePoint), c.valid) << c.index;
    // Rejected units are still handed back: for index 3 the call returns false but stores 0xDC00.
    EXPECT_EQ(codePoint, c.codePoint) << c.index;
    EXPECT_EQ(index, c.indexAfter) << c.index;
  }
}

TEST(StringTest, EqualityWithStringsArraysAndCodePoints) {
  const oString smiley = units({0xD83D, 0xDE00});
  EXPECT_TRUE(smiley == 0x1F600u);
  EXPECT_FALSE(smiley != 0x1F600u);
  EXPECT_FALSE(units({0xD83D, 0xDE00, u'x'}) == 0x1F600u);
  EXPECT_TRUE(oString("a") == unsigned('a'));
  EXPECT_FALSE(oString("ab") == unsigned('a'));
  // The empty string is not the one-character string made of code point 0.
  EXPECT_FALSE(oString() == 0u);
  // Above U+10FFFF there is no pair: the arithmetic would give 0xDC00 0xDC00.
  EXPECT_FALSE(units({0xDC00, 0xDC00}) == 0x110000u);

  EXPECT_TRUE(oString("abc") == us(u"abc"));
  EXPECT_TRUE(oString("abc") != us(u"abcd"));
  EXPECT_TRUE(oString("abc") == u"abc");
  EXPECT_TRUE(oString("abc") != oString("abd"));
  EXPECT_TRUE(oString("\xC3\xA9") == oString(u"\u00E9"));
}

TEST(StringTest, EqualsIgnoresAsciiCaseOnly) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool caseSensitive;
    bool equal;
  } cases[] = {
      {u"Ab", u"aB", false, true},   {u"Ab", u"aB", true, false},
      {u"Ab", u"aBc", false, false}, {u"\u00C9", u"\u00E9", false, false},
      {u"", u"", false, true},       {u"@[", u"`{", false, false},  // neighbours of A-Z, a-z
      {u"STRASSE", u"stra\u00DFe", false, false},
  };
  // '@' and '`' are 0x40 and 0x60, 0x20 apart just as 'A' and 'a' are, and so are '[' and '{'.
  // Folding has to check the letter range, because masking that bit alone would make the row "@["
  // equal.
  for (const Case& c : cases) {
    EXPECT_EQ(oString(c.a).equals(oString(c.b), c.caseSensitive), c.equal);
    EXPECT_EQ(oString(c.a).equals(us(c.b), c.caseSensitive), c.equal);
  }
}

TEST(StringTest, PrefixesAndSuffixes) {
  const oString s(u"Hello");
  EXPECT_TRUE(s.startsWith(oString(u"He")));
  EXPECT_FALSE(s.startsWith(oString(u"he")));
  EXPECT_TRUE(s.startsWith(oString(u"he"), false));
  EXPECT_TRUE(s.startsWith(oString()));
  EXPECT_TRUE(oString().startsWith(oString()));
  EXPECT_FALSE(s.startsWith(oString(u"Hello!")));
  EXPECT_TRUE(s.endsWith(us(u"LLO"), false));
  EXPECT_FALSE(s.endsWith(us(u"LLO"), true));
  EXPECT_TRUE(s.endsWith(us(u"")));
  EXPECT_TRUE(s.startsWith(us(u"HE"), false));
  // The suffix is one unit longer than the text. A start position of 5 - 6 would wrap in unsigned
  // arithmetic, so the answer has to depend on the lengths first.
  EXPECT_FALSE(s.endsWith(oString(u"xHello")));
}

TEST(StringTest, PrefixAndSuffixCodePoints) {
  const oString s = units({0xD83D, 0xDE00, u'x', u'B'});
  EXPECT_TRUE(s.startsWith(0x1F600u));
  EXPECT_FALSE(s.startsWith(0xD83Du + 1));
  EXPECT_TRUE(s.startsWith(0xD83Du));  // a unit value compares with the first unit
  EXPECT_TRUE(s.endsWith(unsigned('B')));
  EXPECT_FALSE(s.endsWith(unsigned('b')));
  EXPECT_TRUE(s.endsWith(unsigned('b'), false));
  EXPECT_TRUE(oString(u"x\U0001F600").endsWith(0x1F600u));
  // U+1F601 is D83D DE01: it shares the lead with the text's last pair, so the trail must be
  // compared too.
  EXPECT_FALSE(oString(u"x\U0001F600").endsWith(0x1F601u));
  EXPECT_FALSE(units({u'x', 0xDE00}).endsWith(0x1F600u));  // a lone trail
  // A one-unit string ending in a trail has no pair to read.
  EXPECT_FALSE(units({0xDE00}).endsWith(0x1F600u));
  EXPECT_FALSE(units({0xD83D}).startsWith(0x1F600u));
  EXPECT_FALSE(oString().startsWith(unsigned('a')));
  // Not even code point 0 ends an empty string; the terminator is not content.
  EXPECT_FALSE(oString().endsWith(0u));
}

// --- searching ---------------------------------------------------------------------

TEST(StringTest, IndexOfStringsIsTheStandardFind) {
  const oString s(u"abcabc");
  EXPECT_EQ(s.indexOf(oString(u"bc")), 1u);
  EXPECT_EQ(s.indexOf(oString(u"bc"), 2), 4u);
  EXPECT_EQ(s.indexOf(us(u"x")), kNpos);
  EXPECT_EQ(s.indexOf(oString(u"bc"), kNpos), kNpos);
  EXPECT_EQ(s.lastIndexOf(oString(u"bc")), 4u);
  // The bound limits where a match may begin, not where it ends. The match at 4 begins after 3, so
  // the one at 1 is found.
  EXPECT_EQ(s.lastIndexOf(us(u"bc"), 3), 1u);
  EXPECT_EQ(s.lastIndexOf(oString(u"bc"), 100), 4u);
  EXPECT_EQ(s.lastIndexOf(oString(u"ab"), 0), 0u);
  EXPECT_EQ(oString().indexOf(oString()), 0u);
  EXPECT_EQ(oString().indexOf(oString(u"a")), kNpos);
  EXPECT_EQ(oString().indexOf(unsigned('a')), kNpos);
}

TEST(StringTest, IndexOfCodePoints) {
  // 0: D83D 1: DE00 2: a 3: D83D 4: x 5: D83D 6: DE00 7: DC00 8: D83D
  const oString s = units({0xD83D, 0xDE00, u'a', 0xD83D, u'x', 0xD83D, 0xDE00, 0xDC00, 0xD83D});
  struct Case {
    unsigned codePoint;
    unsigned from;
    unsigned first;
    unsigned last;  // lastIndexOf(codePoint, from)
  } cases[] = {
      {0x1F600, 0, 0, 0},     {0x1F600, 1, 5, 0},  // a lead followed by 'x' is skipped
      {0x1F600, 6, kNpos, 5},
      {0x1F600, kNpos, kNpos, 5},  // backwards, the lone lead at the end is passed over
      {'a', 0, 2, kNpos},     {'a', 5, kNpos, 2},
      {0xDC00, 0, 7, kNpos},  // a surrogate value finds the unit itself
      {0xD83D, 4, 5, 3},      {0x10FFFF, 0, kNpos, kNpos},
      {0x110000, 0, kNpos, kNpos},
  };
  // Each row runs both directions from the same start. For U+1F600 from 1, the forward search
  // passes the trail at 1 and the lead at 3, which 'x' follows, and stops at 5; the backward
  // search reaches the pair that begins at 0. A surrogate value ignores pairing: 0xD83D from 4
  // finds unit 5 although that unit belongs to a pair.
  for (const Case& c : cases) {
    EXPECT_EQ(s.indexOf(c.codePoint, c.from), c.first) << std::hex << c.codePoint << " " << c.from;
    EXPECT_EQ(s.lastIndexOf(c.codePoint, c.from), c.last) << std::hex << c.codePoint << " " << c.from;
  }
  // A lead in the last position ends the forward search; the backward
  // search goes on before it, to the pair that is there.
  EXPECT_EQ(units({u'a', 0xD83D}).indexOf(0x1F600u), kNpos);
  EXPECT_EQ(units({0xD83D, 0xDE00, u'a', 0xD83D}).lastIndexOf(0x1F600u), 0u);
  EXPECT_EQ(units({u'a', 0xD83D}).lastIndexOf(0x1F600u), kNpos);
  EXPECT_EQ(oString(u"\U0001F600").lastIndexOf(0x1F600u), 0u);
}

TEST(StringTest, ContainsAndCount) {
  const oString smiley = units({0xD83D, 0xDE00});
  EXPECT_TRUE(smiley.contains(0x1F600u));
  EXPECT_EQ(smiley.indexOf(0x1F600u, 0), 0u);
  EXPECT_EQ(smiley.count(0x1F600u), 1u);
  EXPECT_EQ(oString(u"\U0001F600\U0001F600x\U0001F600").count(0x1F600u), 3u);
  // After the hit at 0 the search resumes at 2, so the occurrence at 1 is not counted.
  EXPECT_EQ(oString(u"aaaa").count(oString(u"aa")), 2u);  // non-overlapping
  EXPECT_EQ(oString(u"abab").count(us(u"b")), 2u);
  // An empty needle would match at every position without moving forward; it counts as 0.
  EXPECT_EQ(oString(u"abab").count(oString()), 0u);
  EXPECT_EQ(oString().count(unsigned('a')), 0u);
  EXPECT_FALSE(oString(u"abc").contains(unsigned('d')));
}

TEST(StringTest, FindFirstAndLastOfCountPairsAsOneCharacter) {
  // 0: a 1-2: U+1F600 3: b 4-5: U+1F601 6: , 7: c
  const oString s(u"a\U0001F600b\U0001F601,c");
  struct Case {
    const char16_t* set;
    unsigned from;
    unsigned first;
    unsigned last;
  } cases[] = {
      {u",", 0, 6, kNpos},  // findLastOf from 0 looks at index 0 only
      {u",", kNpos, kNpos, 6},
      {u"b,", 4, 6, 3},
      {u"\U0001F600", 0, 1, kNpos},
      {u"\U0001F600", kNpos, kNpos, 1},
      {u"\U0001F600", 2, kNpos, 1},  // from on the trail: forwards one later, backwards its lead
      {u"\U0001F601", 0, 4, kNpos},
      {u"\U0001F601", 5, kNpos, 4},
      // Units shared with another pair do not make a hit.
      {u"\U0001F602", 0, kNpos, kNpos},
      {u"\U0001F602", kNpos, kNpos, kNpos},
      {u"a", 0, 0, 0},
      {u"a", kNpos, kNpos, 0},
      {u"c", 7, 7, 7},
      {u"c", 8, kNpos, 7},
      {u"", 0, kNpos, kNpos},
  };
  // The string and pointer forms of the set must agree on every row. U+1F602 is D83D DE02, so its
  // lead occurs twice in the text, yet a hit needs both units.
  for (const Case& c : cases) {
    const oString set(c.set);
    EXPECT_EQ(s.findFirstOf(set, c.from), c.first) << c.from;
    EXPECT_EQ(s.findLastOf(set, c.from), c.last) << c.from;
    EXPECT_EQ(s.findFirstOf(us(c.set), c.from), c.first) << c.from;
    EXPECT_EQ(s.findLastOf(us(c.set), c.from), c.last) << c.from;
  }
}

TEST(StringTest, FindFirstOfLooksAtTheUnitAfterALoneLead) {
  // A lone lead in the set never matches; the character after it still does.
  const oString s = units({0xD83D, u'a', u'b'});
  EXPECT_EQ(s.findFirstOf(units({0xD83D, u'a'}), 0), 1u);
  EXPECT_EQ(s.findLastOf(units({0xD83D}), kNpos), kNpos);
}

TEST(StringTest, FindNotOfWalksByCodePoints) {
  // 0: space 1-2: U+1F600 3: x 4: space
  const oString s(u" \U0001F600x ");
  const oString blank(u" ");
  const oString blankAndSmiley(u" \U0001F600");
  EXPECT_EQ(s.findFirstNotOf(blank, 0), 1u);
  EXPECT_EQ(s.findFirstNotOf(blankAndSmiley, 0), 3u);
  EXPECT_EQ(s.findFirstNotOf(blankAndSmiley, 2), 3u);  // from on a trail
  EXPECT_EQ(s.findFirstNotOf(oString(u" x\U0001F600"), 0), kNpos);
  EXPECT_EQ(s.findFirstNotOf(blank, 5), kNpos);
  EXPECT_EQ(s.findFirstNotOf(blank, kNpos), kNpos);
  EXPECT_EQ(s.findFirstNotOf(us(u" "), 4), kNpos);

  EXPECT_EQ(s.findLastNotOf(blank), 3u);
  // Skipping blanks and 'x' backwards leads to the pair at 1-2; the result is the index of its
  // lead, not of its trail.
  EXPECT_EQ(s.findLastNotOf(oString(u" x")), 1u);
  // The code point at from itself is not examined.
  EXPECT_EQ(s.findLastNotOf(blank, 3), 1u);
  EXPECT_EQ(s.findLastNotOf(blank, 2), kNpos);  // on the trail: back to the lead, not examined
  EXPECT_EQ(s.findLastNotOf(blankAndSmiley, 4), 3u);
  EXPECT_EQ(s.findLastNotOf(us(u" x\U0001F600")), kNpos);
  EXPECT_EQ(oString().findLastNotOf(blank), kNpos);
}

TEST(StringTest, Has2CodePointUtf16CharacterLooksAtTheArgument) {
  const oString s(u"plain");
  EXPECT_TRUE(s.has2CodePointUTF16Character(us(u"a\U0001F600")));
  const char16_t lone[] = {u'a', 0xDC00, 0};
  // One surrogate is enough for true, even without a partner. The array ends in 0 because the call
  // receives no length.
  EXPECT_TRUE(s.has2CodePointUTF16Character(us(lone)));
  // The pair in the receiver has no effect; the argument has none, so the answer is false.
  EXPECT_FALSE(oString(u"\U0001F600").has2CodePointUTF16Character(us(u"abc")));
  EXPECT_FALSE(s.has2CodePointUTF16Character(nullptr));
}

// --- slicing and editing -------------------------------------------------------------

TEST(StringTest, SubstringLeftRight) {
  const oString s(u"abcdef");
  EXPECT_EQ(s.substring(2, 2), oString(u"cd"));
  EXPECT_EQ(s.substring(2), oString(u"cdef"));
  EXPECT_EQ(s.substring(4, 100), oString(u"ef"));
  EXPECT_EQ(s.substring(6), oString());
  EXPECT_EQ(s.left(3), oString(u"abc"));
  EXPECT_EQ(s.left(100), s);
  EXPECT_EQ(s.right(2), oString(u"ef"));
  EXPECT_EQ(s.right(6), s);
  EXPECT_EQ(s.right(0), oString());
  // A start equal to the length gives an empty string, as above, but one past it throws. left(100)
  // is cut to the text, whereas right(7) of six units throws, so callers of right must check the
  // length.
  EXPECT_THROW(s.substring(7, 1), std::out_of_range);
  EXPECT_THROW(s.right(7), std::out_of_range);
}

TEST(StringTest, RemoveErasesInPlace) {
  struct Case {
    const char16_t* text;
    unsigned start;
    unsigned count;
    const char16_t* expected;
  } cases[] = {
      {u"abc", 5, 2, u"abc"},   {u"abcd", 1, 10, u"a"},  {u"abcd", 1, 2, u"ad"},
      {u"abcd", 1, kNpos, u"a"}, {u"abcd", 4, 1, u"abcd"}, {u"abcd", 0, 4, u""},
      {u"abcd", 2, 0xFFFFFFFEu, u"ab"},  // start + count overflows 32 bits
  };
  // A start beyond the end changes nothing here, where substring would throw. In the last row 2 +
  // 0xFFFFFFFE wraps to 0, so the end cannot be found by plain addition.
  for (const Case& c : cases) {
    oString s(c.text);
    s.remove(c.start, c.count);
    EXPECT_EQ(s, oString(c.expected)) << c.start << " " << c.count;
  }
}

TEST(StringTest, ConcatenationAndAppending) {
  oString s(u"ab");
  EXPECT_EQ(s + oString(u"cd"), oString(u"abcd"));
  EXPECT_EQ(s + us(u"x"), oString(u"abx"));
  EXPECT_EQ(s + u"y", oString(u"aby"));
  s += oString(u"c");
  s += us(u"d");
  s += u"e";
  s += u'f';
  // Also shows that the three uses of + above left s as "ab".
  EXPECT_EQ(s, oString(u"abcdef"));
  oString self(u"xy");
  const oString& same = self;  // assignment to itself, through another name
  self = same;
  EXPECT_EQ(self, oString(u"xy"));
}

TEST(StringTest, CaseMappingIsAsciiOnly) {
  // The letters ü, ß and É lie outside ASCII and stay as they are, so lowering gives "École" with
  // its capital kept. The signs at the end are the direct neighbours of the two letter ranges.
  oString s(u"Grüße ÉCOLE aZ@[`{");
  EXPECT_EQ(s.toLowerCase(), oString(u"grüße École az@[`{"));
  EXPECT_EQ(s.toUpperCase(), oString(u"GRüßE ÉCOLE AZ@[`{"));
  EXPECT_EQ(s, oString(u"Grüße ÉCOLE aZ@[`{"));  // the copies leave it alone
  s.toLower();
  EXPECT_EQ(s, oString(u"grüße École az@[`{"));
  s.toUpper();
  EXPECT_EQ(s, oString(u"GRüßE ÉCOLE AZ@[`{"));
}

TEST(StringTest, TrimWhiteSpaceUsesItsOwnList) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"\u3000x\u00A0", u"x"},
      {u"\u200Bx", u"\u200Bx"},  // zero-width space is not white space here
      {u" \t\r\n a b \u2028\u2029\u202F\u205F\u0085\u1680\u180E\u200C", u"a b"},
      {u"\u2000\u200A", u""},
      {u"", u""},
      {u"x", u"x"},
  };
  // The third row loses U+200C at its end while U+200B in the second is kept, so a general Unicode
  // white space test cannot stand in for the list. The space between a and b stays, as only the
  // ends are trimmed.
  for (const Case& c : cases) {
    oString s(c.text);
    s.trimWhiteSpace();
    EXPECT_EQ(s, oString(c.expected));
  }
}

TEST(StringTest, SplitAtOneCodePoint) {
  // The flag keeps empty pieces. A delimiter at the end then yields a final empty piece, and two
  // in a row yield one between them.
  EXPECT_EQ(oString(u"a,b,").split(',', true), pieces({u"a", u"b", u""}));
  EXPECT_EQ(oString(u"a,b,").split(',', false), pieces({u"a", u"b"}));
  EXPECT_EQ(oString(u"a  b").split(' ', false), pieces({u"a", u"b"}));
  EXPECT_EQ(oString(u"a  b").split(' ', true), pieces({u"a", u"", u"b"}));
  EXPECT_EQ(oString().split(',', false), pieces({}));
  // With the flag set, empty text is one empty piece; without it there are none.
  EXPECT_EQ(oString().split(',', true), pieces({u""}));
  EXPECT_EQ(oString(u"x\U0001F600y\U0001F600").split(0x1F600u, true), pieces({u"x", u"y", u""}));
  EXPECT_EQ(oString(u"abc").split(',', true), pieces({u"abc"}));
}

TEST(StringTest, SplitAtASetOfDelimiters) {
  EXPECT_EQ(oString(u"  a, b;;c ").split(oString(u" ,;")), pieces({u"a", u"b", u"c"}));
  // Passing true to this overload does not bring back empty pieces, unlike the flag of the
  // one-code-point form: the leading spaces and the double ';' leave no trace.
  EXPECT_EQ(oString(u"  a, b;;c ").split(us(u" ,;"), true), pieces({u"a", u"b", u"c"}));
  EXPECT_EQ(oString(u"x\U0001F600y").split(oString(u"\U0001F600")), pieces({u"x", u"y"}));
  EXPECT_EQ(oString(u",,,").split(oString(u",")), pieces({}));
  EXPECT_EQ(oString(u"abc").split(oString(u",")), pieces({u"abc"}));
  EXPECT_EQ(oString().split(oString(u",")), pieces({}));
}

// --- views ---------------------------------------------------------------------------

// A view reads the units of the string it was made from, in place; a copy
// out is an ordinary string with the same units.
TEST(StringViewTest, ReadsInPlaceAndCopiesOut) {
  // Has to outlive both views below, which point into its units.
  const oString text(u"12 Main St \U0001F600");
  const oStringView whole = text;
  EXPECT_EQ(whole.data(), text.data());
  EXPECT_EQ(whole.size(), text.size());
  // A view carries its own length. No zero follows "12" in the text, so comparing must stop at the
  // size and not look for a terminator.
  const oStringView number(text.data(), 2);
  EXPECT_TRUE(number == u"12");
  EXPECT_FALSE(number == u"1");
  EXPECT_TRUE(oString(u"12") == number);
  const oString copy(number);
  EXPECT_EQ(copy, oString(u"12"));
  EXPECT_NE(copy.data(), text.data());
  EXPECT_EQ(whole.substr(3, 4), oStringView(u"Main"));
  EXPECT_EQ(whole.toUTF8(), text.toUTF8());
  EXPECT_EQ(oStringView().toUTF8(), "");
}

// --- hashing and iteration -----------------------------------------------------------------

TEST(StringTest, HashCodeFoldsCodePoints) {
  EXPECT_EQ(oString().hashCode(), 0u);
  // Each step multiplies by 131 and adds the code point: 97 * 131 = 12707, plus 98 is 12805; times
  // 131 is 1677455, plus 99 is 1677554.
  EXPECT_EQ(oString(u"abc").hashCode(), 1677554u);
  EXPECT_EQ(units({0xD83D, 0xDE00}).hashCode(), 128512u);
  EXPECT_EQ(oString(u"a\U0001F600").hashCode(), 97u * 131u + 0x1F600u);
  // Wraps modulo 2^32.
  unsigned expected = 0;
  // This text has no surrogates, so summing over units equals summing over code points. The
  // arithmetic is unsigned, so the reference wraps in the same way.
  for (char16_t c : std::u16string(u"a rather long text to overflow")) expected = c + 131u * expected;
  EXPECT_EQ(oString(u"a rather long text to overflow").hashCode(), expected);
  // A lone trail is stepped over silently.
  {
    LogCapture capture;
    EXPECT_EQ(units({u'a', 0xDC00, u'b'}).hashCode(), 97u * 131u + 98u);
    EXPECT_EQ(capture.lines().size(), 0u);
  }
}

TEST(StringTest, HashCodeCountsAnUnpairedLeadAsZeroAndLogsIt) {
  LogCapture capture;
  // The lead adds 0 but still costs a multiplication by 131, unlike a lone trail, which leaves no
  // step at all.
  EXPECT_EQ(units({u'a', 0xD800, u'b'}).hashCode(), (97u * 131u + 0u) * 131u + 98u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].tag, "common/StringIterator(56) ");
  // Index 1 is the lead's position, and the string is shown as UTF-8 with U+FFFD in the lead's
  // place.
  EXPECT_EQ(capture.lines()[0].message, "This should never happen. Index:1 \tString:a\xEF\xBF\xBD" "b");
}

TEST(StringTest, HashSetsUseHashCodeAndEquality) {
  // Filled from UTF-8 and looked up with UTF-16 literals: both give the same units, hence equal
  // hashes and equal strings. The lookup of "mr" fails because case counts.
  std::unordered_set<oString, oStringHash> words = {oString("Mr"), oString("Dr")};
  EXPECT_EQ(words.count(oString(u"Mr")), 1u);
  EXPECT_EQ(words.count(oString(u"mr")), 0u);
  // Without a hasher argument the set relies on the std::hash specialization, which must return
  // the same value as hashCode.
  std::unordered_set<oString> standard = {oString("x")};
  EXPECT_EQ(standard.count(oString(u"x")), 1u);
  EXPECT_EQ(std::hash<oString>()(oString(u"abc")), 1677554u);
}

TEST(StringTest, IteratorWalksACopy) {
  oString s(u"ab");
  oStringIterator it = s.iterator();
  // Changes the original after the iterator was made. An iterator reading s in place would return
  // 'x' first.
  s[0] = u'x';
  EXPECT_EQ(it.index(), 0u);
  EXPECT_EQ(it.nextChar32(), unsigned('a'));
  EXPECT_EQ(it.nextChar32(), unsigned('b'));
  EXPECT_FALSE(it.hasNext());
}

}  // namespace
}  // namespace orvik
