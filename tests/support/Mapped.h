// Whether the page at an address is mapped: for tests that check that a
// region was kept or given back to the system.
//
//   freeLargePages(region, kLargePageBytes);
//   EXPECT_TRUE(isMapped(region));    // kept for the next request
//   releaseKeptLargePages();
//   EXPECT_FALSE(isMapped(region));   // given back
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace orvik {

// address must be page-aligned (as a region is); mincore fails on memory
// that is not mapped.
inline bool isMapped(void* address) {
  unsigned char resident = 0;
  return mincore(address, static_cast<size_t>(sysconf(_SC_PAGESIZE)), &resident) == 0;
}

}  // namespace orvik
