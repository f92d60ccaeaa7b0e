// Memory for large arrays that live for one request.
//
// A megabyte of text can be a million tokens, about 96 MB of them, built and
// dropped within one request. Taken from the allocator, that memory goes back
// to the system when the request ends and comes back page by page on the next
// one: 24,000 page faults of 4 KB each, most of such a request's time. Blocks
// from here are whole regions of kLargePageBytes, aligned to that size and
// offered to the system's large pages where it has them (transparent huge
// pages on Linux), so a 2 MB region costs one fault instead of 512. Where
// large pages are not available the memory is ordinary mapped memory, as a
// large malloc would give.
#pragma once

#include <cstddef>

namespace orvik {
namespace platform {

constexpr size_t kLargePageBytes = size_t{2} << 20;

// A region of bytes (rounded up to a multiple of kLargePageBytes), zeroed,
// aligned to kLargePageBytes; null when the system has no memory for it.
void* allocateLargePages(size_t bytes);

// Gives back a region from allocateLargePages with the same byte count.
// Null is ignored.
void freeLargePages(void* region, size_t bytes);

}  // namespace platform
}  // namespace orvik
