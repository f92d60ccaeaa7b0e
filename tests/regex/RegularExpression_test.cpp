/*
 * Checks oRegex and the matching helpers of oString on small patterns and texts whose answers can
 * be worked out by hand. Patterns enter through create() or compile() in several string encodings,
 * and the texts are then searched with find() or tested whole with matches(). Positions come back
 * in the unit of the text that was passed: UTF-16 units, UTF-8 bytes or UTF-32 code points. Where
 * a failing call matters, a LogCapture opened beforehand shows whether it logged. The last test
 * searches shared expressions from several threads at once and counts wrong answers instead of
 * asserting inside the threads.
 */
#include "regex/RegularExpression.h"

#include <gtest/gtest.h>
#include <unicode/uregex.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace orvik {
namespace {

using Regex = std::unique_ptr<oRegex>;

// The classes list upper-case letters only, so a lower-case address can match only if the trailing
// "/i" is removed from the pattern and turned into case-insensitive matching.
const char kEmailPattern[] = "^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}$/i";

TEST(RegularExpressionTest, TrailingSlashIMakesThePatternCaseInsensitive) {
  Regex email(oRegex::create(kEmailPattern, true));
  ASSERT_NE(email, nullptr);
  EXPECT_TRUE(email->isCaseInsensitive());
  EXPECT_EQ(email->pattern(), oString("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}$"));
  EXPECT_TRUE(email->matches(oString("jane.doe@example.com")));
  EXPECT_TRUE(email->matches(oString("JANE.DOE@EXAMPLE.COM")));
  // Nothing after the "@" supplies the dot and two letters that the end of the pattern demands.
  EXPECT_FALSE(email->matches(oString("jane.doe@example")));

  // The suffix wins over the flag; without it the flag decides.
  Regex suffixed(oRegex::create("abc/i", true));
  // The second argument asks for case-sensitive matching, so "ABC" is accepted here on the
  // strength of the suffix alone.
  EXPECT_TRUE(suffixed->matches(oString("ABC")));
  Regex sensitive(oRegex::create("abc", true));
  EXPECT_FALSE(sensitive->isCaseInsensitive());
  EXPECT_FALSE(sensitive->matches(oString("ABC")));
  Regex insensitive(oRegex::create("abc", false));
  EXPECT_TRUE(insensitive->matches(oString("ABC")));
}

// With only two units, stripping the suffix would leave an empty pattern, so "/i" stays as
// ordinary text and remains case-sensitive.
TEST(RegularExpressionTest, SlashIAloneIsTakenLiterally) {
  Regex literal(oRegex::create("/i", true));
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->pattern(), oString("/i"));
  EXPECT_FALSE(literal->isCaseInsensitive());
  EXPECT_TRUE(literal->matches(oString("/i")));
  EXPECT_FALSE(literal->matches(oString("/I")));
  // Three units: the suffix applies to the one unit before it.
  Regex one(oRegex::create("x/i", true));
  EXPECT_EQ(one->pattern(), oString("x"));
  EXPECT_TRUE(one->matches(oString("X")));
}

// start counts from the beginning of the text, not from the index given: a search of "ab12" from 1
// still reports 2. matches() needs the match to begin exactly at from and reach the end, so it
// fails from 0 and 1 but holds from 2 ("12") and 3 ("2"). An index at the end (4), past it (100)
// or kNpos is a plain failure, not an error.
TEST(RegularExpressionTest, FindSearchesMatchesCoversTheRest) {
  Regex digits(oRegex::create("[0-9]+", true));
  ASSERT_NE(digits, nullptr);
  const oString text(u"ab12");
  struct Case {
    unsigned from;
    bool found;
    int start;
    unsigned length;
    bool matches;
  } cases[] = {
      {0, true, 2, 2, false}, {1, true, 2, 2, false}, {2, true, 2, 2, true},
      {3, true, 3, 1, true},  {4, false, -1, 0, false}, {100, false, -1, 0, false},
      {kNpos, false, -1, 0, false},
  };
  for (const Case& c : cases) {
    // 99 is no expected result, so a failed search that left its outputs untouched would be
    // noticed: it has to write -1 and 0.
    int start = 99;
    unsigned length = 99;
    EXPECT_EQ(digits->find(text, &start, &length, c.from), c.found) << c.from;
    EXPECT_EQ(start, c.start) << c.from;
    EXPECT_EQ(length, c.length) << c.from;
    EXPECT_EQ(digits->matches(text, c.from), c.matches) << c.from;
  }
  // No state carries over from a previous search.
  EXPECT_TRUE(digits->find(oString(u"9"), nullptr, nullptr, 0));
}

// With both ends anchored, searching and whole matching must give one answer. "12a" breaks the
// pattern at its end and "a12" at its start.
TEST(RegularExpressionTest, AnchoredPatternsAgreeUnderFindAndMatches) {
  Regex anchored(oRegex::create("^[0-9]+$", true));
  for (const char16_t* text : {u"123", u"12a", u"a12"}) {
    EXPECT_EQ(anchored->find(oString(text)), anchored->matches(oString(text))) << oString(text).toUTF8();
  }
}

TEST(RegularExpressionTest, LongestMatchIsReadFromThePattern) {
  struct Row {
    const char* pattern;
    unsigned longest;
  };
  for (const Row& row : {Row{"^\\d{5}$", 5}, Row{"^(D-)?\\d{5}(-\\d{5})?$", 13},
                         Row{"^fu\u00df$/i", 4}, Row{"a+", kNpos}, Row{"(?<=a)b", kNpos}}) {
    std::unique_ptr<oRegex> regex(oRegex::create(row.pattern, true));
    ASSERT_TRUE(regex) << row.pattern;
    EXPECT_EQ(regex->longestMatch(), row.longest) << row.pattern;
  }
  // Without an expression there is no bound to give, so callers get the same kNpos as for an
  // unlimited pattern.
  EXPECT_EQ(oRegex(nullptr).longestMatch(), kNpos);
}

// "x*" can match nothing at all, so ICU alone could accept an empty text; oRegex refuses it
// whatever the pattern. The refusal concerns the text, not the match, as the search of "ab" at the
// end shows.
TEST(RegularExpressionTest, EmptyTextNeverMatches) {
  Regex anything(oRegex::create("x*", true));
  ASSERT_NE(anything, nullptr);
  int start = 5;
  unsigned length = 5;
  EXPECT_FALSE(anything->find(oString(), &start, &length, 0));
  EXPECT_EQ(start, -1);
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(anything->matches(oString()));
  EXPECT_FALSE(anything->matches(""));
  // An empty match inside a text is a match of length 0.
  EXPECT_TRUE(anything->find(oString(u"ab"), &start, &length, 1));
  // At index 1 stands "b", so "x*" matches zero units there: success with length 0, which callers
  // must tell from failure by the return value or by start.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(length, 0u);
}

// An object holding no expression is legal to use: each query fails quietly, the outputs are still
// reset to -1 and 0, and the pattern reads as empty.
TEST(RegularExpressionTest, NullExpressionMatchesNothing) {
  oRegex none(nullptr);
  EXPECT_FALSE(none.isValid());
  int start = 5;
  unsigned length = 5;
  EXPECT_FALSE(none.find(oString(u"abc"), &start, &length, 0));
  EXPECT_EQ(start, -1);
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(none.matches(oString(u"abc")));
  EXPECT_FALSE(none.matches("abc"));
  EXPECT_EQ(none.pattern(), oString());
}

// The raw expression is handed over for good, which is why the test does not call uregex_close()
// on it; closing it here as well would free it twice.
TEST(RegularExpressionTest, TakesOwnershipOfAnIcuExpression) {
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* raw = uregex_openC("b+", 0, nullptr, &status);
  ASSERT_TRUE(U_SUCCESS(status));
  oRegex owner(raw);
  int start = -1;
  unsigned length = 0;
  EXPECT_TRUE(owner.find(oString(u"abbc"), &start, &length, 0));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(length, 2u);
}

TEST(RegularExpressionTest, InvalidPatternGivesNullAndLogsIcusErrorName) {
  LogCapture capture;
  EXPECT_EQ(oRegex::create("(ab", true), nullptr);
  EXPECT_EQ(oRegex::create("[a-/i", true), nullptr);
  EXPECT_EQ(oRegex::create("", true), nullptr);
  // One line for each failed create(), in call order, which the indexes below depend on.
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].tag, "common/RegularExpression(57) ");
  EXPECT_EQ(capture.lines()[0].priority, platform::kLogError);
  EXPECT_EQ(capture.lines()[0].message,
            "Invalid pattern passed for creating regex:'(ab' \tError Code:U_REGEX_MISMATCHED_PAREN");
  // The pattern is logged as compiled, without its "/i".
  EXPECT_EQ(capture.lines()[1].message.rfind("Invalid pattern passed for creating regex:'[a-' \t", 0), 0u)
      << capture.lines()[1].message;
  EXPECT_EQ(capture.lines()[2].message,
            "Invalid pattern passed for creating regex:'' \tError Code:U_ILLEGAL_ARGUMENT_ERROR");
}

// compile() reports failure by its return value alone, whereas create() also logs. An expression
// that worked before must go on working after a failed compile().
TEST(RegularExpressionTest, CompileReplacesOrFailsSilentlyKeepingTheOldExpression) {
  Regex regex(oRegex::create("a+", true));
  ASSERT_NE(regex, nullptr);
  EXPECT_TRUE(regex->find(oString(u"xaa")));
  EXPECT_TRUE(regex->compile(oString(u"b+"), true));
  EXPECT_FALSE(regex->find(oString(u"xaa")));
  EXPECT_TRUE(regex->find(oString(u"xbb")));
  {
    LogCapture capture;
    // The capture covers just this call, so the count of 0 speaks for the failed compile() and
    // nothing else.
    EXPECT_FALSE(regex->compile("(b", true));
    EXPECT_EQ(capture.lines().size(), 0u);
  }
  // Still "b+", the last pattern that compiled.
  EXPECT_TRUE(regex->find(oString(u"xbb")));
  EXPECT_TRUE(regex->compile(std::string("B/i"), true));
  EXPECT_TRUE(regex->matches(oString(u"b")));

  oRegex empty(nullptr);
  // An object built on null becomes usable once a pattern compiles into it.
  EXPECT_TRUE(empty.compile(u"c"));
  EXPECT_TRUE(empty.matches(oString(u"c")));
}

// All forms spell U+1F600 followed by "+". The plus has to repeat the whole character, not the
// second half of its surrogate pair, so two of them in a row make one match of 2 × 2 = 4 units.
TEST(RegularExpressionTest, EveryPatternFormCompilesTheSame) {
  const unsigned int utf32[] = {0x1F600, '+', 0};
  const char16_t utf16[] = u"\U0001F600+";
  std::vector<Regex> forms;
  forms.emplace_back(oRegex::create(utf32, true));
  forms.emplace_back(oRegex::create(reinterpret_cast<const unsigned short*>(utf16), true));
  forms.emplace_back(oRegex::create("\xF0\x9F\x98\x80+", true));
  forms.emplace_back(oRegex::create(std::string("\xF0\x9F\x98\x80+"), true));
  forms.emplace_back(oRegex::create(oString(utf16), true));
  for (const Regex& regex : forms) {
    ASSERT_NE(regex, nullptr);
    int start = -1;
    unsigned length = 0;
    EXPECT_TRUE(regex->find(oString(u"a\U0001F600\U0001F600"), &start, &length, 0));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 4u);  // a code point is one step of ICU, two units here
  }
  // An invalid UTF-32 pattern converts to nothing and does not compile.
  const unsigned int bad[] = {0xD800, 0};
  LogCapture capture;
  EXPECT_EQ(oRegex::create(bad, true), nullptr);
}

// Offsets into a UTF-8 text are bytes both going in and coming out, although the characters differ
// in width. The literal is split after \xA9 because a hexadecimal escape would otherwise swallow
// the digits that follow it.
TEST(RegularExpressionTest, Utf8TextsCountBytes) {
  Regex digits(oRegex::create("[0-9]+", true));
  // "é12€3": é = 2 bytes, € = 3 bytes.
  const char text[] = "\xC3\xA9" "12\xE2\x82\xAC" "3";
  // Bytes of the text: é at 0-1, "1" at 2, "2" at 3, € at 4-6, "3" at 7, so the length is 8. A
  // search from 3 sees only "2" of "12".
  struct Case {
    unsigned from;
    bool found;
    int start;
    unsigned length;
  } cases[] = {
      {0, true, 2, 2},
      {3, true, 3, 1},
      {4, true, 7, 1},   // past "12", over the euro sign
      {5, true, 7, 1},   // inside the euro sign: it counts as begun
      {7, true, 7, 1},
      {8, false, -1, 0},  // the byte length
  };
  for (const Case& c : cases) {
    int start = 99;
    unsigned length = 99;
    EXPECT_EQ(digits->find(text, &start, &length, c.from), c.found) << c.from;
    EXPECT_EQ(start, c.start) << c.from;
    EXPECT_EQ(length, c.length) << c.from;
    EXPECT_EQ(digits->find(std::string(text), &start, &length, c.from), c.found) << c.from;
  }
  // A match across a wide character is measured in bytes too: € begins at byte 4 and takes 3, and
  // the digit adds 1, giving length 4.
  Regex euro(oRegex::create("\xE2\x82\xAC[0-9]", true));
  int start = -1;
  unsigned length = 0;
  EXPECT_TRUE(euro->find(text, &start, &length, 0));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 4u);
  EXPECT_TRUE(digits->matches(text, 7));
  EXPECT_FALSE(digits->matches(std::string(text), 0));
  EXPECT_FALSE(digits->matches(text, 8));
  // A null text is accepted and finds nothing.
  EXPECT_FALSE(digits->find(static_cast<const char*>(nullptr)));
}

// Code points are the unit here. In UTF-16 the leading emoji takes two units and "1" would stand
// at 2, but the answer must be 1, the index into the caller's array; likewise "3" is at 4 although
// two emoji precede it.
TEST(RegularExpressionTest, Utf32TextsCountCodePoints) {
  Regex digits(oRegex::create("[0-9]+", true));
  const unsigned int text[] = {0x1F600, '1', '2', 0x1F601, '3', 0};
  int start = -1;
  unsigned length = 0;
  EXPECT_TRUE(digits->find(text, 5, &start, &length, 0));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(length, 2u);
  EXPECT_TRUE(digits->find(text, 5, &start, &length, 3));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 1u);
  EXPECT_FALSE(digits->find(text, 5, &start, &length, 5));
  EXPECT_EQ(start, -1);
  EXPECT_TRUE(digits->matches(text, 5, 4));
  EXPECT_FALSE(digits->matches(text, 5, 0));
  // textLength bounds the text; so does its first 0.
  EXPECT_FALSE(digits->find(text, 1, &start, &length, 0));
  const unsigned int shortText[] = {'a', 0, '1'};
  // The zero at index 1 ends the text before the "1", even though the length given is 3.
  EXPECT_FALSE(digits->find(shortText, 3, &start, &length, 0));

  // An invalid code point empties the converted text: nothing matches.
  LogCapture capture;
  // 0x110000 lies just past the last code point, U+10FFFF. The valid "1" before it would match if
  // the part already converted were kept.
  const unsigned int bad[] = {'1', 0x110000, '2', 0};
  EXPECT_FALSE(digits->find(bad, 3, &start, &length, 0));
  EXPECT_FALSE(digits->matches(bad, 3, 0));
  // One message for each of the two calls.
  EXPECT_EQ(capture.count("Cannot convert UTF-32 string to UTF-16"), 2u);
}

TEST(RegularExpressionTest, ZeroTerminatedUtf16Texts) {
  Regex digits(oRegex::create("[0-9]+", true));
  const char16_t text[] = u"ab12";
  const unsigned short* units = reinterpret_cast<const unsigned short*>(text);
  int start = -1;
  unsigned length = 0;
  EXPECT_TRUE(digits->find(units, &start, &length, 3));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 1u);
  EXPECT_TRUE(digits->matches(units, 2));
  EXPECT_FALSE(digits->matches(units, 0));
}

TEST(RegularExpressionTest, AReusedAddressNeverSeesAnOldExpression) {
  // Objects created and destroyed in turn often share an address; each must
  // search with its own pattern.
  for (int i = 0; i < 200; ++i) {
    // The patterns alternate so that any compiled expression remembered by address alone would
    // belong to the opposite pattern and give the wrong answer on both texts.
    const bool even = i % 2 == 0;
    Regex regex(oRegex::create(even ? "^a+$" : "^b+$", true));
    EXPECT_EQ(regex->matches(oString(u"aaa")), even) << i;
    EXPECT_EQ(regex->matches(oString(u"bbb")), !even) << i;
  }
  // And after a recompile in place.
  Regex regex(oRegex::create("^a$", true));
  EXPECT_TRUE(regex->matches(oString(u"a")));
  // The object, and so its address, stays the same while its pattern changes; an expression
  // remembered from before would still accept "a".
  regex->compile("^b$", true);
  EXPECT_FALSE(regex->matches(oString(u"a")));
  EXPECT_TRUE(regex->matches(oString(u"b")));
}

// --- the matching helpers of oString ---------------------------------------------------------

TEST(StringRegexTest, MatchesCompletely) {
  // The capital "H" decides the case-sensitive rows: "[a-z]+" fails on it unless case is ignored
  // by the flag or by "/i".
  const oString word(u"Hello");
  EXPECT_TRUE(word.matchesCompletely(oString(u"[A-Z][a-z]+"), true));
  EXPECT_FALSE(word.matchesCompletely("[a-z]+", true));
  EXPECT_TRUE(word.matchesCompletely("[a-z]+", false));
  EXPECT_TRUE(word.matchesCompletely(std::string("[a-z]+/i"), true));
  EXPECT_FALSE(word.matchesCompletely("ell", true));  // a part is not enough
  EXPECT_TRUE(word.matchesCompletely(reinterpret_cast<const unsigned short*>(u"H.*"), true));
  const unsigned int utf32[] = {'H', '.', '*', 0};
  EXPECT_TRUE(word.matchesCompletely(utf32, true));
  EXPECT_FALSE(oString().matchesCompletely(".*", true));
  // Another text, in UTF-8.
  EXPECT_TRUE(word.matchesCompletely("\xC3\xA9t\xC3\xA9", 0, "\\p{L}+", true));
  // The UTF-8 argument is what gets matched, not the string the call is made on: "Hello" would
  // satisfy this pattern, while the space and "1" do not.
  EXPECT_FALSE(word.matchesCompletely("\xC3\xA9t\xC3\xA9 1", 0, "\\p{L}+", true));

  LogCapture capture;
  EXPECT_FALSE(word.matchesCompletely("(H", true));
  EXPECT_EQ(capture.count("Invalid pattern passed for creating regex:'(H'"), 1u);
}

// The index is signed here, and -1 fails like an index at the end (7). From 4, the space is
// skipped and "34" is found at 5.
TEST(StringRegexTest, MatchesSearchesFromAnIndex) {
  const oString text(u"ab12 34");
  struct Case {
    int from;
    bool found;
    int start;
    int length;
  } cases[] = {
      {0, true, 2, 2}, {3, true, 3, 1}, {4, true, 5, 2}, {7, false, -1, 0}, {-1, false, -1, 0},
  };
  for (const Case& c : cases) {
    int start = 99;
    int length = 99;
    EXPECT_EQ(text.matches(oString(u"[0-9]+"), &start, &length, true, c.from), c.found) << c.from;
    EXPECT_EQ(start, c.start) << c.from;
    EXPECT_EQ(length, c.length) << c.from;
  }
  int start = 99;
  int length = 99;
  EXPECT_TRUE(text.matches("B/i", &start, &length, true, 0));
  EXPECT_EQ(start, 1);
  // The match is "2 3", from index 3 over three units; with no index given, the search covers the
  // text from its start.
  EXPECT_TRUE(text.matches(std::string("\\d \\d"), &start, &length));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 3);
  EXPECT_TRUE(text.matches(reinterpret_cast<const unsigned short*>(u"4$"), &start, &length));
  EXPECT_EQ(start, 6);
  const unsigned int utf32[] = {'a', 0};
  EXPECT_TRUE(text.matches(utf32, &start, &length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 1);

  // An invalid pattern leaves the outputs alone.
  LogCapture capture;
  start = 42;
  length = 43;
  // This differs from a valid pattern that finds nothing, which sets the outputs to -1 and 0.
  // Callers must look at the return value before using them.
  EXPECT_FALSE(text.matches("(", &start, &length));
  EXPECT_EQ(start, 42);
  EXPECT_EQ(length, 43);
}

// The string the calls are made on is empty and plays no part. Each é takes two bytes, so "x" is
// at 4 and "12" at 5. The second search starts at byte 2, on the second é, and "/i" lets "x" match
// "X".
TEST(StringRegexTest, MatchesOnAUtf8TextCountsBytes) {
  const oString unused;
  int start = -1;
  int length = 0;
  EXPECT_TRUE(unused.matches("\xC3\xA9\xC3\xA9x12", 0, "[0-9]+", &start, &length, true, 0));
  EXPECT_EQ(start, 5);
  EXPECT_EQ(length, 2);
  EXPECT_TRUE(unused.matches("\xC3\xA9\xC3\xA9X12", 0, "x\\d/i", &start, &length, true, 2));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 2);
  EXPECT_FALSE(unused.matches("abc", 0, "[0-9]", &start, &length, true, 0));
  EXPECT_EQ(start, -1);
  EXPECT_EQ(length, 0);
}

// --- threads -----------------------------------------------------------------------------------

TEST(RegularExpressionThreadTest, SharedExpressionsAnswerEveryThreadCorrectly) {
  // Shared, as recognisers keep them; searched by 8 threads at once while
  // each thread also makes and drops expressions of its own.
  struct Shared {
    const char* pattern;
    const char16_t* text;
    unsigned from;
    bool found;
    int start;
    unsigned length;
  };
  // Each row holds the answer of find(). From 4 the search has already passed the "P" of "Paris"
  // at 3, so it lands on "Rome" at 13.
  const Shared cases[] = {
      {"[0-9]+", u"ab12", 0, true, 2, 2},
      {"[0-9]+", u"ab12", 3, true, 3, 1},
      {"[0-9]+", u"abc", 0, false, -1, 0},
      {"\\b[A-Z][a-z]+\\b", u"to Paris and Rome", 4, true, 13, 4},
      {"colou?r/i", u"The COLOR red", 0, true, 4, 5},
      {"\\p{Han}+", u"ab\u4E2D\u6587cd", 0, true, 2, 2},
      {"\U0001F600", u"x\U0001F600", 0, true, 1, 2},
  };
  constexpr size_t kCases = sizeof(cases) / sizeof(cases[0]);
  std::vector<Regex> expressions;
  for (const Shared& c : cases) expressions.emplace_back(oRegex::create(c.pattern, true));
  // Checked before any thread starts, since the threads dereference these pointers without
  // looking.
  for (const Regex& regex : expressions) ASSERT_NE(regex, nullptr);

  constexpr int kThreads = 8;
  constexpr int kRounds = 300;
  // Atomic because all the threads add to it; a plain int would be a data race.
  std::atomic<int> wrong{0};
  // Holds the threads back until all have been created, so that their searches overlap instead of
  // the first finishing before the last begins.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Everything is captured by reference except t, which the loop goes on changing while the
    // threads run.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        // Each thread starts at a different row and walks through them all. With 8 threads on 7
        // rows, threads 0 and 7 ask the same expression in the same round.
        const size_t i = static_cast<size_t>(round + t) % kCases;
        const Shared& c = cases[i];
        const oString text(c.text);
        int start = 0;
        unsigned length = 0;
        if (expressions[i]->find(text, &start, &length, c.from) != c.found || start != c.start ||
            length != c.length) {
          ++wrong;
        }
        // The expected answer of matches() is derived from the row: the match found must start at
        // from and end with the text. Only the second row does, as 3 + 1 = 4. This shortcut would
        // fail for a pattern such as "a|ab", whose first match can be shorter than a whole one, so
        // new rows need checking against it.
        if (expressions[i]->matches(text, c.from) != (c.found && c.start == int(c.from) &&
                                                      c.start + int(c.length) == int(text.length()))) {
          ++wrong;
        }
        // A short-lived expression of this thread, different every round.
        const std::string digits = std::to_string(round * kThreads + t);
        // round * 8 + t differs for every pair of round and thread (round 2, thread 3 gives 19),
        // so no two of these patterns are alike and an answer from another thread's expression
        // would show up.
        Regex own(oRegex::create("^" + digits + "$", true));
        if (!own || !own->matches(oString(digits)) || own->matches(oString(digits + "0"))) ++wrong;
        int helperStart = 0;
        int helperLength = 0;
        // The helper compiles its pattern from the digits itself and must find them at 0, stopping
        // before the "x".
        if (!oString(digits + "x").matches(digits, &helperStart, &helperLength) || helperStart != 0 ||
            helperLength != int(digits.size())) {
          ++wrong;
        }
      }
    });
  }
  go = true;
  // Joining comes before the count is read and before the locals that the threads refer to are
  // destroyed.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace orvik
