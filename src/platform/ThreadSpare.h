// One block each thread keeps for the next object of its kind.
//
// Every request builds a few objects (a token list, its first chunk, the
// answer's entity) and ends them before it returns; blocks of their sizes
// are past the allocator's fastest paths, so asking for them and giving them
// back cost more than much of the request's own work. A thread keeps the
// last block of each kind it gave back, and hands it out again:
//
//   void freeChunk(void* block) { ::operator delete(block); }
//   using SpareChunk = ThreadSpare<freeChunk>;
//   void* block = SpareChunk::take();                  // null: none kept
//   if (block == nullptr) block = ::operator new(size);
//   ...
//   if (!SpareChunk::keep(block)) freeChunk(block);    // kept for the next
//
// Each instantiation (one per free function) is its own kind; a kind's
// blocks must all have the same size. The state is trivially destructible,
// so it may be read until the thread is gone; the guard's destructor
// (registered when a block is first kept) frees the kept block as the thread
// ends, and from then on nothing is kept, so an object ended later on that
// thread (by a static's or another thread-local's destructor) frees its
// block itself. A thread keeps at most one block of each kind.
#pragma once

#include <cstddef>
#include <new>

namespace orvik {
namespace platform {

template <void (*kFree)(void*)>
class ThreadSpare {
 public:
  // The thread's kept block, or null.
  static void* take() {
    void* block = state_.block;
    state_.block = nullptr;
    return block;
  }
  // Keeps block for the thread's next object; false when one is kept
  // already or the thread is ending (the caller frees block then).
  static bool keep(void* block) {
    if (state_.block != nullptr || state_.threadEnded) return false;
    static_cast<void>(&guard_);  // registers the guard's destructor once
    state_.block = block;
    return true;
  }

 private:
  struct State {
    void* block;
    bool threadEnded;
  };
  struct Guard {
    ~Guard() {
      if (state_.block != nullptr) kFree(state_.block);
      state_.block = nullptr;
      state_.threadEnded = true;
    }
  };
  static thread_local State state_;
  static thread_local Guard guard_;
};

template <void (*kFree)(void*)>
thread_local typename ThreadSpare<kFree>::State ThreadSpare<kFree>::state_ = {nullptr, false};
template <void (*kFree)(void*)>
thread_local typename ThreadSpare<kFree>::Guard ThreadSpare<kFree>::guard_;

// Makes the objects of a class T from the block its thread kept of the last
// T it ended (T must not be derived from: a block is kept for T's size):
//
//   class TokenList final : public RefCounted, public KeptPerThread<TokenList> { ... };
template <class T>
class KeptPerThread {
 public:
  static void* operator new(size_t bytes) {
    if (bytes == sizeof(T)) {
      if (void* block = Spare::take()) return block;
    }
    return ::operator new(bytes);
  }
  static void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    try {
      return operator new(bytes);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  static void operator delete(void* block) {
    if (block != nullptr && !Spare::keep(block)) freeBlock(block);
  }

 private:
  static void freeBlock(void* block) { ::operator delete(block); }
  using Spare = ThreadSpare<&KeptPerThread::freeBlock>;
};

}  // namespace platform
}  // namespace orvik
