#include "regex/WholeRegex.h"

#include <algorithm>

namespace orvik {

// A shape's states fit between the two marks.
static_assert(ShapeMatcher::kMaxStates < UINT8_MAX, "a shape's state is a first-unit entry");

WholeRegex::WholeRegex(const char* pattern) : regex_(pattern) {
  for (std::atomic<uint8_t>& state : firstStates_) state.store(kUnjudged, std::memory_order_relaxed);
}

WholeLengths wholeLengths(const oRegex& regex) {
  const PatternBounds bounds = regex.bounds();
  // A code point is one unit or two; a case-blind literal may match fewer
  // characters than its folding has (PatternBounds.h). No whole match is
  // empty, and a pattern that did not compile matches nothing.
  WholeLengths lengths{1, SIZE_MAX};
  if (!regex.isValid()) {
    lengths.longest = 0;
  } else if (bounds.known) {
    if (!bounds.caseInsensitive) lengths.shortest = std::max<size_t>(bounds.minLength, 1);
    if (bounds.maxUnits != PatternBounds::kUnbounded) {
      lengths.longest = bounds.maxUnits;
    } else if (bounds.maxLength != PatternBounds::kUnbounded) {
      lengths.longest = 2 * static_cast<size_t>(bounds.maxLength);
    }
  }
  return lengths;
}

bool WholeRegex::matchesAdmitted(oStringView text) const {
  read();
  return regex_->matches(text, 0);
}

bool WholeRegex::findsAtStartAdmitted(oStringView text) const {
  read();
  int start = -1;
  unsigned length = 0;
  return regex_->find(text, &start, &length, 0) && start == 0 && length > 0;
}

void WholeRegex::read() const {
  std::call_once(once_, [this] {
    const oRegex& regex = regex_.get();
    const PatternBounds bounds = regex.bounds();
    const WholeLengths lengths = wholeLengths(regex);
    shortest_.store(lengths.shortest, std::memory_order_relaxed);
    longest_.store(lengths.longest, std::memory_order_relaxed);
    const ShapeMatcher* shape = nullptr;
    if (const WholeMatcher* automaton = regex.automaton()) {
      shape = ShapeMatcher::analyze(*automaton, bounds).release();
      shape_.store(shape, std::memory_order_relaxed);
    }
    const MatchEndings* endings = regex.endings();
    for (unsigned unit = 0; unit < kGateUnits; ++unit) {
      uint8_t state = kUnjudged;
      if (shape != nullptr) {
        state = shape->firstSteps()[unit];
      } else if (endings != nullptr && !endings->mayBeginWith(static_cast<char16_t>(unit))) {
        state = kNoMatchBegins;
      }
      firstStates_[unit].store(state, std::memory_order_release);
    }
  });
}

}  // namespace orvik
