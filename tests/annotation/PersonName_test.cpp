// Proper names: English (with German words), Spanish and French word lists
// over the one algorithm.
//
// Each row is a marked text: '|' the touch, «…» the entity expected, with its
// type and, for "name", its value. Rows go through the analyzer unless an
// earlier step of the chain would hide the case.
#include <gtest/gtest.h>

#include "annotation/PersonNameEN.h"
#include "annotation/PersonNameES.h"
#include "annotation/PersonNameFR.h"
#include "support/Analyze.h"
#include "support/HandTokens.h"
#include "text/TokenList.h"

namespace orvik {
namespace {

struct Case {
  const char* marked;
  const char* type;
  const char* value;  // expected value: only "name" entities have one
};

void expectEntity(const Found& found, const Marked& m, const Case& c) {
  ASSERT_TRUE(found.found) << c.marked;
  EXPECT_EQ(found.type, c.type) << c.marked;
  EXPECT_EQ(found.start, m.start) << c.marked << " got '" << found.span << "'";
  EXPECT_EQ(found.end, m.end) << c.marked << " got '" << found.span << "'";
  EXPECT_EQ(found.value, c.value) << c.marked;
  EXPECT_EQ(found.language, "") << c.marked;
}

void expectAll(const std::vector<Case>& cases, Language language, const char* country) {
  for (const Case& c : cases) {
    Marked m = parseMarked(c.marked);
    expectEntity(analyzeMarked(m, language, country), m, c);
  }
}

TEST(PersonNameEN, TitleAndTwoWordsMakeAName) {
  expectAll(
      {
          {"I met «Mr. John Sm|ith» yesterday.", "name", "John Smith"},
          {"I met «Mr. Jo|hn Smith» yesterday.", "name", "John Smith"},
          {"I met «M|r. John Smith» yesterday.", "name", "John Smith"},
          // The name keeps the text's own spacing between its two words.
          {"I met «Mr. John   Sm|ith» yesterday.", "name", "John   Smith"},
          // The title two words left of the touch: the name is still the
          // title and two words, whatever else the run holds.
          {"I met «Mr. John Sm|ith» Jr today", "name", "John Smith"},
          // From "Jr" the title is too far left: the whole run.
          {"I met «Mr. John Smith J|r» today", "nouns", ""},
          // Too few words for a title.
          {"«Dr. Sm|ith» said so", "nouns", ""},
          // The first title found decides: "Dr." has one word after it, so
          // "Prof." is not looked at and the run stays "nouns".
          {"«Prof. Dr. Sm|ith» said so", "nouns", ""},
          // German titles are in the English list.
          {"Heute rief «Herr Hans Mü|ller» an", "name", "Hans Müller"},
      },
      kEnglish, "US");
}

TEST(PersonNameEN, TheAnalyzerSetsTheTouchedWord) {
  Marked m = parseMarked("I met «Mr. John Sm|ith» yesterday.");
  Found found = analyzeMarked(m, kEnglish, "US");
  EXPECT_EQ(found.touchedWord, "Smith");
  EXPECT_EQ(found.span, "Mr. John Smith");
}

TEST(PersonNameEN, SentenceOpeningWordsAndJoiningWords) {
  expectAll(
      {
          {"«T|he» White House said", "a_beginning", ""},
          {"The «Wh|ite House» said", "nouns", ""},
          {"The «White Ho|use» said", "nouns", ""},
          {"We met the «Bank |of America» team", "nouns", ""},
          {"We met the «Bank of the W|est» team", "nouns", ""},
          {"We met the «B|ank of the West» team", "nouns", ""},
          // A bridge word before an article, right behind a sentence opener.
          {"«M|ost» of the Beatles", "a_beginning", ""},
          {"Most «o|f» the Beatles", "a_bridge", ""},
          {"Most of «t|he» Beatles", "a_bridge", ""},
          {"Most of the «Beat|les»", "nouns", ""},
          // A connector right behind a sentence opener.
          {"In «|&» Out Burger", "a_bridge", ""},
          {"In & «O|ut Burger»", "nouns", ""},
          {"In & «Out Bur|ger»", "nouns", ""},
          // German sentence openers are in the English list.
          {"«D|ie» Deutsche Bank", "a_beginning", ""},
      },
      kEnglish, "US");
}

TEST(PersonNameEN, WhereTheRunStops) {
  expectAll(
      {
          // The first step right does not look at case ...
          {"«Jo|hn SMITH» said", "nouns", ""},
          // ... the walk after it stops at an all-uppercase word.
          {"«Jo|hn Smith» NASA said", "nouns", ""},
          // Leftwards an all-uppercase word stops the run too.
          {"NASA «John Sm|ith» said", "nouns", ""},
          // Nor does the run cross a word that ends a sentence ("10.").
          {"Meet at 10. «Anna Sm|ith» today", "nouns", ""},
          // When the first step right fails the walk does not go on beyond
          // it, so the run cannot skip a word.
          {"«Jo|hn» and Mary Smith", "nouns", ""},
      },
      kEnglish, "US");
}

TEST(PersonNameEN, NoNameWithoutACapitalisedWord) {
  for (const char* text : {"the |NASA team", "the |team said", "|and"}) {
    EXPECT_FALSE(recognizeMarked(&recognizeENPersonName, parseMarked(text)).found) << text;
  }
  // Through the analyzer the chain ends with a plain word.
  Marked m = parseMarked("the «|NASA» team");
  expectEntity(analyzeMarked(m, kEnglish, "US"), m, {"the «|NASA» team", "text", ""});
}

TEST(PersonNameEN, ANumberIsANamePart) {
  Marked m = parseMarked("in «|2012» we");
  expectEntity(recognizeMarked(&recognizeENPersonName, m), m, {"in «|2012» we", "nouns", ""});
}

TEST(PersonNameES, SpanishWords) {
  expectAll(
      {
          {"Hablé con el «Sr. Juan Pé|rez» ayer.", "name", "Juan Pérez"},
          {"«E|l» Corte Inglés abre", "a_beginning", ""},
          {"El «Cor|te Inglés» abre", "nouns", ""},
          {"Voy a la «Universidad d|el Valle» hoy", "nouns", ""},
          // Spanish takes all-uppercase words into the run on its right.
          {"«Ju|an Pérez GARCÍA» llegó", "nouns", ""},
      },
      kSpanish, "ES");
  // The same text read with the English words stops before "GARCÍA".
  Marked m = parseMarked("«Ju|an Pérez» GARCÍA llegó");
  expectEntity(recognizeMarked(&recognizeENPersonName, m), m, {"", "nouns", ""});
}

TEST(PersonNameFR, FrenchWords) {
  expectAll(
      {
          {"J'ai vu «Monsieur Jean Du|pont» hier.", "name", "Jean Dupont"},
          {"«L|e» Monde Diplomatique", "a_beginning", ""},
          {"Le «Mon|de Diplomatique»", "nouns", ""},
          {"à la «Banque d|e France» ce matin", "nouns", ""},
      },
      kFrench, "FR");
}

// The word tokenizer never leaves a comma at the end of a word, but other
// tokenizers may (runs of Latin text in Chinese are kept whole), so the
// separation test is checked on tokens cut by hand.
void classify(TokenList* list) {
  for (const auto& token : *list) {
    for (char16_t c : token->getText()) {
      if (c >= u'0' && c <= u'9') {
        token->setDigit(true);
      } else if (c >= u'a' && c <= u'z') {
        token->setLowercase(true);
      } else if (c >= u'A' && c <= u'Z') {
        token->setUppercase(true);
      } else {
        token->setOther(true);
      }
    }
  }
}

Found recognizeHand(Entity* (*recognizer)(Token*), const char* line) {
  HandTokens tokens(line);
  classify(tokens.list.get());
  tokens.touched->setSelected(true);
  Found found;
  scoped_refptr<Entity> entity(recognizer(tokens.touched));
  const TextEntity* span = static_cast<const TextEntity*>(entity.get());
  if (span == nullptr) return found;
  found.found = true;
  found.start = static_cast<int>(span->getStartOffset());
  found.end = static_cast<int>(span->getEndOffset());
  found.type = span->getType().toUTF8();
  found.value = span->getValue().toUTF8();
  return found;
}

TEST(PersonName, ACommaEndsARunInEnglishOnly) {
  struct Row {
    Entity* (*recognizer)(Token*);
    const char* line;
  };
  const Row rows[] = {
      {&recognizeENPersonName, "«Anna Smi|th,» John Doe"},
      {&recognizeENPersonName, "Anna Smith, «|John Doe»"},
      {&recognizeENPersonName, "Anna Smith,\" «|John Doe»"},
      // Spanish and French separate only at a lone comma.
      {&recognizeESPersonName, "«Anna Smith, |John Doe»"},
      {&recognizeFRPersonName, "«Anna Smith, |John Doe»"},
  };
  for (const Row& row : rows) {
    Marked m = parseMarked(row.line);
    Found found = recognizeHand(row.recognizer, row.line);
    ASSERT_TRUE(found.found) << row.line;
    EXPECT_EQ(found.type, "nouns") << row.line;
    EXPECT_EQ(found.start, m.start) << row.line;
    EXPECT_EQ(found.end, m.end) << row.line;
  }
}

}  // namespace
}  // namespace orvik
