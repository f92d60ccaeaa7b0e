// Replays the fuzzer's seed corpus and every input it ever found
// (fuzz/corpus, fuzz/regressions) through the fuzz target's own request, in
// the normal and the sanitizer builds: a fault found once stays fixed. A
// violated answer invariant aborts with the input's bytes on the way.
#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../fuzz/FuzzRequest.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

std::string fuzzDirectory(const std::string& name) {
  const std::string here = __FILE__;  // .../tests/hostile/FuzzReplay_test.cpp
  const std::string tests = here.substr(0, here.rfind("/tests/"));
  return tests + "/fuzz/" + name;
}

std::vector<std::string> filesIn(const std::string& directory) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.empty() || name[0] == '.') continue;
      files.push_back(directory + "/" + name);
    }
    closedir(dir);
  }
  return files;
}

void replay(const std::string& directory, size_t atLeast) {
  platform::setCurrentTime(1331000000);
  platform::setSystemProperty(platform::kPropertyLanguage, "en-US");
  LogCapture quiet;  // fuzzed text logs what it breaks on purpose
  const std::vector<std::string> files = filesIn(directory);
  EXPECT_GE(files.size(), atLeast) << directory;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::runRequest(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  platform::clearSystemProperty(platform::kPropertyLanguage);
  platform::clearSystemProperty(platform::kPropertyCountry);
  platform::clearCurrentTime();
}

TEST(FuzzReplayTest, SeedCorpus) { replay(fuzzDirectory("corpus"), 100); }

TEST(FuzzReplayTest, EveryFindingKept) { replay(fuzzDirectory("regressions"), 1); }

// The decoding itself: a header alone, a raw negative position, UTF-16 with a
// lone surrogate; each is a request that answers.
TEST(FuzzReplayTest, HeaderLayout) {
  const std::string request = fuzz::encodeRequest("Call (650) 555-1234", 7, 1, 1);
  const fuzz::Request decoded =
      fuzz::decodeRequest(reinterpret_cast<const uint8_t*>(request.data()), request.size());
  EXPECT_FALSE(decoded.detect);
  EXPECT_EQ(decoded.language, kEnglish);
  EXPECT_STREQ(decoded.country, "US");
  EXPECT_EQ(decoded.position, 7);
  EXPECT_EQ(decoded.text.toUTF8(), "Call (650) 555-1234");

  const uint8_t utf16[] = {0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0x00, 0xD8, 'b', 0};
  const fuzz::Request raw = fuzz::decodeRequest(utf16, sizeof utf16);
  EXPECT_TRUE(raw.detect);
  EXPECT_EQ(raw.position, -1);
  EXPECT_EQ(static_cast<const std::u16string&>(raw.text), std::u16string(u"a\xD800" u"b"));
  for (size_t size = 0; size <= sizeof utf16; ++size) fuzz::runRequest(utf16, size);
}

}  // namespace
}  // namespace orvik
