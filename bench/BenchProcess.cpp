// The parts of the benchmark that need a fresh process, because the grammars,
// word sets and compiled expressions are built once per process and then
// kept: orvik_bench runs this program as a child and reads one line of
// figures from its standard output.
//
//   orvik_bench_process noop     loads, makes no request
//   orvik_bench_process cold     the first request of the process, then one
//                                first request in each other language
//   orvik_bench_process memory   resident memory before any request, and
//                                after every touch of the corpus (twice)
//   orvik_bench_process steady   every touch of the corpus twice; under
//                                valgrind --tool=callgrind --instr-atstart=no
//                                only the second pass is counted, so the
//                                figure leaves out what a process builds once
//
// Output: "key=value" pairs separated by blanks, times in microseconds and
// sizes in kilobytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Child.h"
#include "Corpus.h"
#include "Figures.h"
#include "Interleave.h"
#include "platform/Clock.h"
#include "text/TextAnalyzer.h"

namespace {

using orvik::bench::Clock;
using orvik::bench::elapsed;

// Resident set size from /proc/self/statm (its second field, in pages).
long residentKilobytes() {
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
  std::fclose(statm);
  if (read != 2) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A plain word in each language: no recogniser claims it, so its request
// walks the language's whole chain and builds every grammar on the way.
struct FirstTouch {
  const char* device;
  const char* country;
  const char* text;
  const char* word;
};
const FirstTouch kFirstTouches[] = {
    {"en-US", "US", "Thanks again for the lovely evening, we should do it again soon.", "lovely"},
    {"de-DE", "DE", "Vielen Dank noch einmal für den schönen Abend, das sollten wir bald wiederholen.",
     "schönen"},
    {"es-ES", "ES", "Muchas gracias otra vez por la cena tan agradable, tenemos que repetirla pronto.",
     "agradable"},
    {"fr-FR", "FR", "Merci encore pour cette belle soirée, il faudra recommencer très bientôt.", "belle"},
    {"nl-NL", "NL", "Nogmaals bedankt voor de gezellige avond, dat moeten we snel nog eens doen.",
     "gezellige"},
    {"zh-CN", "CN", "再次感谢你昨天晚上的热情招待，我们下次再一起吃饭吧。", "热"},
    {"ja-JP", "JP", "昨日は楽しい夜をありがとうございました。また近いうちに会いましょう。", "楽"},
};

int touchOffset(const orvik::oString& text, const char* word) {
  const orvik::oString needle(word);
  const size_t at = text.find(needle);
  return at == orvik::oString::npos ? 0 : static_cast<int>(at);
}

int runCold() {
  orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
  double first = 0, allLanguages = 0;
  bool answered = true;
  const Clock::time_point start = Clock::now();
  for (const FirstTouch& touch : kFirstTouches) {
    orvik::bench::applyDevice(touch.device, touch.country);
    const orvik::oString text(touch.text);
    answered = orvik::analyzeRequest(text, touchOffset(text, touch.word)).has_value() && answered;
    if (first == 0) first = elapsed<std::micro>(start);
  }
  allLanguages = elapsed<std::micro>(start);
  std::printf("first_us=%.1f all_languages_us=%.1f answered=%d\n", first, allLanguages,
              answered ? 1 : 0);
  return answered ? 0 : 1;
}

int runSteady() {
  const std::vector<orvik::bench::CorpusText> corpus = orvik::bench::loadCorpus();
  orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
  long touches = 0;
  // No two touches in a row on the same text: each detects its text.
  std::vector<size_t> counts;
  for (const orvik::bench::CorpusText& text : corpus) counts.push_back(text.touches.size());
  const std::vector<std::pair<size_t, size_t>> order = orvik::bench::interleave(counts);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) CALLGRIND_START_INSTRUMENTATION;
    for (const auto& [index, touch] : order) {
      const orvik::bench::CorpusText& text = corpus[index];
      orvik::bench::applyDevice(text);
      orvik::analyzeRequest(text.text, text.touches[touch]);
      if (pass == 1) ++touches;
    }
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("counted_touches=%ld\n", touches);
  return corpus.empty() ? 1 : 0;
}

int runMemory() {
  const long baseline = residentKilobytes();
  const std::vector<orvik::bench::CorpusText> corpus = orvik::bench::loadCorpus();
  const long corpusLoaded = residentKilobytes();
  orvik::platform::setCurrentTime(orvik::bench::kCorpusNow);
  long touches = 0;
  long afterFirst = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const orvik::bench::CorpusText& text : corpus) {
      orvik::bench::applyDevice(text);
      for (int position : text.touches) {
        orvik::analyzeRequest(text.text, position);
        ++touches;
      }
    }
    if (pass == 0) afterFirst = residentKilobytes();
  }
  const long afterSecond = residentKilobytes();
  std::printf("baseline_kb=%ld corpus_loaded_kb=%ld warm_kb=%ld warm_again_kb=%ld touches=%ld\n",
              baseline, corpusLoaded, afterFirst, afterSecond, touches);
  return corpus.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "noop") {
    std::printf("noop=1\n");
    return 0;
  }
  if (mode == "cold") return runCold();
  if (mode == "memory") return runMemory();
  if (mode == "steady") return runSteady();
  std::fprintf(stderr, "usage: %s noop|cold|memory|steady\n", argv[0]);
  return 2;
}
