// Bad input always gets an answer: null, or a span inside the text with a
// type. Every text below is touched at every position (and at -1, past the
// end, INT_MAX and INT_MIN) in the chain of every language, detected or
// forced, on devices of several countries. Run in the sanitizer builds too,
// where a read past a token or a surrogate pair cut in half is a report.
//
// (A null Java string is the JNI entry's case: tests/text/TextAnalyzer_test.)
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "support/LogCapture.h"
#include "text/TextAnalyzer.h"

namespace orvik {
namespace {

const std::vector<std::optional<Language>> kLanguages = {
    std::nullopt, kEnglish, kDutch,   kFrench,           kGerman,
    kJapanese,    kKorean,  kSpanish, kChinese,          kUnknownLanguage,
    kChineseTraditional};
const char* const kCountries[] = {"US", "GB", "NZ", ""};

// The answer must be null or a non-empty span inside the text with a type.
void expectSane(const oString& text, int position, std::optional<Language> language,
                const std::string& what) {
  const std::optional<AnalysisResult> result = analyzeRequest(text, position, language);
  if (!result) return;
  const int length = static_cast<int>(text.size());
  EXPECT_LE(0, result->start) << what << " at " << position;
  EXPECT_LT(result->start, result->end) << what << " at " << position;
  EXPECT_LE(result->end, length) << what << " at " << position;
  EXPECT_FALSE(result->type.empty()) << what << " at " << position;
}

std::vector<int> outsidePositions(const oString& text) {
  const int length = static_cast<int>(text.size());
  return {-1, length, length + 1, INT_MAX, INT_MIN};
}

// Every position of every text, in every chain.
void expectSaneEverywhere(const std::vector<std::pair<std::string, oString>>& texts) {
  for (const char* country : kCountries) {
    ScopedDevice device("en-US", country);
    for (const auto& [what, text] : texts) {
      for (const std::optional<Language>& language : kLanguages) {
        for (int position = 0; position < static_cast<int>(text.size()); ++position) {
          expectSane(text, position, language, what);
        }
        for (int position : outsidePositions(text)) {
          EXPECT_FALSE(analyzeRequest(text, position, language))
              << what << ": a touch outside the text selects nothing (" << position << ")";
        }
      }
    }
  }
}

oString units(std::u16string u) { return oString(u); }

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setCurrentTime(1331000000); }
  void TearDown() override { platform::clearCurrentTime(); }

  // Lone surrogates are logged where they are met; that is expected here.
  LogCapture quiet_;
};

TEST_F(BadInputTest, EmptyTextSelectsNothing) {
  ScopedDevice device("en-US", "US");
  for (const std::optional<Language>& language : kLanguages) {
    for (int position : {-1, 0, 1, INT_MAX, INT_MIN}) {
      EXPECT_FALSE(analyzeRequest(oString(), position, language)) << position;
    }
  }
}

TEST_F(BadInputTest, LoneSurrogatesAndNul) {
  expectSaneEverywhere({
      {"lone lead", units(u"\xD83D")},
      {"lone trail", units(u"\xDE00")},
      {"lead at the end", units(u"call (650) 555-1234 \xD83D")},
      {"trail at the start", units(u"\xDE00 jane@example.com")},
      {"pair reversed", units(u"ab\xDE00\xD83D" u"cd 5 kg")},
      {"leads in a word", units(u"Mr\xD800. John\xDBFF Smith")},
      {"surrogates in digits", units(u"(650)\xD800 555-1234\xDC00")},
      {"NUL alone", units(std::u16string(1, u'\0'))},
      {"NUL inside words", units(std::u16string(u"call\0(650) 555-1234\0today", 26))},
      {"NUL inside an address",
       units(std::u16string(u"10 Downing Street,\0London SW1A\0" u"2AA", 34))},
      {"NUL in a date", units(std::u16string(u"March\0" u"5, 2012", 13))},
      {"noncharacters", units(u"\xFFFF\xFFFE 5 kg \xFDD0")},
  });
}

TEST_F(BadInputTest, EveryLineTerminator) {
  std::vector<std::pair<std::string, oString>> texts;
  for (const char16_t* ending :
       {u"\n", u"\r", u"\r\n", u"\v", u"\f", u"\u0085", u"\u2028", u"\u2029", u"\n\n\r\r"}) {
    const std::u16string terminator(ending);
    texts.push_back({"terminator " + oString(terminator).toUTF8(),
                     units(u"Call (650) 555-1234" + terminator + u"10 Downing Street" +
                           terminator + u"London SW1A 2AA" + terminator + u"Mr. John" +
                           terminator + u"Smith on 5" + terminator + u"March 2012" +
                           terminator)});
    texts.push_back({"only terminators", units(terminator + terminator + terminator)});
  }
  expectSaneEverywhere(texts);
}

TEST_F(BadInputTest, TextsOfOnlyDelimiters) {
  expectSaneEverywhere({
      {"spaces", units(u"     ")},
      {"tabs and ends", units(u"\t\n\r\t \n")},
      {"commas", units(u",,,,,,")},
      {"full stops", units(u"......")},
      {"brackets", units(u"()[]{}<>")},
      {"punctuation", units(u"!?;:'\"-_/\\|@#$%^&*+=~`")},
      {"ideographic punctuation", units(u"\u3000\u3001\u3002\uFF0C\uFF0E")},
      {"no-break spaces", units(u"\u00A0\u2007\u202F\uFEFF")},
  });
}

// 100,000 one-character tokens: walks that join neighbours (names, phones,
// addresses) meet a run as long as the text. Before the name run was built
// in linear time, the digits alone took seconds.
TEST_F(BadInputTest, HundredThousandOneCharacterTokens) {
  ScopedDevice device("en-US", "US");
  for (const char16_t* unit : {u"a ", u"1 ", u"A ", u". ", u"\u6211", u"1\n"}) {
    std::u16string repeated;
    for (int i = 0; i < 100000; ++i) repeated += unit;
    const oString text(repeated);
    const int length = static_cast<int>(text.size());
    for (const std::optional<Language>& language :
         {std::optional<Language>(), std::optional<Language>(kEnglish),
          std::optional<Language>(kSpanish), std::optional<Language>(kChinese),
          std::optional<Language>(kJapanese)}) {
      for (int position : {0, length / 2, length - 1}) {
        expectSane(text, position, language, "100,000 tokens of " + oString(unit).toUTF8());
      }
    }
  }
}

// A megabyte of text, ordinary and not, touched in the middle and past the
// end, through the word and the Chinese tokenizer.
TEST_F(BadInputTest, OneMegabyteTexts) {
  ScopedDevice device("en-US", "US");
  const size_t kUnits = 1 << 20;
  for (const char16_t* unit : {u"lorem ipsum dolor ", u"a", u"1.", u"Aaaa ", u"\U0001F600"}) {
    std::u16string repeated;
    while (repeated.size() < kUnits) repeated += unit;
    const oString text(repeated);
    const int length = static_cast<int>(text.size());
    for (const std::optional<Language>& language :
         {std::optional<Language>(kEnglish), std::optional<Language>(kChinese)}) {
      expectSane(text, length / 2, language, "1 MB of " + oString(unit).toUTF8());
      EXPECT_FALSE(analyzeRequest(text, INT_MAX, language));
    }
  }
}

}  // namespace
}  // namespace orvik
