#include "text/cn/TextTokenizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Marked.h"
#include "Token.h"

namespace orvik {
namespace text {
namespace cn {
namespace {

std::vector<std::string> texts(const TokenList& list) {
  std::vector<std::string> result;
  for (const auto& token : list) result.push_back(token->getText().toUTF8());
  return result;
}

const Token& at(const TokenList& list, unsigned i) {
  return *list.at(i);
}

TEST(ChineseTokenizerTest, IdeographsAloneRunsTogether) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"我在ABC公司", {"我", "在", "ABC", "公", "司"}},
      {"我在abc12公司。", {"我", "在", "abc12", "公", "司", "。"}},
      // Fullwidth digits are CJK forms: one token each; ASCII digits stay together.
      {"１２号 12号", {"１", "２", "号", "12", "号"}},
      // Separators are tokens, delimiters are not (U+3000 is also a CJK
      // character: a token whose trimmed text is empty).
      {"他说:\"好\" 是\u3000的", {"他", "说", ":", "\"", "好", "\"", "是", "", "的"}},
      {"", {}},
      {"ABC", {"ABC"}},
      {"ABC ", {"ABC"}},
      // Supplementary ideographs are one token of two units.
      {"𠀀x𠀁", {"𠀀", "x", "𠀁"}},
  };
  for (const Case& c : cases) {
    scoped_refptr<TokenList> list = TextTokenizer::tokenize(oString(c.text), 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(texts(*list), c.tokens) << c.text;
    for (const auto& token : *list) {
      EXPECT_FALSE(token->hasDigit() || token->hasLowercase() || token->hasUppercase() ||
                   token->hasOther())
          << c.text;
    }
  }
}

TEST(ChineseTokenizerTest, OffsetsAndSelection) {
  struct Case {
    const char* marked;  // the span is the token the touch selects
  } cases[] = {
      {"我在«A|BC»公司"}, {"«|我»在ABC公司"}, {"我在ABC公«|司»"}, {"x«|𠀀»"},
      {"我| 在"},   // a touch on a delimiter selects nothing
      {"我在|"},    // past the end
  };
  for (const Case& c : cases) {
    Marked m = parseMarked(c.marked);
    scoped_refptr<TokenList> list =
        TextTokenizer::tokenize(oString(m.text), static_cast<unsigned>(m.position));
    Token* selected = list->getSelectedToken();
    if (!m.hasSpan()) {
      EXPECT_EQ(selected, nullptr) << c.marked;
      continue;
    }
    ASSERT_NE(selected, nullptr) << c.marked;
    EXPECT_EQ(selected->getStartOffset(), static_cast<unsigned>(m.start)) << c.marked;
    EXPECT_EQ(selected->getEndOffset(), static_cast<unsigned>(m.end)) << c.marked;
    int count = 0;
    for (const auto& token : *list) count += token->isSelected();
    EXPECT_EQ(count, 1) << c.marked;
  }
  // A touch on the trail unit of a pair is inside its token.
  scoped_refptr<TokenList> list = TextTokenizer::tokenize(oString("a𠀀b"), 2);
  ASSERT_NE(list->getSelectedToken(), nullptr);
  EXPECT_EQ(list->getSelectedToken()->getStartOffset(), 1u);
}

TEST(ChineseTokenizerTest, SentencesAndLines) {
  scoped_refptr<TokenList> list = TextTokenizer::tokenize(oString("我好.\n你好。他"), 0);
  ASSERT_EQ(texts(*list), (std::vector<std::string>{"我", "好", ".", "你", "好", "。", "他"}));
  // The ASCII full stop ends a sentence; U+3002 does not.
  EXPECT_TRUE(at(*list, 2).isEndOfSentence());
  EXPECT_FALSE(at(*list, 5).isEndOfSentence());
  EXPECT_FALSE(at(*list, 6).isBeginningOfSentence());
  // Only the first token of each line carries the two marks.
  EXPECT_TRUE(at(*list, 0).isBeginningOfLine());
  EXPECT_TRUE(at(*list, 0).hasSentenceStartMark());
  EXPECT_TRUE(at(*list, 3).isBeginningOfLine());
  EXPECT_TRUE(at(*list, 3).hasSentenceStartMark());
  EXPECT_FALSE(at(*list, 4).isBeginningOfLine());
  EXPECT_FALSE(at(*list, 4).hasSentenceStartMark());
  EXPECT_FALSE(at(*list, 1).isBeginningOfLine());
  EXPECT_EQ(at(*list, 2).getLineNumber(), 0u);
  EXPECT_EQ(at(*list, 3).getLineNumber(), 1u);
  // Links in both directions.
  EXPECT_EQ(list->at(0)->getPreviousToken(), nullptr);
  EXPECT_EQ(list->at(0)->getNextToken(), list->at(1));
  EXPECT_EQ(list->at(6)->getPreviousToken(), list->at(5));
  EXPECT_EQ(list->at(6)->getNextToken(), nullptr);

  // A line that starts without punctuation ends the sentence before it.
  scoped_refptr<TokenList> two = TextTokenizer::tokenize(oString("我好\n你"), 0);
  ASSERT_EQ(two->size(), 3u);
  EXPECT_TRUE(two->at(1)->isEndOfSentence());
  EXPECT_TRUE(two->at(2)->isBeginningOfSentence());
}

TEST(ChineseTokenizerTest, HostileText) {
  // Lone surrogates stay inside runs; U+0000 too.
  scoped_refptr<TokenList> list =
      TextTokenizer::tokenize(oString(std::u16string(u"a\xD800" u"b\xDC00我\0c", 7)), 5);
  EXPECT_EQ(list->size(), 3u);
  oString big;
  while (big.size() < (1u << 20)) big += u"我在ABC公司 ";
  EXPECT_GT(TextTokenizer::tokenize(big, 7)->size(), 500000u);
}

TEST(ChineseTokenizerTest, ChineseCharacterClass) {
  for (unsigned c : {0x1100u, 0x3000u, 0x3002u, 0x30FFu, 0x4E00u, 0x9FFFu, 0xFF10u, 0xFFEFu,
                     0x20000u, 0x2FA1Fu}) {
    EXPECT_TRUE(TextTokenizer::isChineseCharacter(c)) << std::hex << c;
  }
  for (unsigned c : {0x41u, 0x10FFu, 0x3190u, 0x3300u, 0xFFF0u, 0x1F600u, 0x2A6E0u,
                     0x110000u}) {
    EXPECT_FALSE(TextTokenizer::isChineseCharacter(c)) << std::hex << c;
  }
}

}  // namespace
}  // namespace cn
}  // namespace text
}  // namespace orvik
