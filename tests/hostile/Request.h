// One request as the entry runs it, with the device country passed in rather
// than read from the process-wide setting, so threads can ask for different
// countries at once: language (detected, or forced), tokens, the selected
// token, the analyzer. Answers a printable line ("null" when nothing is
// selected).
#pragma once

#include <optional>
#include <string>

#include "Analyzer.h"
#include "Entity.h"
#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TextAnalyzer.h"
#include "text/TokenList.h"

namespace orvik {
namespace hostile {

inline std::string answerLine(const oString& text, int position, std::optional<Language> forced,
                              const oString& country) {
  const Language language = requestLanguage(text, position, forced);
  scoped_refptr<TokenList> tokens = tokenize(language, text, static_cast<unsigned>(position));
  Token* selected = tokens ? tokens->getSelectedToken() : nullptr;
  if (selected == nullptr) return "null";
  scoped_refptr<Entity> entity = Analyzer::analyze(selected, language, country);
  const TextEntity* span = dynamic_cast<const TextEntity*>(entity.get());
  if (span == nullptr) return "no entity";
  return std::to_string(span->getStartOffset()) + "-" + std::to_string(span->getEndOffset()) +
         " " + span->getType().toUTF8() + " " + span->getLanguage().toUTF8() + " " +
         span->getValue().toUTF8() + " [" + span->getTouchedWord().toUTF8() + "]";
}

}  // namespace hostile
}  // namespace orvik
