#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace orvik {
namespace platform {

namespace {

size_t roundUp(size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

// Regions of exactly kLargePageBytes given back and kept for reuse. Only
// lists of thousands of tokens come here, a few dozen times a request at
// most, so a lock costs nothing that matters.
class KeptRegions {
 public:
  void* take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (regions_.empty()) return nullptr;
    void* region = regions_.back();
    regions_.pop_back();
    return region;
  }

  // Every kept region, leaving none.
  std::vector<void*> takeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<void*> all;
    all.swap(regions_);
    return all;
  }

  // False when the region is not kept (the store is full).
  bool keep(void* region) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (regions_.size() >= kKeptRegionBytes / kLargePageBytes) return false;
    try {
      regions_.push_back(region);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<void*> regions_;
};

// Never destroyed: regions may be given back from other static destructors.
KeptRegions& keptRegions() {
  static KeptRegions* const kept = new KeptRegions();
  return *kept;
}

void* mapRegion(size_t size) {
  // One large page more than asked, cut off at the ends, so that the region
  // starts on a large-page boundary.
  const size_t mapped = size + kLargePageBytes;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kLargePageBytes - 1) & ~(uintptr_t{kLargePageBytes} - 1);
  const size_t head = aligned - start;
  const size_t tail = mapped - head - size;
  if (head != 0) munmap(raw, head);
  if (tail != 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* region = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(region, size, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // All pages at once; a system without this advice faults them in as used.
  madvise(region, size, MADV_POPULATE_WRITE);
#endif
  return region;
}

}  // namespace

void* allocateLargePages(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  const size_t size = roundUp(bytes);
  if (size == kLargePageBytes) {
    if (void* region = keptRegions().take()) return region;
  }
  return mapRegion(size);
}

void freeLargePages(void* region, size_t bytes) {
  if (region == nullptr || bytes == 0) return;
  const size_t size = roundUp(bytes);
  if (size == kLargePageBytes) {
#ifdef MADV_FREE
    // Kept, but the system may take the pages back under memory pressure (a
    // later write then gets a fresh page). Advised before it is kept: once
    // kept, another thread may take it and write to it at once.
    madvise(region, size, MADV_FREE);
#endif
    if (keptRegions().keep(region)) return;
  }
  munmap(region, size);
}

void releaseKeptLargePages() {
  for (void* region : keptRegions().takeAll()) munmap(region, kLargePageBytes);
}

}  // namespace platform
}  // namespace orvik
