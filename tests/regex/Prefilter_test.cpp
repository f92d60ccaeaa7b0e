// The prefilter's verdicts, tier by tier: each row is a question that a given
// tier decides (or that none does), and every verdict but "ask ICU" must be
// ICU's own answer. Every compiled pattern of the library is compared with ICU
// through oRegex in hostile/Patterns_test.
#include "regex/Prefilter.h"

#include <unicode/uregex.h>

#include <string>

#include <gtest/gtest.h>

namespace orvik {
namespace {

using Verdict = Prefilter::Verdict;

// The reference, and the prefilter's probe: a fresh ICU expression.
struct Icu {
  explicit Icu(const std::u16string& pattern, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    expression = uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()),
                             ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, nullptr, &status);
    EXPECT_TRUE(U_SUCCESS(status));
  }
  ~Icu() { uregex_close(expression); }

  bool ask(Prefilter::Question question, const std::u16string& text, int32_t from, int* start,
           int* end) const {
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(expression, text.data(), static_cast<int32_t>(text.size()), &status);
    const bool yes = question == Prefilter::kFind ? uregex_find(expression, from, &status)
                                                  : uregex_matches(expression, from, &status);
    if (yes && question == Prefilter::kFind) {
      *start = uregex_start(expression, 0, &status);
      *end = uregex_end(expression, 0, &status);
    }
    EXPECT_TRUE(U_SUCCESS(status));
    return yes;
  }

  static bool probe(const void* icu, Prefilter::Question question, char16_t unit) {
    const Icu& self = *static_cast<const Icu*>(icu);
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(self.expression, &unit, 1, &status);
    const bool yes = question == Prefilter::kFind ? uregex_find(self.expression, 0, &status)
                                                  : uregex_matches(self.expression, 0, &status);
    return yes || uregex_hitEnd(self.expression, &status);
  }

  URegularExpression* expression = nullptr;
};

struct Row {
  const char16_t* pattern;
  bool ignoreCase;
  Prefilter::Question question;
  const char16_t* text;
  unsigned from;
  Verdict verdict;
  const char* tier;
};

constexpr Prefilter::Question kFind = Prefilter::kFind;
constexpr Prefilter::Question kMatches = Prefilter::kMatches;

TEST(Prefilter, EachTierAnswersAsIcuDoes) {
  const Row rows[] = {
      {u"^\\d{5}$", false, kFind, u"1234", 0, Verdict::kNoMatch, "lengths: too short"},
      {u"^\\d{5}$", false, kMatches, u"123456", 0, Verdict::kNoMatch, "lengths: too long"},
      {u"^\\d{5}$", false, kFind, u"12345\n", 0, Verdict::kAskIcu,
       "a final line terminator, before which $ matches"},
      {u"^\\d{5}$", false, kFind, u"\u6211\u6211\u6211\u6211\u6211", 0, Verdict::kNoMatch,
       "a CJK first unit"},
      {u"^\\d{5}$", false, kMatches, u"a2345", 0, Verdict::kNoMatch, "first-unit verdict"},
      {u"^(kg|lbs?)$", false, kMatches, u"kgs", 0, Verdict::kNoMatch, "endings: the last two"},
      {u"of", false, kFind, u"xyzzy", 0, Verdict::kNoMatch, "endings: no beginning"},
      {u"^(NL-)?[1-9]\\d{3}$", false, kMatches, u"NL-1234", 0, Verdict::kMatch, "automaton"},
      {u"^(NL-)?[1-9]\\d{3}$", false, kFind, u"1234", 0, Verdict::kMatch, "automaton (find)"},
      {u"^(NL-)?[1-9]\\d{3}$", false, kMatches, u"12345", 0, Verdict::kNoMatch,
       "automaton: no path"},
      {u"[0-9][A-Z]{2}", false, kFind, u"a1Bcd", 0, Verdict::kNoMatch, "automaton: nowhere"},
      {u"^(NL-)?[1-9]\\d{3}$", false, kMatches, u"1\u0663\u0663\u0663", 0, Verdict::kAskIcu,
       "a digit past ASCII"},
      {u"^ss$", true, kMatches, u"\u00df", 0, Verdict::kAskIcu, "a character folding to two"},
      {u"(?<=a)b", false, kFind, u"ab", 0, Verdict::kAskIcu, "no tree"},
      {u"^\\d+$", false, kFind, u"", 0, Verdict::kAskIcu, "an empty text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tier);
    const std::u16string pattern = row.pattern, text = row.text;
    const Icu icu(pattern, row.ignoreCase);
    const Prefilter filter(pattern.data(), pattern.size(),
                           row.ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, &Icu::probe,
                           /*search=*/nullptr, &icu);
    int start = -7;
    unsigned length = 7;
    const Verdict verdict =
        filter.judge(row.question, text.data(), text.size(), row.from, &start, &length);
    EXPECT_EQ(static_cast<int>(verdict), static_cast<int>(row.verdict));
    if (verdict == Verdict::kAskIcu) continue;
    int icuStart = -1, icuEnd = -1;
    const bool icuAnswer = icu.ask(row.question, text, static_cast<int32_t>(row.from), &icuStart,
                                   &icuEnd);
    EXPECT_EQ(verdict == Verdict::kMatch, icuAnswer);
    if (verdict == Verdict::kMatch && row.question == kFind) {
      EXPECT_EQ(start, icuStart);
      EXPECT_EQ(static_cast<int>(length), icuEnd - icuStart);
    }
  }
}

// Tier 1 is asked inline, before judge(): it only knows the shortest match
// and the first units tier 4 has refused so far.
TEST(Prefilter, TheInlineTierLearnsFromTheFirstUnitVerdicts) {
  const std::u16string pattern = u"^\\d{2,}$";
  const Icu icu(pattern, false);
  const Prefilter filter(pattern.data(), pattern.size(), 0, &Icu::probe, /*search=*/nullptr,
                         &icu);
  EXPECT_TRUE(filter.refusesAtOnce(kFind, oString(u"1"), 0));  // shorter than two units
  const oString word(u"word");
  EXPECT_FALSE(filter.refusesAtOnce(kMatches, word, 0));
  EXPECT_EQ(static_cast<int>(filter.judge(kMatches, word.data(), word.size(), 0, nullptr,
                                          nullptr)),
            static_cast<int>(Verdict::kNoMatch));
  EXPECT_TRUE(filter.refusesAtOnce(kMatches, word, 0));  // "w" learnt
  EXPECT_FALSE(filter.refusesAtOnce(kMatches, word, 1));  // from 0 only
  // Once the endings are read (by a question that reaches them), a whole
  // match's first and last units are judged at once, from anywhere.
  const oString digitsThenLetter(u"12a");
  EXPECT_FALSE(filter.refusesAtOnce(kMatches, digitsThenLetter, 0));
  EXPECT_EQ(static_cast<int>(filter.judge(kMatches, digitsThenLetter.data(),
                                          digitsThenLetter.size(), 0, nullptr, nullptr)),
            static_cast<int>(Verdict::kNoMatch));
  EXPECT_TRUE(filter.refusesAtOnce(kMatches, oString(u"34b"), 0));
  EXPECT_TRUE(filter.refusesAtOnce(kMatches, oString(u"3x45"), 1));  // "x45"
  EXPECT_FALSE(filter.refusesAtOnce(kMatches, oString(u"x34"), 1));  // "34"
  EXPECT_FALSE(filter.refusesAtOnce(kFind, oString(u"34b"), 0));     // matches only
  // A prefilter without a pattern judges nothing.
  const Prefilter nothing;
  EXPECT_FALSE(nothing.refusesAtOnce(kFind, word, 0));
  EXPECT_EQ(static_cast<int>(nothing.judge(kFind, word.data(), word.size(), 0, nullptr, nullptr)),
            static_cast<int>(Verdict::kAskIcu));
}

}  // namespace
}  // namespace orvik
