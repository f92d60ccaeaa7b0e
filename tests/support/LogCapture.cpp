/*
 * Routes log messages through a plain function into a vector that exists as long as the capture.
 * The sink has no context argument, hence the globals, which g_mutex guards.
 */
#include "support/LogCapture.h"

namespace orvik {
namespace {

std::mutex g_mutex;
std::vector<LogLine>* g_lines = nullptr;

void sink(int priority, const std::string& tag, const std::string& message) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_lines) g_lines->push_back({priority, tag, message});
}

}  // namespace

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines = new std::vector<LogLine>();
  platform::setLogSink(&sink);
}

LogCapture::~LogCapture() {
  // Once the sink is removed, a thread still inside it either finishes its push before the delete
  // or finds g_lines null.
  platform::setLogSink(nullptr);
  std::lock_guard<std::mutex> lock(g_mutex);
  delete g_lines;
  g_lines = nullptr;
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Copied under the lock, so the caller can read while other threads log.
  return *g_lines;
}

size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(g_mutex);
  size_t n = 0;
  for (const LogLine& line : *g_lines)
    if (line.message.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines->clear();
}

}  // namespace orvik
