// Runs a recogniser, or the whole analyzer, on a marked test text.
//
//   Marked m = parseMarked("Call «(650) 555-1234» to|day");
//   Found f = recognizeMarked(&recognizeUSPhone, m);
//   Found a = analyzeMarked(m, kEnglish, "US");
//   EXPECT_EQ(f.start, m.start);
//
// Strings are UTF-8; offsets are UTF-16 units of m.text, like m's own.
#pragma once

#include <string>

#include "Entity.h"
#include "LanguageDetector.h"
#include "Token.h"
#include "support/Marked.h"

namespace orvik {

struct Found {
  bool found = false;
  int start = -1, end = -1;
  std::string type, language, value, touchedWord, span;
};

// Word tokenizer on m.text with the touch at m.position; calls recognizer on
// the selected token. found is false when no token is selected or the
// recogniser answers null.
Found recognizeMarked(Entity* (*recognizer)(Token*), const Marked& m);

// Tokenizer by language (as the request flow chooses), then
// Analyzer::analyze(touched, language, country).
Found analyzeMarked(const Marked& m, Language language, const std::string& country);

}  // namespace orvik
