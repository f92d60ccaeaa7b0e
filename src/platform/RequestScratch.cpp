#include "platform/RequestScratch.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <cstdlib>

#include "platform/LargePages.h"

namespace orvik {
namespace platform {

namespace {

// Allocates and frees one block of kRequestScratchBytes. The block escapes
// to an empty asm statement, so the compiler cannot drop the pair.
bool freeOneMappedBlock() {
  void* block = std::malloc(kRequestScratchBytes);
#if defined(__GNUC__) || defined(__clang__)
  asm volatile("" : : "r"(block) : "memory");
#endif
  std::free(block);
  return true;
}

// Set when a request on a long text has ended and nothing was given back
// since.
std::atomic<bool> largeRequestEnded{false};

}  // namespace

void requestEnded(size_t textUnits) {
  if (textUnits >= kLargeRequestUnits) {
    largeRequestEnded.store(true, std::memory_order_relaxed);
    return;
  }
  if (!largeRequestEnded.load(std::memory_order_relaxed)) return;
  if (!largeRequestEnded.exchange(false)) return;  // another thread gives back
  releaseKeptLargePages();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void keepRequestScratch() {
#ifdef __GLIBC__
  static const bool kept = freeOneMappedBlock();
  static_cast<void>(kept);
#endif
}

}  // namespace platform
}  // namespace orvik
