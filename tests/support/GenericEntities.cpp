#include "support/GenericEntities.h"

#include <gtest/gtest.h>

#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {

void expectGenericEntities(const char* const* lines, size_t count, const char* type,
                           Entity* (*recognizer)(Token*)) {
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(lines[i]);
    const Marked m = parseMarked(lines[i]);
    const Found found = analyzeMarked(m, kEnglish, "US");
    // Lines without a span need an answer too, just of another type. A failure here leaves the
    // function, so the remaining lines go unchecked.
    ASSERT_TRUE(found.found);
    if (m.hasSpan()) {
      EXPECT_EQ(found.type, type);
      EXPECT_EQ(found.start, m.start);
      EXPECT_EQ(found.end, m.end);
      EXPECT_EQ(found.language, "");
      EXPECT_EQ(found.value, "");
    } else {
      EXPECT_NE(found.type, type) << found.span;
      // Another type winning in the analyzer does not show that this recogniser stayed silent, so
      // it is asked directly.
      EXPECT_FALSE(recognizeMarked(recognizer, m).found);
    }
  }
}

}  // namespace orvik
