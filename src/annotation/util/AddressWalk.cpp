#include "annotation/util/AddressWalk.h"

#include "Entity.h"

namespace orvik {

Token* tokenBefore(Token* t, int n) {
  for (; t != nullptr && n > 0; --n) t = t->getPreviousToken();
  return t;
}

int stepsBetween(const Token* first, const Token* last) {
  if (first == nullptr || last == nullptr) return -1;
  int steps = 0;
  for (const Token* t = first; t != nullptr; t = t->getNextToken(), ++steps) {
    if (t == last) return steps;
  }
  return -1;
}

bool spanContains(const Token* first, const Token* last, const Token* touched) {
  if (first == nullptr || last == nullptr || touched == nullptr) return false;
  for (const Token* t = first; t != nullptr; t = t->getNextToken()) {
    if (t == touched) return true;
    if (t == last) return false;
  }
  return false;
}

Entity* makeAddress(Token* first, const Token* last, const Token* touched,
                    const char* locale) {
  if (!spanContains(first, last, touched)) return nullptr;
  return first->createEntity(kTypeAddress, locale, stepsBetween(first, last));
}

bool containsAddressWord(const WordSet& words, const oString& text) {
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

oString foldAddressWord(const oString& text) {
  oString folded = text.toLowerCase();
  if (!folded.isEmpty() && folded[folded.length() - 1] == u'.') {
    folded.remove(folded.length() - 1, 1);
  }
  return folded;
}

}  // namespace orvik
