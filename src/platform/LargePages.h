// Memory for large arrays that live for one request.
//
// A megabyte of text can be a million tokens, about 96 MB of them, built and
// dropped within one request. Taken from the allocator, that memory goes back
// to the system when the request ends and comes back page by page on the next
// one: 24,000 page faults of 4 KB, most of such a request's time, and on a
// virtual machine whose host reclaims freed memory each of them costs more
// again. Regions from here avoid both:
//   - a new region is mapped with all its pages at once (one call instead of
//     512 faults a region), as one huge page where the system has them (a
//     fresh megabyte text's 96 MB of tokens: about 10 ms instead of 60);
//   - a region given back is kept for the next large request, up to
//     kKeptRegionBytes in all, and marked as memory the system may take back
//     whenever it needs it (until then its pages stay in place and are reused
//     without a fault), until releaseKeptLargePages() gives them all back
//     (platform/RequestScratch.h: the first small request after large ones).
// A region is kLargePageBytes, aligned to that size.
#pragma once

#include <cstddef>

namespace orvik {
namespace platform {

constexpr size_t kLargePageBytes = size_t{2} << 20;

// Regions kept for reuse, at most: the token storage of a text of a megabyte
// (a million tokens) fits.
constexpr size_t kKeptRegionBytes = size_t{128} << 20;

// A region of bytes (rounded up to a multiple of kLargePageBytes), aligned to
// kLargePageBytes; null when the system has no memory for it. Its contents
// are unspecified (a kept region holds what its last user left).
void* allocateLargePages(size_t bytes);

// Gives back a region from allocateLargePages with the same byte count.
// Null is ignored.
void freeLargePages(void* region, size_t bytes);

// Gives every kept region back to the system (the next large request maps
// its regions anew).
void releaseKeptLargePages();

}  // namespace platform
}  // namespace orvik
