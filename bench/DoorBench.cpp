// The doors users call, measured as a host process meets them: the C
// interface (orvik_get_text_entity) and JNI (OrvikCore.nativeGetTextEntity in
// a JVM this program starts), against CLD2 alone on the same texts, in the
// same process, interleaved.
//
//   orvik_bench_doors                 every part below in child processes, then
//                                     a summary against the goals
//   orvik_bench_doors touch STATE     per-touch times of the three arms, STATE
//                                     "default" (the allocator as a host has it)
//                                     or "warm" (told to keep all freed memory)
//   orvik_bench_doors threads DOOR    touches per second through DOOR (c, jni)
//                                     on 1, 2, 4, 8 and all CPUs
//   orvik_bench_doors syscalls DOOR N N touches through DOOR after warm-up,
//                                     between two marker calls, for strace -f
//   orvik_bench_doors steady ARM      two passes through ARM (c, cld2); under
//                                     valgrind --tool=callgrind --instr-atstart=no
//                                     only the second is counted
//   orvik_bench_doors memory          resident memory around large requests
//
// The texts are the lines of bench/corpus, one at a time (about 100 units
// each). A line is touched at the start of each word (after white space) and
// on each CJK character. The touches run in an order in which no two in a
// row touch the same line, so each of them detects its text; the repeated
// row touches the words of one line in a row, as an app touching several
// words of one message does. The C door passes each line's device settings
// (its file's locale, as Corpus.h reads it); the JNI door reads the host's,
// which this program sets to en_US.UTF-8 (LC_ALL).
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <compact_lang_det.h>

#include "Child.h"
#include "Figures.h"
#include "Interleave.h"
#include "orvik.h"

#ifdef ORVIK_BENCH_JAR
#include <jni.h>
#endif

namespace {

using orvik::bench::Clock;
using orvik::bench::elapsed;
using orvik::bench::kCorpusNow;
using orvik::bench::median;

// --- the texts ----------------------------------------------------------------

struct Line {
  std::string utf8;
  std::u16string text;
  std::string language;  // "de-DE"
  std::string country;   // "DE"
  std::vector<int> touches;
};

std::u16string utf16FromUTF8(const std::string& in) {
  std::u16string out;
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < in.size(); ++k) code = (code << 6) | (in[i + k] & 0x3F);
    i += extra + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

bool isSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == 0x3000; }
bool isCJK(char16_t unit) { return unit >= 0x3040 && unit < 0xA000; }

std::string corpusDirectory() {
  if (const char* dir = std::getenv("ORVIK_CORPUS_DIR")) {
    if (*dir) return dir;
  }
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/corpus";
}

std::vector<Line> loadLines() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(corpusDirectory().c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  std::vector<Line> lines;
  for (const std::string& name : names) {
    std::ifstream in(corpusDirectory() + "/" + name, std::ios::binary);
    const std::string locale = name.substr(0, name.find('_'));
    const size_t dash = locale.find('-');
    std::string utf8;
    while (std::getline(in, utf8)) {
      Line line;
      line.utf8 = utf8;
      line.text = utf16FromUTF8(utf8);
      line.language = locale;
      line.country = dash == std::string::npos ? "" : locale.substr(dash + 1);
      for (size_t i = 0; i < line.text.size(); ++i) {
        const char16_t unit = line.text[i];
        if (isSpace(unit)) continue;
        if (i == 0 || isSpace(line.text[i - 1]) || isCJK(unit)) line.touches.push_back(int(i));
      }
      if (!line.touches.empty()) lines.push_back(std::move(line));
    }
  }
  return lines;
}

struct Touch {
  const Line* line;
  int position;
};

// Every touch of every line, no two in a row on the same line.
std::vector<Touch> interleavedTouches(const std::vector<Line>& lines) {
  std::vector<size_t> counts;
  for (const Line& line : lines) counts.push_back(line.touches.size());
  std::vector<Touch> order;
  for (const auto& [line, touch] : orvik::bench::interleave(counts)) {
    order.push_back({&lines[line], lines[line].touches[touch]});
  }
  return order;
}

// The touches of each line in a row.
std::vector<Touch> touchesByLine(const std::vector<Line>& lines) {
  std::vector<Touch> order;
  for (const Line& line : lines) {
    for (int position : line.touches) order.push_back({&line, position});
  }
  return order;
}

// --- the arms -------------------------------------------------------------------

int detectAlone(const Line& line) {
  bool reliable = false;
  int validPrefix = 0;
  return CLD2::DetectLanguageCheckUTF8(line.utf8.data(), static_cast<int>(line.utf8.size()),
                                      /*is_plain_text=*/true, &reliable, &validPrefix);
}

int touchC(const Touch& touch) {
  orvik_range range;
  const int found = orvik_get_text_entity(
      reinterpret_cast<const uint16_t*>(touch.line->text.data()), touch.line->text.size(),
      touch.position, touch.line->language.c_str(), touch.line->country.c_str(), &kCorpusNow,
      &range);
  orvik_range_release(&range);
  return found;
}

#ifdef ORVIK_BENCH_JAR
// One JVM for the process, with the library loaded by com.orvik.OrvikCore.
struct Jvm {
  JavaVM* vm = nullptr;
  jobject core = nullptr;
  jmethodID touch = nullptr;
  const Line* firstLine = nullptr;
  std::vector<jstring> strings;  // global references, one per line in order
};
Jvm jvm;

JNIEnv* attach() {
  JNIEnv* env = nullptr;
  if (jvm.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK) return env;
  jvm.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  return env;
}

bool startJvm(const std::vector<Line>& lines) {
  std::string classPath = std::string("-Djava.class.path=") + ORVIK_BENCH_JAR;
  std::string libraryPath = std::string("-Djava.library.path=") + ORVIK_BENCH_LIBRARY_DIR;
  JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                            {const_cast<char*>(libraryPath.c_str()), nullptr},
                            {const_cast<char*>("-Xrs"), nullptr}};
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = 3;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&jvm.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
  jclass coreClass = env->FindClass("com/orvik/OrvikCore");
  if (!coreClass) return false;
  jmethodID init = env->GetMethodID(coreClass, "<init>", "()V");
  jvm.touch = env->GetMethodID(coreClass, "nativeGetTextEntity",
                               "(Ljava/lang/String;II)Lcom/orvik/Range;");
  if (!init || !jvm.touch) return false;
  jvm.core = env->NewGlobalRef(env->NewObject(coreClass, init));
  jvm.firstLine = lines.data();
  for (const Line& line : lines) {
    jstring text = env->NewString(reinterpret_cast<const jchar*>(line.text.data()),
                                  static_cast<jsize>(line.text.size()));
    jvm.strings.push_back(static_cast<jstring>(env->NewGlobalRef(text)));
    env->DeleteLocalRef(text);
  }
  return !env->ExceptionCheck();
}

int touchJni(JNIEnv* env, const Touch& touch) {
  jobject range = env->CallObjectMethod(jvm.core, jvm.touch, jvm.strings[touch.line - jvm.firstLine], 0,
                                        static_cast<jint>(touch.position));
  if (!range) return 0;
  env->DeleteLocalRef(range);
  return 1;
}
#else
bool startJvm(const std::vector<Line>&) { return false; }
#endif

enum Arm { kCld2, kC, kJni };
const char* const kArmNames[] = {"cld2", "c", "jni"};

// One call of arm on touch.
void run(Arm arm, const Touch& touch) {
  switch (arm) {
    case kCld2:
      detectAlone(*touch.line);
      break;
    case kC:
      touchC(touch);
      break;
    case kJni:
#ifdef ORVIK_BENCH_JAR
      touchJni(attach(), touch);
#endif
      break;
  }
}

// --- children -------------------------------------------------------------------

// Per-touch times: rounds of every arm over every touch, the arms' order
// turning from round to round; each touch's median over the rounds.
int runTouch(const std::vector<Line>& lines, bool warm) {
#ifdef __GLIBC__
  if (warm) {
    // Freed memory is never given back: the allocator as warm as it gets.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
#endif
  const bool jni = startJvm(lines);
  std::vector<Arm> arms = {kCld2, kC};
  if (jni) arms.push_back(kJni);
  const std::vector<Touch> order = interleavedTouches(lines);
  const std::vector<Touch> repeated = touchesByLine(lines);
  constexpr int kRounds = 7;
  std::vector<std::vector<std::vector<double>>> ns(
      3, std::vector<std::vector<double>>(order.size()));
  std::vector<double> repeatedNs, repeatedFirstNs;
  for (Arm arm : arms) {
    for (const Touch& touch : order) run(arm, touch);  // warm-up
  }
  for (int round = 0; round < kRounds; ++round) {
    for (size_t a = 0; a < arms.size(); ++a) {
      const Arm arm = arms[(a + round) % arms.size()];
      for (size_t t = 0; t < order.size(); ++t) {
        const Clock::time_point start = Clock::now();
        run(arm, order[t]);
        ns[arm][t].push_back(elapsed<std::nano>(start));
      }
    }
    for (size_t t = 0; t < repeated.size(); ++t) {
      const Clock::time_point start = Clock::now();
      touchC(repeated[t]);
      const double took = elapsed<std::nano>(start);
      const bool first = t == 0 || repeated[t - 1].line != repeated[t].line;
      (first ? repeatedFirstNs : repeatedNs).push_back(took);
    }
  }
  std::printf("touches=%zu lines=%zu", order.size(), lines.size());
  std::vector<double> medians[3];
  for (Arm arm : arms) {
    for (const auto& samples : ns[arm]) medians[arm].push_back(median(samples));
    std::printf(" %s_us=%.2f", kArmNames[arm], median(medians[arm]) / 1000);
  }
  for (Arm arm : arms) {
    if (arm == kCld2) continue;
    std::vector<double> ratios;
    double sum = 0, floor = 0;
    for (size_t t = 0; t < order.size(); ++t) {
      ratios.push_back(medians[arm][t] / medians[kCld2][t]);
      sum += medians[arm][t];
      floor += medians[kCld2][t];
    }
    std::printf(" %s_ratio=%.3f %s_ratio_of_means=%.3f", kArmNames[arm], median(ratios),
                kArmNames[arm], sum / floor);
  }
  std::printf(" repeated_us=%.2f repeated_first_us=%.2f\n", median(repeatedNs) / 1000,
              median(repeatedFirstNs) / 1000);
  return 0;
}

// Touches per second on 1, 2, 4, 8 and all CPUs, each thread walking the
// interleaved touches from its own place; the best of three runs of
// kRunMillis for each count. The threads live through every run, as a
// host's threads do, and each first touches every line once (a thread's
// first touches build its copies of the expressions).
int runThreads(const std::vector<Line>& lines, Arm arm) {
  if (arm == kJni && !startJvm(lines)) return 1;
  const std::vector<Touch> order = interleavedTouches(lines);
  constexpr int kRunMillis = 700;
  std::vector<int> counts = {1, 2, 4, 8};
  const int cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  if (cpus > 8) counts.push_back(cpus);
  const int most = counts.back();
  // Threads [0, active) take part in run number `round`; the others sleep.
  std::mutex mutex;
  std::condition_variable changed;
  int round = 0, active = 0, ready = 0, finished = 0;
  bool quit = false;
  std::atomic<bool> stop{false};
  std::vector<long> done(most, 0);
  std::vector<std::thread> pool;
  for (int i = 0; i < most; ++i) {
    pool.emplace_back([&, i] {
      for (const Touch& touch : order) run(arm, touch);
      std::unique_lock<std::mutex> lock(mutex);
      ++ready;
      changed.notify_all();
      for (int seen = 0;;) {
        changed.wait(lock, [&] { return quit || (round != seen && i < active); });
        if (quit) break;
        seen = round;
        const int threads = active;
        lock.unlock();
        size_t next = order.size() * i / threads;
        long count = 0;
        while (!stop.load(std::memory_order_relaxed)) {
          run(arm, order[next]);
          if (++next == order.size()) next = 0;
          ++count;
        }
        lock.lock();
        done[i] = count;
        ++finished;
        changed.notify_all();
      }
      lock.unlock();
#ifdef ORVIK_BENCH_JAR
      if (arm == kJni) jvm.vm->DetachCurrentThread();
#endif
    });
  }
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [&] { return ready == most; });
  for (int threads : counts) {
    double best = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      stop = false;
      finished = 0;
      active = threads;
      ++round;
      const Clock::time_point start = Clock::now();
      changed.notify_all();
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(kRunMillis));
      stop = true;
      lock.lock();
      changed.wait(lock, [&] { return finished == threads; });
      const double seconds = elapsed<std::ratio<1>>(start);
      long total = 0;
      for (int i = 0; i < threads; ++i) total += done[i];
      best = std::max(best, total / seconds);
    }
    std::printf("%s%d=%.0f", threads == 1 ? "" : " ", threads, best);
  }
  std::printf("\n");
  quit = true;
  changed.notify_all();
  lock.unlock();
  for (std::thread& thread : pool) thread.join();
  return 0;
}

// A call strace shows, marking where the counted touches begin and end.
void mark(const char* what) { syscall(SYS_write, -1, what, std::strlen(what)); }

// N touches through the door after two untimed passes, between markers.
// The C door is called on the main thread, JNI on a thread of its own (as
// the JVM's threads call it): the main thread's heap and a thread's arena.
int runSyscalls(const std::vector<Line>& lines, Arm arm, long count) {
  if (arm == kJni && !startJvm(lines)) return 1;
  const std::vector<Touch> order = interleavedTouches(lines);
  auto body = [&] {
    for (int pass = 0; pass < 2; ++pass) {
      for (const Touch& touch : order) run(arm, touch);
    }
    mark("orvik-bench-begin");
    for (long i = 0; i < count; ++i) run(arm, order[i % order.size()]);
    mark("orvik-bench-end");
  };
  if (arm == kJni) {
    std::thread(body).join();
  } else {
    body();
  }
  return 0;
}

int runSteady(const std::vector<Line>& lines, Arm arm) {
  const std::vector<Touch> order = interleavedTouches(lines);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) CALLGRIND_START_INSTRUMENTATION;
    for (const Touch& touch : order) run(arm, touch);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("counted_touches=%zu\n", order.size());
  return 0;
}

// --- resident memory around large requests --------------------------------------

long statusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, std::strlen(key), key) == 0) return std::atol(line.c_str() + std::strlen(key));
  }
  return -1;
}
long residentKb() { return statusKilobytes("VmRSS:"); }
long peakKb() { return statusKilobytes("VmHWM:"); }
// Starts a new peak from the resident set now.
void resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

std::u16string repeatedText(const std::u16string& piece, size_t units) {
  std::u16string text;
  while (text.size() + piece.size() <= units) text += piece;
  return text;
}

int touchText(const std::u16string& text, int position) {
  orvik_range range;
  const int found = orvik_get_text_entity(reinterpret_cast<const uint16_t*>(text.data()),
                                          text.size(), position, "en-US", "US", &kCorpusNow,
                                          &range);
  orvik_range_release(&range);
  return found;
}

// One case in a fresh process: warm-up over the lines, then the case's
// request(s), then one small request. Resident figures are beyond the warm
// figure with the case's texts already built.
int runMemory(const std::vector<Line>& lines, const std::string& which) {
  const std::vector<Touch> order = interleavedTouches(lines);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Touch& touch : order) touchC(touch);
  }
  const Touch small = order[order.size() / 2];
  const size_t kMi = size_t{1} << 20;
  std::u16string text;
  if (which == "chinese" || which == "concurrent") {
    text = repeatedText(u"今天天气很好我们去公园散步吧", kMi);
  } else {
    text = repeatedText(u"The quick brown fox jumps over the lazy dog. ",
                        which == "words10" ? 5 * kMi : kMi);  // 10 MB of UTF-16, or 1 Mi units
  }
  const int requests = which == "concurrent" ? 16 : 1;
  const long warm = residentKb();
  resetPeak();
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> pool;
  for (int i = 0; i < requests; ++i) {
    pool.emplace_back([&] { touchText(text, static_cast<int>(text.size() / 2)); });
  }
  for (std::thread& thread : pool) thread.join();
  const double ms = elapsed<std::milli>(start);
  const long peak = peakKb();
  const long afterLarge = residentKb();
  const Clock::time_point smallStart = Clock::now();
  touchC(small);
  const double smallMs = elapsed<std::milli>(smallStart);
  const long afterSmall = residentKb();
  std::printf("units=%zu requests=%d ms=%.0f peak_mb=%.1f peak_bytes_per_unit=%.1f after_mb=%.1f"
              " after_small_mb=%.1f small_ms=%.2f\n",
              text.size(), requests, ms, (peak - warm) / 1024.0,
              (peak - warm) * 1024.0 / (double(text.size()) * requests), (afterLarge - warm) / 1024.0,
              (afterSmall - warm) / 1024.0, smallMs);
  return 0;
}

// --- the parent ---------------------------------------------------------------------

using orvik::bench::runChild;

double field(const std::string& line, const std::string& key) {
  const std::string needle = " " + key + "=";
  const std::string padded = " " + line;
  const size_t at = padded.find(needle);
  if (at == std::string::npos) return -1;
  return std::atof(padded.c_str() + at + needle.size());
}

std::string self;

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

bool haveTool(const char* name) {
  std::string output;
  return runChild({"sh", "-c", std::string("command -v ") + name + " >/dev/null"}, &output);
}

// System calls between the markers of `syscalls DOOR N` under strace -f: all
// threads' and the touching thread's, by name.
void printSyscalls(const char* door, long count) {
  const std::string log = "/tmp/orvik_bench_doors_strace_" + std::to_string(getpid());
  std::string output;
  if (!runChild({"strace", "-f", "-qq", "-o", log, self, "syscalls", door, std::to_string(count)},
                &output)) {
    std::printf("system calls through %s: strace failed\n", door);
    return;
  }
  std::ifstream in(log);
  std::string line;
  bool inside = false;
  long total = 0, toucher = 0;
  std::string touchingPid;
  std::map<std::string, long> byName;
  while (std::getline(in, line)) {
    const std::string pid = line.substr(0, line.find(' '));
    if (line.find("orvik-bench-begin") != std::string::npos) {
      inside = true;
      touchingPid = pid;
      continue;
    }
    if (line.find("orvik-bench-end") != std::string::npos) break;
    if (!inside || line.find("resumed>") != std::string::npos) continue;
    const size_t nameStart = line.find_first_not_of(' ', line.find(' '));
    const size_t paren = line.find('(', nameStart);
    if (nameStart == std::string::npos || paren == std::string::npos) continue;  // signals, exits
    ++total;
    if (pid == touchingPid) {
      ++toucher;
      ++byName[line.substr(nameStart, paren - nameStart)];
    }
  }
  std::remove(log.c_str());
  std::printf("system calls over %ld touches through %s: %ld on the touching thread (%.4f a touch;",
              count, door, toucher, double(toucher) / count);
  for (const auto& entry : byName) std::printf(" %s %ld", entry.first.c_str(), entry.second);
  std::printf("), %ld on all threads  goal < 0.01 a touch: %s\n", total,
              verdict(toucher * 100 < count));
}

// Instructions a touch in the second pass under callgrind.
double instructionsPerTouch(const char* arm) {
  const std::string out = "/tmp/orvik_bench_doors_callgrind_" + std::to_string(getpid());
  std::string output;
  if (!runChild({"valgrind", "--tool=callgrind", "--instr-atstart=no", "-q",
                 "--callgrind-out-file=" + out, self, "steady", arm},
                &output)) {
    return -1;
  }
  const double touches = field(output, "counted_touches");
  std::ifstream in(out);
  std::string line;
  double instructions = -1;
  while (std::getline(in, line)) {
    if (line.compare(0, 8, "summary:") == 0 || line.compare(0, 7, "totals:") == 0) {
      instructions = std::atof(line.c_str() + line.find(':') + 1);
    }
  }
  std::remove(out.c_str());
  return touches > 0 && instructions >= 0 ? instructions / touches : -1;
}

int runAll() {
  std::string output;
  std::printf("==== the doors users call: bench/corpus lines one at a time ====\n");
  for (const char* state : {"default", "warm"}) {
    if (!runChild({self, "touch", state}, &output)) {
      std::printf("touch %s: failed\n", state);
      continue;
    }
    const double c = field(output, "c_ratio"), jni = field(output, "jni_ratio");
    std::printf("%s allocator: %d touches; median CLD2 %.2f us, C door %.2f us, JNI %.2f us;"
                " touch / CLD2 (median ratio): C %.2f, JNI %.2f (ratio of means: %.2f, %.2f)",
                state, int(field(output, "touches")), field(output, "cld2_us"),
                field(output, "c_us"), field(output, "jni_us"), c, jni,
                field(output, "c_ratio_of_means"), field(output, "jni_ratio_of_means"));
    if (jni < 0) std::printf("  (JNI not measured: the bench was built without a JVM)");
    if (std::string(state) == "warm") {
      std::printf("  goal <= 1.5 through both: %s", verdict(c <= 1.5 && jni >= 0 && jni <= 1.5));
    }
    std::printf("\n  the same line touched again (C door): %.2f us a touch after its first"
                " (%.2f us)\n",
                field(output, "repeated_us"), field(output, "repeated_first_us"));
  }
  for (const char* door : {"c", "jni"}) {
    if (!runChild({self, "threads", door}, &output)) {
      std::printf("threads %s: failed\n", door);
      continue;
    }
    const double one = field(output, "1");
    std::printf("touches per second through %s:", door);
    for (const char* threads : {"1", "2", "4", "8"}) {
      std::printf("  %s: %.0f (x%.2f)", threads, field(output, threads), field(output, threads) / one);
    }
    const std::string all = std::to_string(sysconf(_SC_NPROCESSORS_ONLN));
    if (field(output, all) > 0) {
      std::printf("  %s: %.0f (x%.2f)", all.c_str(), field(output, all), field(output, all) / one);
    }
    std::printf("  8 / 1 goal >= 6: %s\n", verdict(field(output, "8") / one >= 6));
  }
  if (haveTool("strace")) {
    for (const char* door : {"c", "jni"}) printSyscalls(door, 10000);
  } else {
    std::printf("system calls: strace is not installed\n");
  }
  if (haveTool("valgrind")) {
    const double touch = instructionsPerTouch("c"), cld2 = instructionsPerTouch("cld2");
    std::printf("instructions a touch (callgrind, second pass): C door %.1f k, CLD2 alone %.1f k,"
                " ratio %.2f  goal <= 1.5: %s\n",
                touch / 1000, cld2 / 1000, touch / cld2, verdict(touch / cld2 <= 1.5));
  } else {
    std::printf("instructions: valgrind is not installed\n");
  }
  const struct {
    const char* name;
    const char* what;
  } memoryCases[] = {{"words", "1 Mi units of words"},
                     {"chinese", "1 Mi units of Chinese"},
                     {"words10", "10 MB (5 Mi units) of words"},
                     {"concurrent", "16 requests of 1 Mi units of Chinese at once"}};
  for (const auto& c : memoryCases) {
    if (!runChild({self, "memory", c.name}, &output)) {
      std::printf("memory %s: failed\n", c.name);
      continue;
    }
    const double perUnit = field(output, "peak_bytes_per_unit");
    const double peak = field(output, "peak_mb"), afterSmall = field(output, "after_small_mb");
    std::printf("memory, %s: %.0f ms; peak %.1f MB beyond warm (%.1f bytes a unit); resident"
                " after it %.1f MB, after the next small request (%.2f ms) %.1f MB",
                c.what, field(output, "ms"), peak, perUnit, field(output, "after_mb"),
                field(output, "small_ms"), afterSmall);
    if (std::string(c.name) == "concurrent") {
      std::printf("  goal peak < 700 MB: %s", verdict(peak < 700));
    } else if (std::string(c.name) != "words10") {
      std::printf("  goal <= 40 bytes a unit: %s", verdict(perUnit <= 40));
    }
    std::printf("  goal back within 8 MB: %s\n", verdict(afterSmall <= 8));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  setenv("LC_ALL", "en_US.UTF-8", 1);
  self = argv[0];
  if (argc < 2) return runAll();
  const std::string mode = argv[1];
  const std::vector<Line> lines = loadLines();
  if (lines.empty()) {
    std::fprintf(stderr, "no corpus in %s\n", corpusDirectory().c_str());
    return 1;
  }
  const std::string what = argc > 2 ? argv[2] : "";
  const Arm arm = what == "jni" ? kJni : what == "cld2" ? kCld2 : kC;
  if (mode == "touch") return runTouch(lines, what == "warm");
  if (mode == "threads") return runThreads(lines, arm);
  if (mode == "syscalls") return runSyscalls(lines, arm, argc > 3 ? std::atol(argv[3]) : 10000);
  if (mode == "steady") return runSteady(lines, arm);
  if (mode == "memory") return runMemory(lines, what);
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 1;
}
