// The library's speed over the corpus of bench/corpus, in one run:
//
//   BM_DetectionAlone   CLD2 on each text's UTF-8, the floor a touch stands on
//   BM_Touch            every token of every text touched: one whole request
//                       (analyzeRequest, the flow the JNI entry runs), timed
//                       one by one for the median and the 99th percentile,
//                       no two touches in a row on the same text
//   BM_Throughput       touches per second on 1, 2, 4 and 8 threads
//   BM_ColdStart        a fresh process's first request (orvik_bench_process)
//   BM_Memory           resident memory of a fresh process after warm-up
//
// then a summary with the goals: a touch's median at most 1.5 times the
// detection of its text, 8 threads at least 6 times one, a cold start under
// 20 ms, resident growth under 8 MB.
//
// Every request runs with "now" pinned and each text's device settings
// (Corpus.h); the threaded runs share one device setting (en-US), since the
// settings are process-wide.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <compact_lang_det.h>

#include "Child.h"
#include "Corpus.h"
#include "Figures.h"
#include "Interleave.h"
#include "platform/Clock.h"
#include "text/TextAnalyzer.h"

namespace {

using orvik::bench::CorpusText;
using orvik::bench::Clock;
using orvik::bench::elapsed;

const std::vector<CorpusText>& corpus() {
  static const std::vector<CorpusText> texts = orvik::bench::loadCorpus();
  return texts;
}

struct Touch {
  const CorpusText* text;
  int position;
};

// Every touch of the corpus, no two in a row on the same text, so that
// each touch detects its text (Interleave.h).
const std::vector<Touch>& touches() {
  static const std::vector<Touch> all = [] {
    std::vector<size_t> counts;
    for (const CorpusText& text : corpus()) counts.push_back(text.touches.size());
    std::vector<Touch> list;
    for (const auto& [text, touch] : orvik::bench::interleave(counts)) {
      list.push_back({&corpus()[text], corpus()[text].touches[touch]});
    }
    return list;
  }();
  return all;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[index];
}

// Figures gathered by the benchmarks for the summary.
struct Figures {
  std::map<std::string, double> detectionNs;  // median per text (BM_DetectionAlone)
  std::vector<double> touchNs;                // every timed touch
  std::vector<double> touchDetectionNs;       // its text's detection in the same pass
  std::vector<std::string> touchLanguage;     // "de" for a text of de-DE
  std::map<int, double> touchesPerSecond;     // by thread count
  double coldFirstUs = -1, coldAllUs = -1, processColdUs = -1, processNoopUs = -1;
  long baselineKb = -1, warmKb = -1, warmAgainKb = -1;
};
Figures figures;

// --- CLD2 alone --------------------------------------------------------------

int detect(const std::string& utf8) {
  bool reliable = false;
  int validPrefix = 0;
  return CLD2::DetectLanguageCheckUTF8(utf8.data(), static_cast<int>(utf8.size()),
                                      /*is_plain_text=*/true, &reliable, &validPrefix);
}

void BM_DetectionAlone(benchmark::State& state) {
  std::map<std::string, std::vector<double>> samples;
  for (auto _ : state) {
    for (const CorpusText& text : corpus()) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(detect(text.utf8));
      samples[text.name].push_back(elapsed<std::nano>(start));
    }
  }
  std::vector<double> perText;
  for (auto& entry : samples) {
    figures.detectionNs[entry.first] = percentile(entry.second, 0.5);
    perText.push_back(figures.detectionNs[entry.first]);
  }
  state.counters["texts"] = static_cast<double>(corpus().size());
  state.counters["median_us"] = percentile(perText, 0.5) / 1000;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus().size()));
}
BENCHMARK(BM_DetectionAlone)->Iterations(50)->Unit(benchmark::kMillisecond);

// --- one touch, the whole request ---------------------------------------------

void BM_Touch(benchmark::State& state) {
  orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
  figures.touchNs.clear();
  figures.touchDetectionNs.clear();
  figures.touchLanguage.clear();
  // One untimed pass first: the first request of a kind builds its grammars.
  for (const CorpusText& text : corpus()) {
    orvik::bench::applyDevice(text);
    for (int position : text.touches) orvik::analyzeRequest(text.text, position);
  }
  for (auto _ : state) {
    for (const Touch& touch : touches()) {
      const CorpusText& text = *touch.text;
      orvik::bench::applyDevice(text);
      // The floor under the same conditions (caches, clock speed, the load of
      // the machine) as the touch: the fastest of three detections of its
      // text by CLD2 alone, just before it.
      double detection = 0;
      for (int i = 0; i < 3; ++i) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(detect(text.utf8));
        const double ns = elapsed<std::nano>(start);
        if (i == 0 || ns < detection) detection = ns;
      }
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(orvik::analyzeRequest(text.text, touch.position));
      figures.touchNs.push_back(elapsed<std::nano>(start));
      figures.touchDetectionNs.push_back(detection);
      figures.touchLanguage.push_back(text.deviceLanguage.substr(0, 2));
    }
  }
  state.counters["touches"] = static_cast<double>(touches().size());
  state.counters["median_us"] = percentile(figures.touchNs, 0.5) / 1000;
  state.counters["p99_us"] = percentile(figures.touchNs, 0.99) / 1000;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(touches().size()));
}
BENCHMARK(BM_Touch)->Iterations(5)->Unit(benchmark::kMillisecond);

// --- throughput on several threads ---------------------------------------------

void BM_Throughput(benchmark::State& state) {
  const std::vector<Touch>& all = touches();
  if (state.thread_index() == 0) {
    orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
    orvik::bench::applyDevice("en-US", "US");
  }
  // Threads start at different places of the corpus, as independent users would.
  size_t next = all.size() * static_cast<size_t>(state.thread_index()) /
                static_cast<size_t>(state.threads());
  for (auto _ : state) {
    const Touch& touch = all[next];
    benchmark::DoNotOptimize(orvik::analyzeRequest(touch.text->text, touch.position));
    if (++next == all.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Throughput)
    ->Threads(1)->Threads(2)->Threads(4)->Threads(8)
    ->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// Collects items_per_second of BM_Throughput runs as they are reported.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_name.function_name == "BM_Throughput" && !run.error_occurred) {
        const auto rate = run.counters.find("items_per_second");
        if (rate != run.counters.end()) {
          figures.touchesPerSecond[static_cast<int>(run.threads)] = rate->second.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// --- fresh processes ------------------------------------------------------------

// Runs orvik_bench_process with one argument; its output line and wall time.
bool runChild(const char* mode, std::string* output, double* wallUs) {
  const Clock::time_point start = Clock::now();
  const bool ran = orvik::bench::runChild({ORVIK_BENCH_PROCESS, mode}, output);
  *wallUs = elapsed<std::micro>(start);
  return ran;
}

double field(const std::string& line, const std::string& key) {
  const size_t at = line.find(key + "=");
  if (at == std::string::npos) return -1;
  return std::atof(line.c_str() + at + key.size() + 1);
}

void BM_ColdStart(benchmark::State& state) {
  std::vector<double> first, all, coldWall, noopWall;
  for (auto _ : state) {
    std::string output;
    double wall = 0;
    if (!runChild("noop", &output, &wall)) {
      state.SkipWithError("orvik_bench_process noop failed");
      return;
    }
    noopWall.push_back(wall);
    if (!runChild("cold", &output, &wall)) {
      state.SkipWithError("orvik_bench_process cold failed");
      return;
    }
    coldWall.push_back(wall);
    first.push_back(field(output, "first_us"));
    all.push_back(field(output, "all_languages_us"));
  }
  figures.coldFirstUs = percentile(first, 0.5);
  figures.coldAllUs = percentile(all, 0.5);
  figures.processColdUs = percentile(coldWall, 0.5);
  figures.processNoopUs = percentile(noopWall, 0.5);
  state.counters["first_request_ms"] = figures.coldFirstUs / 1000;
  state.counters["all_languages_ms"] = figures.coldAllUs / 1000;
  state.counters["process_ms"] = figures.processColdUs / 1000;
  state.counters["noop_process_ms"] = figures.processNoopUs / 1000;
}
BENCHMARK(BM_ColdStart)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_Memory(benchmark::State& state) {
  for (auto _ : state) {
    std::string output;
    double wall = 0;
    if (!runChild("memory", &output, &wall)) {
      state.SkipWithError("orvik_bench_process memory failed");
      return;
    }
    figures.baselineKb = static_cast<long>(field(output, "baseline_kb"));
    figures.warmKb = static_cast<long>(field(output, "warm_kb"));
    figures.warmAgainKb = static_cast<long>(field(output, "warm_again_kb"));
  }
  state.counters["baseline_kb"] = static_cast<double>(figures.baselineKb);
  state.counters["warm_kb"] = static_cast<double>(figures.warmKb);
  state.counters["growth_kb"] = static_cast<double>(figures.warmAgainKb - figures.baselineKb);
}
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- summary ---------------------------------------------------------------------

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void printSummary() {
  std::printf("\n==== liborvik over %zu texts, %zu touches (nproc %ld) ====\n", corpus().size(),
              touches().size(), sysconf(_SC_NPROCESSORS_ONLN));
  if (!figures.touchNs.empty()) {
    const double median = percentile(figures.touchNs, 0.5);
    const double p99 = percentile(figures.touchNs, 0.99);
    const double detection = percentile(figures.touchDetectionNs, 0.5);
    std::vector<double> ratios;
    for (size_t i = 0; i < figures.touchNs.size(); ++i) {
      if (figures.touchDetectionNs[i] > 0) {
        ratios.push_back(figures.touchNs[i] / figures.touchDetectionNs[i]);
      }
    }
    const double ratio = percentile(ratios, 0.5);
    std::printf("touch: median %.1f us, p99 %.1f us; CLD2 alone on the touched text: median %.1f us\n",
                median / 1000, p99 / 1000, detection / 1000);
    std::printf("touch / CLD2 of the same text: median ratio %.2f (ratio of medians %.2f)"
                "  goal <= 1.5: %s\n",
                ratio, median / detection, verdict(ratio <= 1.5));
    std::map<std::string, std::vector<double>> byLanguage, ratiosByLanguage;
    for (size_t i = 0; i < figures.touchNs.size(); ++i) {
      byLanguage[figures.touchLanguage[i]].push_back(figures.touchNs[i]);
      if (figures.touchDetectionNs[i] > 0) {
        ratiosByLanguage[figures.touchLanguage[i]].push_back(figures.touchNs[i] /
                                                             figures.touchDetectionNs[i]);
      }
    }
    std::printf("by language (median touch, median ratio):");
    for (const auto& entry : byLanguage) {
      std::printf("  %s %.1f us x%.2f", entry.first.c_str(), percentile(entry.second, 0.5) / 1000,
                  percentile(ratiosByLanguage[entry.first], 0.5));
    }
    std::printf("\n");
  }
  if (!figures.touchesPerSecond.empty()) {
    const double one = figures.touchesPerSecond.count(1) ? figures.touchesPerSecond[1] : 0;
    std::printf("throughput:");
    for (const auto& entry : figures.touchesPerSecond) {
      std::printf("  %d thread%s %.0f/s (x%.2f)", entry.first, entry.first == 1 ? "" : "s",
                  entry.second, one > 0 ? entry.second / one : 0);
    }
    if (one > 0 && figures.touchesPerSecond.count(8)) {
      const double speedup = figures.touchesPerSecond[8] / one;
      std::printf("\n8 threads / 1: x%.2f  goal >= 6: %s", speedup, verdict(speedup >= 6));
    }
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) > 0) std::printf("  (load average now %.2f)", load[0]);
    std::printf("\n");
  }
  if (figures.coldFirstUs >= 0) {
    std::printf("cold start: first request %.2f ms, first request in each of 7 languages %.2f ms;"
                " whole process %.2f ms (a process making no request: %.2f ms)  goal < 20 ms: %s\n",
                figures.coldFirstUs / 1000, figures.coldAllUs / 1000, figures.processColdUs / 1000,
                figures.processNoopUs / 1000, verdict(figures.coldFirstUs < 20000));
  }
  if (figures.baselineKb >= 0) {
    const long growth = figures.warmAgainKb - figures.baselineKb;
    std::printf("resident memory: baseline %ld kB, after one corpus pass %ld kB, after two %ld kB;"
                " growth %.2f MB  goal < 8 MB: %s\n",
                figures.baselineKb, figures.warmKb, figures.warmAgainKb, growth / 1024.0,
                verdict(growth < 8 * 1024));
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (corpus().empty()) {
    std::fprintf(stderr, "no corpus in %s\n", orvik::bench::corpusDirectory().c_str());
    return 1;
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printSummary();
  return 0;
}
