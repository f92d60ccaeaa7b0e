// The match lengths read from a pattern, and the searches they rule out.
// Whether oRegex then answers exactly as ICU does is checked against ICU in
// SearchShortcuts_test (chosen patterns) and hostile/Patterns_test (every
// pattern the library compiles).
#include "common/PatternBounds.h"

#include <unicode/uregex.h>

#include <string>

#include <gtest/gtest.h>

namespace orvik {
namespace {

constexpr uint32_t kInf = PatternBounds::kUnbounded;

PatternBounds read(const std::u16string& pattern, bool ignoreCase = false) {
  return PatternBounds::analyze(pattern.data(), pattern.size(),
                                ignoreCase ? UREGEX_CASE_INSENSITIVE : 0);
}

struct Row {
  const char16_t* pattern;
  bool ignoreCase;
  uint32_t min;
  uint32_t max;
  bool anchoredWhole;
};

TEST(PatternBounds, ReadsLengthsOfTheLibrarysKindOfPattern) {
  const Row rows[] = {
      {u"^\\d{5}$", false, 5, 5, true},
      {u"^(D-)?\\d{5}(-\\d{5})?$", false, 5, 13, true},
      {u"^(NL-)?[1-9]\\d{3}$", false, 4, 7, true},
      {u"[0-9][A-Za-z]{2}", false, 3, 3, false},
      {u"^.*\\..*\\.$", false, 2, kInf, true},
      {u"of", false, 2, 2, false},
      {u"(Mon|Tue|Wednesday)\\,?", false, 3, 10, false},
      {u"^(A\\.?M\\.?|P\\.?M\\.?)$", false, 2, 4, true},
      // Two top-level alternatives: not anchored as a whole.
      {u"^([\\-]?[0-9]+([\\.,][0-9]{3})*)|(\\d+/\\d+)$", false, 1, kInf, false},
      {u"^[-+]?\\d+\u00b0\\d+['\u2032]$", false, 4, kInf, true},
      {u"^\\p{Lu}\\p{L}*$", false, 1, kInf, true},
      {u"\\b[a-z]+\\b", false, 1, kInf, false},
      {u"^(?<year>\\d{4})$", false, 4, 4, true},
      {u"^x{2,}?$", false, 2, kInf, true},
      {u"^(ab|c){0,3}+$", false, 0, 6, true},
      {u"^(?:)$", false, 0, 0, true},
      {u"^[\\u00C0-\\u024F]+$", false, 1, kInf, true},
      {u"^\U0001F600$", false, 1, 1, true},
      {u"^(straße|strasse)$", false, 6, 7, true},
      {u"^(meter(s)?|feet)$", true, 4, 6, true},
      {u"^[a-zß]$", true, 1, 1, true},
      {u"^\u212A$", true, 1, 1, true},  // the Kelvin sign folds to one "k"
      // Case-blind literals count their folding: "ß" matches "ss".
      {u"^stra\u00dfe$", true, 7, 7, true},
      {u"^(fu\u00df|\uFB00)$", true, 2, 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::u16string(row.pattern).size());
    const PatternBounds b = read(row.pattern, row.ignoreCase);
    ASSERT_TRUE(b.known) << static_cast<int>(&row - rows);
    EXPECT_EQ(b.minLength, row.min) << static_cast<int>(&row - rows);
    EXPECT_EQ(b.maxLength, row.max) << static_cast<int>(&row - rows);
    EXPECT_EQ(b.anchoredWhole, row.anchoredWhole) << static_cast<int>(&row - rows);
  }
}

TEST(PatternBounds, LeavesWhatItDoesNotModelUnknown) {
  const char16_t* const unknown[] = {
      u"(?<=a)b",  u"(?=\\d)\\w+", u"(?i)^abc", u"(?m)^b", u"(a)\\1", u"\\Qa.b\\E",
      u"^\\X$",    u"^\\R$",       u"[[a-z]&&[^x]]", u"[a-z--x]", u"[[:alpha:]]",
      u"\\x{41}",  u"\\N{LATIN SMALL LETTER A}", u"^\\A", u"a\\z", u"(?>a+)", u"a**",
      u"[abc",     u"(ab",          u"ab)",
  };
  for (const char16_t* pattern : unknown) {
    EXPECT_FALSE(read(pattern).known) << std::u16string(pattern).size();
  }
  // Other flags change what lengths mean.
  const std::u16string plain = u"^\\d{5}$";
  EXPECT_FALSE(PatternBounds::analyze(plain.data(), plain.size(), UREGEX_MULTILINE).known);
  EXPECT_FALSE(PatternBounds::analyze(nullptr, 0, 0).known);
}

TEST(PatternBounds, RulesOutOnlyWhatNoMatchCouldFit) {
  const PatternBounds five = read(u"^\\d{5}$");
  const std::u16string digits = u"12345", four = u"1234", six = u"123456";
  EXPECT_FALSE(five.rulesOutFind(digits.data(), digits.size(), 0));
  EXPECT_TRUE(five.rulesOutFind(four.data(), four.size(), 0));
  EXPECT_TRUE(five.rulesOutFind(six.data(), six.size(), 0));
  EXPECT_TRUE(five.rulesOutMatches(six.data(), six.size(), 0));
  EXPECT_FALSE(five.rulesOutMatches(six.data(), six.size(), 1));
  // "$" also matches before a line terminator that ends the text.
  for (const std::u16string text : {u"12345\n", u"12345\r\n", u"12345\u2028", u"12345\f"}) {
    EXPECT_FALSE(five.rulesOutFind(text.data(), text.size(), 0));
    EXPECT_TRUE(five.rulesOutMatches(text.data(), text.size(), 0));
  }
  // Supplementary digits are one code point in two units each.
  const std::u16string wide = u"\U0001D7CE\U0001D7CF\U0001D7D0\U0001D7D1\U0001D7D2";
  EXPECT_FALSE(five.rulesOutFind(wide.data(), wide.size(), 0));
  EXPECT_FALSE(five.rulesOutMatches(wide.data(), wide.size(), 0));
  // Unanchored, a find only needs room for the shortest match.
  const PatternBounds of = read(u"of");
  const std::u16string proof = u"proof", o = u"o";
  EXPECT_FALSE(of.rulesOutFind(proof.data(), proof.size(), 0));
  EXPECT_TRUE(of.rulesOutFind(proof.data(), proof.size(), 4));
  EXPECT_TRUE(of.rulesOutFind(o.data(), o.size(), 0));
  // Case-blind: a text with a unit that may fold to two is always searched.
  const PatternBounds ss = read(u"^ss$", true);
  const std::u16string sharp = u"\u00df", s = u"s";
  EXPECT_FALSE(ss.rulesOutFind(sharp.data(), sharp.size(), 0));
  EXPECT_TRUE(ss.rulesOutFind(s.data(), s.size(), 0));
}

}  // namespace
}  // namespace orvik
