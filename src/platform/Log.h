// Logging and debug checks.
//
// On Android the log goes to __android_log_print; on the host each message is
// one line on standard error: the priority letter, the tag and the message.
//
// Tags are the source unit's path relative to src/ followed by a line number
// in parentheses and a blank, e.g. "common/String(80) ". The line numbers are
// part of the library's log contract and are given explicitly at each call,
// so that moving code around does not change what is logged.
//
// Debug checks (ORVIK_DCHECK) log "Check failed: <condition>. " at severity
// ERROR_REPORT when enabled and let processing go on; they never abort.
#pragma once

#include <atomic>
#include <string>

namespace orvik {
namespace platform {

// Android log priorities (android/log.h).
enum LogPriority {
  kLogVerbose = 2,
  kLogDebug = 3,
  kLogInfo = 4,
  kLogWarn = 5,
  kLogError = 6,
  kLogFatal = 7,
};

// Severities of the debug-check log.
enum CheckSeverity {
  kSeverityInfo = 0,
  kSeverityWarning = 1,
  kSeverityError = 2,
  kSeverityErrorReport = 3,
  kSeverityFatal = 4,
};

// Builds the tag "path(line) ".
std::string makeTag(const char* path, int line);

// printf-style message at the given Android priority.
void logPrint(int priority, const std::string& tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A failed debug check: logs "Check failed: <condition>. " at ERROR_REPORT.
void logCheckFailed(const char* path, int line, const char* condition);

// Whether debug checks are compiled in.
constexpr bool debugChecksEnabled() {
#if defined(ORVIK_DCHECK_IS_ON)
  return true;
#else
  return false;
#endif
}

// Tests can divert every log line (priority, tag, message) to a sink of their
// own. The sink is process-wide; pass null to restore the default output.
// A check failure reaches the sink with priority kLogError and its tag.
using LogSink = void (*)(int priority, const std::string& tag,
                         const std::string& message);
void setLogSink(LogSink sink);

}  // namespace platform
}  // namespace orvik

// ERROR-priority log line with the tag "path(line) ".
#define ORVIK_LOGE(path, line, ...)                                           \
  ::orvik::platform::logPrint(::orvik::platform::kLogError,                   \
                              ::orvik::platform::makeTag(path, line),         \
                              __VA_ARGS__)

// The same, logged by the first call through this line of code in the
// process only: for a failure that every request would meet again (a device
// setting that cannot be read), where one line says all and a line per
// request would flood the caller's standard error. Thread-safe.
#define ORVIK_LOGE_ONCE(path, line, ...)                                      \
  do {                                                                        \
    static std::atomic<bool> orvik_logged_{false};                            \
    if (!orvik_logged_.exchange(true, std::memory_order_relaxed)) {           \
      ORVIK_LOGE(path, line, __VA_ARGS__);                                    \
    }                                                                         \
  } while (0)

// Debug check: when enabled and cond is false, logs and goes on.
#if defined(ORVIK_DCHECK_IS_ON)
#define ORVIK_DCHECK(cond, path, line)                                        \
  do {                                                                        \
    if (!(cond)) ::orvik::platform::logCheckFailed(path, line, #cond);        \
  } while (0)
#else
#define ORVIK_DCHECK(cond, path, line) \
  do {                                 \
    (void)sizeof(!(cond));             \
  } while (0)
#endif
