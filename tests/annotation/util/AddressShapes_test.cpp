// The quick readings of the Dutch postcode patterns never contradict them:
// compared with the expressions over hand-picked and generated texts.
#include "annotation/util/AddressShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {
namespace {

struct Shape {
  const char* pattern;
  Reading (*read)(const oString&);
};

const Shape kShapes[] = {
    {kDutchDigitsPattern, readDutchDigits},
    {kDutchLettersPattern, readDutchLetters},
};

// Units a postcode is made of, and units that resemble them: digits of other
// scripts (one unit, and two beyond the Basic Multilingual Plane), letters
// with and without accents, a line break.
const char16_t* const kPieces[] = {
    u"0", u"1", u"5", u"9", u"N", u"L", u"D", u"A", u"Z", u"a", u"z", u"-", u"/", u" ",
    u"\n", u"\u0663", u"\u0966", u"\U0001D7D8", u"\u00E9", u"\u00C4", u"\u212A",
};

// Checks every reading against its pattern on text; answers how many
// readings decided without the expression.
int compare(const std::vector<std::unique_ptr<oRegex>>& patterns, const oString& text) {
  int decided = 0;
  for (size_t i = 0; i < patterns.size(); ++i) {
    const Reading reading = kShapes[i].read(text);
    if (reading == Reading::kAsk) continue;
    ++decided;
    EXPECT_EQ(reading == Reading::kYes, patterns[i]->matches(text, 0))
        << kShapes[i].pattern << " on \"" << text.toUTF8() << "\"";
  }
  return decided;
}

std::vector<std::unique_ptr<oRegex>> compilePatterns() {
  std::vector<std::unique_ptr<oRegex>> patterns;
  for (const Shape& shape : kShapes) {
    patterns.emplace_back(oRegex::create(shape.pattern, true));
    EXPECT_NE(patterns.back(), nullptr) << shape.pattern;
  }
  return patterns;
}

TEST(AddressShapesTest, ReadingsAgreeWithThePatternsOnExamples) {
  const auto patterns = compilePatterns();
  ASSERT_EQ(patterns.size(), std::size(kShapes));
  const char* const texts[] = {
      "",        "1",           "1234",        "0515",        "3515",        "NL-3515",
      "NL-0515", "NL3515",      "NL-35150",    "N-3515",      "12345",       "123456",
      "1234a",   "a1234",       "12345-6789",  "12345-678",   "12345-67890", "D-10115",
      "D10115",  "10115-10117", "D-10115-10117", "D-1011",    "GA",          "Ga",
      "G",       "GAA",         "1AA",         "1Aa",         "AA1",         "12A",
      "12345\n", "1234\n",      "NL-",         "D-",          "\u06632345",
  };
  for (const char* text : texts) compare(patterns, oString(text));
}

TEST(AddressShapesTest, ReadingsAgreeWithThePatternsOnGeneratedTexts) {
  const auto patterns = compilePatterns();
  ASSERT_EQ(patterns.size(), std::size(kShapes));
  std::mt19937 random(20121);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> pieces(0, 12);
  // Mostly digits, so that many texts come near a postcode.
  std::uniform_int_distribution<int> digitFirst(0, 2);
  int decided = 0;
  for (int round = 0; round < 20000; ++round) {
    oString text;
    const int count = pieces(random);
    for (int i = 0; i < count; ++i) {
      text += oString(digitFirst(random) == 0 ? kPieces[piece(random)]
                                               : kPieces[1 + random() % 3]);
    }
    // Some texts begin as the prefixed postcodes do.
    if (round % 7 == 0) text = oString(u"NL-") + text;
    if (round % 7 == 1) text = oString(u"D-") + text;
    decided += compare(patterns, text);
  }
  EXPECT_GT(decided, 0);
}

}  // namespace
}  // namespace orvik
