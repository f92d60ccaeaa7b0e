// The shared grammar recogniser: a definition compiled once, a match turned
// into one entity over the matched tokens.
#include "annotation/util/GrammarRecognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Entity.h"
#include "regex/RegularExpression.h"
#include "support/HandTokens.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

// The tests pick tokens by index, so no touch mark is needed. "555" covers offsets 5 to 8 and
// "1234" 9 to 13, end exclusive.
struct Tokens : HandTokens {
  Tokens() : HandTokens("Call 555 1234 now") {}
};

// "broken" does not compile, yet the rule still matches "555 1234": an element without an
// expression is passed over between tokens. Both number types are anchors, so touching either
// number can start the match.
const GrammarDefinition kNumbers = {
    /*types=*/{{"n3", "^\\d{3}$"}, {"n4", "^\\d{4}$"}, {"broken", "(unclosed"}},
    /*standalone=*/{},
    /*anchors=*/{"n3", "n4"},
    /*rules=*/{"n3 broken n4"},
};

TEST(GrammarRecognizerTest, EntitySpansTheMatchedTokens) {
  static const GrammarRecognizer recognizer(kNumbers, kTypePhone, kLocaleEnUS);
  Tokens tokens;
  for (unsigned touched : {1u, 2u}) {
    scoped_refptr<Entity> entity = recognizer.recognize(tokens.list->at(touched));
    ASSERT_TRUE(entity) << touched;
    // The cast is unchecked, so the entity has to be non-null and a TextEntity by this point.
    auto* span = static_cast<TextEntity*>(entity.get());
    EXPECT_EQ(span->getStartOffset(), 5u);
    EXPECT_EQ(span->getEndOffset(), 13u);
    EXPECT_EQ(entity->getType(), oString("phone"));
    EXPECT_EQ(entity->getLanguage(), oString("en_US"));
    EXPECT_EQ(entity->getValue(), oString());
  }
  // The match lists its tokens in text order, even when the touched one is the last.
  EXPECT_EQ(recognizer.match(tokens.list->at(2)),
            (std::vector<Token*>{tokens.list->at(1), tokens.list->at(2)}));
  EXPECT_FALSE(recognizer.recognize(tokens.list->at(0)));
  EXPECT_FALSE(recognizer.recognize(nullptr));
}

TEST(GrammarRecognizerTest, TypesByName) {
  // Declared before the recognizer so that it also catches what is logged while that is built. The
  // recognizer is this test's own static, so the report does not depend on another test having
  // run.
  LogCapture log;
  static const GrammarRecognizer recognizer(kNumbers, kTypePhone, kLocaleEnUS);
  ASSERT_NE(recognizer.type("n3"), nullptr);
  EXPECT_TRUE(recognizer.type("n3")->matches(oString("555"), 0));
  EXPECT_EQ(recognizer.type("broken"), nullptr);
  EXPECT_EQ(recognizer.type("nosuch"), nullptr);
  EXPECT_EQ(recognizer.type(nullptr), nullptr);
  // The pattern that does not compile is reported once by the engine.
  EXPECT_EQ(log.count("Invalid regular expression passed for type:'broken'. Skipping it"), 1u);
}

TEST(GrammarRecognizerTest, EntityFromTokens) {
  Tokens tokens;
  // No tokens means no span, hence null. Otherwise the entity runs from the first token's start to
  // the last one's end, here 0 to 13.
  EXPECT_EQ(entityFromTokens({}, oString("x"), oString()), nullptr);
  scoped_refptr<Entity> entity =
      entityFromTokens({tokens.list->at(0), tokens.list->at(1), tokens.list->at(2)},
                       oString("x"), oString());
  ASSERT_TRUE(entity);
  EXPECT_EQ(static_cast<TextEntity*>(entity.get())->getStartOffset(), 0u);
  EXPECT_EQ(static_cast<TextEntity*>(entity.get())->getEndOffset(), 13u);
}

}  // namespace
}  // namespace orvik
