// Device settings: the two Android system properties the library reads.
//
// On Android the values come from __system_property_get. The host has no
// property service, so there the values are derived from the POSIX locale,
// read the way setlocale(LC_MESSAGES, "") would choose it: LC_ALL, else
// LC_MESSAGES, else LANG (the first one that is set and non-empty).
//
//   en_US.UTF-8   -> "persist.sys.language" = "en", "persist.sys.country" = "US"
//   de_DE@euro    -> "de", "DE"
//   fr            -> "fr", ""
//   C, POSIX, unset -> "", ""
//
// Every other property name reads as unset (the empty string).
//
// Current Android devices leave "persist.sys.language" and
// "persist.sys.country" empty and keep the locale as a BCP-47 tag in
// "persist.sys.locale" ("en-US"): an empty language or country read from the
// device (or from a process-wide override) is taken from that tag. A
// thread-scoped value is the caller's own and is answered as it is.
//
// Tests and the host tool pin values in-process with setSystemProperty (an
// override wins over the locale, on the host only); an override may also make
// a read fail, to exercise the callers' fallbacks. Reads may run on any number
// of threads, also while an override changes.
#pragma once

#include <string>
#include <string_view>

namespace orvik {
namespace platform {

// The longest value a property can have (Android's PROP_VALUE_MAX is 92,
// terminator included). Longer overrides are cut to this length.
constexpr size_t kPropertyValueMax = 91;

constexpr char kPropertyLanguage[] = "persist.sys.language";
constexpr char kPropertyCountry[] = "persist.sys.country";
constexpr char kPropertyLocale[] = "persist.sys.locale";

// Reads a property into *value. Returns false when the read fails (*value is
// then empty); an unset property reads successfully as the empty string.
bool getSystemProperty(const char* name, std::string* value);

// Host overrides, process-wide.
void setSystemProperty(const char* name, const std::string& value);
// Makes every read of the property fail until the override is cleared.
void setSystemPropertyUnreadable(const char* name);
void clearSystemProperty(const char* name);
void clearSystemProperties();

// A value for the calling thread only, while the scope lives. It wins over the
// process-wide overrides and the locale (on Android too), and no other thread
// sees it: a caller that brings its own device with each request (the C
// interface, orvik.h) pins it this way, so concurrent requests for different
// devices never see each other's settings, and nothing outlives the request.
// Scopes nest (the innermost one wins) and end on the thread that made them.
// A scope allocates nothing (it is made on every request): it keeps the name's
// pointer, which must outlive it (the names above are constants), and its own
// copy of the value, cut to kPropertyValueMax bytes as the service cuts it.
//
//   ScopedThreadSystemProperty country(kPropertyCountry, "GB");
//   getSystemProperty(kPropertyCountry, &value);   // "GB", on this thread only
class ScopedThreadSystemProperty {
 public:
  ScopedThreadSystemProperty(const char* name, std::string_view value);
  ~ScopedThreadSystemProperty();
  ScopedThreadSystemProperty(const ScopedThreadSystemProperty&) = delete;
  ScopedThreadSystemProperty& operator=(const ScopedThreadSystemProperty&) = delete;

  // The innermost scope of this thread for name, or null.
  static const ScopedThreadSystemProperty* find(const char* name);
  std::string_view value() const { return std::string_view(value_, length_); }

 private:
  const char* name_;
  char value_[kPropertyValueMax];
  size_t length_;
  const ScopedThreadSystemProperty* outer_;
};

// The host's values from a POSIX locale name (exposed for tests).
std::string languageFromPosixLocale(const std::string& locale);
std::string countryFromPosixLocale(const std::string& locale);

// The language and the region of a BCP-47 tag, as written (exposed for tests):
//   "en-US" -> "en", "US"; "zh-Hant-TW" -> "zh", "TW"; "es-419" -> "es", "419";
//   "fil" -> "fil", ""; "" -> "", "".
std::string languageFromLocaleTag(const std::string& tag);
std::string countryFromLocaleTag(const std::string& tag);

}  // namespace platform
}  // namespace orvik
