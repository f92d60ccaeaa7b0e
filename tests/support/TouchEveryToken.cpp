/*
 * Cuts the text once to learn where to touch, sends a separate request for each token and drops
 * the plain text answers. Empty text gives an empty list, not nullopt.
 */
#include "support/TouchEveryToken.h"

#include <utility>

#include "Entity.h"
#include "text/TokenList.h"
#include "text/WholeText.h"

namespace orvik {

std::optional<std::vector<AnalysisResult>> entitiesByTouches(const oString& text,
                                                             std::optional<Language> detected) {
  std::vector<AnalysisResult> entities;
  if (text.empty()) return entities;
  const Language language = requestLanguage(text, 0, detected);
  scoped_refptr<TokenList> tokens = tokenize(language, text, kNoTouch);
  const oString kText(kTypeText);
  for (TokenList::Entry token : *tokens) {
    std::optional<AnalysisResult> found =
        analyzeRequest(text, static_cast<int>(wholeTextTouch(*token)), language);
    if (found && found->type != kText) entities.push_back(std::move(*found));
  }
  // Several tokens can lie in one entity, so it may be in the list more than once here.
  return distinctEntities(std::move(entities));
}

}  // namespace orvik
