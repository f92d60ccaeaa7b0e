/*
 * Sets both properties on construction and clears them on destruction; earlier values are not
 * saved, so an inner scope's end leaves them cleared.
 */
#include "support/Device.h"

#include "platform/SystemProperties.h"

namespace orvik {

ScopedDevice::ScopedDevice(const std::string& language, const std::string& country) {
  platform::setSystemProperty(platform::kPropertyLanguage, language);
  platform::setSystemProperty(platform::kPropertyCountry, country);
}

ScopedDevice::~ScopedDevice() {
  platform::clearSystemProperty(platform::kPropertyLanguage);
  platform::clearSystemProperty(platform::kPropertyCountry);
}

}  // namespace orvik
