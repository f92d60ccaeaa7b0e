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
#include <utility>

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

std::string snapshotPath(const char* name = "corpus.jsonl") {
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

TEST(SnapshotCorpus, EveryTouchAnswersAsRecorded) {
  const std::vector<json> now = answerCorpus();
  ASSERT_GT(now.size(), kFewestCorpusTouches)
      << "corpus missing? looked in " << bench::corpusDirectory();

  if (recording()) {
    ASSERT_TRUE(writeSnapshot(snapshotPath(), now)) << "could not write " << snapshotPath();
    GTEST_SKIP() << "recorded " << now.size() << " answers to " << snapshotPath();
  }

  std::vector<json> lines;
  ASSERT_TRUE(readSnapshot(snapshotPath(), &lines));
  std::map<std::pair<std::string, int>, json> recorded;
  for (const json& entry : lines) {
    recorded[{entry["text"].get<std::string>(), entry["position"].get<int>()}] = entry["answer"];
  }

  size_t differences = 0;
  for (const json& touch : now) {
    const auto key = std::make_pair(touch["text"].get<std::string>(), touch["position"].get<int>());
    const auto found = recorded.find(key);
    if (found == recorded.end()) {
      ++differences;
      ADD_FAILURE() << key.first << " @" << key.second << ": not in the snapshot";
    } else if (found->second != touch["answer"]) {
      if (++differences <= 25) {
        ADD_FAILURE() << key.first << " @" << key.second << "\n  recorded: " << found->second.dump()
                      << "\n  now:      " << touch["answer"].dump();
      }
      recorded.erase(found);
      continue;
    }
    if (found != recorded.end()) recorded.erase(found);
  }
  for (const auto& left : recorded) {
    ++differences;
    ADD_FAILURE() << left.first.first << " @" << left.first.second
                  << ": recorded, but the corpus has no such touch now";
  }
  EXPECT_EQ(differences, 0u) << "of " << now.size() << " touches";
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
  const std::string path = snapshotPath("entities.jsonl");
  if (recording()) {
    ASSERT_TRUE(writeSnapshot(path, now)) << "could not write " << path;
    GTEST_SKIP() << "recorded the entities of " << now.size() << " texts to " << path;
  }

  std::vector<json> lines;
  ASSERT_TRUE(readSnapshot(path, &lines));
  std::map<std::string, json> recorded;
  for (const json& entry : lines) recorded[entry["text"].get<std::string>()] = entry["entities"];
  size_t differences = 0;
  for (const json& text : now) {
    const std::string name = text["text"].get<std::string>();
    const auto found = recorded.find(name);
    if (found == recorded.end()) {
      ++differences;
      ADD_FAILURE() << name << ": not in the snapshot";
      continue;
    }
    if (found->second != text["entities"]) {
      ++differences;
      ADD_FAILURE() << name << "\n  recorded: " << found->second.dump()
                    << "\n  now:      " << text["entities"].dump();
    }
    recorded.erase(found);
  }
  for (const auto& left : recorded) {
    ++differences;
    ADD_FAILURE() << left.first << ": recorded, but the corpus has no such text now";
  }
  EXPECT_EQ(differences, 0u) << "of " << now.size() << " texts";
}

}  // namespace
}  // namespace orvik
