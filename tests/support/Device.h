// Pins the device's language and country settings ("persist.sys.language",
// "persist.sys.country") for as long as it lives; empty means unset.
//
//   ScopedDevice device("en-GB", "");   // English, country from the language
#pragma once

#include <string>

namespace orvik {

class ScopedDevice {
 public:
  ScopedDevice(const std::string& language, const std::string& country);
  ~ScopedDevice();
  ScopedDevice(const ScopedDevice&) = delete;
  ScopedDevice& operator=(const ScopedDevice&) = delete;
};

}  // namespace orvik
