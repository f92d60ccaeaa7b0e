// The device settings one request brings with it, pinned for that request.
//
// The doors that take the device's language, country and clock with each call
// (the C interface, include/orvik.h, and Java's com.orvik.Device) pin them with
// the thread-scoped overrides of platform/SystemProperties and platform/Clock
// for the call's duration: the request reads them where it reads a device's
// own settings, no other thread sees them, and nothing outlives the call. A
// setting that is not given (null) leaves the host's own in force.
//
//   const int64_t now = 1330948800;
//   {
//     ScopedRequestDevice device("en-GB", "GB", &now);
//     analyzeRequest(text, position);   // a British device on 5 March 2012
//   }                                   // the host's own settings again
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/SystemProperties.h"

namespace orvik {
namespace platform {

class ScopedRequestDevice {
 public:
  // language: "persist.sys.language" ("en-US", "de"); country:
  // "persist.sys.country" ("US"); now: Unix seconds. Each may be null; ""
  // pins an unset property.
  ScopedRequestDevice(const char* language, const char* country, const int64_t* now) {
    if (language) language_.emplace(kPropertyLanguage, language);
    if (country) country_.emplace(kPropertyCountry, country);
    if (now) clock_.emplace(*now);
  }
  ScopedRequestDevice(const ScopedRequestDevice&) = delete;
  ScopedRequestDevice& operator=(const ScopedRequestDevice&) = delete;

 private:
  std::optional<ScopedThreadSystemProperty> language_;
  std::optional<ScopedThreadSystemProperty> country_;
  std::optional<ScopedThreadCurrentTime> clock_;
};

}  // namespace platform
}  // namespace orvik
