// Five case-sensitive expressions, each tested against the touched token's
// whole text, in order. The order only decides which one answers; they all
// give the same entity.
//
// In the character set of the first pattern "\+-=" is the range from '+' to
// '=', which takes in , - . / the digits : ; and <.
#include "annotation/Url.h"

#include <vector>

#include "Entity.h"
#include "Token.h"
#include "common/RegularExpression.h"

namespace orvik {
namespace {

// clang-format off
const char* const kUrlPatterns[] = {
    // A scheme from the list and URL characters.
    "((https?|ftp|gopher|telnet|file|notes|ms-help):\\/\\/[\\w\\d:#@%\\/;$()~_?\\+-=\\\\\\.&]*)",
    // www or www3, a full stop and at least one more character.
    "(www3?\\.[^\\s]+)",
    // Generic top-level domains.
    "([^\\s]+\\.(aero|asia|biz|cat|com|coop|info|int|jobs|mobi|museum|name|net|org|pro|tel|travel|xxx)($|\\/))",
    // Sponsored top-level domains.
    "([^\\s]+\\.(edu|gov|mil)($|\\/))",
    // Country codes.
    "([^\\s]+\\.(ar|at|be|br|ca|cc|ch|cn|cu|de|dk|es|eu|fi|fr|gb|gp|gr|hk|il|in|it|la|jp|kr|ky|md|mo|mx|nl|no|nr|nu|nz|ru|to|tr|tv|tw|uk|us|ws|za)($|\\/))",
};
// clang-format on

// Built once, on the first request, and kept for the life of the process
// (never destroyed, so no request can meet it half torn down at exit). A
// pattern that failed to compile (logged by oRegex) leaves no entry.
const std::vector<const oRegex*>& urlExpressions() {
  static const std::vector<const oRegex*>* const expressions = [] {
    auto* list = new std::vector<const oRegex*>;
    for (const char* pattern : kUrlPatterns) {
      if (const oRegex* expression = oRegex::create(pattern, true)) list->push_back(expression);
    }
    return list;
  }();
  return *expressions;
}

}  // namespace

Entity* recognizeUrl(Token* touched) {
  if (touched == nullptr) return nullptr;
  const oString& text = touched->getText();
  for (const oRegex* expression : urlExpressions()) {
    if (expression->matches(text, 0)) {
      return touched->createEntity(kTypeUrl, kLocaleNone, 0);
    }
  }
  return nullptr;
}

}  // namespace orvik
