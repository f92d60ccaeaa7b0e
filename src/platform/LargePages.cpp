#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace orvik {
namespace platform {

namespace {

size_t roundUp(size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

}  // namespace

void* allocateLargePages(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2) return nullptr;
  const size_t size = roundUp(bytes);
  // Map one large page more than asked and cut the ends off, so that the
  // region starts on a large-page boundary (the system only backs aligned
  // ranges with large pages).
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
  // Advice only: where the system says no, the region still works.
  madvise(region, size, MADV_HUGEPAGE);
#endif
  return region;
}

void freeLargePages(void* region, size_t bytes) {
  if (region == nullptr || bytes == 0) return;
  munmap(region, roundUp(bytes));
}

}  // namespace platform
}  // namespace orvik
