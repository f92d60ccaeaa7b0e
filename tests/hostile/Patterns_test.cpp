// Every regular expression the library compiles, searched on adversarial
// strings: long runs of what a pattern repeats, then a character that makes
// it fail. ICU backtracks, and a failing unanchored search retries from every
// position, so without the search limits of regex/RegularExpression.cpp some
// of these take minutes. With them every search here ends, and a search cut
// by a limit answers "no match" and logs its debug check.
//
// How "every" is found: this executable defines ICU's uregex_open itself, so
// the library's calls (linked statically into it) reach the definition below,
// which records the pattern and calls ICU's own (dlsym RTLD_NEXT). Every
// LazyRegex of the library is compiled, and the mixed corpus is analysed in
// every chain, which builds every lazy table; the patterns compiled at load
// time are recorded too.
//
// Not a timed test: it checks answers and that everything ends. The slowest
// pattern is printed for whoever tunes the limits (bench/README.md has the
// timings).
#include <dlfcn.h>
#include <unicode/uregex.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regex/LazyRegex.h"
#include "regex/RegularExpression.h"
#include "common/String.h"
#include "hostile/MixedCorpus.h"
#include "hostile/Request.h"
#include "platform/Clock.h"
#include "support/Device.h"
#include "support/LogCapture.h"

#define ORVIK_STRINGIFY2(x) #x
#define ORVIK_STRINGIFY(x) ORVIK_STRINGIFY2(x)

namespace {

struct Recorded {
  std::u16string pattern;
  uint32_t flags;
};

std::mutex& recordedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Recorded>& recorded() {
  static std::vector<Recorded> all;
  return all;
}

using OpenFunction = URegularExpression* (*)(const UChar*, int32_t, uint32_t, UParseError*,
                                             UErrorCode*);

OpenFunction icuOpen() {
  static const OpenFunction open =
      reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, ORVIK_STRINGIFY(uregex_open)));
  return open;
}

}  // namespace

// ICU's uregex_open (the header renames it to its versioned name), seen first
// by the library linked into this executable.
extern "C" URegularExpression* uregex_open(const UChar* pattern, int32_t patternLength,
                                           uint32_t flags, UParseError* pe, UErrorCode* status) {
  if (pattern != nullptr && status != nullptr && U_SUCCESS(*status)) {
    const size_t length = patternLength < 0 ? std::char_traits<char16_t>::length(pattern)
                                            : static_cast<size_t>(patternLength);
    std::lock_guard<std::mutex> lock(recordedMutex());
    recorded().push_back({std::u16string(pattern, length), flags});
  }
  OpenFunction open = icuOpen();
  if (open == nullptr) {
    if (status != nullptr) *status = U_UNSUPPORTED_ERROR;
    return nullptr;
  }
  return open(pattern, patternLength, flags, pe, status);
}

namespace orvik {
namespace {

// The runs: each unit repeated, as it is, and followed by a character that
// no pattern accepts after it.
const char16_t* const kUnits[] = {u"a",  u"A",  u"1",  u".",  u"-",  u"/",  u"@",  u" ",
                                  u"a.", u"1.", u"1,", u"1-", u"1/", u"a@", u"1:", u"aA1",
                                  u"1\u00b0", u"\u00e9", u"\u6211", u"a-", u"ab "};
constexpr size_t kRunLength = 20000;

std::vector<Recorded> everyPattern() {
  LazyRegex::forEach([](const LazyRegex& pattern) { pattern.get(); });
  {
    ScopedDevice device("en-US", "US");
    platform::setCurrentTime(1331000000);
    for (const hostile::MixedText& row : hostile::mixedCorpus()) {
      const oString text(row.text);
      for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        hostile::answerLine(text, position, row.language, oString(row.country));
      }
    }
    platform::clearCurrentTime();
  }
  std::lock_guard<std::mutex> lock(recordedMutex());
  std::vector<Recorded> unique;
  for (const Recorded& r : recorded()) {
    bool seen = false;
    for (const Recorded& u : unique) seen = seen || (u.pattern == r.pattern && u.flags == r.flags);
    if (!seen) unique.push_back(r);
  }
  return unique;
}

oRegex* compileRecorded(const Recorded& r) {
  UParseError pe;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* expression = icuOpen()(r.pattern.data(),
                                             static_cast<int32_t>(r.pattern.size()), r.flags,
                                             &pe, &status);
  if (U_FAILURE(status)) return nullptr;
  return new oRegex(expression);
}

// A LazyRegex is never null: one whose pattern does not compile would match
// nothing, silently, at run time. Here it fails.
TEST(PatternsTest, EveryLazyPatternCompiles) {
  int count = 0;
  LazyRegex::forEach([&](const LazyRegex& pattern) {
    EXPECT_TRUE(pattern->isValid()) << pattern.pattern();
    ++count;
  });
  EXPECT_GT(count, 20);
}

TEST(PatternsTest, EveryCompiledPatternEndsOnAdversarialRuns) {
  ASSERT_NE(icuOpen(), nullptr);
  const std::vector<Recorded> patterns = everyPattern();
  // Dozens of grammars and recognisers: far more than a handful.
  EXPECT_GT(patterns.size(), 100u);

  std::vector<oString> texts;
  for (const char16_t* unit : kUnits) {
    std::u16string run;
    while (run.size() < kRunLength) run += unit;
    texts.push_back(oString(run));
    texts.push_back(oString(run + u"!"));
    texts.push_back(oString(run + u"\x01"));
  }

  LogCapture log;  // a search cut by a limit logs its check
  double slowestMs = 0;
  std::string slowest;
  for (const Recorded& r : patterns) {
    oRegex* regex = compileRecorded(r);
    ASSERT_NE(regex, nullptr) << oString(r.pattern).toUTF8();
    for (const oString& text : texts) {
      const auto start = std::chrono::steady_clock::now();
      int at = 0;
      unsigned length = 0;
      if (regex->find(text, &at, &length, 0)) {
        EXPECT_LE(static_cast<size_t>(at) + length, text.size());
      }
      regex->matches(text, 0);
      regex->find(text, &at, &length, static_cast<unsigned>(text.size() / 2));
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (ms > slowestMs) {
        slowestMs = ms;
        slowest = oString(r.pattern).toUTF8() + " on " +
                  oString(text.substr(0, 4)).toUTF8() + "... (" + std::to_string(text.size()) +
                  " units)";
      }
    }
    delete regex;
  }
  std::printf("%zu patterns; slowest: %.1f ms for %s\n", patterns.size(), slowestMs,
              slowest.c_str());
}

// oRegex answers many searches without ICU (a text too short or too long for
// any match, a first unit no match can begin with, an ending or a start no
// match has). For every pattern the library compiles, over every word of the
// mixed corpus, changed at its ends, runs of each length and short texts of
// tricky characters, its answers must be ICU's own.
TEST(PatternsTest, ShortcutsGiveIcusAnswersForEveryCompiledPattern) {
  ASSERT_NE(icuOpen(), nullptr);
  const std::vector<Recorded> patterns = everyPattern();
  std::vector<std::u16string> texts;
  for (const hostile::MixedText& row : hostile::mixedCorpus()) {
    const std::u16string text = oString(row.text);
    size_t begin = 0;
    while (begin < text.size()) {
      size_t end = text.find(u' ', begin);
      if (end == std::u16string::npos) end = text.size();
      if (end > begin) {
        // The word, and the word changed at either end in ways that trip a
        // shortcut: a line terminator, a character that folds to two, the
        // long s and the Kelvin sign (which fold to ASCII), an ideograph.
        const std::u16string word = text.substr(begin, end - begin);
        texts.push_back(word);
        for (const char16_t* edge : {u"\n", u"s", u"\u00df", u"\u017f", u"\u212a", u"\u6211"}) {
          texts.push_back(word + edge);
          texts.push_back(edge + word);
        }
        if (word.size() > 1) texts.push_back(word.substr(1));
        if (word.size() > 1) texts.push_back(word.substr(0, word.size() - 1));
      }
      begin = end + 1;
    }
  }
  for (const char16_t* unit : {u"1", u"a", u"A", u"\u00df", u"\U0001D7CE", u"1.", u"a-"}) {
    std::u16string run;
    for (int n = 0; n < 16; ++n, run += unit) texts.push_back(run);
  }
  // Short texts drawn from characters the patterns treat specially (a fixed
  // seed: the same texts every run).
  const std::u16string alphabet =
      u"aAzZsSkKfF019.,-/:;+$#@'\"()\u00b0\u2032\u2033 \u00e9\u00df\u1e9e\u017f\u212a\ufb00"
      u"\u00fc\u20ac\u6211\u30ab\ud55c\uff11\u2028\n\r\u0301\xD83D\xDE00\xDC00";
  std::mt19937 random(20261230);
  for (int n = 0; n < 400; ++n) {
    std::u16string text;
    for (unsigned length = 1 + random() % 8; length > 0; --length) {
      text += alphabet[random() % alphabet.size()];
    }
    texts.push_back(text);
  }

  int compared = 0;
  for (const Recorded& r : patterns) {
    std::unique_ptr<oRegex> regex(compileRecorded(r));
    ASSERT_TRUE(regex) << oString(r.pattern).toUTF8();
    UParseError pe;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* icu = icuOpen()(r.pattern.data(), static_cast<int32_t>(r.pattern.size()),
                                        r.flags, &pe, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (const std::u16string& text : texts) {
      const oString ours(text);
      uregex_setText(icu, text.data(), static_cast<int32_t>(text.size()), &status);
      for (int32_t from = 0; from < 2 && from < static_cast<int32_t>(text.size()); ++from) {
        int start = -2;
        unsigned length = 0;
        const bool found = regex->find(ours, &start, &length, static_cast<unsigned>(from));
        const bool icuFound = uregex_find(icu, from, &status);
        SCOPED_TRACE(oString(r.pattern).toUTF8() + " on \"" + ours.toUTF8() + "\" from " +
                     std::to_string(from));
        ASSERT_EQ(found, icuFound != 0);
        if (found) {
          EXPECT_EQ(start, uregex_start(icu, 0, &status));
          EXPECT_EQ(static_cast<int32_t>(length), uregex_end(icu, 0, &status) - start);
        }
        ASSERT_EQ(regex->matches(ours, static_cast<unsigned>(from)),
                  uregex_matches(icu, from, &status) != 0);
        ++compared;
      }
    }
    uregex_close(icu);
    ASSERT_TRUE(U_SUCCESS(status));
  }
  EXPECT_GT(compared, 10000);
}

// The limits themselves: a search that would backtrack for minutes answers
// "no match" and logs the failed status check of its call; the same patterns
// still answer on text that needs no backtracking.
TEST(PatternsTest, ASearchCutByALimitAnswersNoMatch) {
  std::unique_ptr<oRegex> regex(oRegex::create("(?:a|b)*c", true));
  ASSERT_TRUE(regex);
  const oString run(std::u16string(40000, u'a'));
  {
    LogCapture log;
    int start = 0;
    unsigned length = 7;
    EXPECT_FALSE(regex->find(run, &start, &length, 0));
    EXPECT_EQ(start, -1);
    EXPECT_EQ(length, 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].tag, "common/RegularExpression(229) ");
    EXPECT_EQ(log.lines()[0].message, "Check failed: U_SUCCESS(status). ");
  }
  {
    // A cut search is not remembered as an answer: asked again (here of a
    // short text the copy could remember), it is cut and logged again.
    std::unique_ptr<oRegex> slow(oRegex::create("^(?:(?:a|aa)+)+b", true));
    ASSERT_TRUE(slow);
    const oString shortRun(std::u16string(16, u'a'));
    LogCapture log;
    for (int again = 0; again < 2; ++again) EXPECT_FALSE(slow->find(shortRun, nullptr, nullptr, 0));
    EXPECT_EQ(log.lines().size(), 2u);
  }
  std::unique_ptr<oRegex> nested(oRegex::create("^(a+)+$", true));
  ASSERT_TRUE(nested);
  {
    LogCapture log;
    // A text no shortcut rules out (it begins and ends as a match may), so
    // that ICU runs and meets the limit at the "!".
    EXPECT_FALSE(nested->matches(oString(run + u"!aa"), 0));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].tag, "common/RegularExpression(159) ");
  }
  // The next search on the same copy starts afresh.
  EXPECT_TRUE(regex->find(oString(u"aabc"), nullptr, nullptr, 0));
  EXPECT_TRUE(nested->matches(run, 0));
}

// Long tokens that are really entities keep their answers: the limits leave
// room for far longer work than ordinary text needs.
TEST(PatternsTest, LongTokensThatAreEntitiesStillAnswer) {
  ScopedDevice device("en-US", "US");
  std::u16string url = u"see https://example.com/";
  for (int i = 0; i < 10000; ++i) url += u"a/";
  std::u16string email = u"mail " + std::u16string(10000, u'a') + u"@" +
                         std::u16string(10000, u'b') + u".com now";
  std::u16string number = u"add 1";
  for (int i = 0; i < 5000; ++i) number += u",000";
  number += u".5 kg now";
  struct Row {
    std::u16string text;
    const char* type;
  };
  for (const Row& row : {Row{url + u" now", "url"}, Row{email, "email"}, Row{number, "a_unit"}}) {
    const std::optional<AnalysisResult> result = analyzeRequest(oString(row.text), 6, kEnglish);
    ASSERT_TRUE(result) << row.type;
    EXPECT_EQ(result->type.toUTF8(), row.type);
  }
}

}  // namespace
}  // namespace orvik
