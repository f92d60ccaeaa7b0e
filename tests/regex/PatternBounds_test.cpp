// The match lengths read from a pattern, and the searches they rule out.
// Whether oRegex then answers exactly as ICU does is checked against ICU in
// SearchShortcuts_test (chosen patterns) and hostile/Patterns_test (every
// pattern the library compiles).
#include "regex/PatternBounds.h"

#include <unicode/uregex.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/String.h"

namespace orvik {
namespace {

constexpr uint32_t kInf = PatternBounds::kUnbounded;

PatternBounds read(const std::u16string& pattern, bool ignoreCase = false) {
  return PatternBounds::analyze(pattern.data(), pattern.size(),
                                ignoreCase ? UREGEX_CASE_INSENSITIVE : 0);
}

// A pattern and whether it ignores case.
struct PatternRow {
  const char16_t* pattern;
  bool ignoreCase;
};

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

// A character item that takes nothing past ASCII but CJK is one unit; \d,
// "." and literals past ASCII may be two.
TEST(PatternBounds, ReadsTheMostUnits) {
  const struct {
    const char16_t* pattern;
    bool ignoreCase;
    uint32_t maxUnits;
  } rows[] = {
      {u"^\\d{5}$", false, 10},
      {u"^(NL-)?[1-9]\\d{3}$", false, 10},
      {u"^(D-)?\\d{5}(-\\d{5})?$", false, 23},
      {u"[A-Za-z]{1,2}[0-9][A-Za-z]", false, 4},
      {u"^[\u4e00-\u9fff]$", false, 2},
      {u"^\U0001F600$", false, 2},
      {u"^a.$", false, 3},
      {u"^[a-z]+$", false, kInf},
      {u"^ab$", true, kInf},  // case folding is not read for units
  };
  for (const auto& row : rows) {
    EXPECT_EQ(read(row.pattern, row.ignoreCase).maxUnits, row.maxUnits)
        << oString(row.pattern).toUTF8();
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

std::unique_ptr<MatchEndings> endings(const std::u16string& pattern, bool ignoreCase = false) {
  return MatchEndings::analyze(pattern.data(), pattern.size(),
                               ignoreCase ? UREGEX_CASE_INSENSITIVE : 0);
}

bool mayEndAs(const MatchEndings& e, const std::u16string& text) {
  return e.mayEndAs(text.data(), text.size(), 0);
}

TEST(MatchEndings, ReadsTheLastTwoCharacters) {
  struct Row {
    const char16_t* pattern;
    bool ignoreCase;
    const char16_t* possible;   // texts a match may end as
    const char16_t* impossible; // texts no match ends as
  };
  const Row rows[] = {
      {u"^(kg|lbs?)$", false, u"kg lb lbs xlbs", u"the and Kg l s"},
      {u"^(([A-Z]{3,5})?(seconds?|days?))$", true, u"second SECONDS xday days and", u"the cat"},
      {u"^\\d{5}$", false, u"12345 4321", u"1234a a 9"},
      {u"^[^0-9]+$", false, u"ab a", u"a1 1"},
      {u"^[a-c]x?$", false, u"a bx c ax", u"d xa dx"},
      {u"^fu\u00df$", true, u"fuss FUSS", u"fus fuB"},
      {u"^\u212A$", true, u"k K", u"x"},  // the Kelvin sign folds to "k"
      {u"^(a|bc)*$", false, u"a aa bc abc cbc", u"cb b"},
      {u"^x(ab){2,3}$", false, u"xabab", u"xba"},
      {u"^\\w+\\.$", false, u"a. _.", u"a .."},
  };
  for (const Row& row : rows) {
    std::unique_ptr<MatchEndings> e = endings(row.pattern, row.ignoreCase);
    ASSERT_TRUE(e) << static_cast<int>(&row - rows);
    for (const oString& text : oString(row.possible).split(' ', false)) {
      EXPECT_TRUE(mayEndAs(*e, text)) << static_cast<int>(&row - rows) << " " << text.toUTF8();
    }
    for (const oString& text : oString(row.impossible).split(' ', false)) {
      EXPECT_FALSE(mayEndAs(*e, text)) << static_cast<int>(&row - rows) << " " << text.toUTF8();
    }
  }
  // Endings past ASCII are never judged; nor is anything when every ending
  // is possible, or when the pattern cannot be read.
  const std::unique_ptr<MatchEndings> kg = endings(u"^(kg|lbs?)$");
  EXPECT_TRUE(mayEndAs(*kg, u"k\u00e9"));
  EXPECT_TRUE(mayEndAs(*kg, u"\u00e9g"));
  EXPECT_FALSE(endings(u"^.+$"));
  EXPECT_FALSE(endings(u"(?<=a)b"));
}

TEST(MatchEndings, ReadsTheFirstCharacter) {
  const std::unique_ptr<MatchEndings> of = endings(u"of");
  ASSERT_TRUE(of);
  const std::u16string proof = u"proof", the = u"the", upper = u"OF", cafe = u"caf\u00e9";
  EXPECT_TRUE(of->mayBeginWithin(proof.data(), proof.size(), 0));
  EXPECT_FALSE(of->mayBeginWithin(proof.data(), proof.size(), 4));
  EXPECT_FALSE(of->mayBeginWithin(the.data(), the.size(), 0));
  EXPECT_FALSE(of->mayBeginWithin(upper.data(), upper.size(), 0));
  EXPECT_TRUE(of->mayBeginWithin(cafe.data(), cafe.size(), 0));  // past ASCII: not judged
  const std::unique_ptr<MatchEndings> days = endings(u"(Mon|Tue)\\,?", true);
  ASSERT_TRUE(days);
  const std::u16string monday = u"xmonday", none = u"xyz";
  EXPECT_TRUE(days->mayBeginWithin(monday.data(), monday.size(), 0));
  EXPECT_FALSE(days->mayBeginWithin(none.data(), none.size(), 0));
  // CJK characters count as one: a pattern of digits begins with none of
  // them, a pattern of word characters or of an ideograph range with all.
  EXPECT_TRUE(isCjkCharacter(0x6211));   // 我
  EXPECT_TRUE(isCjkCharacter(0x30AB));   // カ
  EXPECT_TRUE(isCjkCharacter(0xD55C));   // 한
  EXPECT_FALSE(isCjkCharacter(0x3002));  // 。
  EXPECT_FALSE(isCjkCharacter(0xFF11));  // a fullwidth digit
  EXPECT_FALSE(endings(u"^\\d{5}$")->mayBeginWith(0x6211));
  EXPECT_TRUE(endings(u"^\\d{5}$")->mayBeginWith(0xFF11));
  EXPECT_TRUE(endings(u"^\\w+\\d$")->mayBeginWith(0x6211));
  EXPECT_TRUE(endings(u"^[\\u4E00-\\u9FFF]\\d$")->mayBeginWith(0x6211));
  EXPECT_FALSE(endings(u"^[\\u0600-\\u06FF]\\d$")->mayBeginWith(0x6211));
  EXPECT_TRUE(endings(u"^[^a]\\d$")->mayBeginWith(0x6211));
  // The second character counts too: a weekday begins "Mo", "Tu" ...
  const std::unique_ptr<MatchEndings> weekdays = endings(u"(Mon|Tue|Wed)\\,?");
  ASSERT_TRUE(weekdays);
  for (const std::u16string text : {u"Monday", u"xTue", u"M\u00e9"}) {
    EXPECT_TRUE(weekdays->mayBeginWithin(text.data(), text.size(), 0));
  }
  for (const std::u16string text : {u"Mars", u"Town", u"WWW", u"M"}) {
    EXPECT_FALSE(weekdays->mayBeginWithin(text.data(), text.size(), 0));
  }
  const std::u16string mo = u"Mo";  // two characters are all it reads
  EXPECT_TRUE(weekdays->mayBeginWithin(mo.data(), mo.size(), 0));
  const std::u16string mars = u"Mars";
  EXPECT_FALSE(weekdays->mayBeginAt(mars.data(), mars.size(), 0));
  const std::u16string mon = u"xMon";
  EXPECT_FALSE(weekdays->mayBeginAt(mon.data(), mon.size(), 0));
  EXPECT_TRUE(weekdays->mayBeginAt(mon.data(), mon.size(), 1));
  // A pattern that matches the empty text begins anywhere.
  const std::unique_ptr<MatchEndings> optional = endings(u"^x*(ab|c)?y{0,2}$");
  ASSERT_TRUE(optional);
  EXPECT_TRUE(optional->mayBeginWithin(none.data(), none.size(), 0));
}

// Every ending ruled out must be one ICU never matches, and every text in
// which no match is said to begin one in which ICU finds none: all one- and
// two-character ASCII endings after a few beginnings, for patterns that mix
// sets, case folding, repetition and optional parts.
TEST(MatchEndings, RulesOutOnlyWhatIcuNeverMatches) {
  const PatternRow patterns[] = {
      {u"^(([A-Z]{3,5})?(met(er(s)?|re(n|s)?)|f(oo|ee)t|fu\u00df|inch(es)?))$", true},
      {u"^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|\u03bc|u)?(m|ft|in|yd|mi|cm|mm))$", false},
      {u"^[-+]?\\d+(\\.\\d+)?[\"\u2033](N|S|North|South)$", false},
      {u"^[^\\d\\s]{2}[\\w.]?$", false},
      {u"^(?:[a-f0-9]{2}:){2}[a-f0-9]{2}$", true},
      {u"^(\\$|\u20ac|Fr\\.|dollar[s]?)$", true},
      {u"^[\u00C0-\u024Fa-z]+$", true},
      {u"^x*(ab|c)?y{0,2}$", false},
      {u"(Mon|Tue|Wed)\\,?", true},
      {u"\\b([A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4})\\b", true},
      {u"([0-9]{4})|of", false},
      {u"^[\u4E00-\u9FFF]+\\d?$", false},
      {u"^(\\d+|\\p{Han})$", false},
      {u"^[^\\s]\\d{2}$", true},
      {u"^\\w\\.?$", true},
  };
  const std::u16string beginnings[] = {u"", u"1", u"a", u"me", u"Kilo", u"ab:cd:e"};
  int judged = 0;
  for (const auto& row : patterns) {
    const std::u16string pattern = row.pattern;
    std::unique_ptr<MatchEndings> e = endings(pattern, row.ignoreCase);
    if (!e) continue;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* icu = uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()),
                                          row.ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, nullptr,
                                          &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::vector<std::u16string> texts;
    for (const std::u16string cjk : {u"\u6211", u"\u30AB", u"\uD55C", u"\u4E2D\u6587"}) {
      texts.push_back(cjk);
      for (const std::u16string& start : beginnings) texts.push_back(start + cjk);
      for (char16_t b = 32; b < 127; ++b) {
        texts.push_back(cjk + b);
        texts.push_back(cjk + b + b);
      }
    }
    for (char16_t b = 32; b < 127; ++b) {
      texts.push_back(std::u16string(1, b));
      for (char16_t a = 32; a < 127; ++a) {
        for (const std::u16string& start : beginnings) texts.push_back(start + a + b);
      }
    }
    for (const std::u16string& text : texts) {
      const bool mayEnd = mayEndAs(*e, text) && e->mayBeginAt(text.data(), text.size(), 0) &&
                          e->mayConsistOf(text.data(), text.size(), 0);
      const bool mayBegin = e->mayBeginWithin(text.data(), text.size(), 0);
      if (mayEnd && mayBegin) continue;
      ++judged;
      uregex_setText(icu, text.data(), static_cast<int32_t>(text.size()), &status);
      if (!mayEnd) {
        ASSERT_FALSE(uregex_matches(icu, 0, &status))
            << oString(pattern).toUTF8() << " on \"" << oString(text).toUTF8() << "\"";
      }
      if (!mayBegin) {
        ASSERT_FALSE(uregex_find(icu, 0, &status))
            << oString(pattern).toUTF8() << " found in \"" << oString(text).toUTF8() << "\"";
      }
    }
    uregex_close(icu);
  }
  EXPECT_GT(judged, 100000);
}

std::unique_ptr<WholeMatcher> wholeMatcher(const std::u16string& pattern, bool ignoreCase) {
  return WholeMatcher::analyze(pattern.data(), pattern.size(),
                               ignoreCase ? UREGEX_CASE_INSENSITIVE : 0);
}

// ICU's own compiled pattern, to compare with; the caller closes it.
URegularExpression* icuPattern(const std::u16string& pattern, bool ignoreCase) {
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* icu = uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()),
                                        ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, nullptr, &status);
  return U_SUCCESS(status) ? icu : nullptr;
}

// Every text of `length` characters of the alphabet (and, with shorter,
// the shorter ones too).
void addEveryText(const std::u16string& alphabet, size_t length, bool shorter,
                  std::vector<std::u16string>* texts, const std::u16string& start = u"") {
  for (char16_t c : alphabet) {
    const std::u16string text = start + c;
    if (text.size() == length || shorter) texts->push_back(text);
    if (text.size() < length) addEveryText(alphabet, length, shorter, texts, text);
  }
}

TEST(WholeMatcher, FollowsOnlyPatternsItReadsExactly) {
  const PatternRow followed[] = {
      {u"^(NL-)?[1-9]\\d{3}$", false},
      {u"^([\\-]?[0-9]+([\\.,][0-9]{3})*)|(\\d+/\\d+)$", false},
      {u"^(meter(s)?|feet)$", true},
      {u"^\u212A$", true},  // folds to one character
      {u"^[^a-c]x$", false},
  };
  for (const auto& row : followed) {
    EXPECT_NE(wholeMatcher(row.pattern, row.ignoreCase), nullptr) << oString(row.pattern).toUTF8();
  }
  const PatternRow notFollowed[] = {
      {u"^a.b$", false},         // "." leaves out line terminators
      {u"^\\s\\S$", false},      // classes read as every character
      {u"a\\bk", false},        // a boundary inside
      {u"\\Ba", false},         // not a boundary
      {u"\\ba|k", false},       // a boundary in one of two branches
      {u"^a$b", false},          // an anchor inside the text
      {u"a^b", false},
      {u"(^a)b", false},
      {u"^(a|b$)c", false},
      {u"^a*+a$", false},        // possessive: fewer matches
      {u"^(?=a)a$", false},      // not read at all
      {u"^a{300}$", false},      // too many positions
  };
  for (const auto& row : notFollowed) {
    EXPECT_EQ(wholeMatcher(row.pattern, row.ignoreCase), nullptr) << oString(row.pattern).toUTF8();
  }
  const std::unique_ptr<WholeMatcher> nl = wholeMatcher(u"^(NL-)?[1-9]\\d{3}$", false);
  EXPECT_EQ(nl->judge(u"1234", 4), WholeMatcher::kYes);
  EXPECT_EQ(nl->judge(u"NL-1234", 7), WholeMatcher::kYes);
  EXPECT_EQ(nl->judge(u"0123", 4), WholeMatcher::kNo);
  EXPECT_EQ(nl->judge(u"48103", 5), WholeMatcher::kNo);
  EXPECT_EQ(nl->judge(u"N\u00e9", 2), WholeMatcher::kNo);  // no position takes it
  EXPECT_EQ(nl->judge(u"1\u0663\u0663\u0663", 4), WholeMatcher::kUnknown);  // \d may
  EXPECT_EQ(nl->judge(u"", 0), WholeMatcher::kUnknown);
}

// Calls check(pattern, automaton, ICU's pattern) for each row, whose
// automaton must be built.
template <size_t N, class Check>
void compareWithIcu(const PatternRow (&rows)[N], Check check) {
  for (const PatternRow& row : rows) {
    const std::u16string pattern = row.pattern;
    const std::unique_ptr<WholeMatcher> m = wholeMatcher(pattern, row.ignoreCase);
    ASSERT_NE(m, nullptr) << oString(pattern).toUTF8();
    URegularExpression* icu = icuPattern(pattern, row.ignoreCase);
    ASSERT_NE(icu, nullptr);
    check(oString(pattern).toUTF8(), *m, icu);
    uregex_close(icu);
  }
}

// Every verdict against ICU's uregex_matches, over all short texts of
// characters the patterns treat specially.
TEST(WholeMatcher, JudgesAsIcuMatches) {
  const PatternRow patterns[] = {
      {u"^(NL-)?[1-9]\\d{3}$", false},
      {u"^(D-)?\\d{2}(-\\d{2})?$", false},
      {u"^([\\-]?[0-9]+([\\.,][0-9]{2})*)|(\\d+/\\d+)$", false},
      {u"^(([A-Z]{1,2})?(ks?|sa(s)?))$", true},
      {u"^(k|s|\u212A|\u017F)+$", true},
      {u"^\\w{1,2}\\.?$", false},
      {u"^[^ak]?[0-9a-z]*$", false},
      {u"^(a|ab)(c|bcd)?(d*)$", false},
      {u"^((a|k)?s){2,3}$", true},
      {u"(?:a[.:]){0,2}k+", false},
      {u"^[\u6211\u00e9]k?$", false},
      {u"x{0}a|a{1,2}?-?$", false},
      {u"^(fu\u00df|\ufb00|a\u00e4s)$", true},  // foldings of two characters
      {u"^([0-9]{1,2}[ak]?){1,30}s$", false},     // 91 positions: two words a set
      {u"^[a\u00e9]s$", true},                     // case-blind sets past ASCII
      {u"^[\u212a\u017f]+$", true},
      {u"^x[\u00c0-\u024f]k$", true},
      {u"^electr[o\u00f3]n$", true},
      {u"\\b([a-z0-9.]+@[a-z]+)\\b", true},  // boundaries at both ends
      {u"\\ba[.k]", false},
      {u"[.a]k\\b", false},
  };
  const std::u16string alphabet = u"aAkKsS019-.:/@ \u00e9\u00c9\u6211\u212a\u017f\u0663\n";
  std::vector<std::u16string> texts;
  addEveryText(alphabet, 3, /*shorter=*/true, &texts);
  for (const char16_t* run : {u"1234", u"NL-1234", u"12-34", u"12.34.56", u"1.234,56", u"kssas",
                              u"ksksks", u"a:a:kk", u"aabcdd", u"ksks", u"fuss", u"FUSS",
                              u"fus", u"fusss", u"fu\u00df", u"FU\u1e9e", u"ff", u"fF", u"\ufb00",
                              u"a\u00c4s", u"aas", u"1a22k3s", u"1a22k3\u00e9s", u"electron",
                              u"ELECTRON", u"electr\u00f3n", u"xak", u"x\u00e9k",
                              u"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"}) {
    texts.push_back(run);
  }
  int judged = 0;
  compareWithIcu(patterns, [&](const std::string& name, const WholeMatcher& m,
                               URegularExpression* icu) {
    UErrorCode status = U_ZERO_ERROR;
    for (const std::u16string& text : texts) {
      const WholeMatcher::Answer answer = m.judge(text.data(), text.size());
      if (answer == WholeMatcher::kUnknown) continue;
      ++judged;
      uregex_setText(icu, text.data(), static_cast<int32_t>(text.size()), &status);
      ASSERT_EQ(answer == WholeMatcher::kYes, uregex_matches(icu, 0, &status) != 0)
          << name << " on \"" << oString(text).toUTF8() << "\"";
    }
  });
  EXPECT_GT(judged, 40000);
}

// The deterministic form of a small pattern: built for the shapes of the
// address searches and others whose matches are short, never for a boundary
// or an unbounded repetition; each verdict against ICU's uregex_matches.
TEST(ShapeMatcher, JudgesAsIcuMatches) {
  const PatternRow patterns[] = {
      {u"^(NL-)?[1-9]\\d{3}$", false},
      {u"^(D-)?\\d{5}(-\\d{5})?$", false},
      {u"^\\d{5}(-\\d{4})?$", false},
      {u"[A-Za-z]{1,2}[0-9]{1,2}", false},
      {u"[A-Za-z]{1,2}[0-9][A-Za-z]", false},
      {u"^(([A-Z]{1,2})?(ks?|sa(s)?))$", true},
      {u"^(a|ab)(c|bcd)?(d{0,3})$", false},
      {u"^[^ak]?[0-9a-z]{0,4}$", false},
      {u"^((a|k)?s){2,3}$", true},
  };
  for (const char16_t* pattern : {u"\\ba[.k]", u"^a+$"}) {
    const std::unique_ptr<WholeMatcher> m = wholeMatcher(pattern, false);
    ASSERT_NE(m, nullptr) << oString(pattern).toUTF8();
    EXPECT_EQ(ShapeMatcher::analyze(*m, read(pattern)), nullptr) << oString(pattern).toUTF8();
  }
  const std::u16string alphabet = u"aAkKsSdD019-NL \u00e9\u212a\u0663\n";
  std::vector<std::u16string> texts;
  addEveryText(alphabet, 3, /*shorter=*/true, &texts);
  for (const char16_t* run : {u"1234", u"NL-1234", u"NL-0123", u"D-12345", u"12345-12345",
                              u"12345-1234", u"SW1A", u"EC1A", u"W12", u"abcddd", u"abcdddd",
                              u"ksks", u"KSASS", u"1\u06632345"}) {
    texts.push_back(run);
  }
  int judged = 0;
  for (const PatternRow& row : patterns) {
    const std::u16string pattern = row.pattern;
    const std::unique_ptr<WholeMatcher> m = wholeMatcher(pattern, row.ignoreCase);
    ASSERT_NE(m, nullptr) << oString(pattern).toUTF8();
    const std::unique_ptr<ShapeMatcher> shape =
        ShapeMatcher::analyze(*m, read(pattern, row.ignoreCase));
    ASSERT_NE(shape, nullptr) << oString(pattern).toUTF8();
    URegularExpression* icu = icuPattern(pattern, row.ignoreCase);
    ASSERT_NE(icu, nullptr);
    UErrorCode status = U_ZERO_ERROR;
    for (const std::u16string& text : texts) {
      const WholeMatcher::Answer answer = shape->judge(text.data(), text.size());
      if (answer == WholeMatcher::kUnknown) continue;
      ++judged;
      uregex_setText(icu, text.data(), static_cast<int32_t>(text.size()), &status);
      ASSERT_EQ(answer == WholeMatcher::kYes, uregex_matches(icu, 0, &status) != 0)
          << oString(pattern).toUTF8() << " on \"" << oString(text).toUTF8() << "\"";
    }
    uregex_close(icu);
  }
  EXPECT_GT(judged, 20000);
}

// A pattern without anchors: "no match anywhere from here" against ICU's
// uregex_find from every start, over the same short texts.
TEST(WholeMatcher, RulesOutFindsOnlyWhereIcuFindsNothing) {
  const PatternRow patterns[] = {
      {u"(Mon|Tue|Monday)\\,?", true}, {u"([0-9]{4})", false}, {u"of", false},
      {u"a[bc]+d", false},             {u"\\d{2}k", true},     {u"(?:ab|k)s", true},
      {u"\u6211\\d", false},           {u"[^a-z]s", false},
  };
  const std::u16string alphabet = u"aAbcdkKsS019-.,: \u00e9\u6211\u212a\u0663";
  std::vector<std::u16string> texts;
  addEveryText(alphabet, 3, /*shorter=*/false, &texts);
  for (const char16_t* run : {u"Monday,", u"the Tuesday", u"x1234", u"123", u"proof", u"abcbcd",
                              u"the year 2012 of", u"12K", u"\u6211\u0663"}) {
    texts.push_back(run);
  }
  int judged = 0;
  compareWithIcu(patterns, [&](const std::string& name, const WholeMatcher& m,
                               URegularExpression* icu) {
    UErrorCode status = U_ZERO_ERROR;
    for (const std::u16string& text : texts) {
      uregex_setText(icu, text.data(), static_cast<int32_t>(text.size()), &status);
      for (size_t from = 0; from < text.size(); ++from) {
        if (m.judgeWithin(text.data(), text.size(), from) != WholeMatcher::kNo) continue;
        ++judged;
        ASSERT_FALSE(uregex_find(icu, static_cast<int32_t>(from), &status))
            << name << " in \"" << oString(text).toUTF8() << "\" from " << from;
      }
    }
  });
  EXPECT_GT(judged, 40000);
  // Anchored patterns, and those matching the empty text, are never judged.
  for (const char16_t* pattern : {u"^of", u"of$", u"x*"}) {
    const std::unique_ptr<WholeMatcher> m = wholeMatcher(pattern, false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->judgeWithin(u"zzz", 3, 0), WholeMatcher::kUnknown) << oString(pattern).toUTF8();
  }
}

}  // namespace
}  // namespace orvik
