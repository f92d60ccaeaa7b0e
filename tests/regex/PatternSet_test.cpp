// PatternSet's promise: a pattern whose bit is clear finds nothing in the
// text from its start, as ICU answers. Checked against each pattern's own
// search, before and after the set reads its patterns' endings; the grammar
// engine's answers with and without sets are compared in
// annotation/util/GrammarUtils_test.
#include "regex/PatternSet.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regex/RegularExpression.h"

namespace orvik {
namespace {

TEST(PatternSet, AClearedBitIsAPatternThatFindsNothing) {
  const char* const patterns[] = {
      "^\\d{2,3}$",      "^(ss|x)$/i",         "\\d{4}",         "^\u00df$/i",
      "^[a-c]\u212a$/i", "^[\u4e00-\u9fff]{2}$", "^(kg|lbs?)$",   "x*",
      "^(Jan|Feb)\\.?$", "[0-9][A-Z]{2}",      "^.{70,80}$",     "^a{65}b*$"};
  std::vector<std::unique_ptr<oRegex>> owned;
  std::vector<const oRegex*> list;
  for (const char* pattern : patterns) {
    owned.emplace_back(oRegex::create(pattern, true));
    ASSERT_TRUE(owned.back()) << pattern;
    list.push_back(owned.back().get());
  }
  list.push_back(nullptr);  // a pattern that did not compile
  const PatternSet set(list);
  ASSERT_EQ(set.size(), list.size());

  std::vector<std::u16string> texts = {
      u"1", u"12", u"123", u"1234", u"12345", u"a1234b", u"ss", u"SS", u"\u00df", u"\u1e9e",
      u"ak", u"c\u212a", u"\u6211\u4eec", u"\u6211", u"kg", u"lbs", u"Jan.", u"feb", u"1AB",
      u"12\n", u"1\U0001D7D82", u"x", u"", std::u16string(72, u'z'), std::u16string(65, u'a'),
      std::u16string(66, u'a') + u"b", std::u16string(64, u'a')};
  int ruledOut = 0;
  for (uint32_t round = 0; round < 2 * PatternSet::kAsksBeforeReading; ++round) {
    for (const std::u16string& text : texts) {
      const oString ours(text);
      const uint64_t possible = set.mayFind(ours);
      for (size_t k = 0; k < set.size(); ++k) {
        if ((possible >> k) & 1) continue;
        ++ruledOut;
        const oRegex* pattern = set.pattern(k);
        EXPECT_FALSE(pattern != nullptr && pattern->find(ours, nullptr, nullptr, 0))
            << (pattern ? pattern->pattern().toUTF8() : std::string("null")) << " on "
            << ours.toUTF8() << " in round " << round;
      }
    }
  }
  EXPECT_GT(ruledOut, 1000);
}

TEST(PatternSet, TakesTheFirstSixtyFourPatterns) {
  std::unique_ptr<oRegex> digit(oRegex::create("^\\d$", true));
  const std::vector<const oRegex*> many(70, digit.get());
  const PatternSet set(many);
  EXPECT_EQ(set.size(), PatternSet::kMaxPatterns);
  EXPECT_EQ(set.mayFind(oString(u"12")), 0u);  // too long for every one
  EXPECT_EQ(set.mayFind(oString(u"1")), ~uint64_t{0});
}

}  // namespace
}  // namespace orvik
