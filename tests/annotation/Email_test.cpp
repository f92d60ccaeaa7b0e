// E-mail addresses: whole-token matches of one case-insensitive expression.
#include "annotation/Email.h"

#include <gtest/gtest.h>

#include <string>

#include "Entity.h"
#include "support/Analyze.h"
#include "support/GenericEntities.h"
#include "support/HandTokens.h"

namespace orvik {
namespace {

// Through the analyzer on English text: «…» is the "email" entity; a line
// without «…» is no address (some other entity may take the token).
const char* const kTexts[] = {
    "Write to «jane.d|oe@example.com» today",
    "«|JANE.DOE@EXAMPLE.COM»",
    "mail «info@ex|ample.de»",                // last part of 2 letters
    "mail «a_b%c+d-e@mail-h|ost.info»",      // 4 letters and every local character
    "«_x@example.co.uk»",                      // an underscore is a word character
    "mail jane@example.mu|seum now",          // 6 letters
    "mail jane@example.c|om2 now",            // digits in the last part
    "mail jane@exa_mple.c|om now",            // no underscore in the domain
    "mail jane@|example now",                 // no full stop and final part
    "mail -jane@exa|mple.com now",            // no word character at the start
    "mail jane.doe@example.com|.",            // the touch on the final full stop
};

TEST(EmailTest, ThroughTheAnalyzer) {
  expectGenericEntities(kTexts, "email", &recognizeEmail);
}

// Texts the word tokenizer never leaves as one token, tested on one token.
TEST(EmailTest, PatternOnOneToken) {
  struct Case {
    const char* text;
    bool email;
  } const cases[] = {
      {".jane@example.com", false},  // no word boundary before a full stop
      {"jane@example.com.", false},
      {"jane @example.com", false},
      {"jane@example.com", true},
      {"Jane@Example.Com", true},
      {"", false},
  };
  for (const Case& c : cases) {
    scoped_refptr<Token> token = singleToken(c.text);
    scoped_refptr<Entity> entity = recognizeEmail(token.get());
    EXPECT_EQ(static_cast<bool>(entity), c.email) << c.text;
  }
  EXPECT_EQ(recognizeEmail(nullptr), nullptr);
}

}  // namespace
}  // namespace orvik
