// The C interface's whole-text call (orvik_get_text_entities): the answers of
// one touch per token through orvik_get_text_entity, its bad-input and
// failure contract, release safety, and device settings that stay with their
// call and their thread.
#include "orvik.h"

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Entity.h"
#include "common/String.h"
#include "hostile/MixedCorpus.h"
#include "platform/Clock.h"
#include "platform/ScopedRequestDevice.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "text/TextAnalyzer.h"
#include "text/WholeText.h"

namespace orvik {
namespace {

const uint16_t* units(const std::u16string& text) {
  return reinterpret_cast<const uint16_t*>(text.data());
}

std::string orNull(const char* s) { return s ? s : "NULL"; }
const char* orEmpty(const char* s) { return s ? s : ""; }

// "type [start, end) language value", as the entity lists below show an
// entity; an empty field shows as NULL, as the C door gives it.
std::string line(const AnalysisResult& entity) {
  const auto shown = [](const oString& s) { return s.empty() ? "NULL" : s.toUTF8(); };
  return shown(entity.type) + " [" + std::to_string(entity.start) + ", " +
         std::to_string(entity.end) + ") " + shown(entity.language) + " " + shown(entity.value);
}

AnalysisResult fromC(const orvik_range& range) {
  AnalysisResult entity;
  entity.start = range.start;
  entity.end = range.end;
  entity.type = oString(orEmpty(range.type));
  entity.language = oString(orEmpty(range.language));
  entity.value = oString(orEmpty(range.value));
  return entity;
}

struct Settings {
  const char* language;
  const char* country;
  const int64_t* now;
};

// The whole-text call's answer, one line per entity; "failed" for -1.
std::vector<std::string> entities(const std::u16string& text, const Settings& device) {
  orvik_entities list;
  const int count = orvik_get_text_entities(units(text), text.size(), device.language,
                                            device.country, device.now, &list);
  std::vector<std::string> lines;
  if (count < 0) {
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.ranges, nullptr);
    lines.push_back("failed");
  } else {
    EXPECT_EQ(list.count, count);
    for (int32_t i = 0; i < list.count; ++i) {
      EXPECT_EQ(list.ranges[i].found, 1);
      lines.push_back(line(fromC(list.ranges[i])));
    }
  }
  orvik_entities_release(&list);
  return lines;
}

// The same through the touch call: orvik_get_text_entity inside each token
// of the text's list, as the whole-text call's definition reads.
std::vector<std::string> touchEveryToken(const std::u16string& text, const Settings& device) {
  std::vector<unsigned> touches;
  {
    const platform::ScopedRequestDevice pinned(device.language, device.country, device.now);
    const oString whole(text);
    scoped_refptr<TokenList> tokens = tokenize(requestLanguage(whole, 0), whole, kNoTouch);
    for (TokenList::Entry token : *tokens) touches.push_back(wholeTextTouch(*token));
  }
  std::vector<AnalysisResult> found;
  for (unsigned position : touches) {
    orvik_range range;
    if (orvik_get_text_entity(units(text), text.size(), static_cast<int32_t>(position),
                              device.language, device.country, device.now, &range) &&
        std::strcmp(range.type, kTypeText) != 0) {
      found.push_back(fromC(range));
    }
    orvik_range_release(&range);
  }
  std::vector<std::string> lines;
  for (const AnalysisResult& entity : distinctEntities(std::move(found))) {
    lines.push_back(line(entity));
  }
  return lines;
}

const int64_t kNoon2012 = 1330948800;  // Mon, 05 Mar 2012 12:00:00 GMT

// Device settings the texts are read under: the host's own (NULL), unset
// (""), and devices whose country picks other phone and address recognisers.
const Settings kDevices[] = {
    {nullptr, nullptr, nullptr}, {"", "", &kNoon2012},          {"en-US", "US", &kNoon2012},
    {"en-GB", "GB", &kNoon2012}, {"de-DE", "DE", &kNoon2012},    {"en-NZ", "NZ", nullptr},
    {"fr-FR", "FR", &kNoon2012}, {"zh-CN", "CN", &kNoon2012},
};

std::vector<std::u16string> mixedTexts() {
  std::vector<std::u16string> texts;
  for (const hostile::MixedText& row : hostile::mixedCorpus()) texts.push_back(oString(row.text));
  return texts;
}

TEST(OrvikCEntitiesTest, EqualsOneTouchPerToken) {
  ScopedDevice host("en-US", "US");  // what NULL settings stand for
  // A NULL clock is the host's: pinned, so that both ways of asking read the
  // same second however long the comparison takes.
  platform::setCurrentTime(kNoon2012 + 3661);
  size_t listed = 0;
  for (const std::u16string& text : mixedTexts()) {
    for (const Settings& device : kDevices) {
      const std::vector<std::string> whole = entities(text, device);
      EXPECT_EQ(whole, touchEveryToken(text, device))
          << oString(text).toUTF8() << " on " << orNull(device.language) << "/"
          << orNull(device.country);
      listed += whole.size();
    }
  }
  platform::clearCurrentTime();
  EXPECT_GT(listed, 100u) << "the texts hold entities of every kind";
}

TEST(OrvikCEntitiesTest, ListsInOrderWithUTF16Offsets) {
  const Settings us = {"en-US", "US", &kNoon2012};
  EXPECT_EQ(entities(u"Mail bob@example.com or call (650) 555-1234", us),
            (std::vector<std::string>{"nouns [0, 4) NULL NULL", "email [5, 20) NULL NULL",
                                      "phone [29, 43) en_US NULL"}));
  // After an emoji (two units) and a lone surrogate, offsets count units.
  EXPECT_EQ(entities(u"😀 \xD800 bob@example.com", us),
            (std::vector<std::string>{"email [5, 20) NULL NULL"}));
  // Nothing but plain words, an empty text, a null empty text: none.
  EXPECT_TRUE(entities(u"the quick brown fox", us).empty());
  EXPECT_TRUE(entities(u"", us).empty());
  orvik_entities list;
  EXPECT_EQ(orvik_get_text_entities(nullptr, 0, nullptr, nullptr, nullptr, &list), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.ranges, nullptr);
  orvik_entities_release(&list);
}

TEST(OrvikCEntitiesTest, UnusableInputFailsWithAnEmptyList) {
  const std::u16string text = u"call (650) 555-1234";
  orvik_entities list;
  std::memset(&list, 0x5A, sizeof(list));  // an uninitialised list
  EXPECT_EQ(orvik_get_text_entities(nullptr, 5, nullptr, nullptr, nullptr, &list), -1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.ranges, nullptr);
  orvik_entities_release(&list);  // after -1
  std::memset(&list, 0x5A, sizeof(list));
  // Longer than a Java string can be: refused before any unit is read.
  EXPECT_EQ(orvik_get_text_entities(units(text), size_t{INT32_MAX} + 1, nullptr, nullptr,
                                    nullptr, &list),
            -1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.ranges, nullptr);
  EXPECT_EQ(orvik_get_text_entities(units(text), text.size(), nullptr, nullptr, nullptr, nullptr),
            -1);
  // Longer than the whole-text call reads.
  const std::u16string longest(kMaxWholeTextUnits + 1, u'a');
  EXPECT_EQ(orvik_get_text_entities(units(longest), longest.size(), nullptr, nullptr, nullptr,
                                    &list),
            -1);
  EXPECT_EQ(list.ranges, nullptr);

  // Releasing is safe on NULL, on a full list twice, and on an empty one.
  orvik_entities_release(nullptr);
  ASSERT_EQ(orvik_get_text_entities(units(text), text.size(), "en-US", "US", nullptr, &list), 1);
  orvik_entities_release(&list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.ranges, nullptr);
  orvik_entities_release(&list);
  ASSERT_EQ(orvik_get_text_entities(units(text), 0, nullptr, nullptr, nullptr, &list), 0);
  orvik_entities_release(&list);
}

// Each call reads its own settings, and the host's are back after it.
TEST(OrvikCEntitiesTest, SettingsBelongToTheCall) {
  ScopedDevice host("en-US", "US");
  const std::u16string ring = u"Ring 020 7946 0958 on 5 March 2012 at 14:30.";
  const std::vector<std::string> british = entities(ring, {"en-GB", "GB", &kNoon2012});
  const std::vector<std::string> american = entities(ring, {"en-US", "US", &kNoon2012});
  EXPECT_NE(std::find(british.begin(), british.end(), "phone [5, 18) en_GB NULL"), british.end())
      << ::testing::PrintToString(british);
  EXPECT_NE(british, american);
  EXPECT_EQ(entities(ring, {nullptr, nullptr, &kNoon2012}), american);

  // The clock: a date without its year takes the year of the call's "now".
  const std::u16string lunch = u"Lunch on March 5 at noon";
  const int64_t aYearOn = kNoon2012 + 365 * 24 * 3600;
  const std::vector<std::string> in2012 = entities(lunch, {"en-US", "US", &kNoon2012});
  const std::vector<std::string> in2013 = entities(lunch, {"en-US", "US", &aYearOn});
  EXPECT_NE(::testing::PrintToString(in2012).find("2012"), std::string::npos)
      << ::testing::PrintToString(in2012);
  EXPECT_NE(::testing::PrintToString(in2013).find("2013"), std::string::npos)
      << ::testing::PrintToString(in2013);

  std::string country;
  ASSERT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &country));
  EXPECT_EQ(country, "US");
  EXPECT_EQ(platform::ScopedThreadCurrentTime::current(), nullptr);
}

// Threads asking at once with different devices each get the list they get
// alone.
TEST(OrvikCEntitiesTest, ConcurrentCallersKeepTheirOwnSettings) {
  // The devices without a clock read the host's: pinned, as seconds pass
  // between the answers alone and the answers at once (many under emulation).
  platform::setCurrentTime(kNoon2012 + 3661);
  const std::vector<std::u16string> texts = mixedTexts();
  const size_t kThreads = sizeof(kDevices) / sizeof(kDevices[0]);
  std::vector<std::vector<std::vector<std::string>>> alone(kThreads);
  for (size_t i = 0; i < kThreads; ++i) {
    for (const std::u16string& text : texts) alone[i].push_back(entities(text, kDevices[i]));
  }
  std::vector<size_t> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) {
        for (size_t t = 0; t < texts.size(); ++t) {
          if (entities(texts[t], kDevices[i]) != alone[i][t]) ++mismatches[i];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  platform::clearCurrentTime();
  for (size_t i = 0; i < kThreads; ++i) EXPECT_EQ(mismatches[i], 0u) << "device " << i;
}

}  // namespace
}  // namespace orvik
