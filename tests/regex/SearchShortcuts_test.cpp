// oRegex answers some searches without running them, from a table of first
// code units that cannot begin an accepted text. It must give exactly what ICU
// gives. These tests
// compare oRegex with ICU itself over patterns chosen to trip a shortcut:
// anchors at either end, word boundaries, lookahead and lookbehind, empty
// matches, case folding that changes a character's length (ß, ﬀ, the Kelvin
// sign), and texts starting with every kind of unit.
#include <unicode/uregex.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {
namespace {

struct IcuAnswer {
  bool found = false;
  int start = -1;
  int end = -1;
  bool matches = false;
};

// The reference: a fresh ICU expression, searched directly.
IcuAnswer askIcu(const std::u16string& pattern, bool ignoreCase, const std::u16string& text,
                 int from) {
  IcuAnswer answer;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* re =
      uregex_open(pattern.data(), static_cast<int32_t>(pattern.size()),
                  ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  uregex_setText(re, text.data(), static_cast<int32_t>(text.size()), &status);
  answer.found = uregex_find(re, from, &status);
  if (answer.found) {
    answer.start = uregex_start(re, 0, &status);
    answer.end = uregex_end(re, 0, &status);
  }
  answer.matches = uregex_matches(re, from, &status);
  uregex_close(re);
  EXPECT_TRUE(U_SUCCESS(status));
  return answer;
}

const char* const kPatterns[] = {
    "^\\d{5}$",           "[0-9]{5}",
    "^[A-Z]{2}$",         "[A-Za-z]{1,2}[0-9]{1,2}",
    "^(straße|strasse)$/i", "^ss$/i",
    "^ff$/i",             "^k$/i",
    "\\b[a-z]+\\b",       "\\b,",
    "\\B",                "$",
    "^$",                 "(?<=a)b",
    "(?<=a)",             "x*",
    "^(?=\\d)\\w+",       "^(?!x).+",
    "^\\.$",              "^.*\\..*\\.$",
    "\\b([A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4})\\b/i",
    "^(([A-Z]{3,5})?(met(er(s)?|re(n|s)?)|f(oo|ee)t|inch(es)?))$/i",
    "^[\\u00C0-\\u024F]+$", "^\\p{Lu}",
    "(?m)^b",             "(?i)^abc",
    "^[\\u4E00-\\u9FFF]$", "\\p{Han}+",
    "^\\p{Han}\\d+$",       "^[\\u3000-\\u303F]",
    // Length bounds: a final line terminator, supplementary digits, case
    // folding across lengths, alternatives of other lengths.
    "^\\d{2}$",           "^(ab|cde){1,2}$",
    "^[a-z]{2}$/i",        "^(ss|x)$/i",
    "^(D-)?\\d{5}(-\\d{5})?$", "(?:of|in)\\b",
    "^fu\u00df$/i",       "^(\uFB00|x)$/i",
};

std::vector<std::u16string> texts() {
  std::vector<std::u16string> all = {
      u"12345", u"1234", u"123456", u"a12345", u"SW1A", u"sw1a", u"1AA", u"GA", u"ga", u"G",
      u"straße", u"STRASSE", u"Strasse", u"ss", u"ß", u"SS", u"ﬀ", u"ff", u"FF", u"k",
      u"K", u"\u212A", u"the", u"a,", u",", u"ab", u"a", u"b", u"x", u"xx", u"4two", u"two",
      u".", u"U.S.A.", u"1.", u"anna@example.com", u"ANNA@EXAMPLE.COM", u"meters", u"feet",
      u"kilometres", u"ÀÉÎ", u"Émile", u"émile", u"\u00DF\u00DF", u"a\nb", u"\u0301a",
      u"\U0001F600x", u"\xD83D", u"\xDC00", u"9", u"\u0663\u0664\u0665\u0666\u0667",
      u"12\n", u"12\r\n", u"12\u2028", u"12\f", u"12\u0085", u"\U0001D7CE\U0001D7CF",
      u"\U0001D7CE2", u"abab", u"cdecde", u"abcde", u"ababab", u"D-12345", u"12345-12345",
      u"D-12345-1234", u"\xD83D\xD83D", u"SS", u"\u017F\u017F", u"\u1E9E", u"of", u"i", u"fuss", u"FUSS", u"fus",
      u"fu\u00df", u"FU\u1E9E", u"fu\u017Fs", u"fusss", u"fu\u00dfs", u"\u00df\u00df\u00df",
  };
  // Every one-unit text of the table's range, and a few beyond it.
  for (char16_t c = 1; c < 0x260; ++c) all.push_back(std::u16string(1, c));
  // Beyond it verdicts share a small cache: units that take the same entry
  // (0x4E00, 0x4E40, ...) and come back in turn, alone and leading a text.
  for (char16_t c : {0x300, 0x301, 0x3000, 0x3002, 0x3042, 0x4E00, 0x4E40, 0x4E80, 0x4E01,
                     0x9FA5, 0xFF10, 0xFF21, 0xFFFD}) {
    all.push_back(std::u16string(1, c));
    all.push_back(std::u16string(1, c) + u"12345");
    all.push_back(std::u16string(1, c) + std::u16string(1, 0x4E00));
  }
  return all;
}

// Asks oRegex and ICU the same questions and compares every answer.
void compareAll(int rounds) {
  const std::vector<std::u16string> samples = texts();
  for (const char* source : kPatterns) {
    std::u16string pattern = oString(source);
    bool ignoreCase = false;
    if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, u"/i") == 0) {
      pattern.resize(pattern.size() - 2);
      ignoreCase = true;
    }
    oRegex* regex = oRegex::create(source, true);
    ASSERT_NE(regex, nullptr) << source;
    for (int round = 0; round < rounds; ++round) {
      for (const std::u16string& text : samples) {
        for (int from = 0; from < static_cast<int>(text.size()) && from < 2; ++from) {
          const IcuAnswer icu = askIcu(pattern, ignoreCase, text, from);
          int start = -2;
          unsigned length = 99;
          const bool found = regex->find(oString(text), &start, &length, static_cast<unsigned>(from));
          SCOPED_TRACE(std::string(source) + " on \"" + oString(text).toUTF8() + "\" from " +
                       std::to_string(from) + " round " + std::to_string(round));
          ASSERT_EQ(found, icu.found);
          if (found) {
            EXPECT_EQ(start, icu.start);
            EXPECT_EQ(static_cast<int>(length), icu.end - icu.start);
          }
          ASSERT_EQ(regex->matches(oString(text), static_cast<unsigned>(from)), icu.matches);
        }
      }
    }
    delete regex;
  }
}

TEST(SearchShortcuts, FirstUnitVerdictsAgreeWithIcu) {
  // The second round is answered from what the first one learnt.
  compareAll(2);
}

// A thread's copy answers a repeat of its last question from memory: the
// answer must follow the text's content (the same buffer rewritten in
// place), the start, the kind of search, and texts too long to remember.
TEST(SearchShortcuts, RepeatedQuestionsFollowTheText) {
  const std::u16string pattern = u"\\d+";
  std::unique_ptr<oRegex> regex(oRegex::create(oString(pattern), true));
  ASSERT_TRUE(regex);
  oString text(u"a12");
  const std::u16string longText = u"abcdefghijklmnopqrstuvwxyz 1234567890";
  const std::vector<std::u16string> contents = {u"a12", u"a12", u"abc", u"a12", u"123", u"x9",
                                                u"x9", longText, longText, u"a12"};
  for (int round = 0; round < 2; ++round) {
    for (const std::u16string& content : contents) {
      text.assign(content);  // same object, new content
      for (int from = 0; from < 3; ++from) {
        const IcuAnswer icu = askIcu(pattern, false, content, from);
        for (int again = 0; again < 2; ++again) {
          int start = -2;
          unsigned length = 99;
          SCOPED_TRACE(oString(content).toUTF8() + " from " + std::to_string(from));
          ASSERT_EQ(regex->find(text, &start, &length, static_cast<unsigned>(from)), icu.found);
          if (icu.found) {
            EXPECT_EQ(start, icu.start);
            EXPECT_EQ(static_cast<int>(length), icu.end - icu.start);
          }
          ASSERT_EQ(regex->matches(text, static_cast<unsigned>(from)), icu.matches);
        }
      }
    }
  }
}

TEST(SearchShortcuts, ThreadsLearningTheSameVerdictsAgree) {
  // Eight threads ask one fresh expression about the same first units at
  // once, so that they learn the verdicts together.
  const std::u16string pattern = u"^(?:[A-Z]{1,2}[0-9]|\\d{5}|\u4E2D\\d)";
  oRegex* regex = oRegex::create(oString(pattern), true);
  ASSERT_NE(regex, nullptr);
  std::vector<std::u16string> samples;
  for (char16_t c = 1; c < 0x260; ++c) samples.push_back(std::u16string(1, c) + u"1234");
  for (char16_t c = 0x4E00; c < 0x4F00; ++c) samples.push_back(std::u16string(1, c) + u"1");
  std::vector<bool> expected;
  for (const std::u16string& text : samples) expected.push_back(askIcu(pattern, false, text, 0).found);

  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < samples.size(); ++i) {
        const size_t k = (i + static_cast<size_t>(t) * 97) % samples.size();
        if (regex->find(oString(samples[k])) != expected[k]) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  delete regex;
}

}  // namespace
}  // namespace orvik
