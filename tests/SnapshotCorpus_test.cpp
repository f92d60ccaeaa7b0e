// The answer to every touch of the benchmark corpus, compared with the answers
// recorded in tests/snapshots/corpus.jsonl, and every text's entities from the
// whole-text call, compared with tests/snapshots/entities.jsonl.
//
// It guards speed work: a cache, a table in place of a set or a cheaper
// tokenizer must not change a single answer. Each line of the touch snapshot
// is one touch: {"text": file, "position": p, "answer": null or {start, end,
// type, language, value, touched}}; each line of the entity snapshot one text:
// {"text": file, "entities": null (failure) or [{start, end, type, language,
// value, touched}, ...]}.
//
// After a deliberate change of behaviour, re-record and review the diff:
//
//   ORVIK_RECORD_SNAPSHOT=1 build-xxx/test_SnapshotCorpus
//   git diff tests/snapshots/
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../bench/Corpus.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"

namespace orvik {
namespace {

using nlohmann::json;

// Fewer than these means the corpus was not found or not read whole: it has
// 52 texts and about 3,700 touches.
constexpr size_t kFewestCorpusTexts = 40;
constexpr size_t kFewestCorpusTouches = 1000;

std::string snapshotPath(const char* name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/snapshots/" + name;
}

bool recording() {
  const char* record = std::getenv("ORVIK_RECORD_SNAPSHOT");
  return record && *record && std::string(record) != "0";
}

// Writes the lines to the snapshot at path; false when it could not.
bool writeSnapshot(const std::string& path, const std::vector<json>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const json& line : lines) out << line.dump() << '\n';
  return out.good();
}

// The snapshot's lines; a failure (and false) when it is missing or a line
// cannot be read.
bool readSnapshot(const std::string& path, std::vector<json>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in.good()) {
    ADD_FAILURE() << "no snapshot at " << path << " (record one with ORVIK_RECORD_SNAPSHOT=1)";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    lines->push_back(json::parse(line, nullptr, /*allow_exceptions=*/false));
    if (lines->back().is_discarded()) {
      ADD_FAILURE() << "unreadable snapshot line: " << line;
      return false;
    }
  }
  return true;
}

json answerOf(const std::optional<AnalysisResult>& result) {
  if (!result) return nullptr;
  auto orNull = [](const oString& s) -> json {
    if (s.empty()) return nullptr;
    return s.toUTF8();
  };
  return json{{"start", result->start},
              {"end", result->end},
              {"type", result->type.toUTF8()},
              {"language", orNull(result->language)},
              {"value", orNull(result->value)},
              {"touched", result->touchedWord.toUTF8()}};
}

// Every touch of the corpus, answered now, in corpus order.
std::vector<json> answerCorpus() {
  platform::setCurrentTime(bench::kCorpusNow);
  std::vector<json> lines;
  for (const bench::CorpusText& text : bench::loadCorpus()) {
    bench::applyDevice(text);
    for (int position : text.touches) {
      lines.push_back(json{{"text", text.name},
                           {"position", position},
                           {"answer", answerOf(analyzeRequest(text.text, position))}});
    }
  }
  platform::clearSystemProperties();
  platform::clearCurrentTime();
  return lines;
}

// Compares the lines answered now with the snapshot file `name`, line by line
// under the key keyOf gives them, on their field `field`; with
// ORVIK_RECORD_SNAPSHOT set, writes them to it instead. `what` names the
// lines ("touches") in the messages.
// Differing values shown in full, so that a broad change stays readable; the
// rest are only counted.
constexpr size_t kShownDifferences = 25;

void expectAsRecorded(const std::vector<json>& now, const char* name,
                      std::string (*keyOf)(const json&), const char* field, const char* what) {
  const std::string path = snapshotPath(name);
  if (recording()) {
    ASSERT_TRUE(writeSnapshot(path, now)) << "could not write " << path;
    GTEST_SKIP() << "recorded " << now.size() << " lines to " << path;
  }

  std::vector<json> lines;
  ASSERT_TRUE(readSnapshot(path, &lines));
  std::map<std::string, json> recorded;
  for (const json& entry : lines) recorded[keyOf(entry)] = entry[field];

  size_t differences = 0;
  for (const json& line : now) {
    const std::string key = keyOf(line);
    const auto found = recorded.find(key);
    if (found == recorded.end()) {
      ++differences;
      ADD_FAILURE() << key << ": not in the snapshot";
      continue;
    }
    if (found->second != line[field] && ++differences <= kShownDifferences) {
      ADD_FAILURE() << key << "\n  recorded: " << found->second.dump()
                    << "\n  now:      " << line[field].dump();
    }
    recorded.erase(found);
  }
  for (const auto& left : recorded) {
    ++differences;
    ADD_FAILURE() << left.first << ": recorded, but the corpus has no such line now";
  }
  EXPECT_EQ(differences, 0u) << "of " << now.size() << " " << what;
}

std::string touchKey(const json& line) {
  return line["text"].get<std::string>() + " @" + std::to_string(line["position"].get<int>());
}

std::string textKey(const json& line) { return line["text"].get<std::string>(); }

TEST(SnapshotCorpus, EveryTouchAnswersAsRecorded) {
  const std::vector<json> now = answerCorpus();
  ASSERT_GT(now.size(), kFewestCorpusTouches)
      << "corpus missing? looked in " << bench::corpusDirectory();
  expectAsRecorded(now, "corpus.jsonl", &touchKey, "answer", "touches");
}

// Every text's entities from the whole-text call, in corpus order.
std::vector<json> entitiesOfCorpus() {
  platform::setCurrentTime(bench::kCorpusNow);
  std::vector<json> lines;
  for (const bench::CorpusText& text : bench::loadCorpus()) {
    bench::applyDevice(text);
    json entities = nullptr;
    if (std::optional<std::vector<AnalysisResult>> found = analyzeText(text.text)) {
      entities = json::array();
      for (const AnalysisResult& entity : *found) entities.push_back(answerOf(entity));
    }
    lines.push_back(json{{"text", text.name}, {"entities", entities}});
  }
  platform::clearSystemProperties();
  platform::clearCurrentTime();
  return lines;
}

TEST(SnapshotCorpus, EveryTextsEntitiesAsRecorded) {
  const std::vector<json> now = entitiesOfCorpus();
  ASSERT_GT(now.size(), kFewestCorpusTexts) << "corpus missing? looked in " << bench::corpusDirectory();
  expectAsRecorded(now, "entities.jsonl", &textKey, "entities", "texts");
}

}  // namespace
}  // namespace orvik
