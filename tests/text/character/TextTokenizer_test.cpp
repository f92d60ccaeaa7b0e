/*
 * Cuts short literal texts with the character tokenizer and checks the tokens' offsets, line
 * numbers, marks, links and touch selection. The second argument of tokenize is the touched
 * position, counted like the offsets in UTF-16 units. The cut test flattens the list into plain
 * values so that one comparison covers every token; the other tests read tokens straight from the
 * list.
 */
#include "text/character/TextTokenizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Token.h"

namespace orvik {
namespace text {
namespace character {
namespace {

struct Cut {
  std::string text;
  // Half-open range, lines counted from 0: the emoji's two units at 8 and 9 give 8-10.
  unsigned start, end, line;
};
bool operator==(const Cut& a, const Cut& b) {
  return a.text == b.text && a.start == b.start && a.end == b.end && a.line == b.line;
}
// gtest finds this by argument-dependent lookup and prints readable cuts when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Cut& c) {
  return out << "{" << c.text << " " << c.start << "-" << c.end << " line " << c.line << "}";
}

std::vector<Cut> cuts(const TokenList& list) {
  std::vector<Cut> result;
  for (const auto& token : list) {
    result.push_back({token->getText().toUTF8(), token->getStartOffset(), token->getEndOffset(),
                      token.get()->getLineNumber()});
  }
  return result;
}

TEST(CharacterTokenizerTest, EveryCodePointButLineFeedsReturnsAndTabs) {
  scoped_refptr<TokenList> list = TextTokenizer::tokenize(oString("日本 語\r\n\tか😀な"), 0);
  // Skipped characters still use up offsets: \r, \n and \t are units 4 to 6, so か starts at 7, and
  // the \r\n pair raises the line by one only.
  EXPECT_EQ(cuts(*list), (std::vector<Cut>{{"日", 0, 1, 0},
                                           {"本", 1, 2, 0},
                                           {"", 2, 3, 0},  // a space: trimmed to nothing
                                           {"語", 3, 4, 0},
                                           {"か", 7, 8, 1},
                                           {"😀", 8, 10, 1},
                                           {"な", 10, 11, 1}}));
  EXPECT_EQ(TextTokenizer::tokenize(oString(), 0)->size(), 0u);
}

TEST(CharacterTokenizerTest, SelectsOnlyTheCodePointAtTheTouch) {
  const oString text("日本\n語😀");
  struct Case {
    unsigned position;
    // Position 5 is the emoji's trail unit: only the code point's first unit, 4, selects it.
    int selectedStart;  // -1: nothing
  } cases[] = {{0, 0}, {1, 1}, {2, -1}, {3, 3}, {4, 4}, {5, -1}, {6, -1}, {0xFFFFFFFFu, -1}};
  for (const Case& c : cases) {
    scoped_refptr<TokenList> list = TextTokenizer::tokenize(text, c.position);
    Token* selected = list->getSelectedToken();
    if (c.selectedStart < 0) {
      EXPECT_EQ(selected, nullptr) << c.position;
    } else {
      ASSERT_NE(selected, nullptr) << c.position;
      EXPECT_EQ(selected->getStartOffset(), static_cast<unsigned>(c.selectedStart));
    }
  }
}

// Neither 。 nor ! ends a sentence here, and う after the line feed begins neither a line nor a
// sentence.
TEST(CharacterTokenizerTest, OnlyTheFirstTokenBeginsASentence) {
  scoped_refptr<TokenList> list = TextTokenizer::tokenize(oString("あ。い!\nう"), 0);
  ASSERT_EQ(list->size(), 5u);
  for (unsigned i = 0; i < list->size(); ++i) {
    const Token* token = list->at(i);
    EXPECT_FALSE(token->isEndOfSentence()) << i;
    EXPECT_FALSE(token->isBeginningOfLine()) << i;
    EXPECT_EQ(token->isBeginningOfSentence(), i == 0) << i;
    EXPECT_FALSE(token->hasDigit() || token->hasLowercase() || token->hasUppercase() ||
                 token->hasOther());
    // The index is unsigned, so i - 1 would wrap at 0.
    EXPECT_EQ(token->getPreviousToken(), i == 0 ? nullptr : list->at(i - 1));
    EXPECT_EQ(token->getNextToken(), list->at(i + 1));
  }
}

TEST(CharacterTokenizerTest, LoneSurrogates) {
  // A lone lead is a token of its own; a lone trail is stepped over.
  scoped_refptr<TokenList> list =
      TextTokenizer::tokenize(oString(std::u16string(u"a\xD800" u"b\xDC00" u"c")), 1);
  ASSERT_EQ(list->size(), 4u);
  EXPECT_EQ(list->at(1)->getStartOffset(), 1u);
  EXPECT_TRUE(list->at(1)->isSelected());
  EXPECT_EQ(list->at(3)->getStartOffset(), 4u);
}

}  // namespace
}  // namespace character
}  // namespace text
}  // namespace orvik
