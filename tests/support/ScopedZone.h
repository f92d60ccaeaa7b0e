// TZ for the whole process while the scope lives, then the TZ before it.
//
//   ScopedZone zone("America/New_York");  // local time is New York's here
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvik {

class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace orvik
