/*
 * Checks the tag format and that error lines and failed checks arrive at a capturing sink in
 * order.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace orvik {
namespace {

TEST(LogTest, TagIsPathLineAndBlank) {
  EXPECT_EQ(platform::makeTag("common/String", 80), "common/String(80) ");
}

TEST(LogTest, ErrorLinesAndChecksReachTheSink) {
  LogCapture capture;
  ORVIK_LOGE("common/String", 80, "value:%d", 7);
  ORVIK_DCHECK(1 + 1 == 3, "text/TextAnalyzer", 87);
  // Fatal, because the lines below index the first entry.
  ASSERT_GE(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].tag, "common/String(80) ");
  EXPECT_EQ(capture.lines()[0].message, "value:7");
  EXPECT_EQ(capture.lines()[0].priority, platform::kLogError);
  // The failed check adds a second line only where debug checks are on; otherwise the error line
  // stands alone.
  if (platform::debugChecksEnabled()) {
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[1].message, "Check failed: 1 + 1 == 3. ");
    EXPECT_EQ(capture.lines()[1].tag, "text/TextAnalyzer(87) ");
  } else {
    EXPECT_EQ(capture.lines().size(), 1u);
  }
}

}  // namespace
}  // namespace orvik
