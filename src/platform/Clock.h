// The one clock of the library.
//
// Date values and two-digit years read the current time from here. By default
// it is the real clock; tests and the host tool pin it. Local time follows TZ
// (platform/LocalTime). Seconds are 64 bits on every target, also where the C
// library's time_t is 32 bits (32-bit Android) and ends in January 2038.
#pragma once

#include <cstdint>

namespace orvik {
namespace platform {

// The current time in Unix seconds: the pinned time when one is set, else time().
int64_t currentTime();

// Pins the clock for the whole process (tests, the host tool's "now").
void setCurrentTime(int64_t seconds);

// Back to the real clock.
void clearCurrentTime();

// Pins the clock for the calling thread only, while the scope lives; it wins
// over the process-wide pin. For callers that pass "now" with each request
// (the C interface), so concurrent requests with different clocks stay apart.
// Scopes nest and end on the thread that made them.
class ScopedThreadCurrentTime {
 public:
  explicit ScopedThreadCurrentTime(int64_t seconds);
  ~ScopedThreadCurrentTime();
  ScopedThreadCurrentTime(const ScopedThreadCurrentTime&) = delete;
  ScopedThreadCurrentTime& operator=(const ScopedThreadCurrentTime&) = delete;

  // The innermost scope of this thread, or null.
  static const ScopedThreadCurrentTime* current();
  int64_t seconds() const { return seconds_; }

 private:
  int64_t seconds_;
  const ScopedThreadCurrentTime* outer_;
};

}  // namespace platform
}  // namespace orvik
