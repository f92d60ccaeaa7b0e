#include "platform/SystemProperties.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#if defined(__ANDROID__)
#include <sys/system_properties.h>
#endif

namespace orvik {
namespace platform {

namespace {

struct Override {
  bool readable = true;
  std::string value;
};

// Overrides are set by tests and the tool, rarely; reads take a shared lock
// only while some override exists, so plain host runs read lock-free.
struct Overrides {
  std::shared_mutex mutex;
  // Looked up by the caller's C string: no std::string is built per read.
  std::map<std::string, Override, std::less<>> byName;
  std::atomic<bool> any{false};
};

Overrides& overrides() {
  static Overrides* all = new Overrides();  // never destroyed: read until exit
  return *all;
}

template <class Change>
void updateOverrides(Change change) {
  Overrides& all = overrides();
  std::unique_lock<std::shared_mutex> lock(all.mutex);
  change(all.byName);
  all.any.store(!all.byName.empty(), std::memory_order_release);
}

// The locale name that decides the message language.
std::string hostLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return std::string();
}

// The portable locale names say nothing about the device's language.
bool isPortableLocale(const std::string& locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" ||
         locale.compare(0, 2, "C.") == 0;
}

// The calling thread's innermost scope; a plain pointer, so a thread needs no
// destructor at exit.
thread_local const ScopedThreadSystemProperty* t_innermostScope = nullptr;

}  // namespace

ScopedThreadSystemProperty::ScopedThreadSystemProperty(const char* name, std::string_view value)
    : name_(name ? name : ""),
      length_(std::min(value.size(), kPropertyValueMax)),
      outer_(t_innermostScope) {
  if (length_ > 0) std::memcpy(value_, value.data(), length_);
  t_innermostScope = this;
}

ScopedThreadSystemProperty::~ScopedThreadSystemProperty() { t_innermostScope = outer_; }

const ScopedThreadSystemProperty* ScopedThreadSystemProperty::find(const char* name) {
  for (const ScopedThreadSystemProperty* scope = t_innermostScope; scope;
       scope = scope->outer_) {
    if (scope->name_ == name || std::strcmp(scope->name_, name) == 0) return scope;
  }
  return nullptr;
}

// A locale name reads "language[_territory][.codeset][@modifier]".
std::string languageFromPosixLocale(const std::string& locale) {
  if (isPortableLocale(locale)) return std::string();
  return locale.substr(0, locale.find_first_of("_.@"));
}

std::string countryFromPosixLocale(const std::string& locale) {
  if (isPortableLocale(locale)) return std::string();
  size_t underscore = locale.find('_');
  size_t end = locale.find_first_of(".@");
  if (underscore == std::string::npos || underscore > end) return std::string();
  return locale.substr(underscore + 1,
                       end == std::string::npos ? std::string::npos : end - underscore - 1);
}

namespace {

// A tag's subtags, separated by '-' (or '_', as some writers do): the
// language, then a 4-letter script, then the region of 2 letters or 3 digits;
// a 1-character subtag starts the extensions.
std::vector<std::string> localeSubtags(const std::string& tag) {
  std::vector<std::string> subtags;
  size_t start = 0;
  while (start <= tag.size()) {
    const size_t end = std::min(tag.find_first_of("-_", start), tag.size());
    subtags.push_back(tag.substr(start, end - start));
    start = end + 1;
  }
  return subtags;
}

bool isAllOf(const std::string& text, int (*test)(int)) {
  for (unsigned char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

}  // namespace

std::string languageFromLocaleTag(const std::string& tag) {
  return localeSubtags(tag).front();
}

std::string countryFromLocaleTag(const std::string& tag) {
  const std::vector<std::string> subtags = localeSubtags(tag);
  for (size_t i = 1; i < subtags.size() && subtags[i].size() > 1; ++i) {
    const std::string& subtag = subtags[i];
    if ((subtag.size() == 2 && isAllOf(subtag, isalpha)) ||
        (subtag.size() == 3 && isAllOf(subtag, isdigit))) {
      return subtag;
    }
  }
  return std::string();
}

namespace {

// The device's value (the host's: an override, else the POSIX locale).
bool readDeviceProperty(const char* name, std::string* value) {
#if defined(__ANDROID__)
  char buffer[PROP_VALUE_MAX] = {0};
  int length = __system_property_get(name, buffer);
  if (length < 0) return false;
  value->assign(buffer, strnlen(buffer, sizeof(buffer)));
  return true;
#else
  Overrides& all = overrides();
  if (all.any.load(std::memory_order_acquire)) {
    std::shared_lock<std::shared_mutex> lock(all.mutex);
    auto found = all.byName.find(name);
    if (found != all.byName.end()) {
      if (!found->second.readable) return false;
      *value = found->second.value;
      return true;
    }
  }
  if (std::strcmp(name, kPropertyLanguage) == 0) {
    *value = languageFromPosixLocale(hostLocale());
  } else if (std::strcmp(name, kPropertyCountry) == 0) {
    *value = countryFromPosixLocale(hostLocale());
  }
  if (value->size() > kPropertyValueMax) value->resize(kPropertyValueMax);
  return true;
#endif
}

}  // namespace

bool getSystemProperty(const char* name, std::string* value) {
  value->clear();
  if (!name) return false;
  if (const ScopedThreadSystemProperty* scope = ScopedThreadSystemProperty::find(name)) {
    value->assign(scope->value());
    return true;
  }
  if (!readDeviceProperty(name, value)) return false;
  const bool language = std::strcmp(name, kPropertyLanguage) == 0;
  if (value->empty() && (language || std::strcmp(name, kPropertyCountry) == 0)) {
    std::string tag;
    if (readDeviceProperty(kPropertyLocale, &tag)) {
      *value = language ? languageFromLocaleTag(tag) : countryFromLocaleTag(tag);
    }
  }
  return true;
}

void setSystemProperty(const char* name, const std::string& value) {
  if (!name) return;
  updateOverrides([&](std::map<std::string, Override, std::less<>>& byName) {
    byName[name] = Override{true, value.substr(0, kPropertyValueMax)};
  });
}

void setSystemPropertyUnreadable(const char* name) {
  if (!name) return;
  updateOverrides([&](std::map<std::string, Override, std::less<>>& byName) {
    byName[name] = Override{false, std::string()};
  });
}

void clearSystemProperty(const char* name) {
  if (!name) return;
  updateOverrides(
      [&](std::map<std::string, Override, std::less<>>& byName) { byName.erase(name); });
}

void clearSystemProperties() {
  updateOverrides([](std::map<std::string, Override, std::less<>>& byName) { byName.clear(); });
}

}  // namespace platform
}  // namespace orvik
