/*
 * Builds, on the first question, the tables that matching() then reads inline. The length bounds
 * are published for every set, but the product of the patterns' shapes only when each pattern has
 * one and the whole product fits. Texts the table cannot judge are put to each pattern in turn.
 */
#include "regex/WholeRegexSet.h"

#include <algorithm>
#include <map>
#include <memory>


namespace orvik {

static_assert(ShapeMatcher::kMaxStates < UINT8_MAX, "a product's state is a first-unit entry");

WholeRegexSet::WholeRegexSet(std::initializer_list<const WholeRegex*> patterns)
    : patterns_(patterns) {
  if (patterns_.size() > kMaxPatterns) patterns_.resize(kMaxPatterns);
  // Left at 0, an entry would read as kNoMatchBegins and refuse its texts before the patterns are
  // read.
  for (std::atomic<uint8_t>& state : firstStates_) state.store(kUnjudged, std::memory_order_relaxed);
}

WholeRegexSet::Bits WholeRegexSet::matchingAdmitted(oStringView text) const {
  std::call_once(once_, [this] { read(); });
  Bits bits = 0;
  for (size_t k = 0; k < patterns_.size(); ++k) {
    if (patterns_[k]->matches(text)) bits |= Bits{1} << k;
  }
  return bits;
}

void WholeRegexSet::read() const {
  size_t shortest = SIZE_MAX;
  size_t longest = 0;
  std::vector<std::unique_ptr<ShapeMatcher>> shapes;
  bool everyShape = true;
  for (const WholeRegex* pattern : patterns_) {
    const oRegex& regex = pattern->get();
    const WholeLengths lengths = wholeLengths(regex);
    // The bounds span all the patterns: 2 to 4 and 3 to 3 give 2 to 4. An empty set keeps SIZE_MAX
    // and 0, which refuse every text.
    shortest = std::min(shortest, lengths.shortest);
    longest = std::max(longest, lengths.longest);
    const WholeMatcher* automaton = regex.automaton();
    std::unique_ptr<ShapeMatcher> shape =
        automaton != nullptr ? ShapeMatcher::analyze(*automaton, regex.bounds()) : nullptr;
    everyShape = everyShape && shape != nullptr;
    shapes.push_back(std::move(shape));
  }
  shortest_.store(shortest, std::memory_order_relaxed);
  longest_.store(longest, std::memory_order_relaxed);
  if (!everyShape || patterns_.empty()) return;

  // The product: a state is the tuple of the patterns' states, the dead
  // tuple first and the start tuple second, as in each shape.
  using Tuple = std::vector<uint8_t>;
  const size_t count = shapes.size();
  std::vector<Tuple> tuples = {Tuple(count, ShapeMatcher::kDead),
                               Tuple(count, ShapeMatcher::kStart)};
  std::map<Tuple, uint8_t> index = {{tuples[0], 0}, {tuples[1], 1}};
  std::vector<uint8_t> next;
  std::vector<Bits> accepting;
  // The list grows inside the loop, which ends once every tuple reached has its row.
  for (size_t s = 0; s < tuples.size(); ++s) {
    Bits ends = 0;
    for (size_t k = 0; k < count; ++k) {
      if (((shapes[k]->accepting_ >> tuples[s][k]) & 1) != 0) ends |= Bits{1} << k;
    }
    accepting.push_back(ends);
    for (unsigned unit = 0; unit < kGateUnits; ++unit) {
      Tuple target(count);
      for (size_t k = 0; k < count; ++k) {
        target[k] = shapes[k]->next_[tuples[s][k] * ShapeMatcher::kUnits + unit];
      }
      auto found = index.find(target);
      if (found == index.end()) {
        // Nothing of the product is published yet, so first units stay unjudged and each pattern
        // is still asked.
        if (tuples.size() == ShapeMatcher::kMaxStates) return;
        found = index.emplace(target, static_cast<uint8_t>(tuples.size())).first;
        tuples.push_back(target);
      }
      // Rows follow state order, so state 2 on unit 65 lands at 2 * 128 + 65 = 321, where
      // matching() looks.
      next.push_back(found->second);
    }
  }
  // Kept for the life of the process, as a WholeRegex's shape.
  uint8_t* table = new uint8_t[next.size()];
  std::copy(next.begin(), next.end(), table);
  Bits* ends = new Bits[accepting.size()];
  std::copy(accepting.begin(), accepting.end(), ends);
  next_.store(table, std::memory_order_relaxed);
  accepting_.store(ends, std::memory_order_relaxed);
  // Release pairs with the acquire in matching(): a thread that sees a state here also sees both
  // tables.
  for (unsigned unit = 0; unit < kGateUnits; ++unit) {
    firstStates_[unit].store(table[ShapeMatcher::kStart * kGateUnits + unit],
                             std::memory_order_release);
  }
}

}  // namespace orvik
