// Every entity of a text in one pass: the engine behind analyzeText()
// (text/TextAnalyzer.h states the meaning: one touch inside each token).
//
// A touch is a position handed to the tokenizer, and what it changes in the
// list is small and the same for every text: the token it lands on is
// selected and, for the word tokenizer, a word whose first unit is touched
// carries the sentence-start mark (tokenize() cuts with `wordStart ==
// position`). Every other token is as a cut with no touch leaves it. So the
// text is cut once with nothing selected; for each token in turn its touch's
// marks are set on that one token (TouchMarks), the chain runs on it, and the
// marks are put back. Recognisers that read those marks (names read the
// selected token, walks the sentence starts) see exactly what a touch shows.
//
//   auto entities = analyzeText(oString("Call 020 7946 0958 now"));
//   // the "9" of 0958 and the others: one phone entity, "020 7946 0958"
#pragma once

#include <cstddef>
#include <vector>

#include "Token.h"
#include "text/TextAnalyzer.h"
#include "Token.h"
#include "text/TokenIndex.h"

namespace orvik {

// The longest text the whole-text call reads, in UTF-16 units; a longer one
// gets no answer. Its list costs up to some 120 bytes a unit (a text of
// full stops is a token a unit: measured 120 MB for a million), so 16 Mi
// units stay under 2 GB.
constexpr size_t kMaxWholeTextUnits = size_t{1} << 24;

// Where a whole-text request touches a token: at its second unit when it has
// two or more, else at its only unit. A finger lands inside a word; a touch
// on a word's first unit would mark it as a sentence's start.
unsigned wholeTextTouch(const Token& token);

// Sets on token, of a list cut by `cut` with nothing selected, the marks a
// cut touched at position (inside token) would give it, and puts them back
// when it ends. selected() is false when such a touch selects nothing: the
// per-character cut selects the code point starting at the touch only, so a
// touch inside a surrogate pair selects no token. The list's index, if any,
// is told which token has marks (text/TokenIndex.h).
class TouchMarks {
 public:
  TouchMarks(TextCut cut, Token* token, unsigned position);
  ~TouchMarks();
  TouchMarks(const TouchMarks&) = delete;
  TouchMarks& operator=(const TouchMarks&) = delete;

  bool selected() const { return selected_; }

 private:
  Token* token_;
  TokenIndex* index_;
  bool selected_;
  bool sentenceStartMark_;
};

// The loop of analyzeText over a list of text cut for language with nothing
// selected: the chain (device country `country`) on each token with its
// touch's marks, every entity but "text", in list order. A list that keeps an
// index (TokenList::keepIndex) is walked in linear time.
std::vector<AnalysisResult> entitiesOfList(TokenList* tokens, Language language,
                                           const oString& country);

// entities ordered by start, then end, each distinct one (same start, end,
// type, language, value) once, the first of equals kept.
std::vector<AnalysisResult> distinctEntities(std::vector<AnalysisResult> entities);

}  // namespace orvik
