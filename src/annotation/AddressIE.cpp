// An Irish address is found from its county: the county is looked for to the
// right of the touched word, the house number to the left of the county. Irish
// addresses rarely carry a postcode that people write, but nearly always name
// the county (or Dublin with its district number).
#include "annotation/AddressIE.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "common/String.h"

namespace orvik {

namespace {

// The county is the touched token or one of the 14 after it; the house number
// the county or one of the 14 before it.
constexpr int kCountySearchLimit = 15;
constexpr int kStartWalkLimit = 15;
// A Dublin district follows the county within three tokens ("Dublin, 4").
constexpr int kDistrictSearchLimit = 3;

// The counties in English and in Irish. The Irish names of several words can
// never equal one token; they are kept so the list reads as the counties are
// named.
const WordSet& countyNames() {
  // clang-format off
  static const WordSet counties = {
    "Carlow", "Ceatharlach", "Cavan", "Cabhán", "Clare", "Clár", "Cork", "Corcaigh", "Donegal",
    "Dún na nGall", "Dublin", "Baile Átha Cliath", "Galway", "Gaillimh", "Kerry", "Ciarrai",
    "Kildare", "Cill Dara", "Kilkenny", "Cill Chainnigh", "Laois", "Laois", "Leitrim", "Leitroim",
    "Limerick", "Luimneach", "Longford", "Longfort", "Louth", "Lú", "Mayo", "Maigh Eo", "Meath",
    "Mi", "Monaghan", "Muineacháin", "Offaly", "Ua Fáilghe", "Roscommon", "Ros Comán", "Sligo",
    "Sligheach", "Tipperary", "Tiobraid Arainn", "Waterford", "Port Lairge", "Westmeath", "Iarmhí",
    "Wexford", "Loch Garman", "Wicklow", "Cill Mhantáin",
  };
  // clang-format on
  return counties;
}

const TokenKind kCounty = {"Irish county"};

// A Dublin district: one or two digits, or "W6".
const LazyRegex kDistrict{"^\\d{1,2}|W6$"};

bool isCountryWord(oStringView text) {
  static const WordSet words = {"Ireland", "IRELAND", "ÉIRE"};
  return words.contains(text);
}

bool isHouseNumberWord(oStringView text) { return text == u"One"; }

// A word of two letters or more with no capital: prose rather than the parts
// of an address.
bool isLowercaseWord(const Token* t) {
  return t->getText().length() >= 2 && !t->hasUppercase();
}

}  // namespace

Entity* recognizeIEAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  const WordSet& counties = countyNames();
  Token* county = findNextWithin(touched, kCountySearchLimit, kCounty, [&counties](const Token* t) {
    return counties.contains(t->getText());
  });
  if (county == nullptr) return nullptr;

  int lowercaseWords = 0;
  int startStep = 0;
  Token* start = walkBackward(county, kStartWalkLimit, [&](Token* t, int step) {
    if (t->hasDigit() || isHouseNumberWord(t->getText())) {
      startStep = step;
      return WalkStep::kFound;
    }
    if (isLowercaseWord(t)) ++lowercaseWords;
    return WalkStep::kGoOn;
  });
  if (start == nullptr) return nullptr;
  if (lowercaseWords > startStep / 2) return nullptr;
  if (!spanContains(start, county, touched)) return nullptr;

  // The first token with a digit after the county is its district, if it
  // looks like one.
  Token* end = county;
  Token* numbered = findForward(county->getNextToken(), kDistrictSearchLimit,
                                [](Token* t) { return t->hasDigit(); });
  if (numbered != nullptr && kDistrict->matches(numbered->getText())) {
    end = numbered;
  }
  Token* after = end->getNextToken();
  if (after != nullptr && isCountryWord(after->getText())) end = after;
  return makeAddress(start, end, touched, kLocaleEnIE);
}

}  // namespace orvik
