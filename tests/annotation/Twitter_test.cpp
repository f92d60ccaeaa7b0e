// Social-network handles and hashtags.
#include "annotation/Twitter.h"

#include <gtest/gtest.h>

#include "Entity.h"
#include "support/Analyze.h"
#include "support/GenericEntities.h"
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
  expectGenericEntities(kTexts, "twitter", &recognizeTwitter);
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
