#include "platform/ThreadSpare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace orvik {
namespace platform {
namespace {

std::atomic<int> freed{0};
void countFree(void* block) {
  ++freed;
  ::operator delete(block);
}
using Spare = ThreadSpare<countFree>;

// A thread-local that gives its block back as its thread ends.
struct LateHolder {
  void* block = nullptr;
  ~LateHolder() {
    if (block != nullptr && !Spare::keep(block)) countFree(block);
  }
};

TEST(ThreadSpareTest, KeepsOneBlockAThreadAndFreesItAsTheThreadEnds) {
  freed = 0;
  std::thread([] {
    EXPECT_EQ(Spare::take(), nullptr);
    void* first = ::operator new(64);
    void* second = ::operator new(64);
    EXPECT_TRUE(Spare::keep(first));
    EXPECT_FALSE(Spare::keep(second));  // one a thread: the caller frees it
    countFree(second);
    EXPECT_EQ(Spare::take(), first);
    EXPECT_EQ(Spare::take(), nullptr);
    EXPECT_TRUE(Spare::keep(first));
    // Another thread keeps its own.
    std::thread([first] {
      EXPECT_EQ(Spare::take(), nullptr);
      void* own = ::operator new(64);
      EXPECT_NE(own, first);
      EXPECT_TRUE(Spare::keep(own));
    }).join();
    EXPECT_EQ(freed.load(), 2);  // second, and the other thread's at its end
  }).join();
  EXPECT_EQ(freed.load(), 3);  // the kept one, at this thread's end
}

TEST(ThreadSpareTest, KeepsNothingOnceItsThreadIsEnding) {
  freed = 0;
  std::thread([] {
    // The holder is made before the spare's guard (registered by the first
    // keep), so it ends after it: the block it gives back then is refused,
    // and freed by the holder rather than kept with no one to free it.
    thread_local LateHolder holder;
    void* early = ::operator new(64);
    EXPECT_TRUE(Spare::keep(early));
    EXPECT_EQ(Spare::take(), early);
    ::operator delete(early);
    holder.block = ::operator new(64);
  }).join();
  EXPECT_EQ(freed.load(), 1);
}

}  // namespace
}  // namespace platform
}  // namespace orvik
