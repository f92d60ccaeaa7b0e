// Geographic coordinates: the grammar over the tokens of a latitude and
// longitude pair.
#include "annotation/Coordinates.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Entity.h"
#include "support/Analyze.h"
#include "support/GenericEntities.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// First: the grammar is built by whichever of several concurrent first
// requests comes first, and every thread gets the same answers.
TEST(CoordinatesTest, ConcurrentFirstRequests) {
  const Marked pair = parseMarked("at «40°26′46″N, 79°58′5|6″W» today");
  const Marked none = parseMarked("at 48, 2.|35 now");
  std::vector<std::thread> threads;
  std::vector<int> right(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        const Found found = recognizeMarked(&recognizeCoordinates, pair);
        if (found.found && found.start == pair.start && found.end == pair.end &&
            !recognizeMarked(&recognizeCoordinates, none).found) {
          ++right[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(right[t], 50) << "thread " << t;
}

// Through the analyzer on English text: «…» is the "coordinates" entity, '|'
// the touch; a line without «…» has none.
const char* const kTexts[] = {
    // Each half one token, with the prime and double prime signs.
    "at «40°26′4|6″N 79°58′56″W» today",
    "at «40°26′46″N 79°58′5|6″W» today",
    "at «40°26′46″N |, 79°58′56″W» today",
    "at «40°26′46″N, 79°58′56″W» today",
    "«-40°26′46.5″South +79°58′56″East»",
    // ASCII marks: the tokenizer cuts at the apostrophe, leaving 40°26 ' 46"N.
    "at «40°26'46\"N 79°58'56\"W» today",
    "at «40°26|'46\"N 79°58'56\"W» today",
    "at «40°26'46\"N 79°58'56\"|W» today",
    // Every piece a token of its own.
    "at «40° 26' 46.2\" N 79° 58' 5|6.1\" W» today",
    "at «40° 26' 46.2\" |N, 79° 58' 56.1\" W» today",
    "at «40°26 ′ 46.2 ″ N 79°58 ′ 56.1 ″ |W» today",
    "at «40°2|6 ′ 46.2 ″ 79°58 ′ 56.1 ″» today",
    // Signed decimals, both with a fraction.
    "«48.85, 2.|35» is Paris",
    "«4|8.85, 2.35» is Paris",
    "«48.85 |, 2.35» is Paris",
    "at «-48.85, -2.3|5» now",
    "at «48.85,2.|35» now",
    // Rejected.
    "at 4|8 now",                    // a lone number
    "at |N now",                     // a lone compass letter
    "a |, b",                        // a lone comma
    "at 48, 2.|35 now",              // 48 has no fraction
    "at −48.85, −2.3|5 now",         // U+2212 is not a sign
    "at 40°26′46″no|rth 79°58′56″W",  // compass words are case-sensitive
    "at 40º26′46″N 79º5|8′56″W",     // U+00BA is not the degree sign
    "at 40°26’46”N 79°5|8’56”W",     // nor are U+2019 and U+201D minute and second marks
};

TEST(CoordinatesTest, ThroughTheAnalyzer) {
  expectGenericEntities(kTexts, "coordinates", &recognizeCoordinates);
}

// Tokens no tokenizer gives: the whole-half types with ASCII marks, and the
// rules at the ends of the text.
TEST(CoordinatesTest, HandCutTokens) {
  const char* const lines[] = {
      "«|40°26'46\"N 79°58'56\"W»",
      "«40°26'46.5\"North , |79°58′56″West»",
      "«|48.85 , 2.35»",
      "x «|48.85,-2.35» y",
      "«|40°26'46\"N 79°58'56\"E» x",
      "|48.85 ; 2.35",
      "|40°26'46\"N",
      "40°26'46\"E |79°58'56\"N",           // the halves the wrong way round
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    HandTokens tokens(line);
    scoped_refptr<Entity> entity = recognizeCoordinates(tokens.touched);
    ASSERT_EQ(static_cast<bool>(entity), tokens.marked.hasSpan());
    if (!entity) continue;
    const auto* span = static_cast<const TextEntity*>(entity.get());
    EXPECT_EQ(static_cast<int>(span->getStartOffset()), tokens.marked.start);
    EXPECT_EQ(static_cast<int>(span->getEndOffset()), tokens.marked.end);
  }
  EXPECT_EQ(recognizeCoordinates(nullptr), nullptr);
}

}  // namespace
}  // namespace orvik
