// A word set answers as a plain search of its entries would, whatever its
// quick tests (length, first unit, the filter of lengths and end units) rule
// out first; the case-blind lookups as a search of the folded word would.
#include "annotation/util/WordSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "annotation/util/AddressWalk.h"
#include "common/String.h"

namespace orvik {
namespace {

const std::vector<const char*> kEntries = {
    "st",   "street", "rd",   "road", "ave",   "avenue", "C/",    "c/",   "straße", "str.",
    "a",    "de'n",   "Vía",  "ÉIRE", "Isle of Man",     "GIR 0AA", "x",  "ring", "allee",
};

// Short ASCII words only: packed into integer keys.
const std::vector<const char*> kPackedEntries = {"st", "rd", "ave", "C/", "c/", "str.", "a",
                                                 "de'n", "x", "ring", "allee", "Dr.", "avenue"};

class WordSetTest : public ::testing::TestWithParam<const std::vector<const char*>*> {};

TEST_P(WordSetTest, AnswersAsASearchOfItsEntries) {
  const std::vector<const char*>& entries = *GetParam();
  const WordSet words(entries);
  std::set<oString> plain;
  for (const char* entry : entries) plain.insert(oString(entry));

  // Every entry, and texts made of the entries' units around them.
  std::vector<oString> texts;
  for (const char* entry : entries) texts.emplace_back(entry);
  const char16_t* const pieces[] = {u"s", u"t", u"S", u"T", u"r", u"d", u"a", u"e", u"/",
                                    u".", u"'", u" ", u"\u00DF", u"\u00C9", u"C", u"x"};
  std::mt19937 random(2012);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(0, 7);
  for (int i = 0; i < 20000; ++i) {
    oString text;
    for (int n = count(random); n > 0; --n) text += oString(pieces[piece(random)]);
    texts.push_back(text);
  }
  for (const oString& text : texts) {
    SCOPED_TRACE(text.toUTF8());
    EXPECT_EQ(words.contains(text), plain.count(text) != 0);
    EXPECT_EQ(words.contains(oStringView(text.data(), text.size())), plain.count(text) != 0);
    EXPECT_EQ(words.containsLowercased(text), plain.count(text.toLowerCase()) != 0);
    EXPECT_EQ(containsAddressWord(words, text), plain.count(foldAddressWord(text)) != 0);
  }
  // The case-blind lookups find the entries written otherwise.
  EXPECT_TRUE(words.containsLowercased(oString("STR.")));
  EXPECT_TRUE(containsAddressWord(words, oString("St.")));
  EXPECT_TRUE(containsAddressWord(words, oString("AVE")));
  EXPECT_FALSE(containsAddressWord(words, oString(".")));
}

INSTANTIATE_TEST_SUITE_P(HashedAndPacked, WordSetTest,
                         ::testing::Values(&kEntries, &kPackedEntries));

TEST(WordSetLookupTest, TheCaseBlindLookupsFoldBeyondPackedWords) {
  const WordSet words(kEntries);
  EXPECT_TRUE(words.containsLowercased(oString("STRAßE")));
}

}  // namespace
}  // namespace orvik
