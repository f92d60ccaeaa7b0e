#include "annotation/util/AddressWalk.h"

#include "Entity.h"

namespace orvik {

// Tokens of one list are ordered by their positions in it: each answer
// here is the one walking the next (previous) links would give.

Token* tokenBefore(Token* t, int n) {
  if (t == nullptr || n <= 0) return t;
  const unsigned steps = static_cast<unsigned>(n);
  return t->getIndex() >= steps ? t->getList()->at(t->getIndex() - steps) : nullptr;
}

int stepsBetween(const Token* first, const Token* last) {
  if (first == nullptr || last == nullptr || first->getList() != last->getList() ||
      last->getIndex() < first->getIndex()) {
    return -1;
  }
  return static_cast<int>(last->getIndex() - first->getIndex());
}

bool spanContains(const Token* first, const Token* last, const Token* touched) {
  if (first == nullptr || last == nullptr || touched == nullptr) return false;
  if (touched->getList() != first->getList() || touched->getIndex() < first->getIndex()) {
    return false;
  }
  // Walking from first meets touched unless it meets last before it (a last
  // of another list, or one before first, is never met).
  const bool lastIsMet =
      last->getList() == first->getList() && last->getIndex() >= first->getIndex();
  return !lastIsMet || touched->getIndex() <= last->getIndex();
}

Entity* makeAddress(Token* first, const Token* last, const Token* touched,
                    const char* locale) {
  if (!spanContains(first, last, touched)) return nullptr;
  return first->createEntity(kTypeAddress, locale, stepsBetween(first, last));
}

bool containsAddressWord(const WordSet& words, oStringView text) {
  const size_t length = text.size();
  if (length > words.longest() + 1) return false;
  // The folded word's length and first and last units, read without folding.
  if (length >= 2 || (length == 1 && text[0] != u'.')) {
    const bool dropsPeriod = text[length - 1] == u'.';
    const size_t folded = dropsPeriod ? length - 1 : length;
    const char16_t last = WordSet::lowerAscii(text[folded - 1]);
    if (!words.mayHold(folded, WordSet::lowerAscii(text[0]), last)) return false;
  }
  return words.contains(foldAddressWord(text));
}

oString foldAddressWord(oStringView text) {
  oString folded = oString(text).toLowerCase();
  if (!folded.isEmpty() && folded[folded.length() - 1] == u'.') {
    folded.remove(folded.length() - 1, 1);
  }
  return folded;
}

}  // namespace orvik
