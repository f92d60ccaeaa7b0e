// Many requests leave the heap as they found it once the lazy tables are
// built: every token list, entity and per-request buffer is released, and
// what a thread keeps (its expression copies, its search memo) stops
// growing after the first pass.
//
// The heap in use is read from glibc (mallinfo2) after a warm-up pass over
// the mixed corpus and again after many more requests. Under the sanitizers
// the allocator is theirs and LeakSanitizer does this job at exit, so the
// test is skipped there.
//
//   ORVIK_LEAK_REQUESTS=1000000 build-xxx/test_hostile_Leak   # a longer run
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "hostile/MixedCorpus.h"
#include "hostile/Request.h"
#include "platform/Clock.h"
#include "support/Device.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVIK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVIK_SANITIZED 1
#endif

namespace orvik {
namespace {

// One request at every position of every text; answers the number made.
size_t onePass() {
  size_t requests = 0;
  for (const hostile::MixedText& row : hostile::mixedCorpus()) {
    const oString text(row.text);
    const oString country(row.country);
    for (int position = -1; position <= static_cast<int>(text.size()); ++position) {
      hostile::answerLine(text, position, row.language, country);
      ++requests;
    }
  }
  return requests;
}

size_t heapInUse() { return mallinfo2().uordblks; }

TEST(LeakTest, ManyRequestsLeaveTheHeapFlat) {
#ifdef ORVIK_SANITIZED
  GTEST_SKIP() << "LeakSanitizer checks this build at exit";
#endif
  ScopedDevice device("en-US", "US");
  platform::setCurrentTime(1331000000);
  size_t wanted = 20000;
  if (const char* n = std::getenv("ORVIK_LEAK_REQUESTS")) wanted = std::strtoul(n, nullptr, 10);

  onePass();
  onePass();  // the second pass finds every table and buffer in place
  const size_t before = heapInUse();
  size_t requests = 0;
  while (requests < wanted) requests += onePass();
  const size_t after = heapInUse();

  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%zu requests: heap in use %zu -> %zu bytes, peak resident %ld KiB\n", requests,
              before, after, usage.ru_maxrss);
  // Not one byte per request: the same requests again need nothing new.
  EXPECT_LE(after, before + 16 * 1024);
  platform::clearCurrentTime();
}

}  // namespace
}  // namespace orvik
