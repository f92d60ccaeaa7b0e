#include "regex/LazyRegex.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace orvik {
namespace {

const LazyRegex kDigits{"^\\d+$"};
const LazyRegex kCaseBlind{"^abc$/i"};
const LazyRegex kBroken{"(unclosed"};
const LazyRegex kRaced{"^[a-z]+@[a-z]+$"};

TEST(LazyRegexTest, CompilesOnFirstUseAndKeepsOneExpression) {
  EXPECT_TRUE(kDigits->matches(oString(u"2012")));
  EXPECT_FALSE(kDigits->matches(oString(u"20a2")));
  EXPECT_EQ(&kDigits.get(), &*kDigits);
  EXPECT_TRUE(kCaseBlind->matches(oString(u"ABC")));
  EXPECT_STREQ(kDigits.pattern(), "^\\d+$");
}

// A pattern that does not compile is logged as oRegex::create logs it and
// matches nothing; it is still an expression, never null.
TEST(LazyRegexTest, APatternThatDoesNotCompileMatchesNothing) {
  LogCapture log;
  const oRegex& broken = *kBroken;
  EXPECT_FALSE(broken.isValid());
  EXPECT_FALSE(broken.matches(oString(u"(unclosed")));
  EXPECT_FALSE(broken.find(oString(u"(unclosed")));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].tag, "common/RegularExpression(57) ");
  EXPECT_EQ(&*kBroken, &broken);  // not compiled (nor logged) again
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(LazyRegexTest, EveryPatternIsListed) {
  int seen = 0;
  LazyRegex::forEach([&](const LazyRegex& pattern) {
    seen += &pattern == &kDigits || &pattern == &kCaseBlind || &pattern == &kBroken;
  });
  EXPECT_EQ(seen, 3);
}

// First uses that race get one expression.
TEST(LazyRegexTest, ThreadsRacingTheFirstUseGetOneExpression) {
  std::vector<const oRegex*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] {
      seen[i] = &*kRaced;
      EXPECT_TRUE(kRaced->matches(oString(u"a@b")));
    });
  }
  for (std::thread& t : threads) t.join();
  for (const oRegex* regex : seen) EXPECT_EQ(regex, seen[0]);
}

}  // namespace
}  // namespace orvik
