#include "Token.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Entity.h"
#include "Tokenizer.h"
#include "text/TokenList.h"

namespace orvik {
namespace {

constexpr unsigned kNoTouch = 0xFFFFFFFFu;

// The text a whole-text entity spans.
std::string spanOf(const Entity* entity, const oString& text) {
  const auto* span = static_cast<const TextEntity*>(entity);
  return text.substring(span->getStartOffset(), span->getEndOffset() - span->getStartOffset())
      .toUTF8();
}

TEST(TokenTest, ToEntityCountsLinksToLast) {
  const oString text("a b c");
  scoped_refptr<TokenList> list(new TokenList(text));
  Token* a = list->emplaceTextToken(0, 1, false, true, 0);
  Token* b = list->emplaceTextToken(2, 3, false, false, 0);
  Token* c = list->emplaceTextToken(4, 5, false, false, 0);
  scoped_refptr<TokenList> other(new TokenList(text));
  const Token* elsewhere = other->emplaceTextToken(4, 5, false, false, 0);

  struct Case {
    const Token* from;
    const Token* last;
    const char* span;
  };
  const Case cases[] = {
      {a, b, "a b"}, {a, c, "a b c"},
      // Unreachable by next links: this token alone.
      {a, a, "a"}, {a, nullptr, "a"}, {c, a, "c"}, {a, elsewhere, "a"},
  };
  for (const Case& k : cases) {
    scoped_refptr<Entity> entity(
        k.from->toEntity(oString(kTypeDate), oString(kLocaleEnUS), k.last));
    EXPECT_EQ(spanOf(entity.get(), text), k.span);
    EXPECT_TRUE(entity->hasOneRef());
    EXPECT_EQ(entity->getType(), oString("date"));
    EXPECT_EQ(entity->getLanguage(), oString("en_US"));
  }

  // The sentence and line answers, from the marks and the neighbours.
  EXPECT_TRUE(a->isBeginningOfSentence());
  EXPECT_FALSE(b->isBeginningOfSentence());
  a->setEndOfSentence(true);
  EXPECT_TRUE(b->isBeginningOfSentence());
  EXPECT_TRUE(a->isBeginningOfLine());
  EXPECT_FALSE(c->isBeginningOfSentence());
  c->setSentenceStartMark(true);
  EXPECT_TRUE(c->isBeginningOfSentence());
}

TEST(TokenTest, ConstructionTrimsTextAndClearsFlags) {
  const oString text(" \xE3\x80\x80x\xC2\xA0\t");
  scoped_refptr<TokenList> list(new TokenList(text));
  Token* token = list->emplaceTextToken(0, static_cast<unsigned>(text.size()), false, false, 0);
  EXPECT_EQ(token->getText(), u"x");
  EXPECT_EQ(token->getStartOffset(), 0u);
  EXPECT_EQ(token->getEndOffset(), 5u);
  EXPECT_EQ(token->getNextToken(), nullptr);
  EXPECT_EQ(token->getPreviousToken(), nullptr);
  EXPECT_FALSE(token->hasDigit() || token->hasLowercase() || token->hasUppercase() ||
               token->hasOther() || token->isEndOfSentence() || token->isSelected());

  // All white space: an empty text.
  Token* blank = list->emplaceTextToken(0, 2, false, false, 0);
  EXPECT_EQ(blank->getText(), u"");
  EXPECT_EQ(blank->getSpanText(0), oString(u" \u3000"));
}

// More white space at one end of a token than its own counts hold: the list
// keeps those bounds, and the tokens around keep theirs.
TEST(TokenTest, TrimsLongWhiteSpace) {
  constexpr size_t kBlanks = 70000;
  const std::u16string blanks(kBlanks, u'\u00A0');
  const oString text(u"ab " + blanks + u"x" + blanks + u" " + blanks + u"y c");
  scoped_refptr<TokenList> list(new TokenList(text));
  const unsigned length = static_cast<unsigned>(text.size());
  const unsigned x = static_cast<unsigned>(3 + kBlanks);
  list->emplaceTextToken(0, 2, false, true, 0);
  Token* wide = list->emplaceTextToken(2, x + 1 + static_cast<unsigned>(kBlanks), false, false, 0);
  Token* both = list->emplaceTextToken(x + 1, length - 2, false, false, 0);
  Token* last = list->emplaceTextToken(length - 1, length, false, false, 0);
  EXPECT_EQ(list->at(0)->getText(), u"ab");
  EXPECT_EQ(wide->getText(), u"x");
  EXPECT_EQ(both->getText(), u"y");
  EXPECT_EQ(last->getText(), u"c");
  EXPECT_EQ(wide->getStartOffset(), 2u);
  EXPECT_EQ(wide->getSpanText(0).size(), 2 * kBlanks + 2);
}

// The four character flags share one byte: each setter changes its own
// flag alone, in any order, and setting them at once agrees with setting
// them one by one.
TEST(TokenTest, CharacterFlagsAreIndependent) {
  scoped_refptr<TokenList> list(new TokenList(oString("x x")));
  Token* one = list->emplaceTextToken(0, 1, false, false, 0);
  Token* all = list->emplaceTextToken(2, 3, false, false, 0);
  for (unsigned bits = 0; bits < 16; ++bits) {
    SCOPED_TRACE(bits);
    const bool digit = bits & 1, lower = bits & 2, upper = bits & 4, other = bits & 8;
    // From the previous state, each flag set or cleared on its own.
    one->setOther(other);
    one->setUppercase(upper);
    one->setDigit(digit);
    one->setLowercase(lower);
    all->setCharacterFlags(bits | 0xF0);  // bits beyond the four are ignored
    for (const Token* token : {one, all}) {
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

  scoped_refptr<TokenList> list(new TokenList(oString("(abc)")));
  const Token* empty = list->emplaceTextToken(0, 0, false, true, 0);
  EXPECT_FALSE(empty->startsWithUppercase());
  EXPECT_TRUE(empty->startsWith(oString()));
  EXPECT_TRUE(empty->endsWith(oString()));
  EXPECT_FALSE(empty->startsWith(oString("a")));

  const Token* token = list->emplaceTextToken(0, 5, false, false, 0);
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

  scoped_refptr<TokenList> empty(new TokenList());
  EXPECT_TRUE(empty->isEmpty());
  EXPECT_EQ(empty->getFirstToken(), nullptr);
  EXPECT_EQ(empty->getLastToken(), nullptr);
  EXPECT_EQ(empty->getSelectedToken(), nullptr);
}

// A thread keeps the storage of the last list it ended (the list object and
// its first chunk) for the next one it builds; lists alive at once each have
// their own, and lists ended on threads that end leave nothing behind (the
// sanitizer builds see to that).
TEST(TokenListTest, ThreadReusesTheStorageOfItsLastList) {
  auto storageOf = [](const scoped_refptr<TokenList>& list) {
    return std::make_pair(static_cast<const void*>(list.get()),
                          static_cast<const void*>(list->getFirstToken()));
  };
  scoped_refptr<TokenList> first = Tokenizer::tokenize(oString("a b"), kNoTouch);
  const auto storage = storageOf(first);
  first.reset();
  scoped_refptr<TokenList> again = Tokenizer::tokenize(oString("c d e"), kNoTouch);
  EXPECT_EQ(storageOf(again), storage);
  scoped_refptr<TokenList> beside = Tokenizer::tokenize(oString("f"), kNoTouch);
  EXPECT_NE(storageOf(beside).first, storage.first);
  EXPECT_NE(storageOf(beside).second, storage.second);
  EXPECT_EQ(again->getFirstToken()->getText(), u"c");
  EXPECT_EQ(again->getLastToken()->getText(), u"e");
  EXPECT_EQ(beside->getFirstToken()->getText(), u"f");

  // Built on one thread, ended on others, which then end.
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    scoped_refptr<TokenList> list = Tokenizer::tokenize(oString("g h"), kNoTouch);
    threads.emplace_back([list]() mutable {
      EXPECT_EQ(list->size(), 2u);
      list.reset();
      scoped_refptr<TokenList> own = Tokenizer::tokenize(oString("i j k"), kNoTouch);
      EXPECT_EQ(own->size(), 3u);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// A short text is kept in the list itself, a longer one apart: both read
// alike, up to the last unit.
TEST(TokenListTest, KeepsShortAndLongTextsAlike) {
  for (size_t words : {255, 256, 257, 2000}) {
    std::u16string units;
    for (size_t i = 0; i < words; ++i) units += u"x ";
    units += u"end";
    const oString text(units);
    scoped_refptr<TokenList> list = Tokenizer::tokenize(text, kNoTouch);
    EXPECT_EQ(list->getText(), oStringView(text)) << words;
    ASSERT_EQ(list->size(), words + 1);
    EXPECT_EQ(list->getLastToken()->getText(), u"end");
    EXPECT_EQ(list->getFirstToken()->getSpanText(static_cast<unsigned>(words)), text);
  }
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
    ASSERT_EQ(token->getIndex(), i);
    ASSERT_EQ(token->getList(), list.get());
    ASSERT_EQ(token->getPreviousToken(), i == 0 ? nullptr : list->at(i - 1)) << i;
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

  // Built by offsets: linked in order; offsets past the text are cut to it.
  scoped_refptr<TokenList> hand(new TokenList(oString("ab cd")));
  hand->emplaceTextToken(0, 2, false, true, 0);
  hand->emplaceTextToken(3, 5, false, false, 0);
  hand->emplaceTextToken(4, 9, false, false, 0);
  hand->emplaceTextToken(7, 9, false, false, 0);
  ASSERT_EQ(hand->size(), 4u);
  EXPECT_EQ(hand->at(0)->getText(), u"ab");
  EXPECT_EQ(hand->at(1)->getText(), u"cd");
  EXPECT_EQ(hand->at(2)->getText(), u"d");
  EXPECT_EQ(hand->at(2)->getEndOffset(), 5u);
  EXPECT_EQ(hand->at(3)->getText(), u"");
  EXPECT_EQ(hand->at(3)->getStartOffset(), 5u);
  EXPECT_EQ(hand->at(3)->getSpanText(0), oString());
  EXPECT_EQ(hand->at(1)->getPreviousToken(), hand->at(0));
  EXPECT_EQ(hand->at(2)->getNextToken(), hand->at(3));
  EXPECT_EQ(hand->at(0)->getSpanText(9), oString("ab cd"));
  EXPECT_EQ(hand->getSelectedToken(), nullptr);
  hand->at(3)->setSelected(true);
  EXPECT_EQ(hand->getSelectedToken(), hand->at(3));
  hand->at(1)->setSelected(true);
  EXPECT_EQ(hand->getSelectedToken(), hand->at(1));
}

TEST(TokenTest, MarksAndLineFromTheList) {
  scoped_refptr<TokenList> list(new TokenList(oString("abc")));
  const Token* token = list->emplaceTextToken(1, 3, true, false, 2);
  EXPECT_EQ(token->getText(), u"bc");
  EXPECT_TRUE(token->hasSentenceStartMark());
  EXPECT_TRUE(token->isBeginningOfSentence());
  EXPECT_FALSE(token->isBeginningOfLine());
  EXPECT_EQ(token->getLineNumber(), 2u);
  EXPECT_EQ(token->getAnalysedText().data(), list->getText().data());
  EXPECT_EQ(token->getAnalysedText(), u"abc");
  EXPECT_EQ(token->getList(), list.get());
  EXPECT_EQ(token->getIndex(), 0u);
}

}  // namespace
}  // namespace orvik
