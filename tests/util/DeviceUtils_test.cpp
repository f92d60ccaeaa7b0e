/*
 * Checks how the device's country code is derived: from the country setting if there is one, else
 * from what follows the hyphen in the language setting, in upper case either way. Each case sets
 * up its own device and captures the log, because a missing language must be reported, but only
 * once.
 */
#include "util/DeviceUtils.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SystemProperties.h"
#include "support/Device.h"
#include "support/LogCapture.h"

namespace orvik {
namespace util {
namespace {

TEST(DeviceUtilsTest, CountryCode) {
  struct Case {
    const char* language;
    const char* country;
    const char* expected;
  } cases[] = {
      {"en-US", "us", "US"},  // the country setting wins, upper-cased
      {"fr-ca", "", "CA"},    // else the language setting's region
      {"en-gb", "", "GB"},
      {"fr", "", ""},         // no region
      {"de-", "", ""},
      {"", "nz", "NZ"},
  };
  for (const Case& c : cases) {
    ScopedDevice device(c.language, c.country);
    LogCapture log;
    EXPECT_EQ(DeviceUtils::getDeviceCountryCode(), oString(c.expected))
        << c.language << " / " << c.country;
    // A language without a region, as "fr", gives an empty code but is no failure, so nothing is
    // logged.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(DeviceUtilsTest, NothingSetIsLoggedOnce) {
  // Both passes expect one entry, so the memory of having logged must start afresh for each.
  for (bool unreadable : {false, true}) {
    ScopedDevice device("", "");
    if (unreadable) platform::setSystemPropertyUnreadable(platform::kPropertyLanguage);
    LogCapture log;
    // Every request asks again; the same failure is logged the first time.
    for (int request = 0; request < 3; ++request) {
      EXPECT_EQ(DeviceUtils::getDeviceCountryCode(), oString());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, platform::kLogError);
    EXPECT_EQ(log.lines()[0].tag, "util/DeviceUtils(36) ");
    EXPECT_EQ(log.lines()[0].message, "Failed to retrieve system language");
  }
}

TEST(DeviceUtilsTest, CountryCodeFromString) {
  EXPECT_EQ(DeviceUtils::getCountryCodeFromString(oString("en-gb")), oString("GB"));
  EXPECT_EQ(DeviceUtils::getCountryCodeFromString(oString("en")), oString(""));
  // All that follows the first hyphen counts, not just the last part.
  EXPECT_EQ(DeviceUtils::getCountryCodeFromString(oString("zh-hant-tw")), oString("HANT-TW"));
  EXPECT_EQ(DeviceUtils::getCountryCodeFromString(oString("")), oString(""));
  EXPECT_EQ(DeviceUtils::getCountryCodeFromString(oString("-")), oString(""));
}

}  // namespace
}  // namespace util
}  // namespace orvik
