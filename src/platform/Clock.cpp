/*
 * Answers the current time from the calling thread's innermost scope, else the process-wide pin,
 * else time(). Scopes form a stack linked through outer_, its top held in a thread-local pointer.
 */
#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace orvik {
namespace platform {

namespace {
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_seconds{0};
thread_local const ScopedThreadCurrentTime* t_innermostClock = nullptr;
}  // namespace

ScopedThreadCurrentTime::ScopedThreadCurrentTime(int64_t seconds)
    : seconds_(seconds), outer_(t_innermostClock) {
  t_innermostClock = this;
}

ScopedThreadCurrentTime::~ScopedThreadCurrentTime() { t_innermostClock = outer_; }

const ScopedThreadCurrentTime* ScopedThreadCurrentTime::current() { return t_innermostClock; }

int64_t currentTime() {
  if (const ScopedThreadCurrentTime* scope = t_innermostClock) return scope->seconds();
  if (g_pinned.load(std::memory_order_acquire))
    return g_seconds.load(std::memory_order_relaxed);
  return static_cast<int64_t>(time(nullptr));
}

void setCurrentTime(int64_t seconds) {
  g_seconds.store(seconds, std::memory_order_relaxed);
  // Stored after the seconds, with release order: a reader whose acquire load sees true also sees
  // those seconds, not the initial 0.
  g_pinned.store(true, std::memory_order_release);
}

void clearCurrentTime() { g_pinned.store(false, std::memory_order_release); }

}  // namespace platform
}  // namespace orvik
