// The Android log path of platform/Log.cpp, built against Debian's build of
// Android's liblog, which writes "TAG  P date pid tid message" to stderr away
// from a device: a line reaches __android_log_print with its priority and tag.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace orvik {
namespace {

TEST(AndroidLogTest, LinesReachAndroidsLog) {
  testing::internal::CaptureStderr();
  ORVIK_LOGE("common/String", 80, "value:%d", 7);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("common/String(80) "), std::string::npos) << written;
  EXPECT_NE(written.find(" E "), std::string::npos) << written;
  EXPECT_NE(written.find("value:7"), std::string::npos) << written;
}

}  // namespace
}  // namespace orvik
