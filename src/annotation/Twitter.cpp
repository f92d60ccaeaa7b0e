// One case-sensitive expression over the whole token text: an optional marker
// and at least one letter, digit or underscore. Only a text that starts with
// the marker is a handle by itself.
#include "annotation/Twitter.h"

#include "Entity.h"
#include "Token.h"
#include "regex/LazyRegex.h"

namespace orvik {
namespace {

const LazyRegex kHandle{"^[@#]?[A-Za-z0-9_]+$"};

}  // namespace

Entity* recognizeTwitter(Token* touched) {
  if (touched == nullptr) return nullptr;
  const oStringView text = touched->getText();
  if (!kHandle->matches(text)) return nullptr;
  if (text[0] == u'@' || text[0] == u'#') {
    return touched->createEntity(kTypeTwitter, kLocaleNone, 0);
  }
  // A marker that a tokenizer cut off as a token of its own.
  Token* previous = touched->getPreviousToken();
  if (touched->isAttachedToPrevious() && previous != nullptr) {
    return previous->createEntity(kTypeTwitter, kLocaleNone, 1);
  }
  return nullptr;
}

}  // namespace orvik
