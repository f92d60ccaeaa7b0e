// The address word sets and patterns are built on first use; several threads
// making that first use together must all get the same, complete tables.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "annotation/AddressDE.h"
#include "annotation/AddressES.h"
#include "annotation/AddressFR.h"
#include "annotation/AddressGB.h"
#include "annotation/AddressIE.h"
#include "annotation/AddressNL.h"
#include "annotation/AddressNZ.h"
#include "annotation/AddressUS.h"
#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {
namespace {

struct Row {
  Entity* (*recognizer)(Token*);
  const char* marked;
};

const Row kRows[] = {
    {&recognizeUSAddress, "«1600 Penn|sylvania Ave NW, Washington, DC 20500»"},
    {&recognizeGBAddress, "«10 Dow|ning Street, London SW1A 2AA»"},
    {&recognizeIEAddress, "«12 Ma|in Street, Dublin 4»"},
    {&recognizeNZAddress, "«12 Que|en Street, Auckland 1010»"},
    {&recognizeDEAddress, "«Berliner Str|aße 12, 10115 Berlin»"},
    {&recognizeNLAddress, "«Oudl|aan 5, 3515 GA Utrecht»"},
    {&recognizeESAddress, "«Calle Mayor 5, 28013 Madrid, Esp|aña»"},
    {&recognizeFRAddress, "«12 r|ue de la Paix, 75002 Paris»"},
};

TEST(AddressThreadsTest, FirstUseFromManyThreads) {
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      // Each thread starts with a different locale, so first uses overlap.
      for (size_t k = 0; k < std::size(kRows); ++k) {
        const Row& row = kRows[(i + k) % std::size(kRows)];
        const Marked m = parseMarked(row.marked);
        const Found found = recognizeMarked(row.recognizer, m);
        if (!found.found || found.start != m.start || found.end != m.end) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace orvik
