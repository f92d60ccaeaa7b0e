// WholeRegex and WholeRegexSet answer whole-text questions as ICU does:
// their inline refusals, a pattern's ShapeMatcher and a set's product of
// them, compared with ICU itself over every postcode pattern of the address
// searches, on hand-picked and generated texts.
#include "regex/WholeRegex.h"
#include "regex/WholeRegexSet.h"

#include <unicode/uregex.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/String.h"

namespace orvik {
namespace {

// The postcode patterns, then patterns the shape leaves to the expression
// (no bound on the length; a boundary).
const char* const kPatterns[] = {
    "^\\d{5}$",
    "^\\d{4}$",
    "^\\d{5}(-\\d{4})?$",
    "^(D-)?\\d{5}(-\\d{5})?$",
    "^(NL-)?[1-9]\\d{3}$",
    "^[A-Z]{2}$",
    "[0-9][A-Za-z]{2}",
    "[A-Za-z]{1,2}[0-9]{1,2}",
    "[A-Za-z]{1,2}[0-9][A-Za-z]",
    "\\d+(-\\d+)?",
    "\\b\\d{3}\\b",
};

const WholeRegex kRegexes[] = {
    WholeRegex{kPatterns[0]}, WholeRegex{kPatterns[1]}, WholeRegex{kPatterns[2]},
    WholeRegex{kPatterns[3]}, WholeRegex{kPatterns[4]}, WholeRegex{kPatterns[5]},
    WholeRegex{kPatterns[6]}, WholeRegex{kPatterns[7]}, WholeRegex{kPatterns[8]},
    WholeRegex{kPatterns[9]}, WholeRegex{kPatterns[10]},
};
static_assert(std::size(kRegexes) == std::size(kPatterns), "one WholeRegex a pattern");

// Sets of them, by index into kPatterns: the British search's codes (one
// product table), one with a pattern of no shape (asked pattern by
// pattern), and all the shaped ones at once.
const std::vector<size_t> kSetMembers[] = {{7, 8, 6}, {9, 0, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
const WholeRegexSet kSets[] = {
    WholeRegexSet{{&kRegexes[7], &kRegexes[8], &kRegexes[6]}},
    WholeRegexSet{{&kRegexes[9], &kRegexes[0], &kRegexes[10]}},
    WholeRegexSet{{&kRegexes[0], &kRegexes[1], &kRegexes[2], &kRegexes[3], &kRegexes[4],
                   &kRegexes[5], &kRegexes[6], &kRegexes[7], &kRegexes[8]}},
};
static_assert(std::size(kSets) == std::size(kSetMembers), "one set of members a set");

// The reference: uregex_matches of a fresh ICU expression.
class Icu {
 public:
  Icu() {
    for (const char* pattern : kPatterns) {
      const oString source(pattern);
      UErrorCode status = U_ZERO_ERROR;
      expressions_.push_back(uregex_open(source.data(), static_cast<int32_t>(source.length()),
                                         0, nullptr, &status));
      EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    }
  }
  ~Icu() {
    for (URegularExpression* re : expressions_) uregex_close(re);
  }
  // Whether the match found from index 0 starts there and is not empty.
  bool findsAtStart(size_t pattern, const oString& text) {
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* re = expressions_[pattern];
    uregex_setText(re, text.isEmpty() ? u"" : text.data(), static_cast<int32_t>(text.length()),
                   &status);
    const bool found = uregex_find(re, 0, &status);
    const bool answer = found && uregex_start(re, 0, &status) == 0 && uregex_end(re, 0, &status) > 0;
    EXPECT_TRUE(U_SUCCESS(status));
    return answer;
  }
  bool matches(size_t pattern, const oString& text) {
    if (text.isEmpty()) return false;  // an empty text never matches
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* re = expressions_[pattern];
    uregex_setText(re, text.data(), static_cast<int32_t>(text.length()), &status);
    const bool answer = uregex_matches(re, 0, &status);
    EXPECT_TRUE(U_SUCCESS(status));
    return answer;
  }

 private:
  std::vector<URegularExpression*> expressions_;
};

void compare(Icu* icu, const oString& text) {
  for (size_t i = 0; i < std::size(kPatterns); ++i) {
    ASSERT_EQ(kRegexes[i].matches(text), icu->matches(i, text))
        << kPatterns[i] << " on \"" << text.toUTF8() << "\"";
    ASSERT_EQ(kRegexes[i].findsAtStart(text), icu->findsAtStart(i, text))
        << kPatterns[i] << " found at the start of \"" << text.toUTF8() << "\"";
  }
  for (size_t s = 0; s < std::size(kSets); ++s) {
    WholeRegexSet::Bits expected = 0;
    for (size_t k = 0; k < kSetMembers[s].size(); ++k) {
      if (icu->matches(kSetMembers[s][k], text)) expected |= WholeRegexSet::Bits{1} << k;
    }
    ASSERT_EQ(kSets[s].matching(text), expected) << "set " << s << " on \"" << text.toUTF8() << "\"";
  }
}

TEST(WholeRegexTest, AnswersAsIcuOnExamples) {
  Icu icu;
  const char* const texts[] = {
      "",        "1",           "1234",        "0515",        "3515",        "NL-3515",
      "NL-0515", "NL3515",      "NL-35150",    "N-3515",      "12345",       "123456",
      "1234a",   "a1234",       "12345-6789",  "12345-678",   "12345-67890", "D-10115",
      "D10115",  "10115-10117", "D-10115-10117", "D-1011",    "GA",          "Ga",
      "G",       "GAA",         "1AA",         "1Aa",         "AA1",         "12A",
      "SW1A",    "W1",          "M60",         "EC1A",        "SW1AA",       "12-34",
      "12345\n", "1234\n",      "NL-",         "D-",          "\xd9\xa3" "2345",
      "123",     " 123",        "\xf0\x9d\x9f\x98" "1234", "SW1A1AA",   "W11AA",
      "2nd",     "22nd",        "the",         "of",          "A1AA",        "SW1A 1AA",
      "\xc3\xa9" "1AA", "S\xc3\xa9" "1",
  };
  for (const char* text : texts) compare(&icu, oString(text));
}

// Units a postcode is made of, and units that resemble them: digits of other
// scripts (one unit, and two beyond the Basic Multilingual Plane), letters
// with and without accents, a line break.
const char16_t* const kPieces[] = {
    u"0", u"1", u"5", u"9", u"N", u"L", u"D", u"A", u"Z", u"a", u"z", u"-", u"/", u" ",
    u"\n", u"\u0663", u"\u0966", u"\U0001D7D8", u"\u00E9", u"\u00C4", u"\u212A",
};

TEST(WholeRegexTest, AnswersAsIcuOnGeneratedTexts) {
  Icu icu;
  std::mt19937 random(20121);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> pieces(0, 12);
  // Mostly digits, so that many texts come near a postcode.
  std::uniform_int_distribution<int> digitFirst(0, 2);
  for (int round = 0; round < 20000; ++round) {
    oString text;
    const int count = pieces(random);
    for (int i = 0; i < count; ++i) {
      text += oString(digitFirst(random) == 0 ? kPieces[piece(random)]
                                               : kPieces[1 + random() % 3]);
    }
    // Some texts begin as the prefixed and the British postcodes do.
    if (round % 7 == 0) text = oString(u"NL-") + text;
    if (round % 7 == 1) text = oString(u"D-") + text;
    if (round % 7 == 2) text = oString(u"SW") + text;
    compare(&icu, text);
    if (HasFatalFailure()) return;
  }
}

// Asked by one test only, so that its first question is asked there.
const WholeRegex kFresh{"^(NL-)?[1-9]\\d{3}$"};
const WholeRegex kFreshOutward{"[A-Za-z]{1,2}[0-9]{1,2}"};
const WholeRegex kFreshInward{"[0-9][A-Za-z]{2}"};
const WholeRegexSet kFreshSet{{&kFreshOutward, &kFreshInward}};

// The first questions of several threads race to read the pattern; each
// answer is right whatever each thread has seen of it.
TEST(WholeRegexTest, AnswersWhileThePatternIsReadElsewhere) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      const oString texts[] = {oString("3515"), oString("the"), oString("NL-3515"),
                               oString("0515"), oString("")};
      const bool expected[] = {true, false, true, false, false};
      for (int round = 0; round < 200; ++round) {
        for (size_t i = 0; i < std::size(texts); ++i) {
          if (kFresh.matches(texts[i]) != expected[i]) ++wrong[t];
        }
        const oString codes[] = {oString("W1"), oString("2AA"), oString("the"), oString("")};
        const WholeRegexSet::Bits bits[] = {0b01, 0b10, 0, 0};
        for (size_t i = 0; i < std::size(codes); ++i) {
          if (kFreshSet.matching(codes[i]) != bits[i]) ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace orvik
