#include "text/RequestText.h"

#include <thread>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// The thread's string is lent, emptied at the end, and keeps its room for
// the next request up to kLongestKept units.
TEST(RequestTextTest, LentEmptiedAndKeptWithinItsLimit) {
  const char16_t* first = nullptr;
  {
    RequestText copy;
    EXPECT_TRUE(copy.text().empty());
    copy.text().assign(100, u'a');
    first = copy.text().data();
    // A request inside a request gets a string of its own.
    RequestText inner;
    EXPECT_NE(&inner.text(), &copy.text());
    EXPECT_TRUE(inner.text().empty());
  }
  {
    RequestText copy;
    EXPECT_TRUE(copy.text().empty());  // nothing of the last request
    copy.text().assign(90, u'b');
    EXPECT_EQ(copy.text().data(), first);  // its room, no new block
    // Another thread has its own.
    std::thread([&] {
      RequestText other;
      EXPECT_NE(&other.text(), &copy.text());
    }).join();
  }
  {
    RequestText copy;
    copy.text().assign(RequestText::kLongestKept + 1, u'c');
  }
  RequestText copy;
  EXPECT_TRUE(copy.text().empty());
  EXPECT_LE(copy.text().capacity(), RequestText::kLongestKept);
}

}  // namespace
}  // namespace orvik
