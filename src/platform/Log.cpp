#include "platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

// Android's log (liblog) on Android; the host test of that path builds this
// file with ORVIK_ANDROID_LOG=1 against Debian's build of liblog.
#if defined(__ANDROID__) && !defined(ORVIK_ANDROID_LOG)
#define ORVIK_ANDROID_LOG 1
#endif
#if ORVIK_ANDROID_LOG
#include <android/log.h>
#endif

namespace orvik {
namespace platform {

namespace {

std::atomic<LogSink> g_sink{nullptr};

[[maybe_unused]] char priorityLetter(int priority) {
  switch (priority) {
    case kLogVerbose: return 'V';
    case kLogDebug: return 'D';
    case kLogInfo: return 'I';
    case kLogWarn: return 'W';
    case kLogError: return 'E';
    case kLogFatal: return 'F';
    default: return '?';
  }
}

void emit(int priority, const std::string& tag, const std::string& message) {
  if (LogSink sink = g_sink.load(std::memory_order_acquire)) {
    sink(priority, tag, message);
    return;
  }
#if ORVIK_ANDROID_LOG
  __android_log_print(priority, tag.c_str(), "%s", message.c_str());
#else
  // One write per line, so lines from several threads do not interleave.
  std::string line;
  line.reserve(tag.size() + message.size() + 3);
  line += priorityLetter(priority);
  line += ' ';
  line += tag;
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

}  // namespace

std::string makeTag(const char* path, int line) {
  std::string tag(path);
  tag += '(';
  tag += std::to_string(line);
  tag += ") ";
  return tag;
}

void logPrint(int priority, const std::string& tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string message;
  if (needed > 0) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    message.assign(buffer.data(), static_cast<size_t>(needed));
  }
  va_end(args);
  emit(priority, tag, message);
}

void logCheckFailed(const char* path, int line, const char* condition) {
  // The check log is the debug-check form: severity ERROR_REPORT, which maps
  // to the Android ERROR priority.
  std::string message("Check failed: ");
  message += condition;
  message += ". ";
  emit(kLogError, makeTag(path, line), message);
}

void setLogSink(LogSink sink) { g_sink.store(sink, std::memory_order_release); }

}  // namespace platform
}  // namespace orvik
