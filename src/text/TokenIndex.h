// What a whole-text call remembers about the tokens of its one list, so that
// its walks stay linear in the length of the text.
//
// A touch's list is walked once: a search that runs to the end of the text,
// or along a run of the whole text, costs what the text is long, once. The
// whole-text call runs the chain on every token of one list, and the same
// walk from each token would cost the square of the text's length. So a
// list may keep an index (the whole-text call's does: TokenList::keepIndex()):
// for each kind of token a walk looks for, the nearest token of that kind at
// or after (at or before) each position, built in one pass over the list the
// first time a walk of that kind runs long (a bounded search's at its first
// question), and read in constant time after.
//
//   const TokenKind kGermanPostcode = {"German postcode"};
//   Token* postcode = findNextOfKind(from, kGermanPostcode, isPostcode);
//   // = the first of from and the tokens after it for which isPostcode holds
//
// A kind's test is asked of every token of the list, the first and the last
// included. A table answers for the list as cut, with no touch: while it is
// built, the marks of the token whose turn it is (TouchMarks, text/
// WholeText.h) are lifted. So a kind's test may read any flag, but a walk
// whose test reads what a touch marks (selected, or a sentence start) must
// not ask the index about the touched token itself, whose marks differ from
// the table's.
//
// The index belongs to its list and is used by one call on one thread; a
// list without one (every touch's) is walked.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Token.h"
#include "Token.h"
#include "text/TokenList.h"

namespace orvik {

// A kind of token: one constant object per kind, which a walk names by its
// address (the test that defines the kind lives with the walk).
struct TokenKind {
  const char* name;
};

class TokenIndex {
 public:
  TokenIndex(const TokenList& list, int stepsBeforeIndex)
      : list_(list), stepsBeforeIndex_(stepsBeforeIndex) {}

  // How many tokens a walk goes before it reads the index.
  int stepsBeforeIndex() const { return stepsBeforeIndex_; }

  // The position of token in the list, -1 when it is not one of its tokens.
  int positionOf(const Token* token) const {
    return token->getList() == &list_ ? static_cast<int>(token->getIndex()) : -1;
  }

  // The first position at or after `position` (forward) or at or before it
  // (backward) whose token test(token) holds for, -1 when there is none;
  // the kind's table is built on its first question.
  template <class Test>
  int nearestOfKind(const TokenKind& kind, bool forward, int position, Test& test);

  // The token whose turn it is and the sentence-start mark the cut gave it,
  // lifted while a table is built (null: none).
  void setTouched(Token* token, bool cutMark) {
    touched_ = token;
    cutMark_ = cutMark;
  }

 private:
  struct Table {
    const TokenKind* kind;
    bool forward;
    std::vector<int32_t> nearest;
  };
  const TokenList& list_;
  const int stepsBeforeIndex_;
  std::vector<Table> tables_;
  Token* touched_ = nullptr;
  bool cutMark_ = false;
};

// A walk goes this many tokens before it reads the index: nearly every walk
// ends sooner, and its kind's table is then never built (a table is 4 bytes
// a token).
constexpr int kStepsBeforeIndex = 8;

// The first of from and the tokens after it (findNext) or before it
// (findPrevious) for which test(token) holds, null when none does: walked,
// and past kStepsBeforeIndex tokens read from the index of from's list when
// it keeps one.
template <class Test>
Token* findNextOfKind(Token* from, const TokenKind& kind, Test&& test);
template <class Test>
Token* findPreviousOfKind(Token* from, const TokenKind& kind, Test&& test);

// Whether t's list keeps an index (a walk with a faster path of its own for
// a touch's list asks).
inline bool hasIndex(const Token* t) {
  const TokenList* list = t != nullptr ? t->getList() : nullptr;
  return list != nullptr && list->getIndex() != nullptr;
}

// The first of from and the limit - 1 tokens after it (findNextWithin) or
// before it (findPreviousWithin) for which test(token) holds, null when none
// does: read from the index of from's list when it keeps one (whatever the
// limit: the neighbouring tokens' turns search the same tokens again), walked
// otherwise. The test must not read what a touch marks: from may be the
// touched token.
template <class Test>
Token* findNextWithin(Token* from, int limit, const TokenKind& kind, Test&& test);
template <class Test>
Token* findPreviousWithin(Token* from, int limit, const TokenKind& kind, Test&& test);

// --- implementation ---------------------------------------------------------

template <class Test>
int TokenIndex::nearestOfKind(const TokenKind& kind, bool forward, int position, Test& test) {
  const int size = static_cast<int>(list_.size());
  if (position < 0 || position >= size) return -1;
  Table* table = nullptr;
  for (Table& t : tables_) {
    if (t.kind == &kind && t.forward == forward) table = &t;
  }
  if (table == nullptr) {
    // Built aside and added when whole, so that a test that asks the index
    // itself finds no half-built table.
    std::vector<int32_t> nearest(static_cast<size_t>(size));
    const bool selected = touched_ != nullptr && touched_->isSelected();
    const bool mark = touched_ != nullptr && touched_->hasSentenceStartMark();
    if (touched_ != nullptr) {
      touched_->setSelected(false);
      touched_->setSentenceStartMark(cutMark_);
    }
    int32_t last = -1;
    for (int i = 0; i < size; ++i) {
      const int at = forward ? size - 1 - i : i;
      if (test(list_.at(static_cast<unsigned>(at)))) last = at;
      nearest[static_cast<size_t>(at)] = last;
    }
    if (touched_ != nullptr) {
      touched_->setSelected(selected);
      touched_->setSentenceStartMark(mark);
    }
    tables_.push_back(Table{&kind, forward, std::move(nearest)});
    table = &tables_.back();
  }
  return table->nearest[static_cast<size_t>(position)];
}

template <bool kForward, class Test>
Token* findNearestOfKind(Token* from, const TokenKind& kind, Test& test) {
  if (from == nullptr) return nullptr;
  const TokenList* list = from->getList();
  TokenIndex* index = list != nullptr ? list->getIndex() : nullptr;
  const int stepsBeforeIndex = index != nullptr ? index->stepsBeforeIndex() : -1;
  Token* t = from;
  for (int steps = 0; t != nullptr; ++steps) {
    if (steps == stepsBeforeIndex) {
      const int position = index->positionOf(t);
      if (position >= 0) {
        const int found = index->nearestOfKind(kind, kForward, position, test);
        return found < 0 ? nullptr : list->at(static_cast<unsigned>(found));
      }
    }
    if (test(t)) return t;
    t = kForward ? t->getNextToken() : t->getPreviousToken();
  }
  return nullptr;
}

template <bool kForward, class Test>
Token* findNearestWithin(Token* from, int limit, const TokenKind& kind, Test& test) {
  if (from == nullptr || limit <= 0) return nullptr;
  const TokenList* list = from->getList();
  TokenIndex* index = list != nullptr ? list->getIndex() : nullptr;
  const int position = index != nullptr ? index->positionOf(from) : -1;
  if (position >= 0) {
    const int found = index->nearestOfKind(kind, kForward, position, test);
    const int distance = kForward ? found - position : position - found;
    return found >= 0 && distance < limit ? list->at(static_cast<unsigned>(found)) : nullptr;
  }
  Token* t = from;
  for (int steps = 0; t != nullptr && steps < limit; ++steps) {
    if (test(t)) return t;
    t = kForward ? t->getNextToken() : t->getPreviousToken();
  }
  return nullptr;
}

template <class Test>
Token* findNextWithin(Token* from, int limit, const TokenKind& kind, Test&& test) {
  return findNearestWithin<true>(from, limit, kind, test);
}

template <class Test>
Token* findPreviousWithin(Token* from, int limit, const TokenKind& kind, Test&& test) {
  return findNearestWithin<false>(from, limit, kind, test);
}

template <class Test>
Token* findNextOfKind(Token* from, const TokenKind& kind, Test&& test) {
  return findNearestOfKind<true>(from, kind, test);
}

template <class Test>
Token* findPreviousOfKind(Token* from, const TokenKind& kind, Test&& test) {
  return findNearestOfKind<false>(from, kind, test);
}

}  // namespace orvik
