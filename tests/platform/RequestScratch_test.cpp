#include "platform/RequestScratch.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/LargePages.h"
#include "support/Mapped.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVIK_TEST_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVIK_TEST_SANITIZED_HEAP 1
#endif

namespace orvik {
namespace platform {
namespace {

// The detector's scratch of one call, as it allocates it.
const size_t kDetectorBlocks[] = {40960, 61440, 16384, 56472};

// Bytes the main arena holds from the system.
size_t heapBytes() {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
  return mallinfo2().arena;
#else
  return 0;
#endif
}

// No other allocation in between: the blocks come from the heap's top and
// go back to it.
void allocateAndFree(size_t* peak) {
  constexpr size_t kBlocks = sizeof(kDetectorBlocks) / sizeof(kDetectorBlocks[0]);
  void* blocks[kBlocks];
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks[i] = std::malloc(kDetectorBlocks[i]);
    asm volatile("" : : "r"(blocks[i]) : "memory");
  }
  *peak = heapBytes();
  for (void* block : blocks) std::free(block);
}

// Once the thresholds are raised, freeing a call's scratch gives nothing
// back to the system (the heap keeps its size), call after call.
TEST(RequestScratch, FreedScratchStaysInTheHeap) {
#if !defined(__GLIBC__) || !__GLIBC_PREREQ(2, 33) || defined(ORVIK_TEST_SANITIZED_HEAP)
  GTEST_SKIP() << "glibc's own allocator only";
#else
  keepRequestScratch();
  keepRequestScratch();  // a second call changes nothing
  size_t peak = 0;
  allocateAndFree(&peak);  // the heap grows to hold the scratch once
  for (int call = 0; call < 5; ++call) {
    allocateAndFree(&peak);
    EXPECT_EQ(heapBytes(), peak) << "call " << call;
  }
#endif
}

// A short request gives back what a long one left (here a kept large-page
// region); short requests alone, or long ones, do not.
TEST(RequestScratch, ShortRequestAfterALongOneGivesBack) {
  auto keptRegion = [] {
    void* region = allocateLargePages(kLargePageBytes);
    std::memset(region, 1, kLargePageBytes);
    freeLargePages(region, kLargePageBytes);
    return region;
  };
  void* region = keptRegion();
  requestEnded(kLargeRequestUnits - 1);
  EXPECT_TRUE(isMapped(region)) << "a short request after short ones keeps it";
  requestEnded(kLargeRequestUnits);
  requestEnded(kLargeRequestUnits * 8);
  EXPECT_TRUE(isMapped(region)) << "long requests keep it for each other";
  { const RequestEnd end(3); }
  EXPECT_FALSE(isMapped(region)) << "the next short one gives it back";
  region = keptRegion();
  requestEnded(1);
  EXPECT_TRUE(isMapped(region)) << "given back once per long request";
  releaseKeptLargePages();
}

}  // namespace
}  // namespace platform
}  // namespace orvik
