// Social-network handles and hashtags.
#include "annotation/Twitter.h"

#include <gtest/gtest.h>

#include "Entity.h"
#include "support/Analyze.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// Through the analyzer on English text: «…» is the "twitter" entity; a line
// without «…» has none.
const char* const kTexts[] = {
    "follow «@us|er_1» now",
    "«|#tag»",
    "tagged «#Tag_20|13»",
    "follow us|er now",              // a plain word matches the expression, but has no marker
    "follow |@ now",                 // a marker alone
    "follow @user.na|me now",        // nothing but letters, digits and underscores
    "follow @jane-|doe now",
    "follow ##t|ag now",
    "mail jane@exam|ple.com now",   // an address is never a handle
};

TEST(TwitterTest, ThroughTheAnalyzer) {
  for (const char* line : kTexts) {
    SCOPED_TRACE(line);
    const Marked m = parseMarked(line);
    const Found found = analyzeMarked(m, kEnglish, "US");
    ASSERT_TRUE(found.found);
    if (m.hasSpan()) {
      EXPECT_EQ(found.type, "twitter");
      EXPECT_EQ(found.start, m.start);
      EXPECT_EQ(found.end, m.end);
      EXPECT_EQ(found.language, "");
      EXPECT_EQ(found.value, "");
    } else {
      EXPECT_NE(found.type, "twitter") << found.span;
      EXPECT_FALSE(recognizeMarked(&recognizeTwitter, m).found);
    }
  }
}

TEST(TwitterTest, PatternOnOneToken) {
  EXPECT_TRUE(scoped_refptr<Entity>(recognizeTwitter(singleToken("@_").get())));
  EXPECT_FALSE(scoped_refptr<Entity>(recognizeTwitter(singleToken("@user name").get())));
  EXPECT_FALSE(scoped_refptr<Entity>(recognizeTwitter(singleToken("user@").get())));
  EXPECT_FALSE(scoped_refptr<Entity>(recognizeTwitter(singleToken("").get())));
  EXPECT_EQ(recognizeTwitter(nullptr), nullptr);
}

}  // namespace
}  // namespace orvik
