// Eight threads analyse the mixed corpus at the same time and must get the
// answers of one thread.
//
// The threads are released together by a barrier before anything of the
// library has run in this process, so the lazily built tables (word sets,
// grammars, compiled expressions, the tokenizer's sets, the detector) are
// first built while all eight race for them. Each thread starts at another
// text, so different first builds meet. The single-thread answers are taken
// afterwards, from the tables the race built. Under ThreadSanitizer (make
// test) any unguarded build or shared search state is a report.
//
// This file holds one test on purpose: a second test running first would
// build the tables before the race.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Entity.h"
#include "hostile/MixedCorpus.h"
#include "hostile/Request.h"
#include "platform/Clock.h"
#include "support/Device.h"

namespace orvik {
namespace {

constexpr int kThreads = 8;

// Every touch of every text, starting with text `first`, in corpus order.
std::vector<std::string> answerAll(size_t first) {
  const std::vector<hostile::MixedText>& corpus = hostile::mixedCorpus();
  std::vector<std::string> answers;
  for (size_t n = 0; n < corpus.size(); ++n) {
    const hostile::MixedText& row = corpus[(first + n) % corpus.size()];
    const oString text(row.text);
    const oString country(row.country);
    for (int position = 0; position <= static_cast<int>(text.size()); ++position) {
      answers.push_back(hostile::answerLine(text, position, row.language, country));
    }
  }
  return answers;
}

// Rotates answers taken from text `first` back into corpus order.
std::vector<std::string> inCorpusOrder(const std::vector<std::string>& answers, size_t first) {
  const std::vector<hostile::MixedText>& corpus = hostile::mixedCorpus();
  std::vector<size_t> touches;  // per text
  for (const hostile::MixedText& row : corpus) touches.push_back(oString(row.text).size() + 1);
  std::vector<std::vector<std::string>> byText(corpus.size());
  size_t at = 0;
  for (size_t n = 0; n < corpus.size(); ++n) {
    const size_t index = (first + n) % corpus.size();
    byText[index].assign(answers.begin() + at, answers.begin() + at + touches[index]);
    at += touches[index];
  }
  std::vector<std::string> ordered;
  for (const auto& text : byText) ordered.insert(ordered.end(), text.begin(), text.end());
  return ordered;
}

TEST(ConcurrencyTest, EightThreadsRacingTheFirstBuildsGetTheAnswersOfOne) {
  ScopedDevice device("en-US", "US");  // the fallback of undetected text
  platform::setCurrentTime(1331000000);  // date values carry the time of day

  std::atomic<int> waiting{kThreads};
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> threads;
  const size_t texts = hostile::mixedCorpus().size();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, texts, &waiting, &got] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      const size_t first = static_cast<size_t>(t) * texts / kThreads;
      got[t] = inCorpusOrder(answerAll(first), first);
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::vector<std::string> expected = answerAll(0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(got[t].size(), expected.size()) << "thread " << t;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(got[t][i], expected[i]) << "thread " << t << ", touch " << i;
    }
  }

  // The corpus reaches every entity kind and every phone and address locale.
  std::set<std::string> kinds;
  for (const std::string& line : expected) {
    const size_t type = line.find(' ');
    if (type == std::string::npos) continue;
    const size_t language = line.find(' ', type + 1);
    const std::string kind = line.substr(type + 1, language - type - 1);
    kinds.insert(kind);
    if (kind == kTypePhone || kind == kTypeAddress || kind == kTypeDate) {
      kinds.insert(kind + " " + line.substr(language + 1, line.find(' ', language + 1) - language - 1));
    }
  }
  for (const char* kind :
       {kTypeText, kTypeEmail, kTypeTwitter, kTypeUrl, kTypeCoordinates, kTypeUnit, kTypeCurrency,
        kTypeName, kTypeNouns, kTypeTime, kTypeDate, kTypePhone, kTypeAddress,
        "phone en_US", "phone en_GB", "phone en_NZ", "phone de_DE", "phone es_ES", "phone fr_FR",
        "phone cn", "address en_US", "address en_GB", "address en_IE", "address en_NZ",
        "address de_DE", "address nl_NL", "address es_ES", "address fr_FR", "date en_US",
        "date en_GB", "date de_DE", "date es_ES", "date fr_FR"}) {
    EXPECT_EQ(kinds.count(kind), 1u) << "the corpus finds no " << kind;
  }
  platform::clearCurrentTime();
}

}  // namespace
}  // namespace orvik
