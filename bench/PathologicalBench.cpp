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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/String.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"

namespace {

using orvik::oString;
using Clock = std::chrono::steady_clock;

// A text of exactly `units` UTF-16 units: `unit` repeated, after `prefix`.
oString repeat(const std::u16string& prefix, const std::u16string& unit, size_t units) {
  std::u16string text = prefix;
  while (text.size() < units) text += unit;
  text.resize(units);
  // Do not end on half a surrogate pair.
  if (!text.empty() && (text.back() & 0xFC00) == 0xD800) text.back() = u'x';
  return oString(text);
}

struct Case {
  const char* name;
  std::u16string prefix;
  std::u16string unit;
};

// What the compiled patterns repeat, and the runs that make them fail late.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"letters", u"", u"a"},                // e-mail local part, names, units
      {"digits", u"", u"1"},                 // the unit "number" alternation, phones, years
      {"digits-dots", u"", u"1."},           // decimals, dates "1.2.2013", end of sentence
      {"letters-dots", u"", u"a."},          // domains, "^.*\\..*\\.$"
      {"at-signs", u"", u"a@"},              // e-mail
      {"digit-dashes", u"", u"1-"},          // numeric dates, phone pieces
      {"digit-slashes", u"", u"1/"},         // numeric dates, house numbers "12/3"
      {"digit-colons", u"", u"1:"},          // times
      {"degrees", u"", u"1\u00b0"},          // coordinates
      {"url", u"http://", u"a"},             // web addresses
      {"url-dots", u"www.", u"a.a/"},        // web-address paths
      {"email-tail", u"a@", u"a."},          // the domain of an e-mail
      {"currency", u"$", u"1,"},             // amounts "1,299"
      {"capital-words", u"", u"Aaaa "},      // name runs
      {"one-char-words", u"", u"a "},        // 100,000s of tokens
      {"digit-words", u"", u"1 "},           // phone walks join digit tokens
      {"delimiters", u"", u", "},            // only delimiters
      {"words", u"", u"lorem ipsum dolor "}, // an ordinary long text
      {"line-feeds", u"", u"a\n"},           // every token a line start
      {"chinese", u"", u"\u6211"},           // one token an ideograph
      {"emoji", u"", u"\U0001F600"},         // supplementary characters
  };
  return all;
}

struct Chain {
  const char* name;
  orvik::Language language;
  const char* country;
};

const std::vector<Chain>& chains() {
  static const std::vector<Chain> all = {
      {"en_US", orvik::kEnglish, "US"}, {"en_GB", orvik::kEnglish, "GB"},
      {"de", orvik::kGerman, "DE"},     {"es", orvik::kSpanish, "ES"},
      {"fr", orvik::kFrench, "FR"},     {"zh", orvik::kChinese, "CN"},
      {"detected", orvik::kUnknownLanguage, "US"},
  };
  return all;
}

double g_worstMs = 0;
std::string g_worstName;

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
    worst = std::max(worst,
                     std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["worst_ms"] = worst;
  if (worst > g_worstMs) {
    g_worstMs = worst;
    g_worstName = std::string(c.name) + "/" + chain.name + (touchStart ? "/start/" : "/middle/") +
                  std::to_string(units);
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
  return 0;
}
