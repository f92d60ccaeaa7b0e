// The whole-text call (analyzeText) on long texts: time per kilobyte as the
// text grows, peak memory per UTF-16 unit, and the pathological texts at
// 1 MB. Single thread, en-US device in the US, "now" pinned, TZ as given.
//
//   build-release/bench/orvik_bench_whole [texts directory]
//   ORVIK_WHOLE_MAX_KB=256 ...     # the texts up to 256 KB only
//   ORVIK_WHOLE_PATHOLOGICAL=0 ... # without the pathological texts
//   ORVIK_WHOLE_PATHOLOGICAL=65536 # those of 64 Ki units; each case's time printed
//   ORVIK_WHOLE_CASE=digit-words/en_GB ...  # that case alone
//
// The texts: one paragraph of 1 KB, 16 KB, 256 KB and 4 MB (the corpus's
// non-empty lines one after another, one line feed between them, repeated
// until the size is reached), and 10 MB of paragraphs (the corpus's texts,
// a blank line between them, repeated). A kilobyte is 1,024 bytes of the
// text's UTF-8, as the files hold it. Each text is written to the texts
// directory (default: "texts" beside this program) as 1k.txt ... 10m.txt, so
// that the peers' script (bench/peers/) times other libraries on the same
// texts.
//
// Beside the 1 KB and 16 KB rows, the same entities by one touch request per
// token (what the call means, and what a caller without it would do), the
// faster of two runs.
//
// Times: the median of several calls, the rounds of all sizes interleaved
// (a noisy machine slows neighbours alike). Memory: each size once more in a
// child process of its own, the peak resident set (VmHWM, reset through
// /proc/self/clear_refs) over the call minus the resident set before it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Corpus.h"
#include "Figures.h"
#include "PathologicalTexts.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SystemProperties.h"
#include "support/TouchEveryToken.h"
#include "text/WholeText.h"

namespace {

using orvik::oString;
using orvik::bench::Clock;
using orvik::bench::elapsed;
using orvik::bench::median;

constexpr size_t kKilobyte = 1024;

struct Text {
  const char* name;
  size_t kilobytes;
  bool paragraphs;
  std::string utf8;
  oString text;
  int rounds;
  std::vector<double> ms;
};

// Whole UTF-8 lines of the pieces, after one another with `join` between
// them, until the text has `bytes` bytes; the last piece is cut at a
// character boundary.
std::string build(const std::vector<std::string>& pieces, const std::string& join, size_t bytes) {
  std::string text;
  for (size_t i = 0; text.size() < bytes; i = (i + 1) % pieces.size()) {
    if (!text.empty()) text += join;
    text += pieces[i];
  }
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

std::vector<std::string> lines(const std::vector<orvik::bench::CorpusText>& corpus) {
  std::vector<std::string> all;
  for (const auto& text : corpus) {
    std::istringstream in(text.utf8);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") != std::string::npos) all.push_back(line);
    }
  }
  return all;
}

std::vector<std::string> paragraphs(const std::vector<orvik::bench::CorpusText>& corpus) {
  std::vector<std::string> all;
  for (const auto& text : corpus) {
    std::string utf8 = text.utf8;
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
    all.push_back(utf8);
  }
  return all;
}

// Where a result goes that the compiler could otherwise drop.
volatile size_t g_kept = 0;
void benchmarkKeep(size_t value) { g_kept = g_kept + value; }

double callMs(const oString& text, std::optional<orvik::Language> language, size_t* entities) {
  const Clock::time_point start = Clock::now();
  std::optional<std::vector<orvik::AnalysisResult>> found = orvik::analyzeText(text, language);
  const double ms = elapsed<std::milli>(start);
  if (entities != nullptr) *entities = found ? found->size() : 0;
  return ms;
}

long statusKilobytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

// The peak resident growth of one call, in bytes, measured in a child
// process (the parent's allocator keeps what earlier calls freed); -1 when
// it cannot be measured.
long peakBytes(const oString& text) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    { std::ofstream reset("/proc/self/clear_refs"); reset << "5"; }
    const long before = statusKilobytes("VmRSS");
    orvik::analyzeText(text);
    const long peak = statusKilobytes("VmHWM");
    const long bytes = before < 0 || peak < 0 ? -1 : (peak - before) * 1024;
    if (write(pipeEnds[1], &bytes, sizeof bytes) != sizeof bytes) _exit(1);
    _exit(0);
  }
  close(pipeEnds[1]);
  long bytes = -1;
  if (child < 0 || read(pipeEnds[0], &bytes, sizeof bytes) != sizeof bytes) bytes = -1;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return bytes;
}

// One touch request inside each token of the text's list: the call's
// definition (the one the tests hold it to), quadratic in the text's length.
double touchesMs(const oString& text) {
  const Clock::time_point start = Clock::now();
  std::optional<std::vector<orvik::AnalysisResult>> found = orvik::entitiesByTouches(text);
  benchmarkKeep(found ? found->size() : 0);
  return elapsed<std::milli>(start);
}

void dropLogLine(int, const std::string&, const std::string&) {}

}  // namespace

int main(int argc, char** argv) {
  orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
  orvik::bench::applyDevice("en-US", "US");
  orvik::platform::setLogSink(&dropLogLine);
  std::string directory = argc > 1 ? argv[1] : std::string();
  if (directory.empty()) {
    const std::string self = argv[0];
    const size_t slash = self.rfind('/');
    directory = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/texts";
  }
  if (system(("mkdir -p '" + directory + "'").c_str()) != 0) {
    std::fprintf(stderr, "cannot make %s\n", directory.c_str());
  }

  const std::vector<orvik::bench::CorpusText> corpus = orvik::bench::loadCorpus();
  if (corpus.empty()) {
    std::fprintf(stderr, "no corpus in %s\n", orvik::bench::corpusDirectory().c_str());
    return 1;
  }
  orvik::bench::applyDevice("en-US", "US");
  const std::vector<std::string> paragraph = lines(corpus);
  const std::vector<std::string> many = paragraphs(corpus);
  std::vector<Text> texts = {
      {"1k", 1, false, {}, {}, 15, {}},    {"16k", 16, false, {}, {}, 9, {}},
      {"256k", 256, false, {}, {}, 5, {}}, {"4m", 4096, false, {}, {}, 3, {}},
      {"10m", 10240, true, {}, {}, 3, {}},
  };
  if (const char* max = std::getenv("ORVIK_WHOLE_MAX_KB")) {
    const size_t limit = std::strtoul(max, nullptr, 10);
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [limit](const Text& t) { return t.kilobytes > limit; }),
                texts.end());
  }
  for (Text& t : texts) {
    t.utf8 = t.paragraphs ? build(many, "\n\n", t.kilobytes * kKilobyte)
                          : build(paragraph, "\n", t.kilobytes * kKilobyte);
    t.text = oString(t.utf8.c_str());
    std::ofstream out(directory + "/" + t.name + ".txt", std::ios::binary | std::ios::trunc);
    out << t.utf8;
  }
  std::printf("texts written to %s\n", directory.c_str());

  // Warm up: every grammar and pattern built once.
  callMs(texts.front().text, std::nullopt, nullptr);
  const int rounds = std::max_element(texts.begin(), texts.end(), [](const Text& a, const Text& b) {
                       return a.rounds < b.rounds;
                     })->rounds;
  for (int round = 0; round < rounds; ++round) {
    for (Text& t : texts) {
      if (round < t.rounds) t.ms.push_back(callMs(t.text, std::nullopt, nullptr));
    }
  }

  std::printf("\nwhole-text call (analyzeText), one thread, median of the rounds:\n");
  std::printf("%-6s %10s %10s %10s %9s %12s\n", "text", "UTF-16", "entities", "ms", "ms/KB",
              "peak B/unit");
  double perKb16 = 0, perKb4m = 0, perKb10m = 0;
  for (Text& t : texts) {
    size_t entities = 0;
    callMs(t.text, std::nullopt, &entities);
    const double ms = median(t.ms);
    const double perKb = ms / static_cast<double>(t.kilobytes);
    const long peak = peakBytes(t.text);
    std::printf("%-6s %10zu %10zu %10.1f %9.3f %12.1f\n", t.name, t.text.size(), entities, ms,
                perKb, peak < 0 ? -1.0 : static_cast<double>(peak) / t.text.size());
    if (std::string(t.name) == "16k") perKb16 = perKb;
    if (std::string(t.name) == "4m") perKb4m = perKb;
    if (std::string(t.name) == "10m") perKb10m = perKb;
  }
  for (const Text& t : texts) {
    if (t.kilobytes > 16) continue;
    // The faster of two: the first touches of a text warm what the call's
    // rounds have not (the detector's memory of the last text, for one).
    const double ms = std::min(touchesMs(t.text), touchesMs(t.text));
    std::printf("%-6s one touch request per token: %.1f ms, %.3f ms/KB (%.0fx the call)\n", t.name,
                ms, ms / static_cast<double>(t.kilobytes), ms / std::max(median(t.ms), 1e-9));
  }
  std::printf("growth of ms/KB from 16 KB to 4 MB: %.2fx (goal: at most 1.3x)\n",
              perKb16 > 0 ? perKb4m / perKb16 : 0);
  std::printf("10 MB: %.3f ms/KB (goal: at most 0.25)\n", perKb10m);

  const char* pathological = std::getenv("ORVIK_WHOLE_PATHOLOGICAL");
  if (pathological != nullptr && std::string(pathological) == "0") return 0;
  // The pathological texts at 1 Mi units, each in each chain, once.
  double worst = 0;
  std::string worstName;
  size_t units = 1 << 20;
  const bool each = pathological != nullptr && *pathological != 0;
  if (each) units = std::strtoul(pathological, nullptr, 10);
  for (const orvik::bench::Case& c : orvik::bench::cases()) {
    const oString text = orvik::bench::repeat(c.prefix, c.unit, units);
    for (const orvik::bench::Chain& chain : orvik::bench::chains()) {
      orvik::platform::setSystemProperty(orvik::platform::kPropertyCountry, chain.country);
      const std::optional<orvik::Language> forced =
          chain.language == orvik::kUnknownLanguage
              ? std::nullopt
              : std::optional<orvik::Language>(chain.language);
      const char* only = std::getenv("ORVIK_WHOLE_CASE");
      if (only != nullptr && std::string(c.name) + "/" + chain.name != only) continue;
      const double ms = callMs(text, forced, nullptr);
      if (each) std::printf("%9.1f ms %s/%s\n", ms, c.name, chain.name);
      if (ms > worst) {
        worst = ms;
        worstName = std::string(c.name) + "/" + chain.name;
      }
    }
  }
  std::printf("pathological texts of %zu units, whole-text call: worst %.1f ms (%s); goal at "
              "1 Mi units: under 1000 ms\n",
              units, worst, worstName.c_str());
  return 0;
}
