// Collects the log lines written while it is alive (one at a time per process).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace orvik {

struct LogLine {
  int priority;
  std::string tag;
  std::string message;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // Lines whose message contains the given text.
  size_t count(const std::string& text) const;
  void clear();
};

}  // namespace orvik
