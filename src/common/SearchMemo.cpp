// The memo is an open-addressing table of answers plus one buffer holding the
// texts they were asked about. Forgetting is O(1): every slot carries the
// generation it was written in, and closing the outermost scope starts a new
// generation (the buffer is emptied, its capacity kept).
#include "common/SearchMemo.h"

#include <cstring>
#include <new>
#include <vector>

namespace orvik {
namespace {

// Token texts are short; a longer text (a whole message without spaces) is
// searched directly rather than copied into the memo.
constexpr size_t kLongestRememberedText = 256;
constexpr size_t kInitialSlots = 1024;  // a power of two

struct Slot {
  uint64_t expression;
  uint32_t generation;  // 0: never written
  uint32_t hash;
  uint32_t from;
  uint32_t textOffset;
  uint32_t textLength;
  searchmemo::Kind kind;
  searchmemo::Answer answer;
};

struct Memo {
  int depth = 0;
  uint32_t generation = 1;
  size_t live = 0;
  std::vector<Slot> slots;
  std::vector<char16_t> texts;
};

thread_local Memo t_memo;

uint32_t hashOf(uint64_t expression, searchmemo::Kind kind, unsigned from, const char16_t* text,
                size_t length) {
  uint64_t h = 0xcbf29ce484222325ull ^ (expression * 0x9E3779B97F4A7C15ull);
  h = (h ^ (static_cast<uint64_t>(from) << 1 | static_cast<uint64_t>(kind))) * 0x100000001b3ull;
  for (size_t i = 0; i < length; ++i) h = (h ^ text[i]) * 0x100000001b3ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

bool sameKey(const Memo& memo, const Slot& slot, uint32_t hash, uint64_t expression,
             searchmemo::Kind kind, unsigned from, const char16_t* text, size_t length) {
  return slot.hash == hash && slot.expression == expression && slot.kind == kind &&
         slot.from == from && slot.textLength == length &&
         std::memcmp(memo.texts.data() + slot.textOffset, text, length * sizeof(char16_t)) == 0;
}

// Doubles the table, moving the answers of this generation.
bool grow(Memo& memo) {
  std::vector<Slot> bigger;
  try {
    bigger.assign(memo.slots.empty() ? kInitialSlots : memo.slots.size() * 2, Slot{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  const size_t mask = bigger.size() - 1;
  for (const Slot& slot : memo.slots) {
    if (slot.generation != memo.generation) continue;
    size_t i = slot.hash & mask;
    while (bigger[i].generation == memo.generation) i = (i + 1) & mask;
    bigger[i] = slot;
  }
  memo.slots.swap(bigger);
  return true;
}

}  // namespace

ScopedSearchMemo::ScopedSearchMemo() { ++t_memo.depth; }

ScopedSearchMemo::~ScopedSearchMemo() {
  Memo& memo = t_memo;
  if (--memo.depth > 0) return;
  memo.live = 0;
  memo.texts.clear();
  if (++memo.generation == 0) {
    // After 2^32 requests on one thread: mark every slot unwritten again.
    for (Slot& slot : memo.slots) slot.generation = 0;
    memo.generation = 1;
  }
}

namespace searchmemo {

bool active() { return t_memo.depth > 0; }

bool lookup(uint64_t expression, Kind kind, unsigned from, const char16_t* text, size_t length,
            Answer* answer) {
  const Memo& memo = t_memo;
  if (memo.depth <= 0 || memo.live == 0 || length > kLongestRememberedText) return false;
  const uint32_t hash = hashOf(expression, kind, from, text, length);
  const size_t mask = memo.slots.size() - 1;
  for (size_t i = hash & mask; memo.slots[i].generation == memo.generation; i = (i + 1) & mask) {
    const Slot& slot = memo.slots[i];
    if (sameKey(memo, slot, hash, expression, kind, from, text, length)) {
      *answer = slot.answer;
      return true;
    }
  }
  return false;
}

void store(uint64_t expression, Kind kind, unsigned from, const char16_t* text, size_t length,
           const Answer& answer) {
  Memo& memo = t_memo;
  if (memo.depth <= 0 || length > kLongestRememberedText) return;
  // At most half full, so that probes stay short and always end.
  if ((memo.live + 1) * 2 > memo.slots.size() && !grow(memo)) return;
  const uint32_t hash = hashOf(expression, kind, from, text, length);
  const size_t mask = memo.slots.size() - 1;
  size_t i = hash & mask;
  while (memo.slots[i].generation == memo.generation) {
    if (sameKey(memo, memo.slots[i], hash, expression, kind, from, text, length)) return;
    i = (i + 1) & mask;
  }
  const size_t offset = memo.texts.size();
  try {
    memo.texts.insert(memo.texts.end(), text, text + length);
  } catch (const std::bad_alloc&) {
    return;
  }
  Slot& slot = memo.slots[i];
  slot.expression = expression;
  slot.generation = memo.generation;
  slot.hash = hash;
  slot.from = from;
  slot.textOffset = static_cast<uint32_t>(offset);
  slot.textLength = static_cast<uint32_t>(length);
  slot.kind = kind;
  slot.answer = answer;
  ++memo.live;
}

}  // namespace searchmemo
}  // namespace orvik
