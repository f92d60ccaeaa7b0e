// An order of touches in which no two in a row touch the same text.
//
// Each thread remembers the last text it detected (LanguageDetector), so a
// benchmark that touches the words of one text in a row measures one
// detection for all of them. One that means to measure a touch with its
// detection walks its touches in this order instead.
//
//   interleave({3, 1, 2})   // texts with 3, 1 and 2 touches
//     -> {0,0} {2,0} {0,1} {2,1} {0,2} {1,0}   // (text, its touch)
//
// At each step the text with the most touches left, other than the one just
// touched; only when one text holds more than half of all touches do two of
// its touches end up in a row (at the end).
#pragma once

#include <cstddef>
#include <queue>
#include <utility>
#include <vector>

namespace orvik {
namespace bench {

inline std::vector<std::pair<size_t, size_t>> interleave(const std::vector<size_t>& touchCounts) {
  std::priority_queue<std::pair<size_t, size_t>> left;  // (touches left, text)
  for (size_t i = 0; i < touchCounts.size(); ++i) {
    if (touchCounts[i] > 0) left.push({touchCounts[i], i});
  }
  std::vector<std::pair<size_t, size_t>> order;
  std::pair<size_t, size_t> held = {0, 0};  // the text just touched, out of the queue
  while (!left.empty() || held.first > 0) {
    std::pair<size_t, size_t> next;
    if (left.empty()) {
      next = held;
      held = {0, 0};
    } else {
      next = left.top();
      left.pop();
    }
    order.push_back({next.second, touchCounts[next.second] - next.first});
    if (held.first > 0) left.push(held);
    held = {next.first - 1, next.second};
  }
  return order;
}

}  // namespace bench
}  // namespace orvik
