/*
 * Pins down how a language is chosen for a text, a language code or the device, and how separators
 * are found in a text. Detection keeps a guess only when it is reliable or CJK, and each thread
 * remembers its last text, so the order of the detect() calls matters in the memory test. The
 * device tests change shared system properties and capture the log, so they must put the
 * properties back before they end.
 */
#include "LanguageDetector.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

TEST(LanguageDetectorTest, DetectsReliableTexts) {
  struct Case {
    const char* text;
    Language language;
  } cases[] = {
      {"The meeting has been moved to next Thursday afternoon, because most of the team "
       "will be travelling on Monday and Tuesday.",
       kEnglish},
      {"Das Treffen wurde auf nächsten Donnerstag verschoben, weil die meisten Kollegen am "
       "Montag und Dienstag unterwegs sind.",
       kGerman},
      {"La réunion a été déplacée à jeudi prochain, parce que la plupart de l'équipe sera "
       "en déplacement lundi et mardi.",
       kFrench},
      {"La reunión se ha trasladado al próximo jueves, porque la mayoría del equipo estará "
       "de viaje el lunes y el martes.",
       kSpanish},
      {"De vergadering is verplaatst naar volgende week donderdag, omdat het grootste deel "
       "van het team maandag en dinsdag op reis is.",
       kDutch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageDetector::detect(oString(c.text), 0), c.language) << c.text;
  }
}

TEST(LanguageDetectorTest, PositionDoesNotChangeTheAnswer) {
  const oString text("Das Treffen wurde auf nächsten Donnerstag verschoben, weil die meisten "
                     "Kollegen am Montag und Dienstag unterwegs sind.");
  // Before the text, at its start, inside it and past its end: an out-of-range position is
  // accepted and has no effect on the answer.
  for (int position : {-5, 0, 10, 1000}) {
    EXPECT_EQ(LanguageDetector::detect(text, position), kGerman) << position;
  }
}

TEST(LanguageDetectorTest, UnsureGuessesAreUnknownUnlessCJK) {
  // Too short to be sure of: the detector's guess is not kept.
  for (const char* text : {"", "ok", "12:30", "(650) 555-1234", "Paris"}) {
    EXPECT_EQ(LanguageDetector::detect(oString(text), 0), kUnknownLanguage) << text;
  }
  // A CJK guess is kept even when the detector calls it unreliable (it does
  // so for this short mixed text).
  EXPECT_EQ(LanguageDetector::detect(oString("我在ABC公司上班"), 0), kChineseTraditional);
  EXPECT_EQ(LanguageDetector::detect(oString("今天天气很好，我们去公园散步吧。"), 0), kChinese);
  EXPECT_EQ(LanguageDetector::detect(oString("こんにちは、元気ですか"), 0), kJapanese);
  EXPECT_EQ(LanguageDetector::detect(oString("안녕하세요"), 0), kKorean);
}

// A thread remembers its last text, exactly: a text of the same length one
// unit apart is detected again (each pair below is answered differently),
// and a remembered answer is the answer a thread without memory gives.
TEST(LanguageDetectorTest, RemembersOnlyTheSameText) {
  const struct {
    const char* first;
    Language firstLanguage;
    const char* changed;  // one unit differs
    Language changedLanguage;
  } cases[] = {
      {"中文", kChineseTraditional, "中の", kJapanese},
      {"我在ABC公司上班", kChineseTraditional, "我在ABC公司上は", kJapanese},
  };
  for (const auto& c : cases) {
    const oString first(c.first);
    const oString changed(c.changed);
    // Equal lengths keep the pair meaningful: were they different, a memory that compared only
    // lengths would pass too.
    ASSERT_EQ(first.length(), changed.length());
    // The second round asks for the first text again after the changed one has replaced it, so the
    // switch is tested in both directions.
    for (int repeat = 0; repeat < 2; ++repeat) {
      EXPECT_EQ(LanguageDetector::detect(first, 0), c.firstLanguage) << c.first;
      // Repeats the text just detected, so this is the call that memory can answer; the new
      // position must not alter the result.
      EXPECT_EQ(LanguageDetector::detect(first, 1), c.firstLanguage) << c.first;
      EXPECT_EQ(LanguageDetector::detect(changed, 0), c.changedLanguage) << c.changed;
    }
  }
  // Each thread has its own memory: here the last text is "我在ABC公司上は".
  Language elsewhere = kUnknownLanguage;
  // join() comes before elsewhere is read, so the write in the other thread is finished and there
  // is no data race.
  std::thread([&elsewhere] { elsewhere = LanguageDetector::detect(oString("中文"), 0); }).join();
  EXPECT_EQ(elsewhere, kChineseTraditional);
  // Same text as this thread's last one: the detection of another text on the other thread must
  // not have changed what is answered here.
  EXPECT_EQ(LanguageDetector::detect(oString("我在ABC公司上は"), 0), kJapanese);
}

TEST(LanguageDetectorTest, HostileTextsAnswer) {
  oString loneSurrogates(u"word \xD800 and \xDC00 word \xD800");
  EXPECT_EQ(LanguageDetector::detect(loneSurrogates, 0), kUnknownLanguage);
  oString nul(u"text with a \u0000 inside");
  // No answer is asserted: the call only has to return.
  LanguageDetector::detect(nul, 0);
  oString big;
  while (big.size() < (1u << 20)) big += u"The quick brown fox jumps over the lazy dog. ";
  // The loop appends 45 units at a time and stops at the first size of at least 1,048,576, which
  // is 23,302 sentences or 1,048,590 units.
  EXPECT_EQ(LanguageDetector::detect(big, 0), kEnglish);
}

TEST(LanguageDetectorTest, LanguageFromString) {
  struct Case {
    const char* code;
    Language language;
  } cases[] = {
      {"fr", kFrench},  {"de", kGerman},       {"es", kSpanish},
      {"en", kEnglish}, {"nl", kDutch},        {"cn", kChinese},
      {"en-US", kEnglish}, {"EN", kEnglish},   {"De-at", kGerman},
      {"zh", kUnknownLanguage}, {"ja", kUnknownLanguage}, {"", kUnknownLanguage},
      {"-en", kUnknownLanguage}, {"eng", kUnknownLanguage}, {"en_US", kUnknownLanguage},
  };
  for (const Case& c : cases) {
    // The part before a hyphen must be exactly a known two-letter code, in either case: "De-at"
    // gives kGerman, while "eng" is no match for "en". An underscore does not end the code, so
    // "en_US" is unknown.
    EXPECT_EQ(LanguageDetector::languageFromString(oString(c.code)), c.language) << c.code;
  }
}

TEST(LanguageDetectorTest, DeviceLanguage) {
  {
    ScopedDevice device("en-US", "");
    EXPECT_EQ(LanguageDetector::getDeviceLanguage(), kEnglish);
  }
  {
    ScopedDevice device("zh", "");
    EXPECT_EQ(LanguageDetector::getDeviceLanguage(), kUnknownLanguage);
  }
  {
    // Unset is no failure: no log line.
    ScopedDevice device("", "");
    LogCapture log;
    EXPECT_EQ(LanguageDetector::getDeviceLanguage(), kUnknownLanguage);
    EXPECT_TRUE(log.lines().empty());
  }
  {
    platform::setSystemPropertyUnreadable(platform::kPropertyLanguage);
    LogCapture log;
    for (int request = 0; request < 3; ++request) {  // logged the first time only
      EXPECT_EQ(LanguageDetector::getDeviceLanguage(), kUnknownLanguage);
    }
    // Cleared before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // the property unreadable for later tests.
    platform::clearSystemProperties();
    // ASSERT rather than EXPECT, since lines()[0] is read next and must exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, platform::kLogError);
    // The tag is compared whole, including the number in brackets and the trailing space.
    EXPECT_EQ(log.lines()[0].tag, "LanguageDetector(140) ");
    EXPECT_EQ(log.lines()[0].message, "Failed to retrieve system language");
  }
}

TEST(LanguageDetectorTest, NamesAndClasses) {
  EXPECT_EQ(LanguageDetector::stringFromlanguage(kEnglish), oString("ENGLISH"));
  EXPECT_EQ(LanguageDetector::stringFromlanguage(kUnknownLanguage), oString("Unknown"));
  // A value outside the named languages must still give some text; which text is left open.
  EXPECT_FALSE(LanguageDetector::stringFromlanguage(static_cast<Language>(100000)).empty());

  for (Language cjk : {kJapanese, kKorean, kChinese, kChineseTraditional}) {
    EXPECT_TRUE(LanguageDetector::IsCJKLanguage(cjk)) << cjk;
  }
  for (Language other : {kEnglish, kDutch, kFrench, kGerman, kSpanish, kUnknownLanguage}) {
    EXPECT_FALSE(LanguageDetector::IsCJKLanguage(other)) << other;
  }
}

TEST(LanguageDetectorTest, FindSeperator) {
  // Indexes: a 0, b 1, space 2, c 3, d 4, ( 5, e 6, f 7, ) 8, U+3000 9, g 10. The space, both
  // brackets and the ideographic space count as separators.
  const oString text(u"ab cd(ef)\u3000g");
  EXPECT_EQ(LanguageDetector::findSeperator(text, 0, true), 2u);
  // The search includes its starting position: from 2 it finds the space at 2 itself.
  EXPECT_EQ(LanguageDetector::findSeperator(text, 2, true), 2u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, 3, true), 5u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, 7, true), 8u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, 9, true), 9u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, 10, true), kNpos);
  // With false the search runs backwards: from 4 it passes d and c and stops at the space at 2.
  EXPECT_EQ(LanguageDetector::findSeperator(text, 4, false), 2u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, 1, false), kNpos);
  // A backward start past the end is treated as the end, so 100 finds the last separator, at 9; a
  // start of -1 has nothing before it and gives kNpos.
  EXPECT_EQ(LanguageDetector::findSeperator(text, 100, false), 9u);
  EXPECT_EQ(LanguageDetector::findSeperator(text, -1, false), kNpos);
  EXPECT_EQ(LanguageDetector::findSeperator(oString(), 0, true), kNpos);
}

}  // namespace
}  // namespace orvik
