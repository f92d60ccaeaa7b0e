// Concurrent first calls of the unit, currency and name recognisers: each
// builds its grammar or word sets once while several threads ask at once
// (a binary of its own, so that nothing is built before the threads start).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "annotation/CurrencyDE.h"
#include "annotation/CurrencyES.h"
#include "annotation/CurrencyFR.h"
#include "annotation/CurrencyUS.h"
#include "annotation/PersonNameEN.h"
#include "annotation/PersonNameES.h"
#include "annotation/PersonNameFR.h"
#include "annotation/UnitEN.h"
#include "annotation/UnitES.h"
#include "support/Analyze.h"

namespace orvik {
namespace {

struct Row {
  Entity* (*recognizer)(Token*);
  const char* marked;
};

const Row kRows[] = {
    {&recognizeENUnit, "«|5 kg»"},
    {&recognizeESUnit, "«|5 millones de litros»"},
    {&recognizeUSCurrency, "«|$100»"},
    {&recognizeDECurrency, "«|1.000,50 Euro»"},
    {&recognizeESCurrency, "«|100€»"},
    {&recognizeFRCurrency, "«|5 millions de euros»"},
    {&recognizeENPersonName, "«Mr. John |Smith»"},
    {&recognizeESPersonName, "«Sr. Juan |Pérez»"},
    {&recognizeFRPersonName, "«Monsieur Jean |Dupont»"},
};

TEST(QuantityAndNameThreads, ConcurrentFirstCallsAgree) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      for (int round = 0; round < kRounds; ++round) {
        // Each thread starts at another row, so first calls overlap.
        for (size_t i = 0; i < std::size(kRows); ++i) {
          const Row& row = kRows[(i + t) % std::size(kRows)];
          const Marked m = parseMarked(row.marked);
          const Found found = recognizeMarked(row.recognizer, m);
          if (!found.found || found.start != m.start || found.end != m.end) ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace orvik
