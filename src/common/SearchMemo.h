// A memo of regular-expression answers for the span of one request.
//
// One touch runs some forty recognisers, and many of them ask the same
// question of the same word: the grammar engine tests a neighbour against the
// same token type in every rule that could reach it, the address walks test
// every token of a long stretch of text against their postcode patterns, two
// chains visit the same recogniser twice, and common words ("the", ",") occur
// many times in one text. A search is a pure function of the expression, the
// text and the start index, so while a ScopedSearchMemo lives on a thread,
// oRegex::find and oRegex::matches on that thread remember each answer and
// give it again without asking ICU.
//
//   {
//     ScopedSearchMemo memo;   // the request flow opens one per request
//     ... every search of this thread is remembered ...
//   }                          // forgotten here
//
// Keys are the expression's identity (a serial never reused, so recompiling or
// freeing an expression can never answer for another), the kind of search,
// the start index and the whole text, compared unit by unit. The memo belongs
// to its thread: no lock, nothing shared. Scopes nest; the outermost one
// forgets. Its storage is kept for the thread's next request (the largest
// request seen sets its size), so a request allocates nothing here once the
// thread is warm.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvik {

class ScopedSearchMemo {
 public:
  ScopedSearchMemo();
  ~ScopedSearchMemo();
  ScopedSearchMemo(const ScopedSearchMemo&) = delete;
  ScopedSearchMemo& operator=(const ScopedSearchMemo&) = delete;
};

namespace searchmemo {

enum class Kind : uint8_t { kFind, kMatches };

struct Answer {
  bool found = false;
  int start = -1;
  unsigned length = 0;
};

// Whether a memo is open on this thread.
bool active();

// The remembered answer, if any (only while a memo is open).
bool lookup(uint64_t expression, Kind kind, unsigned from, const char16_t* text, size_t length,
            Answer* answer);

// Remembers an answer (a no-op without an open memo).
void store(uint64_t expression, Kind kind, unsigned from, const char16_t* text, size_t length,
           const Answer& answer);

}  // namespace searchmemo
}  // namespace orvik
