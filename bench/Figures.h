// What every benchmark program shares to make its figures comparable, with
// nothing of the library's inside (the doors' benchmark links the public
// interface only): the pinned "now" of every request, the clock it times
// with, and the median it reports of a run's samples.
//
//   orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);   // or pass &kCorpusNow
//   const orvik::bench::Clock::time_point start = orvik::bench::Clock::now();
//   orvik::bench::elapsed<std::milli>(start)   // milliseconds since start
//   orvik::bench::median({3, 1, 2})   // 2
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace orvik {
namespace bench {

// "Now" for every corpus request: Sat, 08 Dec 2012 20:53:20 GMT. Date values
// carry the current time of day, so the answers are only stable with a pinned
// clock (and TZ=UTC).
constexpr int64_t kCorpusNow = 1355000000;

// Monotonic, so a figure never counts a change of the wall clock.
using Clock = std::chrono::steady_clock;

// The time from start to now in Period's units (std::nano, std::micro,
// std::milli; std::ratio<1> for seconds).
template <typename Period>
double elapsed(Clock::time_point start) {
  return std::chrono::duration<double, Period>(Clock::now() - start).count();
}

// The middle sample (the upper one of an even count), 0 for none.
inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
}  // namespace orvik
