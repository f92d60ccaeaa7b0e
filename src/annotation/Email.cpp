// One expression tested against the touched token's whole text. The leading
// word boundary makes the text start with a word character; the last part of
// the domain has 2 to 4 letters. The trailing "/i" makes it case-insensitive.
#include "annotation/Email.h"

#include "Entity.h"
#include "Token.h"
#include "regex/LazyRegex.h"

namespace orvik {
namespace {

const LazyRegex kEmail{"\\b([A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4})\\b/i"};

}  // namespace

Entity* recognizeEmail(Token* touched) {
  if (touched == nullptr) return nullptr;
  if (!kEmail->matches(touched->getText())) return nullptr;
  return touched->createEntity(kTypeEmail, kLocaleNone, 0);
}

}  // namespace orvik
