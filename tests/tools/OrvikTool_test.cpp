/*
 * Drives the command-line tool in process through in-memory streams and checks its exit status,
 * output and error text. A shared helper puts the program name before the arguments, calls the
 * entry point, collects what was written and then clears the device settings and the clock, which
 * are global and would otherwise carry over between runs. A test that calls the entry point or the
 * library directly has to see to that state itself. Two small stream buffers stand for a full
 * output and an input without end, to show that the tool stops early. Many expected strings are
 * exact, so a change of wording or field order shows up here.
 */
#include "OrvikTool.h"

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"

namespace orvik {
namespace tool {
namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The list is taken by value, so putting the program name in front leaves the caller's list
// unchanged; ScanSkipsAByteOrderMark passes the same one twice and relies on this.
ToolRun runTool(std::vector<const char*> args, const std::string& input = "",
                const Limits& limits = Limits()) {
  args.insert(args.begin(), "orvik");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = run(static_cast<int>(args.size()), args.data(), in, out, err, limits);
  // Cleared after the run and before returning, so a device language, country or time left by this
  // call cannot change the answer of the next one.
  platform::clearSystemProperties();
  platform::clearCurrentTime();
  return {status, out.str(), err.str()};
}

// getline drops the newline, so the result is the same with or without one at the end; a test that
// cares about the final newline compares the raw output instead. Blank lines inside the text are
// kept as empty strings, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(OrvikToolTest, AnalyzeOneRequest) {
  // Position 11 is the "r" of "brown", which fills offsets 10 to 14; "end" is one past the last
  // unit, hence 15.
  ToolRun r = runTool({"analyze", "--text", "the quick brown fox", "--position", "11",
                   "--device-language", "en-US", "--device-country", "US"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"start\":10,\"end\":15,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"brown\"}\n");

  // A position outside the text, or an empty text, is a valid request with no answer: "null" and
  // status 0. Only a position that cannot be read as a number of its type is an error, as the next
  // test shows.
  r = runTool({"analyze", "--text", "the quick brown fox", "--position", "40"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "null\n");
  r = runTool({"analyze", "--text", "", "--position", "0"});
  EXPECT_EQ(r.out, "null\n");
  r = runTool({"analyze", "--text", "word", "--position", "-3"});
  EXPECT_EQ(r.out, "null\n");

  // Offsets are UTF-16 units.
  r = runTool({"analyze", "--text", "😀 hello", "--position", "3", "--language", "en"});
  // The emoji takes two units and the space one, so "hello" starts at 3; counted in bytes it would
  // start at 5, in code points at 2. The first 19 characters hold just the two offsets, which
  // leaves the other fields open.
  EXPECT_EQ(lines(r.out).at(0).substr(0, 19), "{\"start\":3,\"end\":8,");
}

TEST(OrvikToolTest, BadCommandLines) {
  // Status 2 is for a command line that does not make sense, including a bad --language or --now
  // value beside --jsonl. Status 1 is for a request that is well formed but whose data cannot be
  // used: a missing file, a position that is no number or is too large, or broken UTF-8 (C3 opens
  // a two-byte sequence, and 28 cannot continue it).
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
    // A usage error must explain itself on the error stream; with status 1 the message may be on
    // either stream.
    EXPECT_TRUE(r.status == 2 ? !r.err.empty() : r.out.find("error") != std::string::npos ||
                                                     !r.err.empty())
        << r.out << r.err;
  }
  EXPECT_EQ(runTool({"--help"}).status, 0);
}

TEST(OrvikToolTest, HelpAndVersion) {
  const std::string general = runTool({"--help"}).out;
  EXPECT_EQ(runTool({"help"}).out, general);
  // What a user needs to know before the first run: every command, option,
  // field, limit and exit status.
  for (const char* word : {"analyze", "entities", "scan", "--jsonl", "--html", "--language",
                           "--device-language", "--device-country", "--now", "\"device_country\"",
                           "\"span\"", "64 MiB", "64 levels", "could not be written",
                           "first write that fails"}) {
    EXPECT_NE(general.find(word), std::string::npos) << word;
  }
  for (const char* command : {"analyze", "entities", "scan"}) {
    ToolRun viaHelp = runTool({"help", command});
    ToolRun viaOption = runTool({command, "--help"});
    EXPECT_EQ(viaHelp.status, 0);
    EXPECT_EQ(viaOption.status, 0);
    EXPECT_EQ(viaHelp.out, viaOption.out);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix without
    // searching the rest of the text. The same form is used below for the error lines.
    EXPECT_EQ(viaHelp.out.rfind(std::string("Usage: orvik ") + command, 0), 0u) << viaHelp.out;
  }
  EXPECT_EQ(runTool({"help", "frobnicate"}).status, 2);
  ToolRun version = runTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("orvik ", 0), 0u);
  EXPECT_EQ(lines(version.out).size(), 1u);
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
  // The status stays 0 although many lines fail: with --jsonl a bad request is reported in its own
  // output line and not through the exit status.
  ToolRun r = runTool({"analyze", "--jsonl"}, input);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> out = lines(r.out);
  // Sixteen input lines give sixteen answers. The blank third line counts too and gets an error,
  // so a caller can pair answers with requests by line number.
  ASSERT_EQ(out.size(), 16u) << r.out;
  EXPECT_EQ(out[0],
            "{\"start\":10,\"end\":15,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"brown\"}");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(out[i].rfind("{\"error\":", 0), 0u) << i << out[i];
  // A lone surrogate escape is not accepted by the JSON reader.
  EXPECT_EQ(out[11].rfind("{\"error\":", 0), 0u) << out[11];
  EXPECT_EQ(out[12].substr(0, 20), "{\"start\":3,\"end\":5,\"") << out[12];
  // Position -1 is merely outside the text and gives "null", while 12345678901234 in the next
  // request does not fit the position's type and is an error.
  EXPECT_EQ(out[13], "null");
  EXPECT_EQ(out[14].rfind("{\"error\":", 0), 0u) << out[14];
  // Each Chinese character is one unit, so "ABC" covers 2 to 5 and position 3 falls on the "B".
  EXPECT_EQ(out[15],
            "{\"start\":2,\"end\":5,\"type\":\"text\",\"language\":null,\"value\":null,"
            "\"span\":\"ABC\"}");
}

// Lines a hostile or careless caller sends: each gets its error line, and
// the stream goes on with the next.
TEST(OrvikToolTest, JsonLinesHostileLines) {
  const std::string next = "{\"text\":\"after\",\"position\":0}\n";
  const std::string answered =
      "{\"start\":0,\"end\":5,\"type\":\"text\",\"language\":null,\"value\":null,"
      "\"span\":\"after\"}";
  // Nested 87,000 levels deep in a field the tool does not read (the stack
  // of a reader that builds the whole value overflows).
  const std::string deep = "{\"x\":" + std::string(87000, '[') + std::string(87000, ']') +
                           ",\"text\":\"a\",\"position\":0}\n";
  // The second request shows that the reader finds the end of the refused line and starts cleanly
  // on the one after it.
  ToolRun r = runTool({"analyze", "--jsonl", "--device-language", "en-US"}, deep + next);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out),
            (std::vector<std::string>{"{\"error\":\"the line nests deeper than 64 levels\"}",
                                      answered}));
  // Within the depth limit, the rest of a line is skipped.
  r = runTool({"analyze", "--jsonl"},
              "{\"x\":[[{\"text\":1}]],\"text\":\"after\",\"position\":0}\n");
  // The inner "text":1 sits at the fourth level, inside "x". It must not be taken for the
  // request's own "text", or the line would fail for its type.
  EXPECT_EQ(lines(r.out), std::vector<std::string>{answered});

  // A million keys: one pass over the line (a reader that keeps every key
  // in an ordered map took 59 s for 256,000).
  std::string keys = "{";
  for (int i = 0; i < 1000000; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
  keys += "\"text\":\"a\",\"position\":0}\n";
  r = runTool({"analyze", "--jsonl", "--device-language", "en-US"}, keys + next);
  // Only the number of lines and the second answer are checked; the long line, about 12 MB, just
  // has to yield one line of its own.
  ASSERT_EQ(lines(r.out).size(), 2u);
  EXPECT_EQ(lines(r.out)[1], answered);

  // A line past the input limit is refused while it is read.
  Limits small;
  // The limit applies to each line by itself: the 100 spaces are refused, yet both 29-byte
  // requests after them are answered although the input as a whole is longer than 64 bytes.
  small.maxInputBytes = 64;
  r = runTool({"analyze", "--jsonl"}, std::string(100, ' ') + "\n" + next + next, small);
  EXPECT_EQ(lines(r.out),
            (std::vector<std::string>{
                "{\"error\":\"the line is longer than 64 bytes, the most the tool reads\"}",
                answered, answered}));

  // Integers past their type: an error, never a wrapped value.
  r = runTool({"analyze", "--jsonl"},
              "{\"text\":\"x\",\"position\":0,\"now\":18446744073709551615}\n"
              "{\"text\":\"x\",\"position\":0,\"now\":-9223372036854775809}\n"
              "{\"text\":\"x\",\"position\":18446744073709551615}\n");
  // The first value is the largest unsigned 64-bit number, which is an integer but too large for
  // "now". The second is one below the lowest signed 64-bit number and fits no 64-bit type, so it
  // gets the message for a value that is not an integer.
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                              "{\"error\":\"\\\"now\\\" is out of range\"}",
                              "{\"error\":\"\\\"now\\\" must be an integer\"}",
                              "{\"error\":\"\\\"position\\\" is out of range\"}"}));
  // The last of a repeated key holds.
  r = runTool({"analyze", "--jsonl"},
              "{\"text\":5,\"text\":\"after\",\"position\":\"x\",\"position\":0}\n");
  // The earlier "text":5 and "position":"x" have the wrong type but cause no error, so types must
  // be judged on the value that holds in the end.
  EXPECT_EQ(lines(r.out), std::vector<std::string>{answered});
}

TEST(OrvikToolTest, EntitiesOfAText) {
  // This text is put unescaped into the JSON built by hand below, both in the request and in the
  // expected array, so it must not contain quotes, backslashes or control characters.
  const char* text = "Mail bob@example.com or call (650) 555-1234";
  ToolRun r = runTool({"entities", "--text", text, "--device-language", "en-US",
                       "--device-country", "US"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(lines(r.out).size(), 1u);
  // The same entities as the whole-text call, in its order, as analyze
  // writes each.
  platform::setSystemProperty(platform::kPropertyLanguage, "en-US");
  platform::setSystemProperty(platform::kPropertyCountry, "US");
  // The expected entities come from the library under the same device settings as the run, so a
  // change in what the recognisers find does not break this test; only a difference between tool
  // and library does. The helper has cleared those settings, which is why they are set again
  // first.
  const auto expected = analyzeText(oString(text));
  platform::clearSystemProperties();
  ASSERT_TRUE(expected.has_value());
  std::string array = "[";
  for (const AnalysisResult& e : *expected) {
    if (array.size() > 1) array += ",";
    array += "{\"start\":" + std::to_string(e.start) + ",\"end\":" + std::to_string(e.end);
    array += ",\"type\":\"" + e.type.toUTF8() + "\",\"language\":";
    array += e.language.empty() ? "null" : "\"" + e.language.toUTF8() + "\"";
    array += ",\"value\":";
    array += e.value.empty() ? "null" : "\"" + e.value.toUTF8() + "\"";
    array += ",\"span\":\"" +
             oString(text).substring(e.start, e.end - e.start).toUTF8() + "\"}";
  }
  EXPECT_EQ(r.out, array + "]\n");

  // No entities is an empty array here, where analyze answers "null".
  EXPECT_EQ(runTool({"entities", "--text", ""}).out, "[]\n");
  EXPECT_EQ(runTool({"entities", "--text", "bad \xC3\x28"}).status, 1);
  EXPECT_EQ(runTool({"entities"}).status, 2);
  // On the command line --position is refused for this command, while the "position" field of a
  // JSON request is ignored.
  EXPECT_EQ(runTool({"entities", "--text", "x", "--position", "1"}).status, 2);

  // --jsonl: one array per line, in order, the same error lines as analyze;
  // "position" is not needed.
  const std::string input = std::string("{\"text\":\"") + text +
                            "\",\"device_language\":\"en-US\",\"device_country\":\"US\"}\n"
                            "{\"position\":1}\n"
                            "{\"text\":\"\",\"position\":3}\n"
                            "[]\n";
  r = runTool({"entities", "--jsonl"}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{array + "]",
                                                    "{\"error\":\"missing field \\\"text\\\"\"}",
                                                    "[]",
                                                    "{\"error\":\"a request must be a JSON object\"}"}));
}

// An output stream that takes `room` bytes and then fails, as a full disk or
// a closed pipe does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(size_t room) : room_(room) {}
  size_t taken = 0;

 protected:
  // The class sets up no put area, so single characters arrive here one by one. Returning
  // end-of-file makes the stream go bad, which is how the tool can notice the failure.
  int_type overflow(int_type c) override {
    if (taken == room_) return traits_type::eof();
    ++taken;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    // taken never exceeds room_, so the subtraction cannot wrap. A block that fits only in part is
    // cut short, and a count below n tells the stream that the write failed.
    const std::streamsize fits = std::min<std::streamsize>(n, room_ - taken);
    taken += static_cast<size_t>(fits);
    return fits;
  }

 private:
  const size_t room_;
};

TEST(OrvikToolTest, TheFirstFailedWriteEndsTheRun) {
  std::string requests;
  // Fifty requests overfill the 100-byte case even if each answer were only "[]" and a newline,
  // 150 bytes in all.
  for (int i = 0; i < 50; ++i) requests += "{\"text\":\"word\",\"position\":0}\n";
  std::string paragraphs;
  for (int i = 0; i < 50; ++i) paragraphs += "Mail bob@example.com now\n\n";
  struct Case {
    std::vector<const char*> args;
    // A reference, so the strings above must outlive the table.
    const std::string& input;
  } cases[] = {
      {{"orvik", "analyze", "--jsonl"}, requests},
      {{"orvik", "entities", "--jsonl"}, requests},
      {{"orvik", "scan"}, paragraphs},
      {{"orvik", "scan", "--html"}, paragraphs},
      {{"orvik", "analyze", "--text", "word", "--position", "0"}, requests},
      {{"orvik", "--help"}, requests},
  };
  for (size_t room : {size_t{0}, size_t{100}}) {
    for (const Case& c : cases) {
      // Six arguments pick out the single analyze request; its one short answer fits in 100 bytes,
      // so no write would fail.
      if (room > 0 && c.args.size() == 6) continue;  // one answer fits
      std::istringstream in(c.input);
      FailingBuffer full(room);
      std::ostream out(&full);
      std::ostringstream err;
      EXPECT_EQ(run(static_cast<int>(c.args.size()), c.args.data(), in, out, err),
                kExitWriteFailed)
          << c.args[1] << " " << room;
      EXPECT_EQ(err.str(), "orvik: cannot write the output; stopped\n") << c.args[1];
      // Nothing more is read once nobody takes the answers.
      if (c.args.size() == 3 && std::string(c.args[2]) == "--jsonl") {
        // tellg gives the bytes consumed so far. Had the tool run into the end of the input it
        // would give -1, which becomes the largest size_t and fails both checks below.
        const size_t read = static_cast<size_t>(in.tellg());
        if (room == 0) {
          // With no room at all, exactly one request, newline included, may have been read: each
          // answer has to be written and checked before the next line is fetched.
          EXPECT_EQ(read, c.input.find('\n') + 1) << c.args[1];
        } else {
          EXPECT_LT(read, c.input.size()) << c.args[1];
        }
      }
    }
  }
  platform::clearSystemProperties();
  platform::clearCurrentTime();
}

// A source that never ends, as /dev/zero.
class EndlessBuffer : public std::streambuf {
 protected:
  // Every refill offers the same block again and never reports the end, so a reader that collects
  // all input before checking its size would not return.
  int_type underflow() override {
    setg(block_, block_, block_ + sizeof block_);
    return 'a';
  }

 private:
  char block_[4096] = {};
};

TEST(OrvikToolTest, EndlessInputIsRefusedWhileRead) {
  Limits small;
  small.maxInputBytes = 1 << 20;
  for (bool jsonl : {false, true}) {
    EndlessBuffer endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    const char* scan[] = {"orvik", "scan"};
    const char* analyze[] = {"orvik", "analyze", "--jsonl"};
    // One endless line: an error line; then the end never comes, so this
    // case reads a bounded source.
    if (jsonl) {
      // One byte over the limit, then a newline. To go on with the next request the tool has to
      // read to the end of the refused line, which an endless source does not have.
      std::istringstream bounded(std::string((1 << 20) + 1, 'a') + "\n");
      EXPECT_EQ(run(3, analyze, bounded, out, err, small), kExitOk);
      EXPECT_EQ(out.str(),
                "{\"error\":\"the line is longer than 1048576 bytes, the most the tool reads\"}\n");
      continue;
    }
    // Without --jsonl the input is one document, so passing the limit fails the whole run and
    // nothing is written to the output.
    EXPECT_EQ(run(2, scan, in, out, err, small), kExitBadInput);
    EXPECT_EQ(err.str(), "orvik: the input is longer than 1048576 bytes, the most the tool reads\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(OrvikToolTest, ScanSkipsAByteOrderMark) {
  const std::string text = "mail someone@example.com or call (650) 555-1234 today\n";
  const std::vector<const char*> args = {"scan", "-", "--device-language", "en-US",
                                         "--device-country", "US"};
  const ToolRun plain = runTool(args, text);
  const ToolRun marked = runTool(args, "\xEF\xBB\xBF" + text);
  EXPECT_EQ(marked.status, 0);
  // The mark is one UTF-16 unit; if it were kept as text, each offset would be one higher than in
  // the plain run.
  EXPECT_EQ(marked.out, plain.out);
  // Guards the comparison above, which two empty outputs would also pass.
  EXPECT_NE(plain.out.find("\"type\":\"email\""), std::string::npos) << plain.out;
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
  // The lines before take 22, 1 and 4 units, 27 together, and "Write to " takes 9, so the address
  // starts at 36 and, being 19 long, ends at 55. Blank lines are thus counted though nothing is
  // found in them.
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
