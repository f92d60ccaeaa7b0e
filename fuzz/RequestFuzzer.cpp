// libFuzzer target over one whole request: text bytes, touched position,
// forced language and device country (the byte layout is in FuzzRequest.h).
//
//   make fuzz                      # FUZZ_SECONDS (60) under ASan + UBSan
//   build-fuzz/orvik_fuzz_request fuzz/regressions/<file>   # replay one input
//
// Any crash, sanitizer report, leak or timeout is a finding: keep the input in
// fuzz/regressions/ so the replay test runs it in every build from then on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRequest.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

// The library logs unexpected conditions; thousands of them per second would
// only slow the fuzzer down.
void dropLogLine(int, const std::string&, const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::platform::setCurrentTime(1331000000);  // Tue, 06 Mar 2012: dates need a "now"
  orvik::platform::setSystemProperty(orvik::platform::kPropertyLanguage, "en-US");
  orvik::platform::setLogSink(&dropLogLine);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvik::fuzz::runRequest(data, size);
  return 0;
}
