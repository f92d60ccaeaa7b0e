// The definition of analyzeText(), run as it reads: one ordinary touch
// request (analyzeRequest) inside each token of the text's list, the text's
// language decided once. Quadratic, so for tests (and the whole-text
// benchmark's row beside the call) only: the library's analyzeText
// (text/WholeText.cpp) must answer exactly this.
//
//   EXPECT_EQ(entitiesByTouches(text), analyzeText(text));  // field by field
#pragma once

#include <optional>
#include <vector>

#include "LanguageDetector.h"
#include "common/String.h"
#include "text/TextAnalyzer.h"

namespace orvik {

std::optional<std::vector<AnalysisResult>> entitiesByTouches(
    const oString& text, std::optional<Language> detected = std::nullopt);

}  // namespace orvik
