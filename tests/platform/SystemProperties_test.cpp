#include "platform/SystemProperties.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvik {
namespace platform {
namespace {

TEST(SystemPropertiesTest, PosixLocaleNames) {
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  } cases[] = {
      {"en_US.UTF-8", "en", "US"}, {"de_DE@euro", "de", "DE"}, {"fr", "fr", ""},
      {"pt_BR", "pt", "BR"},       {"sr_RS.UTF-8@latin", "sr", "RS"},
      {"es.UTF-8", "es", ""},      {"C", "", ""}, {"POSIX", "", ""},
      {"C.UTF-8", "", ""},         {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageFromPosixLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(countryFromPosixLocale(c.locale), c.country) << c.locale;
  }
}

TEST(SystemPropertiesTest, LocaleTags) {
  struct Case {
    const char* tag;
    const char* language;
    const char* country;
  } cases[] = {
      {"en-US", "en", "US"},      {"zh-Hant-TW", "zh", "TW"}, {"es-419", "es", "419"},
      {"fil", "fil", ""},         {"pt_BR", "pt", "BR"},      {"sr-Latn", "sr", ""},
      {"de-u-co-phonebk", "de", ""}, {"en-x-US", "en", ""},   {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageFromLocaleTag(c.tag), c.language) << c.tag;
    EXPECT_EQ(countryFromLocaleTag(c.tag), c.country) << c.tag;
  }
}

// Restores the three locale variables and every override.
class HostPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_[index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    clearSystemProperties();
  }
  void TearDown() override {
    for (const char* name : kVariables) {
      const auto& value = saved_[index(name)];
      if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    clearSystemProperties();
  }

  static std::string read(const char* name) {
    std::string value = "untouched";
    EXPECT_TRUE(getSystemProperty(name, &value));
    return value;
  }

 private:
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  static int index(const char* name) {
    for (int i = 0; i < 3; ++i) {
      if (std::string(kVariables[i]) == name) return i;
    }
    return 0;
  }
  std::optional<std::string> saved_[3];
};

TEST_F(HostPropertiesTest, LocaleVariablesInOrderOfPrecedence) {
  EXPECT_EQ(read(kPropertyLanguage), "");
  EXPECT_EQ(read(kPropertyCountry), "");

  setenv("LANG", "fr_CA.UTF-8", 1);
  EXPECT_EQ(read(kPropertyLanguage), "fr");
  EXPECT_EQ(read(kPropertyCountry), "CA");

  setenv("LC_MESSAGES", "de_AT", 1);
  EXPECT_EQ(read(kPropertyLanguage), "de");

  setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(read(kPropertyLanguage), "en");
  EXPECT_EQ(read(kPropertyCountry), "GB");

  // An empty variable does not count: the next one decides.
  setenv("LC_ALL", "", 1);
  EXPECT_EQ(read(kPropertyLanguage), "de");

  EXPECT_EQ(read("ro.product.model"), "");
}

TEST_F(HostPropertiesTest, OverridesWinAndClear) {
  setenv("LC_ALL", "en_US.UTF-8", 1);
  setSystemProperty(kPropertyCountry, "NZ");
  EXPECT_EQ(read(kPropertyCountry), "NZ");
  EXPECT_EQ(read(kPropertyLanguage), "en");

  setSystemProperty(kPropertyLanguage, "");
  EXPECT_EQ(read(kPropertyLanguage), "");

  clearSystemProperty(kPropertyCountry);
  EXPECT_EQ(read(kPropertyCountry), "US");

  // Values are cut to what the property service can hold.
  setSystemProperty("test.long", std::string(200, 'x'));
  EXPECT_EQ(read("test.long").size(), kPropertyValueMax);
}

// A thread's own value is cut as an override is, and its name matched by its
// text, not by where it is stored.
TEST_F(HostPropertiesTest, ThreadScopedValueCutAndNameMatchedByText) {
  const std::string name = kPropertyCountry;
  ScopedThreadSystemProperty scope(name.c_str(), std::string(200, 'x'));
  EXPECT_EQ(read(kPropertyCountry), std::string(kPropertyValueMax, 'x'));
  EXPECT_EQ(read(kPropertyLanguage), "");
}

// A current device: language and country empty, the locale in its tag.
TEST_F(HostPropertiesTest, EmptyLanguageAndCountryComeFromTheLocaleTag) {
  setSystemProperty(kPropertyLanguage, "");
  setSystemProperty(kPropertyCountry, "");
  setSystemProperty(kPropertyLocale, "en-GB");
  EXPECT_EQ(read(kPropertyLanguage), "en");
  EXPECT_EQ(read(kPropertyCountry), "GB");

  // A value that is set wins over the tag.
  setSystemProperty(kPropertyCountry, "IE");
  EXPECT_EQ(read(kPropertyLanguage), "en");
  EXPECT_EQ(read(kPropertyCountry), "IE");

  // Also over the host's locale, which stands in for the older properties.
  clearSystemProperty(kPropertyLanguage);
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(read(kPropertyLanguage), "fr");

  // A tag without a region leaves the country empty.
  setSystemProperty(kPropertyCountry, "");
  setSystemProperty(kPropertyLocale, "fil");
  EXPECT_EQ(read(kPropertyCountry), "");

  // A failed read stays a failure; a caller's own value stays as it is.
  setSystemPropertyUnreadable(kPropertyLanguage);
  std::string value;
  EXPECT_FALSE(getSystemProperty(kPropertyLanguage, &value));
  setSystemProperty(kPropertyLocale, "de-DE");
  ScopedThreadSystemProperty callers(kPropertyCountry, "");
  EXPECT_EQ(read(kPropertyCountry), "");
}

TEST_F(HostPropertiesTest, UnreadableProperty) {
  setSystemPropertyUnreadable(kPropertyLanguage);
  std::string value = "untouched";
  EXPECT_FALSE(getSystemProperty(kPropertyLanguage, &value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(getSystemProperty(nullptr, &value));

  clearSystemProperties();
  EXPECT_TRUE(getSystemProperty(kPropertyLanguage, &value));
}

}  // namespace
}  // namespace platform
}  // namespace orvik
