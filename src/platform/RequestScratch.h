// Memory between requests: the scratch every request needs stays in the
// process (keepRequestScratch), and what a long request leaves behind goes
// back once short requests follow (RequestEnd, further down).
//
// The language detector allocates about 175 KB of scratch on every call
// (blocks of 16 to 60 KB) and frees it before it returns. With glibc's
// default settings a heap whose free top passes 128 KB (its trim threshold)
// gives that top back to the system: brk in the main thread's arena,
// madvise(MADV_DONTNEED) in every other thread's. The next call takes the
// memory again and faults its pages in: four system calls and a few faults a
// request in one thread, and with threads the madvise also makes every CPU
// running the process flush its TLB, so 8 threads did the work of 2.
//
// keepRequestScratch() uses glibc's documented dynamic threshold (mallopt(3),
// M_MMAP_THRESHOLD): when the process frees a block that the allocator had
// mapped on its own (one larger than the mmap threshold, 128 KB at first),
// the mmap threshold rises to that block's size and the trim threshold to
// twice it. One such block of kRequestScratchBytes, allocated and freed once
// per process, raises them to about 256 KB and 512 KB: a request's scratch
// then stays at the top of its arena and is reused without a system call.
// Any host that frees a block of that size once has the same settings.
//
// What it costs the host process (bench/README.md has the figures): each
// malloc arena (the main one, and one per thread up to 8 per CPU) may keep up
// to 512 KB of free memory at its top instead of 128 KB, and blocks of 128 to
// 256 KB come from the arenas instead of mappings of their own. A host that
// fixed its thresholds (mallopt, or the MALLOC_*_ environment variables)
// keeps them: glibc then ignores the freed block. With any other C library
// (Android's) the call only allocates and frees a block, once.
//
//   keepRequestScratch();   // before the first detection; later calls return at once
#pragma once

#include <cstddef>

namespace orvik {
namespace platform {

// The block freed once: above glibc's initial mmap threshold (128 KB), and
// half the trim threshold it leads to must exceed a request's free heap top
// (the detector's 175 KB, the tokens' 24 KB chunk, the rest of a short
// request). 256 KB is the smallest power of two that does.
constexpr size_t kRequestScratchBytes = size_t{256} << 10;

// Raises the allocator's thresholds once per process (see above); thread-safe.
void keepRequestScratch();

// What a large request leaves behind, given back by the next small one.
//
// A request on a long text leaves memory for the next such request: the
// large-page regions of its tokens (platform/LargePages.h keeps up to
// 128 MB), and free memory at the tops of the allocator's arenas (freeing a
// block of megabytes raises glibc's trim threshold up to 64 MB by itself,
// as above). Back-to-back large requests reuse it; a process that goes back
// to short texts would keep it for good. So requestEnded() is told the
// length of every request's text as it ends: after a request on at least
// kLargeRequestUnits, the first shorter request to end (on any thread)
// gives all of it back: the kept regions, and the free memory of every
// arena (glibc's malloc_trim, which changes no setting). A short request
// pays one relaxed atomic load for this; the one that gives back pays about
// a millisecond, once.
//
//   RequestEnd end(text.size());   // at the start of a request; its end tells requestEnded()

// 2 Ki units: a shorter text has fewer tokens (at most one a unit) than the
// allocator's chunks of a token list hold (2,048, text/TokenList.h), so its
// request takes no large-page region, and it allocates no block above 256 KB
// (its UTF-8 copy is at most 6 KB): it leaves nothing behind, and after it
// nothing a longer request left is kept.
constexpr size_t kLargeRequestUnits = size_t{2} << 10;

// Called as each request ends with its text's length in UTF-16 units.
void requestEnded(size_t textUnits);

// Tells requestEnded() as the scope ends (also by an exception).
class RequestEnd {
 public:
  explicit RequestEnd(size_t textUnits) : textUnits_(textUnits) {}
  ~RequestEnd() { requestEnded(textUnits_); }
  RequestEnd(const RequestEnd&) = delete;
  RequestEnd& operator=(const RequestEnd&) = delete;

 private:
  size_t textUnits_;
};

}  // namespace platform
}  // namespace orvik
