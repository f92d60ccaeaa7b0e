// Requests on pathological texts up to 1 MB: the worst a touch can cost.
//
// ICU's regular expressions backtrack, and a failing unanchored search
// retries from every position, so one long token made of what a pattern
// repeats (digits for the unit "number" alternation, letters and dots for the
// e-mail and web-address patterns, "1-1-1" for the numeric dates ...) can
// make a search quadratic or worse. Each case below is such a text, or a text
// of very many tiny tokens, touched in the middle (and at the start), in the
// chain of each language. The goal: no request over 100 ms, whatever is
// touched (bench/README.md has the figures before and after the search
// limits of regex/RegularExpression.cpp).
//
//   make bench-pathological         # or build-release/bench/orvik_bench_pathological
//   BENCH_FLAGS=--benchmark_filter=digits make bench-pathological
//   ORVIK_PATHOLOGICAL_MAX=65536 ...   # sizes up to 64 Ki units only
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <compact_lang_det.h>

#include "Figures.h"
#include "common/String.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SystemProperties.h"
#include "PathologicalTexts.h"
#include "text/TextAnalyzer.h"

namespace {

using orvik::oString;
using orvik::bench::Clock;
using orvik::bench::elapsed;

using orvik::bench::Case;
using orvik::bench::Chain;
using orvik::bench::cases;
using orvik::bench::chains;
using orvik::bench::repeat;

double g_worstMs = 0;
std::string g_worstName;
// The worst request less CLD2's own time on the same text (the detected
// chain detects the whole text, which no limit of this library bounds).
double g_worstBeyondMs = 0;
std::string g_worstBeyondName;

// CLD2 alone on text, as the detector calls it: milliseconds.
double detectionAloneMs(const oString& text) {
  const std::string utf8 = text.toUTF8();
  bool reliable = false;
  int validPrefix = 0;
  const Clock::time_point start = Clock::now();
  benchmark::DoNotOptimize(CLD2::DetectLanguageCheckUTF8(
      utf8.data(), static_cast<int>(utf8.size()), true, &reliable, &validPrefix));
  return elapsed<std::milli>(start);
}

void runCase(benchmark::State& state, const Case& c, const Chain& chain, bool touchStart) {
  const size_t units = static_cast<size_t>(state.range(0));
  const oString text = repeat(c.prefix, c.unit, units);
  const int position = touchStart ? 0 : static_cast<int>(units / 2);
  orvik::platform::setSystemProperty(orvik::platform::kPropertyCountry, chain.country);
  const std::optional<orvik::Language> forced =
      chain.language == orvik::kUnknownLanguage ? std::nullopt
                                                : std::optional<orvik::Language>(chain.language);
  double worst = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(orvik::analyzeRequest(text, position, forced));
    worst = std::max(worst, elapsed<std::milli>(start));
  }
  state.counters["worst_ms"] = worst;
  const std::string name = std::string(c.name) + "/" + chain.name +
                           (touchStart ? "/start/" : "/middle/") + std::to_string(units);
  if (worst > g_worstMs) {
    g_worstMs = worst;
    g_worstName = name;
  }
  const double detection = forced ? 0 : detectionAloneMs(text);
  if (!forced) state.counters["cld2_ms"] = detection;
  if (worst - detection > g_worstBeyondMs) {
    g_worstBeyondMs = worst - detection;
    g_worstBeyondName = name;
  }
}

void dropLogLine(int, const std::string&, const std::string&) {}

}  // namespace

int main(int argc, char** argv) {
  orvik::platform::setCurrentTime(1355000000);
  orvik::platform::setSystemProperty(orvik::platform::kPropertyLanguage, "en-US");
  // A search cut by its limit logs a debug-check line; millions would only
  // measure the log.
  orvik::platform::setLogSink(&dropLogLine);

  long maxUnits = 1 << 20;
  if (const char* max = std::getenv("ORVIK_PATHOLOGICAL_MAX")) maxUnits = std::atol(max);
  for (const Case& c : cases()) {
    for (const Chain& chain : chains()) {
      for (bool touchStart : {false, true}) {
        if (touchStart && chain.language != orvik::kEnglish) continue;
        const std::string name = std::string("BM_Pathological/") + c.name + "/" + chain.name +
                                 (touchStart ? "/start" : "/middle");
        auto* b = benchmark::RegisterBenchmark(
            name.c_str(), [&c, &chain, touchStart](benchmark::State& state) {
              runCase(state, c, chain, touchStart);
            });
        b->Unit(benchmark::kMillisecond)->Iterations(2);
        // 4 Ki, 64 Ki and 1 Mi units.
        for (long units = 4096; units <= maxUnits; units *= 16) b->Arg(units);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nworst request: %.1f ms (%s); goal: at most 100 ms\n", g_worstMs,
              g_worstName.c_str());
  std::printf("worst request beyond CLD2's own detection of its text: %.1f ms (%s);"
              " goal: at most 100 ms\n",
              g_worstBeyondMs, g_worstBeyondName.c_str());
  return 0;
}
