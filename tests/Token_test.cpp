#include "Token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Entity.h"
#include "Tokenizer.h"
#include "text/TextToken.h"
#include "text/TokenList.h"

namespace orvik {
namespace {

constexpr unsigned kNoTouch = 0xFFFFFFFFu;

// A token kind of its own, to see what the base class does and which count
// toEntity hands to createEntity.
class CountingToken : public Token {
 public:
  CountingToken(const char* text, unsigned start) : Token(oString(text), start, start + 1) {}
  bool isAttachedToPrevious() const override { return false; }
  bool isOnSameLine(const Token*) const override { return false; }
  bool isTextBacked() const override { return false; }
  Entity* createEntity(const oString& type, const oString& language,
                       unsigned count) const override {
    lastCount = count;
    return new TextEntity(type, language, getStartOffset(), getStartOffset() + count);
  }
  oString getSpanText(unsigned) const override { return oString(); }
  mutable unsigned lastCount = 12345;
};

TEST(TokenTest, ToEntityCountsLinksToLast) {
  scoped_refptr<CountingToken> a(new CountingToken("a", 0));
  scoped_refptr<CountingToken> b(new CountingToken("b", 1));
  scoped_refptr<CountingToken> c(new CountingToken("c", 2));
  a->setNextToken(b.get());
  b->setPreviousToken(a.get());
  b->setNextToken(c.get());
  c->setPreviousToken(b.get());

  struct Case {
    const Token* last;
    unsigned count;
  };
  const Case cases[] = {
      {b.get(), 1}, {c.get(), 2},
      // Unreachable by next links: this token alone.
      {a.get(), 0}, {nullptr, 0},
  };
  for (const Case& k : cases) {
    scoped_refptr<Entity> entity(a->toEntity(oString(kTypeDate), oString(kLocaleEnUS), k.last));
    EXPECT_EQ(a->lastCount, k.count);
    EXPECT_TRUE(entity->hasOneRef());
    EXPECT_EQ(entity->getType(), oString("date"));
    EXPECT_EQ(entity->getLanguage(), oString("en_US"));
  }
  scoped_refptr<Entity> backwards(c->toEntity(oString(kTypeText), oString(), a.get()));
  EXPECT_EQ(c->lastCount, 0u);

  // The base class's sentence and line answers.
  EXPECT_TRUE(a->isBeginningOfSentence());
  EXPECT_FALSE(b->isBeginningOfSentence());
  a->setEndOfSentence(true);
  EXPECT_TRUE(b->isBeginningOfSentence());
  EXPECT_FALSE(a->isBeginningOfLine());
}

TEST(TokenTest, ConstructionTrimsTextAndClearsFlags) {
  scoped_refptr<CountingToken> token(new CountingToken(" \xE3\x80\x80x\xC2\xA0\t", 4));
  EXPECT_EQ(token->getText(), oString("x"));
  EXPECT_EQ(token->getStartOffset(), 4u);
  EXPECT_EQ(token->getEndOffset(), 5u);
  EXPECT_EQ(token->getNextToken(), nullptr);
  EXPECT_EQ(token->getPreviousToken(), nullptr);
  EXPECT_FALSE(token->hasDigit() || token->hasLowercase() || token->hasUppercase() ||
               token->hasOther() || token->isEndOfSentence() || token->isSelected());
}

// The four character flags share one byte: each setter changes its own
// flag alone, in any order, and setting them at once agrees with setting
// them one by one.
TEST(TokenTest, CharacterFlagsAreIndependent) {
  scoped_refptr<CountingToken> one(new CountingToken("x", 0));
  scoped_refptr<CountingToken> all(new CountingToken("x", 0));
  for (unsigned bits = 0; bits < 16; ++bits) {
    SCOPED_TRACE(bits);
    const bool digit = bits & 1, lower = bits & 2, upper = bits & 4, other = bits & 8;
    // From the previous state, each flag set or cleared on its own.
    one->setOther(other);
    one->setUppercase(upper);
    one->setDigit(digit);
    one->setLowercase(lower);
    all->setCharacterFlags(bits | 0xF0);  // bits beyond the four are ignored
    for (const Token* token : {static_cast<const Token*>(one.get()),
                               static_cast<const Token*>(all.get())}) {
      EXPECT_EQ(token->hasDigit(), digit);
      EXPECT_EQ(token->hasLowercase(), lower);
      EXPECT_EQ(token->hasUppercase(), upper);
      EXPECT_EQ(token->hasOther(), other);
      EXPECT_EQ(token->hasAllUppercase(), upper && !lower && !digit && !other);
      EXPECT_FALSE(token->isEndOfSentence() || token->isSelected());
    }
  }
}

struct SpanCase {
  unsigned from;   // index of the first token
  unsigned count;  // links to follow
  const char* span;
};

TEST(TokenTest, SpansKeepTheTextBetweenTokens) {
  const oString text("Lunch on  March 5, 2012");
  scoped_refptr<TokenList> list = Tokenizer::tokenize(text, kNoTouch);
  ASSERT_EQ(list->size(), 6u);  // Lunch on March 5 , 2012
  const SpanCase cases[] = {
      {0, 0, "Lunch"},
      {1, 1, "on  March"},
      {2, 3, "March 5, 2012"},
      {2, 100, "March 5, 2012"},  // stops at the last token
      {5, 1, "2012"},
      {0, 0xFFFFFFFFu, "Lunch on  March 5, 2012"},
  };
  for (const SpanCase& c : cases) {
    const Token* first = list->at(c.from);
    EXPECT_EQ(first->getSpanText(c.count).toUTF8(), c.span);
    scoped_refptr<Entity> entity(first->createEntity(oString(kTypeText), oString(), c.count));
    const auto* span = static_cast<const TextEntity*>(entity.get());
    EXPECT_EQ(text.substring(span->getStartOffset(),
                             span->getEndOffset() - span->getStartOffset())
                  .toUTF8(),
              c.span);
  }

  // toEntity through the list's own tokens.
  Token* march = list->at(2);
  struct ToCase {
    const Token* last;
    const char* span;
  };
  const ToCase toCases[] = {
      {list->at(5), "March 5, 2012"},
      {list->at(3), "March 5"},
      {march, "March"},
      {list->at(0), "March"},
      {nullptr, "March"},
  };
  for (const ToCase& c : toCases) {
    scoped_refptr<Entity> entity(march->toEntity(oString(kTypeDate), oString(kLocaleEnUS), c.last));
    const auto* span = static_cast<const TextEntity*>(entity.get());
    EXPECT_EQ(text.substring(span->getStartOffset(),
                             span->getEndOffset() - span->getStartOffset())
                  .toUTF8(),
              c.span);
  }
}

TEST(TokenTest, TextTests) {
  struct Case {
    const char* text;
    bool allUppercase;
    bool startsWithUppercase;
  };
  const Case cases[] = {
      {"ABC", true, true},           {"ABC1", false, true},
      {"A-B", false, true},          {"Abc", false, true},
      {"\xC3\x89mile", false, true},  // É is an uppercase letter
      {"\xC3\xA9mile", false, false},
      {"\xCE\x91\xCE\x92", false, false},  // Greek capitals are "other"
  };
  for (const Case& c : cases) {
    scoped_refptr<TokenList> list = Tokenizer::tokenize(oString(c.text), kNoTouch);
    ASSERT_EQ(list->size(), 1u) << c.text;
    EXPECT_EQ(list->at(0)->hasAllUppercase(), c.allUppercase) << c.text;
    EXPECT_EQ(list->at(0)->startsWithUppercase(), c.startsWithUppercase) << c.text;
  }

  scoped_refptr<CountingToken> empty(new CountingToken("", 0));
  EXPECT_FALSE(empty->startsWithUppercase());
  EXPECT_TRUE(empty->startsWith(oString()));
  EXPECT_TRUE(empty->endsWith(oString()));
  EXPECT_FALSE(empty->startsWith(oString("a")));

  scoped_refptr<CountingToken> token(new CountingToken("(abc)", 0));
  EXPECT_TRUE(token->startsWith(oString("(")));
  EXPECT_TRUE(token->startsWith(oString("(abc)")));
  EXPECT_FALSE(token->startsWith(oString("(abc))")));
  EXPECT_FALSE(token->startsWith(oString("abc")));
  EXPECT_TRUE(token->endsWith(oString("c)")));
  EXPECT_FALSE(token->endsWith(oString("((abc)")));
  EXPECT_FALSE(token->endsWith(oString("(")));
}

TEST(TokenTest, LinesAndSentences) {
  // A carriage return starts a line but only line feeds are counted.
  scoped_refptr<TokenList> list = Tokenizer::tokenize(oString("a\rb\nc"), kNoTouch);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_TRUE(list->at(0)->isOnSameLine(list->at(1)));
  EXPECT_FALSE(list->at(1)->isOnSameLine(list->at(2)));
  EXPECT_FALSE(list->at(0)->isOnSameLine(nullptr));
  EXPECT_TRUE(list->at(1)->isBeginningOfLine());
  EXPECT_TRUE(list->at(1)->isBeginningOfSentence());
  EXPECT_TRUE(list->at(0)->isTextBacked());
  EXPECT_FALSE(list->at(1)->isAttachedToPrevious());

  scoped_refptr<CountingToken> other(new CountingToken("x", 0));
  EXPECT_FALSE(list->at(0)->isOnSameLine(other.get()));

  // The bracket carries the sentence-start mark; the word after it does not
  // begin a sentence.
  list = Tokenizer::tokenize(oString("x (y"), kNoTouch);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_TRUE(list->at(0)->isEndOfSentence());
  EXPECT_TRUE(list->at(1)->isBeginningOfSentence());
  EXPECT_FALSE(list->at(2)->isBeginningOfSentence());
}

TEST(TokenListTest, OwnsItsTokens) {
  scoped_refptr<TokenList> list = Tokenizer::tokenize(oString("a b c"), 2);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_TRUE(list->hasOneRef());
  for (const auto& token : *list) EXPECT_TRUE(token->hasOneRef());
  EXPECT_EQ(list->getFirstToken(), list->at(0));
  EXPECT_EQ(list->getLastToken(), list->at(2));
  EXPECT_EQ(list->at(3), nullptr);
  EXPECT_EQ(list->getSelectedToken(), list->at(1));

  // A reference to a token is a reference to its list: a token kept beyond
  // the list's last handle keeps the list, so it and its links stay valid.
  scoped_refptr<Token> kept(list->at(1));
  EXPECT_FALSE(list->hasOneRef());
  EXPECT_FALSE(list->at(0)->hasOneRef());
  list.reset();
  EXPECT_TRUE(kept->hasOneRef());
  EXPECT_EQ(kept->getText(), oString("b"));
  ASSERT_NE(kept->getNextToken(), nullptr);
  EXPECT_EQ(kept->getNextToken()->getText(), oString("c"));
  EXPECT_EQ(kept->getPreviousToken()->getSpanText(2), oString("a b c"));
  {
    // Raw counting from outside balances too.
    kept->addRef();
    EXPECT_FALSE(kept->hasOneRef());
    kept->release();
    EXPECT_TRUE(kept->hasOneRef());
  }
  kept.reset();  // the list and its three tokens go here (ASan would see a leak or a double end)

  // A token built alone keeps its own count inside a list.
  scoped_refptr<TokenList> mixed = Tokenizer::tokenize(oString("a"), kNoTouch);
  scoped_refptr<Token> alone(new CountingToken("z", 9));
  mixed->append(alone);
  ASSERT_EQ(mixed->size(), 2u);
  EXPECT_EQ(mixed->at(1), alone.get());
  EXPECT_FALSE(alone->hasOneRef());
  mixed.reset();
  EXPECT_TRUE(alone->hasOneRef());

  scoped_refptr<TokenList> empty(new TokenList());
  empty->append(nullptr);
  EXPECT_TRUE(empty->isEmpty());
  EXPECT_EQ(empty->getFirstToken(), nullptr);
  EXPECT_EQ(empty->getLastToken(), nullptr);
  EXPECT_EQ(empty->getSelectedToken(), nullptr);
}

TEST(TokenListTest, IndexMatchesLinksAcrossChunks) {
  // Far more tokens than one chunk of storage holds, and more than the
  // allocated chunks and one large-page region hold (30,000 tokens take
  // chunks from a second region).
  constexpr unsigned kTokens = 30000;
  std::string text;
  for (unsigned i = 0; i < kTokens; ++i) text += "w ";
  scoped_refptr<TokenList> list = Tokenizer::tokenize(oString(text.c_str()), 45000);
  ASSERT_EQ(list->size(), kTokens);
  const Token* linked = list->getFirstToken();
  unsigned i = 0;
  for (const auto& token : *list) {
    ASSERT_EQ(token.get(), linked) << i;
    ASSERT_EQ(list->at(i), linked);
    ASSERT_EQ(token->getStartOffset(), 2 * i);
    ASSERT_EQ(token->getText(), oString("w"));
    linked = linked->getNextToken();
    ++i;
  }
  EXPECT_EQ(i, kTokens);
  EXPECT_EQ(linked, nullptr);
  EXPECT_EQ(list->getLastToken()->getStartOffset(), 2 * kTokens - 2);
  EXPECT_EQ(list->getSelectedToken(), list->at(22500));
  // The selected token is searched through every chunk, the last one's
  // filled part included.
  list->at(22500)->setSelected(false);
  EXPECT_EQ(list->getSelectedToken(), nullptr);
  list->getLastToken()->setSelected(true);
  EXPECT_EQ(list->getSelectedToken(), list->getLastToken());
  list->at(300)->setSelected(true);
  EXPECT_EQ(list->getSelectedToken(), list->at(300));

  // Tokens built by hand and in the list's storage keep their order, and
  // every one is ended once (the sanitizer builds see to that).
  scoped_refptr<TokenList> mixed(new TokenList(oString("ab cd")));
  mixed->emplaceTextToken(0, 2, false, true, 0);
  scoped_refptr<Token> alone(new CountingToken("x", 7));
  mixed->append(alone);
  mixed->emplaceTextToken(3, 5, false, false, 0);
  // Past the text: cut to it.
  mixed->emplaceTextToken(4, 9, false, false, 0);
  ASSERT_EQ(mixed->size(), 4u);
  EXPECT_EQ(mixed->at(0)->getText(), oString("ab"));
  EXPECT_EQ(mixed->at(1), alone.get());
  EXPECT_EQ(mixed->at(2)->getText(), oString("cd"));
  EXPECT_EQ(mixed->at(3)->getText(), oString("d"));
  EXPECT_EQ(mixed->at(3)->getEndOffset(), 5u);
  EXPECT_EQ(mixed->getLastToken(), mixed->at(3));
  std::vector<Token*> walked;
  for (const auto& token : *mixed) walked.push_back(token.get());
  EXPECT_EQ(walked, (std::vector<Token*>{mixed->at(0), alone.get(), mixed->at(2), mixed->at(3)}));
  // The first selected token in list order, of either kind.
  EXPECT_EQ(mixed->getSelectedToken(), nullptr);
  mixed->at(3)->setSelected(true);
  EXPECT_EQ(mixed->getSelectedToken(), mixed->at(3));
  alone->setSelected(true);
  EXPECT_EQ(mixed->getSelectedToken(), alone.get());
}

TEST(TextTokenTest, ByHandWithOddOffsets) {
  // Offsets outside the analysed text give what part of the span exists.
  SharedText text = std::make_shared<const oString>("abc");
  scoped_refptr<TextToken> past(new TextToken(text, oString("x"), 5, 9, false, false, 0));
  EXPECT_EQ(past->getSpanText(0), oString());
  scoped_refptr<TextToken> overlong(new TextToken(text, oString("bc"), 1, 9, false, false, 0));
  EXPECT_EQ(overlong->getSpanText(0), oString("bc"));
  scoped_refptr<TextToken> orphan(new TextToken(nullptr, oString("x"), 0, 1, true, true, 2));
  EXPECT_EQ(orphan->getSpanText(0), oString());
  EXPECT_TRUE(orphan->isBeginningOfSentence());
  EXPECT_EQ(orphan->getLineNumber(), 2u);
}

}  // namespace
}  // namespace orvik
