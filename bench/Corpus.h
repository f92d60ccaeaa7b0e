// The benchmark corpus: bench/corpus/*.txt, one UTF-8 text a file.
//
// A file's name starts with the device locale its text is read under:
// "de-DE_01_nachricht.txt" is read on a device whose language setting is
// "de-DE" and whose country is "DE". The touches of a text are the start
// offsets of every token the request flow cuts from it (its own language,
// detected as a request detects it), so every token is touched once.
//
// Shared by the benchmarks (bench/) and the snapshot test
// (tests/SnapshotCorpus_test.cpp); header-only so that neither needs the
// other's build target.
#pragma once

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Figures.h"  // kCorpusNow
#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"
#include "text/TokenList.h"

namespace orvik {
namespace bench {

struct CorpusText {
  std::string name;            // file name
  std::string deviceLanguage;  // "de-DE"
  std::string deviceCountry;   // "DE"
  std::string utf8;
  oString text;
  std::vector<int> touches;    // UTF-16 offsets, one per token
};

// Pins the device settings a text is read under.
inline void applyDevice(const std::string& language, const std::string& country) {
  platform::setSystemProperty(platform::kPropertyLanguage, language);
  platform::setSystemProperty(platform::kPropertyCountry, country);
}
inline void applyDevice(const CorpusText& text) {
  applyDevice(text.deviceLanguage, text.deviceCountry);
}

// The corpus directory: $ORVIK_CORPUS_DIR, else the one next to this header.
inline std::string corpusDirectory() {
  if (const char* dir = std::getenv("ORVIK_CORPUS_DIR")) {
    if (*dir) return dir;
  }
  std::string here = __FILE__;
  const size_t slash = here.rfind('/');
  return (slash == std::string::npos ? std::string(".") : here.substr(0, slash)) + "/corpus";
}

// Every text of the corpus in file-name order; empty when the directory
// cannot be read. Leaves the device settings of the last text pinned.
inline std::vector<CorpusText> loadCorpus(const std::string& directory = corpusDirectory()) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
        names.push_back(name);
      }
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());

  std::vector<CorpusText> corpus;
  for (const std::string& name : names) {
    std::ifstream in(directory + "/" + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    CorpusText text;
    text.name = name;
    const std::string locale = name.substr(0, name.find('_'));
    text.deviceLanguage = locale;
    const size_t dash = locale.find('-');
    text.deviceCountry = dash == std::string::npos ? std::string() : locale.substr(dash + 1);
    text.utf8 = content.str();
    text.text = oString(text.utf8.c_str());

    applyDevice(text);
    const Language language = requestLanguage(text.text, 0);
    scoped_refptr<TokenList> tokens = tokenize(language, text.text, 0);
    if (tokens) {
      for (const auto& token : *tokens) {
        text.touches.push_back(static_cast<int>(token->getStartOffset()));
      }
    }
    corpus.push_back(std::move(text));
  }
  return corpus;
}

}  // namespace bench
}  // namespace orvik
