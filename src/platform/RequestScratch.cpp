#include "platform/RequestScratch.h"

#include <cstdlib>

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

}  // namespace

void keepRequestScratch() {
#ifdef __GLIBC__
  static const bool kept = freeOneMappedBlock();
  static_cast<void>(kept);
#endif
}

}  // namespace platform
}  // namespace orvik
