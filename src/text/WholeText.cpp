#include "text/WholeText.h"

#include <algorithm>
#include <utility>

#include "Analyzer.h"
#include "platform/Clock.h"
#include "platform/RequestScratch.h"
#include "text/TokenList.h"
#include "util/DeviceUtils.h"

namespace orvik {

namespace {

bool sameEntity(const AnalysisResult& a, const AnalysisResult& b) {
  return a.start == b.start && a.end == b.end && a.type == b.type &&
         a.language == b.language && a.value == b.value;
}

}  // namespace

unsigned wholeTextTouch(const Token& token) {
  const unsigned start = token.getStartOffset();
  return token.getEndOffset() - start >= 2 ? start + 1 : start;
}

TouchMarks::TouchMarks(TextCut cut, Token* token, unsigned position)
    : token_(token),
      index_(token->getList() != nullptr ? token->getList()->getIndex() : nullptr),
      selected_(false),
      sentenceStartMark_(token->hasSentenceStartMark()) {
  if (index_ != nullptr) index_->setTouched(token, sentenceStartMark_);
  const bool atStart = position == token->getStartOffset();
  switch (cut) {
    case TextCut::kWords:
      // The word starting at the touch is cut with the mark (a separator
      // always has it).
      selected_ = true;
      if (atStart) token->setSentenceStartMark(true);
      break;
    case TextCut::kChinese:
      selected_ = true;  // the token containing the touch
      break;
    case TextCut::kCharacters:
      selected_ = atStart;  // the code point starting at the touch
      break;
  }
  token->setSelected(selected_);
}

TouchMarks::~TouchMarks() {
  if (index_ != nullptr) index_->setTouched(nullptr, false);
  token_->setSelected(false);
  token_->setSentenceStartMark(sentenceStartMark_);
}

std::vector<AnalysisResult> distinctEntities(std::vector<AnalysisResult> entities) {
  // The entities' places are sorted, not the entities: each is five strings.
  std::vector<size_t> order(entities.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&entities](size_t a, size_t b) {
    const AnalysisResult& x = entities[a];
    const AnalysisResult& y = entities[b];
    return x.start != y.start ? x.start < y.start : x.end < y.end;
  });
  std::vector<AnalysisResult> distinct;
  for (size_t i : order) {
    AnalysisResult& entity = entities[i];
    bool seen = false;
    for (auto it = distinct.rbegin(); it != distinct.rend() && it->start == entity.start; ++it) {
      if (sameEntity(*it, entity)) {
        seen = true;
        break;
      }
    }
    if (!seen) distinct.push_back(std::move(entity));
  }
  return distinct;
}

std::vector<AnalysisResult> entitiesOfList(TokenList* tokens, Language language,
                                           const oString& country) {
  const TextCut cut = textCutFor(language);
  static const oString kText(kTypeText);
  std::vector<AnalysisResult> entities;
  for (TokenList::Entry entry : *tokens) {
    Token* token = entry.get();
    TouchMarks touch(cut, token, wholeTextTouch(*token));
    if (!touch.selected()) continue;
    scoped_refptr<Entity> entity = Analyzer::recognize(token, language, country);
    std::optional<AnalysisResult> found = resultOf(entity.get());
    if (found && found->type != kText) entities.push_back(std::move(*found));
  }
  return entities;
}

std::optional<std::vector<AnalysisResult>> analyzeText(const oString& text,
                                                       std::optional<Language> detected) {
  // Once the request has ended: a short one gives back what long ones left.
  const platform::RequestEnd end(text.size());
  try {
    if (text.empty()) return std::vector<AnalysisResult>();
    if (text.size() > kMaxWholeTextUnits) return std::nullopt;
    // One "now" for the whole text, so that every date of it is read
    // against the same clock.
    platform::ScopedThreadCurrentTime now(platform::currentTime());
    const Language language = requestLanguage(text, 0, detected);
    scoped_refptr<TokenList> tokens = tokenize(language, text, kNoTouch);
    // A tokenizer that failed (out of memory) answers an empty list of no
    // text.
    if (!tokens || tokens->getText().size() != text.size()) return std::nullopt;
    // The walks that may go to the end of the text read the list's index.
    tokens->keepIndex(kStepsBeforeIndex);
    std::vector<AnalysisResult> entities =
        entitiesOfList(tokens.get(), language, util::DeviceUtils::getDeviceCountryCode());
    return distinctEntities(std::move(entities));
  } catch (...) {
    // Out of memory, or any other failure deep inside: no answer.
    return std::nullopt;
  }
}

}  // namespace orvik
