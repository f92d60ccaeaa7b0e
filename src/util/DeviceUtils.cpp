/*
 * Finds the device's country from two system properties: the country setting wins, and the region
 * part of the language setting is used only when the country is unreadable or empty.
 */
#include "util/DeviceUtils.h"

#include <string>

#include "platform/Log.h"
#include "platform/SystemProperties.h"

namespace orvik {
namespace util {

oString DeviceUtils::getDeviceCountryCode() {
  std::string country;
  // An empty country counts the same as an unreadable one, so a property that exists but holds
  // nothing still lets the language setting decide.
  if (platform::getSystemProperty(platform::kPropertyCountry, &country) && !country.empty()) {
    oString code(country.c_str());
    code.toUpper();
    return code;
  }
  std::string language;
  const bool readable = platform::getSystemProperty(platform::kPropertyLanguage, &language);
  if (!readable || language.empty()) {
    // Every later request would fail the same way: each way is logged once.
    if (readable) {
      ORVIK_LOGE_ONCE("util/DeviceUtils", 36, "Failed to retrieve system language");
    } else {
      ORVIK_LOGE_ONCE("util/DeviceUtils", 36, "Failed to retrieve system language");
    }
    return oString();
  }
  return getCountryCodeFromString(oString(language.c_str()));
}

oString DeviceUtils::getCountryCodeFromString(const oString& locale) {
  const size_t dash = locale.find(u'-');
  if (dash == oString::npos) return oString();
  return oString(locale.substr(dash + 1)).toUpperCase();
}

}  // namespace util
}  // namespace orvik
