// The device's country, which orders the phone and address recognisers.
//
// Read from "persist.sys.country", else from the region of
// "persist.sys.language" ("fr-ca" -> "CA"), through platform/SystemProperties
// (on the host: the POSIX locale, or the values a test or the tool pinned).
#pragma once

#include "common/String.h"

namespace orvik {
namespace util {

class DeviceUtils {
 public:
  DeviceUtils() = delete;

  // The upper-case country code, or empty when neither setting gives one
  // (an empty or unreadable language setting is logged, each the first time
  // in the process).
  static oString getDeviceCountryCode();

  // The part after the first "-", upper-cased (ASCII): "en-gb" -> "GB";
  // empty without a "-" ("en" -> "").
  static oString getCountryCodeFromString(const oString& locale);
};

}  // namespace util
}  // namespace orvik
