// The C interface (orvik.h): the same answers as the request flow behind the
// JNI entry, its bad-input contract, and device settings that stay with their
// call and their thread.
#include "orvik.h"

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "support/Marked.h"
#include "text/TextAnalyzer.h"

namespace orvik {
namespace {

const uint16_t* units(const std::u16string& text) {
  return reinterpret_cast<const uint16_t*>(text.data());
}

std::string orNull(const char* s) { return s ? s : "NULL"; }

// One request's answer as a line: "type [start, end) language value".
std::string ask(const std::u16string& text, int32_t position, const char* language,
                const char* country, const int64_t* now) {
  orvik_range range;
  const int found = orvik_get_text_entity(units(text), text.size(), position, language, country,
                                          now, &range);
  std::string line = "none";
  if (found) {
    EXPECT_EQ(range.found, 1);
    line = orNull(range.type) + " [" + std::to_string(range.start) + ", " +
           std::to_string(range.end) + ") " + orNull(range.language) + " " +
           orNull(range.value);
  } else {
    EXPECT_EQ(range.found, 0);
    EXPECT_EQ(range.type, nullptr);
  }
  orvik_range_release(&range);
  return line;
}

const int64_t kNoon2012 = 1330948800;  // Mon, 05 Mar 2012 12:00:00 GMT

TEST(OrvikCTest, AnswersAsTheRequestFlow) {
  ScopedDevice host("en-US", "US");  // what NULL settings stand for
  struct Case {
    const char* marked;
    const char* language;
    const char* country;
    const int64_t* now;
    const char* expected;  // type, language and value; the span is marked
  } cases[] = {
      {"Call «(650) 555-|1234» now", "en-US", "US", nullptr, "phone en_US NULL"},
      {"Lunch on «Ma|rch 5, 2012» at noon", "en-US", "US", &kNoon2012,
       "date en_US Mon, 05 Mar 2012 12:00:00 GMT"},
      // The country alone moves the date to the British recogniser.
      {"Lunch on «Ma|rch 5, 2012» at noon", "en-GB", "GB", &kNoon2012,
       "date en_GB Mon, 05 Mar 2012 12:00:00 GMT"},
      {"write to «john.smith@exa|mple.com» today", nullptr, nullptr, nullptr, "email NULL NULL"},
      {"the «qu|ick» brown fox", "", "", nullptr, "text NULL NULL"},
      {"😀 «he|llo» there", nullptr, nullptr, nullptr, "text NULL NULL"},  // UTF-16 offsets
      {"|", nullptr, nullptr, nullptr, nullptr},                            // empty text
      {"the quick brown fox|", nullptr, nullptr, nullptr, nullptr},          // past the last word
  };
  for (const Case& c : cases) {
    const Marked m = parseMarked(c.marked);
    const std::string got = ask(m.text, m.position, c.language, c.country, c.now);
    if (!c.expected) {
      EXPECT_EQ(got, "none") << c.marked;
      continue;
    }
    const std::string expected(c.expected);
    const size_t blank = expected.find(' ');
    EXPECT_EQ(got, expected.substr(0, blank) + " [" + std::to_string(m.start) + ", " +
                       std::to_string(m.end) + ")" + expected.substr(blank))
        << c.marked;
  }
}

TEST(OrvikCTest, UnusableInputAnswersNothing) {
  ScopedDevice host("en-US", "US");
  const std::u16string text = u"the quick brown fox";
  orvik_range range;
  std::memset(&range, 0x5A, sizeof(range));  // an uninitialised result
  EXPECT_EQ(orvik_get_text_entity(nullptr, 5, 0, nullptr, nullptr, nullptr, &range), 0);
  EXPECT_EQ(range.found, 0);
  EXPECT_EQ(range.type, nullptr);
  EXPECT_EQ(range.language, nullptr);
  EXPECT_EQ(range.value, nullptr);
  EXPECT_EQ(orvik_get_text_entity(nullptr, 0, 0, nullptr, nullptr, nullptr, &range), 0);
  // Longer than a Java string can be: refused before any unit is read.
  EXPECT_EQ(orvik_get_text_entity(units(text), size_t{INT32_MAX} + 1, 0, nullptr, nullptr,
                                  nullptr, &range),
            0);
  EXPECT_EQ(orvik_get_text_entity(units(text), text.size(), 0, nullptr, nullptr, nullptr,
                                  nullptr),
            0);
  for (int32_t position : {-1, INT32_MIN, 19, 20, INT32_MAX}) {
    EXPECT_EQ(ask(text, position, nullptr, nullptr, nullptr), "none") << position;
  }
  // Lone surrogates and U+0000 are units like any other.
  const std::u16string odd(u"\xD800 a\0b \xDC00 word", 12);
  EXPECT_EQ(ask(odd, 9, nullptr, nullptr, nullptr), "text [8, 12) NULL NULL");

  // Releasing is safe on nothing, on an empty answer and twice.
  orvik_range_release(nullptr);
  orvik_range_release(&range);
  ASSERT_EQ(orvik_get_text_entity(units(text), text.size(), 5, nullptr, nullptr, nullptr, &range),
            1);
  orvik_range_release(&range);
  EXPECT_EQ(range.type, nullptr);
  orvik_range_release(&range);
}

// The host's own settings before and after a call that brings its own: the
// call's settings end with it.
TEST(OrvikCTest, SettingsEndWithTheCall) {
  ScopedDevice device("en-US", "US");
  const Marked date = parseMarked("Lunch on «Ma|rch 5, 2012» at noon");
  const std::string american = ask(date.text, date.position, nullptr, nullptr, nullptr);
  EXPECT_NE(american.find("en_US"), std::string::npos) << american;
  EXPECT_NE(ask(date.text, date.position, "en-GB", "GB", &kNoon2012).find("en_GB Mon, 05 Mar 2012 12:00:00 GMT"),
            std::string::npos);
  // The real clock again: only the time of day may differ.
  const std::string after = ask(date.text, date.position, nullptr, nullptr, nullptr);
  EXPECT_EQ(after.substr(0, after.size() - 13), american.substr(0, american.size() - 13));
  std::string country;
  ASSERT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &country));
  EXPECT_EQ(country, "US");
  EXPECT_EQ(platform::ScopedThreadCurrentTime::current(), nullptr);
}

// Threads asking at once with different devices and clocks each get the
// answer they get alone.
TEST(OrvikCTest, ConcurrentCallersKeepTheirOwnSettings) {
  const Marked date = parseMarked("Lunch on «Ma|rch 5, 2012» at noon");
  struct Device {
    const char* language;
    const char* country;
    int64_t now;
  };
  const Device devices[] = {
      {"en-US", "US", kNoon2012},        {"en-GB", "GB", kNoon2012 + 3600},
      {"en-NZ", "NZ", kNoon2012 + 7200}, {"en-US", "US", kNoon2012 + 60},
      {"en-GB", "", kNoon2012 + 1},      {"en-IE", "IE", kNoon2012 + 120},
  };
  std::vector<std::string> alone;
  for (const Device& d : devices) {
    alone.push_back(ask(date.text, date.position, d.language, d.country, &d.now));
  }
  EXPECT_NE(alone[0], alone[1]);

  std::vector<std::vector<std::string>> seen(sizeof(devices) / sizeof(devices[0]));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 40; ++round) {
        seen[i].push_back(ask(date.text, date.position, devices[i].language, devices[i].country,
                              &devices[i].now));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < seen.size(); ++i) {
    for (const std::string& answer : seen[i]) ASSERT_EQ(answer, alone[i]) << "device " << i;
  }
}

// The thread-scoped overrides under the C interface: seen by their thread
// only, innermost first, and gone with their scope.
TEST(ThreadScopedSettingsTest, StayOnTheirThread) {
  platform::setSystemProperty(platform::kPropertyCountry, "FR");
  platform::setCurrentTime(1000);
  {
    platform::ScopedThreadSystemProperty outer(platform::kPropertyCountry, "GB");
    platform::ScopedThreadCurrentTime clock(2000);
    std::string value;
    {
      platform::ScopedThreadSystemProperty inner(platform::kPropertyCountry, "NZ");
      ASSERT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &value));
      EXPECT_EQ(value, "NZ");
    }
    ASSERT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &value));
    EXPECT_EQ(value, "GB");
    EXPECT_EQ(platform::currentTime(), 2000);
    std::thread other([] {
      std::string seen;
      EXPECT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &seen));
      EXPECT_EQ(seen, "FR");
      EXPECT_EQ(platform::currentTime(), 1000);
    });
    other.join();
  }
  std::string value;
  ASSERT_TRUE(platform::getSystemProperty(platform::kPropertyCountry, &value));
  EXPECT_EQ(value, "FR");
  EXPECT_EQ(platform::currentTime(), 1000);
  platform::clearSystemProperties();
  platform::clearCurrentTime();
}

}  // namespace
}  // namespace orvik
