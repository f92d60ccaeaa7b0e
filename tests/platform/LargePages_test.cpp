#include "platform/LargePages.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace orvik {
namespace platform {
namespace {

TEST(LargePages, RegionsAreAlignedZeroedAndWritable) {
  for (size_t bytes : {size_t{1}, kLargePageBytes, kLargePageBytes + 1, 3 * kLargePageBytes}) {
    auto* region = static_cast<unsigned char*>(allocateLargePages(bytes));
    ASSERT_NE(region, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(region) % kLargePageBytes, 0u) << bytes;
    // The whole rounded-up size belongs to the region.
    const size_t rounded = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    EXPECT_EQ(region[0], 0);
    EXPECT_EQ(region[rounded - 1], 0);
    std::memset(region, 0xAB, rounded);
    EXPECT_EQ(region[rounded - 1], 0xAB);
    freeLargePages(region, bytes);
  }
}

TEST(LargePages, ImpossibleRequestsAnswerNull) {
  EXPECT_EQ(allocateLargePages(0), nullptr);
  EXPECT_EQ(allocateLargePages(SIZE_MAX), nullptr);
  EXPECT_EQ(allocateLargePages(SIZE_MAX / 2 + 1), nullptr);
  freeLargePages(nullptr, kLargePageBytes);  // ignored
}

}  // namespace
}  // namespace platform
}  // namespace orvik
