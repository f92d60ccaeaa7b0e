/*
 * Follows large-page regions from allocation to release: their alignment and usable size, their
 * reuse under eight threads, and requests that must fail. A freed region may stay mapped for the
 * next request until releaseKeptLargePages, so a test can receive one that an earlier test left.
 */
#include "platform/LargePages.h"

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/Mapped.h"

namespace orvik {
namespace platform {
namespace {

// Rounds up to whole large pages: 1 gives one page, kLargePageBytes + 1 gives two, an exact
// multiple stays. The sum wraps near SIZE_MAX, so pass small sizes.
size_t rounded(size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

TEST(LargePages, RegionsAreAlignedAndWholeWritable) {
  for (size_t bytes : {size_t{1}, kLargePageBytes, kLargePageBytes + 1, 3 * kLargePageBytes}) {
    auto* region = static_cast<unsigned char*>(allocateLargePages(bytes));
    ASSERT_NE(region, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(region) % kLargePageBytes, 0u) << bytes;
    // Writes past the bytes asked for, as the last page is usable to its end.
    std::memset(region, 0xAB, rounded(bytes));
    EXPECT_EQ(region[rounded(bytes) - 1], 0xAB);
    freeLargePages(region, bytes);
  }
}

// Regions given back are handed out again, from any thread; each holder has
// its region to itself.
TEST(LargePages, KeptRegionsAreReusedAcrossThreads) {
  std::vector<std::thread> threads;
  // One counter a thread, read after the joins, so no lock is needed.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 20; ++round) {
        auto* region = static_cast<unsigned char*>(allocateLargePages(kLargePageBytes));
        if (region == nullptr) {
          ++wrong[t];
          continue;
        }
        // Rounds stay below 31, so no two threads share a mark, and the largest, 7 * 31 + 19 =
        // 236, fits a byte.
        const unsigned char mark = static_cast<unsigned char>(t * 31 + round);
        for (size_t i = 0; i < kLargePageBytes; i += 4096) region[i] = mark;
        for (size_t i = 0; i < kLargePageBytes; i += 4096) wrong[t] += region[i] != mark;
        freeLargePages(region, kLargePageBytes);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(LargePages, ReleaseGivesKeptRegionsBack) {
  void* region = allocateLargePages(kLargePageBytes);
  ASSERT_NE(region, nullptr);
  std::memset(region, 1, kLargePageBytes);
  freeLargePages(region, kLargePageBytes);
  EXPECT_TRUE(isMapped(region));  // kept for the next request
  releaseKeptLargePages();
  EXPECT_FALSE(isMapped(region));
  releaseKeptLargePages();  // nothing kept: nothing to do
}

TEST(LargePages, ImpossibleRequestsAnswerNull) {
  EXPECT_EQ(allocateLargePages(0), nullptr);
  EXPECT_EQ(allocateLargePages(SIZE_MAX), nullptr);
  // Unlike SIZE_MAX, this does not wrap when rounded up.
  EXPECT_EQ(allocateLargePages(SIZE_MAX / 2 + 1), nullptr);
  freeLargePages(nullptr, kLargePageBytes);  // ignored
}

}  // namespace
}  // namespace platform
}  // namespace orvik
