// A British number is an area code of two to five digits and a local number
// of four to eight, optionally after a country code ("+44", "0044"); the
// trunk "0" may stand in brackets after the country code ("+44 (0) 20") or
// the whole area code in brackets ("(020)"). The tokens of the number are
// collected by the shared walk (annotation/util/PhoneWalk.h); the joined text
// must be 10 to 17 UTF-16 units long, which rules out a bare local number
// ("7946 0958") and runs of unrelated figures.
#include "annotation/PhoneGB.h"

#include "Entity.h"
#include "annotation/util/PhoneWalk.h"
#include "regex/LazyRegex.h"

namespace orvik {

namespace {

constexpr size_t kMinLength = 10;
constexpr size_t kMaxLength = 17;

const LazyRegex kBracketInner{R"(^\d{1,6}$)"};
const LazyRegex kPiece{R"(^(\d+|\(|\)|\-)$)"};
const LazyRegex kPrefix{R"(^(\+|00)\d{1,2})"};
const LazyRegex kWholeNumber{
    R"(^((\+|00)?\d{1,2})?((\(0\)\d{2,5})|(\(0\d{2,5}\))|(\d{2,5}))(\d{4,8}|(\d{3,4}\-\d{4}))$)"};

const PhoneWalkRules& gbRules() {
  static const PhoneWalkRules rules = {
      /*brackets=*/{u"(", u")", &*kBracketInner},
      /*piece=*/&*kPiece,
      /*prefix=*/&*kPrefix,
      /*closingBracketGoesOn=*/true,
  };
  return rules;
}

bool isGBNumber(oStringView text) {
  return text.size() >= kMinLength && text.size() <= kMaxLength &&
         kWholeNumber->matches(text);
}

}  // namespace

Entity* recognizeGBPhone(Token* touched) {
  Token* first = nullptr;
  Token* last = nullptr;
  if (!walkPhoneRun(gbRules(), touched, &first, &last)) return nullptr;
  PhoneCandidate candidate = joinOnFirstLine(first, last, touched, kMaxLength);
  if (!isGBNumber(candidate.text)) return nullptr;
  return phoneEntity(candidate, kLocaleEnGB);
}

}  // namespace orvik
