// The walk, from the town before the postcode leftwards: a street number only
// starts the address once a street type has been seen, so the numbers of a
// postal box ("PO Box 123") or a town name with digits are passed over. A
// postal box starts the address wherever it is met. After the street type, a
// line that begins without the address's start ends the walk, so the street
// of an address over two lines must stand on one line with its number.
#include "annotation/AddressNZ.h"

#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"

namespace orvik {

namespace {

// The postcode is the touched token or one of the 14 after it; the walk to
// the start looks at the 14 tokens before the postcode (a box found there may
// begin one token further left).
constexpr int kPostcodeSearchLimit = 15;
constexpr int kStartWalkLimit = 14;

const WholeRegex kPostcode{"^\\d{4}$"};

// 12, 12A, 2/15, 3B/15A: a number with an optional letter, optionally after a
// flat or unit and a slash.
const LazyRegex kStreetNumber{"^((\\d+|[A-Za-z]|\\d+[A-Za-z])\\/)?\\d+[A-Za-z]?$"};

const TokenKind kNZPostcode = {"New Zealand postcode"};

// A word and the one partner it takes; each word is in a table once.
struct WordPair {
  const char16_t* word;
  const char16_t* partner;
};
template <size_t kPairs>
using WordPairs = WordPair[kPairs];

// Whether word's partner in pairs is partner. A word that is no key has none.
template <size_t kPairs>
bool isPair(const WordPairs<kPairs>& pairs, oStringView word, oStringView partner) {
  for (const WordPair& pair : pairs) {
    if (word == pair.word) return partner == pair.partner;
  }
  return false;
}

constexpr WordPairs<5> kSecondWordOf = {
    {u"PO", u"Box"}, {u"Private", u"Bag"}, {u"Response", u"Bag"},
    {u"Counter", u"Delivery"}, {u"Poste", u"Restante"},
};

// "Bag" has two first words; it is looked at by name.
constexpr WordPairs<3> kFirstWordOf = {
    {u"Box", u"PO"}, {u"Delivery", u"Counter"}, {u"Restante", u"Poste"},
};

// Community Mail Bag, one word.
bool isCMB(const Token* t) { return t->getText() == u"CMB"; }

}  // namespace

bool isNZStreetType(oStringView text) {
  // clang-format off
  static const WordSet types = {
    "access", "accs", "accessway", "accswy", "alley", "aly", "anchorage", "ancg", "approach",
    "app", "arcade", "arc", "arch", "avenue", "ave", "bank", "bay", "beach", "bch", "belt", "bend",
    "bnd", "bluff", "blf", "boulevard", "blvd", "brae", "briars", "bridge", "brg", "bypass", "byp",
    "centre", "ctr", "chase", "ch", "circle", "cir", "circus", "crcs", "claim", "clm", "close",
    "cl", "common", "cmn", "court", "crt", "courts", "crts", "cove", "cv", "creek", "crk",
    "crescent", "cres", "crest", "crst", "cul", "dale", "dle", "dell", "del", "deviation", "dvn",
    "downs", "drive", "dr", "dune", "elm", "end", "entrance", "ent", "esplanade", "esp", "estate",
    "est", "fairway", "fawy", "fall", "fare", "farms", "frms", "fen", "fern", "flat", "flt",
    "flats", "flts", "garden", "gdn", "gardens", "gdns", "gate", "gte", "glade", "gld", "glen",
    "gln", "grange", "grg", "green", "grn", "grove", "grv", "gully", "gly", "haven", "hvn", "head",
    "heights", "hts", "highway", "hwy", "hill", "hl", "island", "is", "junction", "jct", "key",
    "knob", "ladder", "ladr", "landing", "lndg", "lane", "lea", "leader", "ledr", "leigh", "lgh",
    "line", "link", "lookout", "lkt", "loop", "mall", "mead", "meadows", "mdws", "mews", "mile",
    "motorway", "mwy", "motu", "mount", "mt", "neaves", "nvs", "oaks", "paddock", "padk", "paku",
    "parade", "pde", "park", "pk", "parkway", "pkwy", "pass", "passage", "psge", "path", "pth",
    "place", "pl", "point", "pt", "priors", "promenade", "prom", "quadrant", "qdrt", "quay", "qy",
    "reef", "reserve", "res", "rest", "retreat", "rtr", "ridge", "rdge", "rise", "road", "rd",
    "roads", "rds", "roadway", "rdwy", "route", "rte", "row", "svln", "slope", "slp", "spa",
    "spur", "square", "sq", "sh", "steep", "steps", "stps", "straight", "stgt", "strand", "strd",
    "street", "st", "terrace", "tce", "towers", "twrs", "track", "trk", "trail", "trl", "tramway",
    "tmwy", "trees", "trs", "vale", "valley", "vly", "venus", "vnus", "view", "vw", "views", "vws",
    "village", "vlg", "villas", "vlls", "vista", "vis", "vue", "walk", "wlk", "waters", "way",
    "wharf", "whrf", "wynd",
  };
  // clang-format on
  return containsAddressWord(types, text);
}

Token* findPostalBox(Token* token) {
  if (token == nullptr) return nullptr;
  const oStringView text = token->getText();
  Token* next = token->getNextToken();
  if (next != nullptr && !next->isBeginningOfLine()) {
    if (isPair(kSecondWordOf, text, next->getText())) return token;
    if (isCMB(token)) return token;
  }
  Token* previous = token->getPreviousToken();
  if (previous == nullptr || token->isBeginningOfLine()) return nullptr;
  const oStringView before = previous->getText();
  if (isPair(kFirstWordOf, text, before)) return previous;
  if (text == u"Bag" && (before == u"Private" || before == u"Response")) {
    return previous;
  }
  return nullptr;
}

Entity* recognizeNZAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  Token* postcodeToken = findNextWithin(touched, kPostcodeSearchLimit, kNZPostcode,
                                       [](const Token* t) {
    return kPostcode.matches(t->getText());
  });
  if (postcodeToken == nullptr) return nullptr;
  Token* town = postcodeToken->getPreviousToken();
  if (town == nullptr || !town->startsWithUppercase()) return nullptr;

  bool seenStreetType = false;
  Token* start = nullptr;
  walkBackward(town, kStartWalkLimit, [&](Token* t, int) {
    if (isNZStreetType(t->getText())) {
      seenStreetType = true;
      return WalkStep::kGoOn;
    }
    if (Token* box = findPostalBox(t)) {
      start = box;
      return WalkStep::kFound;
    }
    if (kStreetNumber->matches(t->getText())) {
      if (!seenStreetType) return WalkStep::kGoOn;
      // A box right before the street number starts the address instead.
      Token* box = findPostalBox(t->getPreviousToken());
      start = box != nullptr ? box : t;
      return WalkStep::kFound;
    }
    if (seenStreetType && t->isBeginningOfLine()) return WalkStep::kStop;
    return WalkStep::kGoOn;
  });
  if (start == nullptr) return nullptr;
  return makeAddress(start, postcodeToken, touched, kLocaleEnNZ);
}

}  // namespace orvik
