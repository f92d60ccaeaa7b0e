// A German number is an area code of two to five digits (in round or square
// brackets, or a one-digit code in brackets before the rest of it) and a
// local number of three to eight digits with an optional extension of up to
// five, optionally after the country code 49 ("+49", "0049"). Groups are
// separated by "/", "-" or the en dash, which stay inside a token, so
// "030/1234567" is one piece. The tokens are collected by the shared walk
// (annotation/util/PhoneWalk.h); there is no length window, but six digits or
// fewer are too short to be anything but a local number or a figure.
#include "annotation/PhoneDE.h"

#include "Entity.h"
#include "annotation/util/PhoneWalk.h"
#include "regex/LazyRegex.h"

namespace orvik {

namespace {

const LazyRegex kBracketInner{R"(^\d+$)"};
const LazyRegex kPiece{R"(^[\d\-\/\(\)\[\]\u2013]+$)"};
const LazyRegex kPrefix{R"(^(\+|00)49)"};
const LazyRegex kWholeNumber{
    R"(^((\+|00)?49[\/-]?)?(([\(\[]\d{2,5}[\)\]])|([\(\[]\d[\)\]]\d{2,4})|(\d{2,5}))[\/-]?\d{3,8}([\/\-\u2013]?\d{1,5})?$)"};
const LazyRegex kTooShort{R"(^\d{1,6}$)"};

const PhoneWalkRules& deRules() {
  static const PhoneWalkRules rules = {
      /*brackets=*/{u"([", u")]", &*kBracketInner},
      /*piece=*/&*kPiece,
      /*prefix=*/&*kPrefix,
      /*closingBracketGoesOn=*/false,
  };
  return rules;
}

// The longest text isDENumber can accept, in units: two a code point (a
// digit may be supplementary) and a hanging separator.
size_t longestDENumber() {
  const unsigned longest = kWholeNumber->longestMatch();
  return longest == kNpos ? kNpos : 2 * static_cast<size_t>(longest) + 1;
}

bool isDENumber(oString text) {
  // A separator the writer left hanging ("030 1234567-") stays inside the
  // span but is not part of the number.
  if (text.size() > 1) {
    char16_t end = text.back();
    if (end == u'\u2013' || end == u'-' || end == u'/') text.pop_back();
  }
  return !kTooShort->matches(text) && kWholeNumber->matches(text);
}

}  // namespace

Entity* recognizeDEPhone(Token* touched) {
  Token* first = nullptr;
  Token* last = nullptr;
  if (!walkPhoneRun(deRules(), touched, &first, &last)) return nullptr;
  PhoneCandidate candidate = joinOnFirstLine(first, last, touched, longestDENumber());
  if (!isDENumber(candidate.text)) return nullptr;
  return phoneEntity(candidate, kLocaleDeDE);
}

}  // namespace orvik
