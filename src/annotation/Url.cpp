// Five case-sensitive expressions, each tested against the touched token's
// whole text, in order. The order only decides which one answers; they all
// give the same entity.
//
// In the character set of the first pattern "\+-=" is the range from '+' to
// '=', which takes in , - . / the digits : ; and <.
#include "annotation/Url.h"

#include "Entity.h"
#include "Token.h"
#include "regex/LazyRegex.h"

namespace orvik {
namespace {

// clang-format off
const LazyRegex kUrlExpressions[] = {
    // A scheme from the list and URL characters.
    LazyRegex{"((https?|ftp|gopher|telnet|file|notes|ms-help):\\/\\/[\\w\\d:#@%\\/;$()~_?\\+-=\\\\\\.&]*)"},
    // www or www3, a full stop and at least one more character.
    LazyRegex{"(www3?\\.[^\\s]+)"},
    // Generic top-level domains.
    LazyRegex{"([^\\s]+\\.(aero|asia|biz|cat|com|coop|info|int|jobs|mobi|museum|name|net|org|pro|tel|travel|xxx)($|\\/))"},
    // Sponsored top-level domains.
    LazyRegex{"([^\\s]+\\.(edu|gov|mil)($|\\/))"},
    // Country codes.
    LazyRegex{"([^\\s]+\\.(ar|at|be|br|ca|cc|ch|cn|cu|de|dk|es|eu|fi|fr|gb|gp|gr|hk|il|in|it|la|jp|kr|ky|md|mo|mx|nl|no|nr|nu|nz|ru|to|tr|tv|tw|uk|us|ws|za)($|\\/))"},
};
// clang-format on

}  // namespace

Entity* recognizeUrl(Token* touched) {
  if (touched == nullptr) return nullptr;
  const oStringView text = touched->getText();
  for (const LazyRegex& expression : kUrlExpressions) {
    if (expression->matches(text)) {
      return touched->createEntity(kTypeUrl, kLocaleNone, 0);
    }
  }
  return nullptr;
}

}  // namespace orvik
