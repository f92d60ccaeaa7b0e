// The one clock of the library.
//
// Date values and two-digit years read the current time from here. By default
// it is the real clock; tests and the host tool pin it. Local time follows TZ.
#pragma once

#include <ctime>

namespace orvik {
namespace platform {

// The current time in Unix seconds: the pinned time when one is set, else time().
time_t currentTime();

// Pins the clock for the whole process (tests, the host tool's "now").
void setCurrentTime(time_t seconds);

// Back to the real clock.
void clearCurrentTime();

}  // namespace platform
}  // namespace orvik
