// Web addresses: five case-sensitive expressions over the whole token.
#include "annotation/Url.h"

#include <gtest/gtest.h>

#include "Entity.h"
#include "support/Analyze.h"
#include "support/GenericEntities.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// Through the analyzer on English text: «…» is the "url" entity; a line
// without «…» has none.
const char* const kTexts[] = {
    // With a scheme.
    "see «http://www.exa|mple.com/path/page.html» now",
    "see «https://example.com/a_b~c:8080/x@z»",
    "see «ftp://files.example.com/pu|b/» now",
    "see «ms-he|lp://topic» now",
    // With www.
    "see «www.example.o|rg» now",
    "see «www3.example.net/a/b» now",
    // Ending in a known domain, with at most one slash after it.
    "see «example.co.|uk» now",
    "see «example.u|k/» now",
    "see «site.muse|um» now",
    "see «example.ed|u» now",
    "see «example.com/» now",
    // Rejected.
    "see WWW.EXAMPLE.O|RG now",          // upper case
    "see example.C|OM now",
    "see example.uk/pa|th now",           // a path needs a scheme or www
    "see example.i|o now",                // io is in no list
    "see Ftp://files.example.com/p|ub/ now",  // schemes are case-sensitive
    "see ww|w. now",                      // the tokenizer leaves "www" alone
};

TEST(UrlTest, ThroughTheAnalyzer) {
  expectGenericEntities(kTexts, "url", &recognizeUrl);
}

// The characters that matter to each expression, on one token. After a
// scheme, "\+-=" in the character set is the range from '+' to '=': it takes
// in , - . / the digits : ; and <, but not * or >.
TEST(UrlTest, PatternOnOneToken) {
  struct Case {
    const char* text;
    bool url;
  } const cases[] = {
      {"http://example.com/a<b", true},
      {"http://example.com/a,b;c", true},
      {"http://example.com/a\\b", true},
      {"http://example.com/?q=1&r=2#top", true},
      {"http://example.com/(x)$", true},
      {"http://example.com/a>b", false},
      {"http://example.com/a*b", false},
      {"http://example.com/a!b", false},
      {"http://example.com/a b", false},
      {"http://", true},
      {"HTTP://example.com/x", false},  // schemes are case-sensitive
      {"mailto://example.com/x", false},
      {"www.", false},                 // at least one character after "www."
      {"www.x", true},
      {"www.x y", false},
      {".com", false},                 // something must come before the domain
      {"a.com", true},
      {"a.com//", false},
      {"a.uk/x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    scoped_refptr<Token> token = singleToken(c.text);
    scoped_refptr<Entity> entity = recognizeUrl(token.get());
    EXPECT_EQ(static_cast<bool>(entity), c.url) << c.text;
  }
  EXPECT_EQ(recognizeUrl(nullptr), nullptr);
}

}  // namespace
}  // namespace orvik
