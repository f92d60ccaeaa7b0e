#include "OrvikTool.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/SystemProperties.h"

namespace orvik {
namespace tool {
namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun runTool(std::vector<const char*> args, const std::string& input = "") {
  args.insert(args.begin(), "orvik");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = run(static_cast<int>(args.size()), args.data(), in, out, err);
  platform::clearSystemProperties();
  platform::clearCurrentTime();
  return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(OrvikToolTest, AnalyzeOneRequest) {
  ToolRun r = runTool({"analyze", "--text", "the quick brown fox", "--position", "11",
                   "--device-language", "en-US", "--device-country", "US"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"start\":10,\"end\":15,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"brown\"}\n");

  r = runTool({"analyze", "--text", "the quick brown fox", "--position", "40"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "null\n");
  r = runTool({"analyze", "--text", "", "--position", "0"});
  EXPECT_EQ(r.out, "null\n");
  r = runTool({"analyze", "--text", "word", "--position", "-3"});
  EXPECT_EQ(r.out, "null\n");

  // Offsets are UTF-16 units.
  r = runTool({"analyze", "--text", "😀 hello", "--position", "3", "--language", "en"});
  EXPECT_EQ(lines(r.out).at(0).substr(0, 19), "{\"start\":3,\"end\":8,");
}

TEST(OrvikToolTest, BadCommandLines) {
  struct Case {
    std::vector<const char*> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"analyze"}, 2},
      {{"analyze", "--text", "x"}, 2},
      {{"analyze", "--text", "x", "--position"}, 2},
      {{"analyze", "--jsonl", "--text", "x"}, 2},
      {{"analyze", "--jsonl", "--language", "xx"}, 2},
      {{"analyze", "--jsonl", "--now", "soon"}, 2},
      {{"scan", "a", "b"}, 2},
      {{"scan", "/nonexistent/file"}, 1},
      {{"analyze", "--text", "x", "--position", "one"}, 1},
      {{"analyze", "--text", "x", "--position", "99999999999"}, 1},
      {{"analyze", "--text", "bad \xC3\x28 utf-8", "--position", "0"}, 1},
  };
  for (const Case& c : cases) {
    ToolRun r = runTool(c.args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_TRUE(r.status == 2 ? !r.err.empty() : r.out.find("error") != std::string::npos ||
                                                     !r.err.empty())
        << r.out << r.err;
  }
  EXPECT_EQ(runTool({"--help"}).status, 0);
}

TEST(OrvikToolTest, JsonLinesOneAnswerPerLine) {
  const std::string input =
      "{\"text\":\"the quick brown fox\",\"position\":11,\"device_language\":\"en-US\"}\n"
      "not json\n"
      "\n"
      "{\"position\":1}\n"
      "{\"text\":\"x\"}\n"
      "{\"text\":5,\"position\":1}\n"
      "{\"text\":\"x\",\"position\":1.5}\n"
      "[1,2]\n"
      "{\"text\":\"x\",\"position\":0,\"language\":\"klingon\"}\n"
      "{\"text\":\"x\",\"position\":0,\"language\":-4}\n"
      "{\"text\":\"x\",\"position\":0,\"now\":\"noon\"}\n"
      "{\"text\":\"\\ud800 word\",\"position\":3}\n"
      "{\"text\":\"😀 hi\",\"position\":3,\"language\":26,\"device_language\":\"de\","
      "\"device_country\":\"DE\",\"now\":1330905600}\n"
      "{\"text\":\"word\",\"position\":-1}\n"
      "{\"text\":\"word\",\"position\":12345678901234}\n"
      "{\"text\":\"我在ABC公司\",\"position\":3,\"language\":\"zh\"}\n";
  ToolRun r = runTool({"analyze", "--jsonl"}, input);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 16u) << r.out;
  EXPECT_EQ(out[0],
            "{\"start\":10,\"end\":15,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"brown\"}");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(out[i].rfind("{\"error\":", 0), 0u) << i << out[i];
  // A lone surrogate escape is not accepted by the JSON reader.
  EXPECT_EQ(out[11].rfind("{\"error\":", 0), 0u) << out[11];
  EXPECT_EQ(out[12].substr(0, 20), "{\"start\":3,\"end\":5,\"") << out[12];
  EXPECT_EQ(out[13], "null");
  EXPECT_EQ(out[14].rfind("{\"error\":", 0), 0u) << out[14];
  EXPECT_EQ(out[15],
            "{\"start\":2,\"end\":5,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"ABC\"}");
}

TEST(OrvikToolTest, ScanParagraphs) {
  // Offsets in the whole input; "text" entities are not listed. Whatever
  // the recognisers find, every line is an entity inside the input.
  const std::string input =
      "plain words only here\n"
      "\n"
      "   \n"
      "Write to someone@example.com today\r\n"
      "or call later.\n";
  ToolRun r = runTool({"scan", "-", "--device-language", "en-US", "--device-country", "US"}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const std::string& line : lines(r.out)) {
    EXPECT_EQ(line.rfind("{\"start\":", 0), 0u) << line;
    EXPECT_EQ(line.find("\"type\":\"text\""), std::string::npos) << line;
  }
#if __has_include("annotation/Email.h")
  EXPECT_NE(r.out.find("{\"start\":36,\"end\":55,\"type\":\"email\",\"language\":null,"
                       "\"value\":null,\"span\":\"someone@example.com\"}"),
            std::string::npos)
      << r.out;
#endif
  EXPECT_EQ(runTool({"scan", "-"}, "bad \xC3\x28 utf-8").status, 1);
  EXPECT_EQ(runTool({"scan", "-"}, "").out, "");
}

}  // namespace
}  // namespace tool
}  // namespace orvik
