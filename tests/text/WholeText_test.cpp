// The whole-text call against its definition: one ordinary touch request
// inside each token (support/TouchEveryToken.h), on the benchmark corpus, the
// sample, the mixed corpus and generated texts in every language and device
// country; and the touch marks a list cut once takes, against a cut with the
// touch.
#include "text/WholeText.h"

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../bench/Corpus.h"
#include "hostile/MixedCorpus.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "support/TouchEveryToken.h"
#include "text/TokenList.h"
#include "util/DeviceUtils.h"

namespace orvik {
namespace {

std::string describe(const AnalysisResult& r) {
  return std::to_string(r.start) + "-" + std::to_string(r.end) + " " + r.type.toUTF8() + " [" +
         r.language.toUTF8() + "] " + r.value.toUTF8();
}

std::vector<std::string> describe(const std::optional<std::vector<AnalysisResult>>& entities) {
  std::vector<std::string> lines;
  if (!entities) {
    lines.push_back("(failure)");
    return lines;
  }
  for (const AnalysisResult& r : *entities) lines.push_back(describe(r));
  return lines;
}

// The list's entities with its index read from a walk's first step, and
// with no index at all (every walk to its end).
std::vector<AnalysisResult> entitiesOnList(const oString& text, std::optional<Language> detected,
                                           bool indexFirst) {
  const Language language = requestLanguage(text, 0, detected);
  scoped_refptr<TokenList> tokens = tokenize(language, text, kNoTouch);
  if (indexFirst) tokens->keepIndex(0);
  return distinctEntities(
      entitiesOfList(tokens.get(), language, util::DeviceUtils::getDeviceCountryCode()));
}

// The whole-text answer equals the touches' answer, entity by entity, and so
// do the answers of its loop with the index read at once and never; the
// types found are added to *types.
void expectAsTouches(const oString& text, std::optional<Language> language,
                     const std::string& label, std::set<std::string>* types = nullptr) {
  const std::optional<std::vector<AnalysisResult>> touches = entitiesByTouches(text, language);
  EXPECT_EQ(describe(analyzeText(text, language)), describe(touches))
      << label << "\n" << text.toUTF8();
  EXPECT_EQ(describe(entitiesOnList(text, language, true)), describe(touches))
      << label << ", the index read at once\n" << text.toUTF8();
  EXPECT_EQ(describe(entitiesOnList(text, language, false)), describe(touches))
      << label << ", no index\n" << text.toUTF8();
  if (types != nullptr && touches) {
    for (const AnalysisResult& r : *touches) types->insert(r.type.toUTF8());
  }
}

std::string sampleText() {
  std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind("/tests/")) + "/samples/demo.txt", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class WholeTextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setCurrentTime(bench::kCorpusNow); }
  void TearDown() override {
    platform::clearSystemProperties();
    platform::clearCurrentTime();
  }
};

TEST_F(WholeTextTest, CorpusAndSampleAnswerAsTouches) {
  const std::vector<bench::CorpusText> corpus = bench::loadCorpus();
  ASSERT_GT(corpus.size(), 40u) << "corpus missing? looked in " << bench::corpusDirectory();
  std::set<std::string> types;
  for (const bench::CorpusText& text : corpus) {
    bench::applyDevice(text);
    expectAsTouches(text.text, std::nullopt, text.name, &types);
  }
  // The comparison met every kind the corpus holds.
  EXPECT_EQ(types, (std::set<std::string>{"a_beginning", "a_bridge", "a_unit", "address",
                                          "coordinates", "currency", "date", "email", "name",
                                          "nouns", "phone", "time", "twitter", "url"}));
  // The corpus as one paragraph, the way the benchmark reads it.
  bench::applyDevice("en-US", "US");
  oString all;
  for (const bench::CorpusText& text : corpus) all += text.text;
  expectAsTouches(all, std::nullopt, "the corpus in one text");

  const std::string sample = sampleText();
  ASSERT_FALSE(sample.empty());
  expectAsTouches(oString(sample.c_str()), std::nullopt, "samples/demo.txt");
}

TEST_F(WholeTextTest, MixedCorpusAnswersAsTouches) {
  for (const hostile::MixedText& row : hostile::mixedCorpus()) {
    bench::applyDevice("en-US", row.country);
    expectAsTouches(oString(row.text), row.language, row.text);
  }
}

// Pieces of every entity kind and script, and the marks the walks stop at,
// joined in random order.
const char* const kPieces[] = {
    "Call", "(650) 555-1234", "020 7946 0958", "+49 30 1234567", "( 09 ) 234 5678",
    "01 23 45 67 89", "912 345 678", "13812345678", "010-12345678", "March 5, 2012",
    "5 March 2012", "12. März 2013", "5 de marzo de 2013", "14 février 2013", "10:30 am",
    "14:30 Uhr", "8h00", "$1,299.99", "12,50 €", "20 euros", "5 kg", "3 kilos",
    "jane@example.com", "@orvik_dev", "#launch", "www.example.com/path?q=1", "http://a.example.org",
    "40°26′46″N 79°58′56″W", "Mr. John Smith", "Dr. Jane Brown", "Bank of America",
    "The White House", "El Sr. García Pérez", "M. Jean Dupont",
    "1600 Pennsylvania Ave NW, Washington, DC 20500", "10 Downing Street, London SW1A 2AA",
    "12 Queen Street, Auckland 1010", "12 Main Street, Dublin 4, Ireland",
    "Oudlaan 5, 3515 GA Utrecht", "Friedrichstraße 123, 10117 Berlin", "Calle Mayor 5, 28013 Madrid",
    "21 rue Nationale, 75013 Paris", "PO Box 12", "SW1A1AA", "GIR 0AA", "Frankfurt am Main",
    "我在ABC公司", "電話 (02) 2345-6789", "日本語のテキスト", "서울 전화", "😀", "a", "I", "1", "7",
    "x", "(", ")", "-", ",", ".", ":", "\"", "the", "and", "of", "on", "Street", "Box",
};
const char* const kJoins[] = {" ", " ", " ", "  ", ", ", ". ", "\n", "\r\n", " (", ") ", "-", "\t"};

std::string randomText(std::mt19937* random) {
  std::uniform_int_distribution<size_t> piece(0, sizeof(kPieces) / sizeof(kPieces[0]) - 1);
  std::uniform_int_distribution<size_t> join(0, sizeof(kJoins) / sizeof(kJoins[0]) - 1);
  std::uniform_int_distribution<int> count(1, 14);
  std::string text;
  for (int n = count(*random); n > 0; --n) {
    if (!text.empty()) text += kJoins[join(*random)];
    text += kPieces[piece(*random)];
  }
  return text;
}

TEST_F(WholeTextTest, GeneratedTextsAnswerAsTouches) {
  const std::optional<Language> languages[] = {
      kEnglish, kDutch,  kFrench,   kGerman,         kJapanese,           kKorean,
      kSpanish, kChinese, kUnknownLanguage, kChineseTraditional, std::nullopt};
  const char* const countries[] = {"US", "GB", "NZ", "IE", "NL", "DE", "ES", "FR", "CN", ""};
  std::mt19937 random(1712);
  for (const std::optional<Language>& language : languages) {
    for (const char* country : countries) {
      bench::applyDevice("en-US", country);
      for (int i = 0; i < 12; ++i) {
        const std::string text = randomText(&random);
        expectAsTouches(oString(text.c_str()), language,
                        std::string("language ") +
                            (language ? std::to_string(*language) : std::string("detected")) +
                            ", country " + country);
      }
    }
  }
}

// Runs longer than the walks go before they read the list's index (text/
// TokenIndex.h): capitalised words, number pieces, prose without a postcode
// for hundreds of tokens, each between pieces of the other texts.
const char* const kRunWords[] = {"Aaaa", "Bank", "of", "The", "Mr.", "NASA", "Smith,", "and",
                                 "the", "West", "1", "(", ")", "-", "+44", "0049", "( 0 )",
                                 "[ 030 ]", "\n", ".", "Street", "Box", "am", "Main"};
const char* const kRunPieces[] = {"1", "23", "(", ")", "-", "0", "+64", "( 09 )", "\n", "/",
                                  "[", "]", "456", "+49", "."};
const char* const kProse[] = {"lorem", "ipsum", "dolor", "sit", "amet", ",", "Lorem", "5",
                              "12", "\n", "GA", "Utrecht", "10117", "3515", "SW1A", "2AA"};

template <size_t N>
std::string run(const char* const (&words)[N], int length, std::mt19937* random) {
  std::uniform_int_distribution<size_t> word(0, N - 1);
  std::string text;
  for (int i = 0; i < length; ++i) {
    // Mostly the run's first words, which continue it.
    const char* w = (*random)() % 4 != 0 ? words[(*random)() % 3] : words[word(*random)];
    if (!text.empty() && std::string(w) != "\n") text += ' ';
    text += w;
  }
  return text;
}

TEST_F(WholeTextTest, LongRunsAnswerAsTouches) {
  const std::optional<Language> languages[] = {kEnglish, kGerman, kDutch, kSpanish,
                                               kFrench,  kUnknownLanguage, kChinese};
  const char* const countries[] = {"US", "GB", "NZ", "NL", "DE"};
  std::mt19937 random(4096);
  for (const std::optional<Language>& language : languages) {
    for (const char* country : countries) {
      bench::applyDevice("en-US", country);
      std::string text = randomText(&random);
      text += ' ' + run(kRunWords, 40 + static_cast<int>(random() % 80), &random);
      text += ' ' + randomText(&random);
      text += ' ' + run(kRunPieces, 40 + static_cast<int>(random() % 80), &random);
      text += ' ' + run(kProse, 60 + static_cast<int>(random() % 120), &random);
      text += ' ' + randomText(&random);
      expectAsTouches(oString(text.c_str()), language,
                      std::string("long runs, language ") + std::to_string(*language) +
                          ", country " + country);
    }
  }
}

TEST_F(WholeTextTest, OddTextsAnswerAsTouches) {
  bench::applyDevice("en-GB", "GB");
  const std::u16string texts[] = {
      u"\xD800 a" + std::u16string(1, u'\0') + u"b \xDC00 word 020 7946 0958",  // U+0000, lone halves
      u"😀a 😀 b😀 (650) 555-1234 😀",
      u"Call 020 7946 0958 now",  // the touch on the 9, not the 0: the British number
      u"\n\n  \t",
      u"x",
      u"日本😀語 03-1234-5678",
  };
  for (const std::u16string& units : texts) {
    for (std::optional<Language> language :
         {std::optional<Language>(kEnglish), std::optional<Language>(kJapanese),
          std::optional<Language>(kChinese), std::optional<Language>()}) {
      expectAsTouches(oString(units), language, "odd text");
    }
  }
}

// Bad input gets a clear answer: a list (maybe empty) whose entities lie in
// the text, or nothing for a text too long to read.
TEST_F(WholeTextTest, BadInputGetsAClearAnswer) {
  bench::applyDevice("en-US", "US");
  std::optional<std::vector<AnalysisResult>> none = analyzeText(oString());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  const size_t kLong = 1 << 14;
  const std::u16string texts[] = {
      std::u16string(kLong, u'.'),           // a token a unit
      std::u16string(kLong, u'1'),           // one token of digits
      std::u16string(kLong, u'a'),           // one word
      std::u16string(kLong, u'\0'),          // U+0000 throughout
      std::u16string(kLong, u'\xD800'),      // lone lead surrogates
      std::u16string(kLong, u'\xDC00'),      // lone trail surrogates
      std::u16string(kLong / 2, u' ') + u"(650) 555-1234",
  };
  for (const std::u16string& units : texts) {
    for (std::optional<Language> language :
         {std::optional<Language>(kEnglish), std::optional<Language>(kJapanese),
          std::optional<Language>(kChinese), std::optional<Language>()}) {
      std::optional<std::vector<AnalysisResult>> found = analyzeText(oString(units), language);
      ASSERT_TRUE(found) << units.size();
      for (const AnalysisResult& r : *found) {
        EXPECT_LE(0, r.start);
        EXPECT_LT(r.start, r.end);
        EXPECT_LE(r.end, static_cast<int>(units.size()));
      }
    }
  }
  std::optional<std::vector<AnalysisResult>> phone =
      analyzeText(oString(texts[6]), kEnglish);
  ASSERT_TRUE(phone);
  ASSERT_EQ(phone->size(), 1u);
  EXPECT_EQ(phone->front().type.toUTF8(), "phone");

  // Past the longest text read: nothing, at once.
  EXPECT_FALSE(analyzeText(oString(std::u16string(kMaxWholeTextUnits + 1, u'a'))));
}

// A list cut once, with one token's touch marks set, equals the list cut with
// that touch: for every position inside a token, in each cut.
TEST(TouchMarksTest, MarksAreThoseOfACutWithTheTouch) {
  const std::u16string texts[] = {
      u"Call 020 7946 0958 now. A b (c) Dr. x\n7 9",
      u"我在ABC公司。电话 010-12345678\nA",
      u"日本😀語 a  b\n c",
      std::u16string(u"\xD800 a\0b \xDC00 😀x", 11),
  };
  struct Marks {
    bool selected, mark, beginning, end;
    bool operator==(const Marks& o) const {
      return selected == o.selected && mark == o.mark && beginning == o.beginning && end == o.end;
    }
  };
  auto marksOf = [](const TokenList& list) {
    std::vector<Marks> marks;
    for (TokenList::Entry entry : list) {
      const auto* token = entry.get();
      marks.push_back({token->isSelected(), token->hasSentenceStartMark(),
                       token->isBeginningOfSentence(), token->isEndOfSentence()});
    }
    return marks;
  };
  for (Language language : {kEnglish, kChinese, kJapanese}) {
    const TextCut cut = textCutFor(language);
    for (const std::u16string& units : texts) {
      const oString text(units);
      scoped_refptr<TokenList> once = tokenize(language, text, kNoTouch);
      for (unsigned position = 0; position < text.size(); ++position) {
        scoped_refptr<TokenList> touched = tokenize(language, text, position);
        Token* inside = nullptr;
        for (TokenList::Entry entry : *once) {
          if (entry->getStartOffset() <= position && position < entry->getEndOffset()) {
            inside = entry.get();
          }
        }
        if (inside == nullptr) continue;  // the whole-text call touches inside tokens only
        ASSERT_EQ(once->size(), touched->size());
        TouchMarks marks(cut, inside, position);
        EXPECT_EQ(marks.selected(), touched->getSelectedToken() != nullptr)
            << language << " @" << position;
        EXPECT_TRUE(marksOf(*once) == marksOf(*touched)) << language << " @" << position;
      }
      // Put back: as cut.
      EXPECT_TRUE(marksOf(*once) == marksOf(*tokenize(language, text, kNoTouch)));
    }
  }
}

}  // namespace
}  // namespace orvik
