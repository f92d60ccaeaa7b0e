// The walk, from the ZIP code leftwards: street suffixes, unit designators and
// directions are the address words; each one met moves the "leftmost address
// word" left. A token with a digit (or the word "One") on that word's line is
// a candidate for the house number, and the leftmost candidate in the window
// wins, so a phone number or a flat number in front of the house number on the
// same line is taken into the address. Once an address word has been seen, a
// token that begins a line and is no candidate ends the walk: that is how an
// address over two lines (street on the first, city and ZIP on the second) is
// found without running into the text above it.
#include "annotation/AddressUS.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"

namespace orvik {

namespace {

// The ZIP code is looked for among the touched token and the 14 after it; the
// start among the ZIP code and the 14 before it. An address is short; a wider
// window would join a ZIP code to a number far away in the text.
constexpr int kZipSearchLimit = 15;
constexpr int kStartWalkLimit = 15;

const WholeRegex kZip{"^\\d{5}(-\\d{4})?$"};

const TokenKind kZipCode = {"ZIP code"};

// "One Harbor Way": the only house number written as a word.
bool isHouseNumberWord(oStringView text) { return text == u"One"; }

}  // namespace

bool isUSAddressWord(oStringView text) {
  // clang-format off
  static const WordSet words = {
    // street suffixes and their postal abbreviations
    "alley", "aly", "annex", "anx", "arcade", "arc", "avenue", "ave", "bayoo", "byu", "beach",
    "bch", "bend", "bnd", "bluff", "blf", "bluffs", "blfs", "bottom", "btm", "boulevard", "blvd",
    "branch", "br", "bridge", "brg", "brook", "brk", "brooks", "brks", "burg", "bg", "burgs",
    "bgs", "bypass", "byp", "camp", "cp", "canyon", "cyn", "cape", "cpe", "causeway", "cswy",
    "center", "ctr", "centers", "ctrs", "circle", "cir", "circles", "cirs", "cliff", "clf",
    "cliffs", "clfs", "club", "clb", "common", "cmn", "corner", "cor", "corners", "cors", "course",
    "crse", "court", "ct", "courts", "cts", "cove", "cv", "coves", "cvs", "creek", "crk",
    "crescent", "cres", "crest", "crst", "crossing", "xing", "crossroad", "xrd", "curve", "curv",
    "dale", "dl", "dam", "dm", "divide", "dv", "drive", "dr", "drives", "drs", "estate", "est",
    "estates", "ests", "expressway", "expy", "extension", "ext", "extensions", "exts", "fall",
    "falls", "fls", "ferry", "fry", "field", "fld", "fields", "flds", "flat", "flt", "flats",
    "flts", "ford", "frd", "fords", "frds", "forest", "frst", "forge", "frg", "forges", "frgs",
    "fork", "frk", "forks", "frks", "fort", "frt", "freeway", "fwy", "garden", "gdn", "gardens",
    "gdns", "gateway", "gtwy", "glen", "gln", "glens", "glns", "green", "grn", "greens", "grns",
    "grove", "grv", "groves", "grvs", "harbor", "hbr", "harbprs", "hbrs", "haven", "hvn",
    "heights", "hts", "highway", "hwy", "hill", "hl", "hills", "hls", "hollow", "holw", "inlet",
    "inlt", "interstate", "i", "island", "is", "islands", "iss", "isle", "junction", "jct",
    "junctions", "jcts", "key", "ky", "keys", "kys", "knoll", "knl", "knolls", "knls", "lake",
    "lk", "lakes", "lks", "land", "landing", "lndg", "lane", "ln", "light", "lgt", "lights",
    "lgts", "loaf", "lf", "lock", "lck", "locks", "lcks", "lodge", "ldg", "loop", "mall", "manor",
    "mnr", "manors", "mnrs", "meadow", "mdw", "meadows", "mdws", "mews", "mill", "ml", "mills",
    "mls", "mission", "msn", "moorhead", "mhd", "motorway", "mtwy", "mount", "mt", "mountain",
    "mtn", "mountains", "mtns", "neck", "nck", "orchard", "orch", "oval", "overpass", "opas",
    "park", "parks", "parkway", "pkwy", "parkways", "pass", "passage", "psge", "path", "pike",
    "pine", "pne", "pines", "pnes", "place", "pl", "plain", "pln", "plains", "plns", "plaza",
    "plz", "point", "pt", "points", "pts", "port", "prt", "ports", "prts", "prairie", "pr",
    "radial", "radl", "ramp", "ranch", "rnch", "rapid", "rpd", "rapids", "rpds", "rest", "rst",
    "ridge", "rdg", "ridges", "rdgs", "river", "riv", "road", "rd", "roads", "rds", "route", "rte",
    "row", "rue", "run", "shoal", "shl", "shoals", "shls", "shore", "shr", "shores", "shrs",
    "skyway", "skwy", "spring", "spg", "springs", "spgs", "spur", "spurs", "square", "sq",
    "squares", "sqs", "station", "sta", "stream", "strm", "street", "st", "streets", "sts",
    "summit", "smt", "terrace", "ter", "throughway", "trwy", "trace", "trc", "track", "trak",
    "trail", "trl", "tunnel", "tunl", "turnpike", "tpke", "underpass", "upas", "union", "un",
    "unions", "uns", "valley", "vly", "valleys", "vlys", "viaduct", "via", "view", "vw", "views",
    "vws", "village", "vlg", "villages", "vlgs", "ville", "vl", "vista", "vis", "walk", "walks",
    "wall", "way", "ways", "well", "wl", "wells", "wls",
    // unit designators
    "apartment", "apt", "basement", "bsmt", "building", "bldg", "department", "dept", "floor",
    "fl", "front", "frnt", "hangar", "hngr", "lobby", "lbby", "lot", "lower", "lowr", "office",
    "ofc", "penthouse", "ph", "pier", "rear", "room", "rm", "side", "slip", "space", "spc", "stop",
    "suite", "ste", "trailer", "trlr", "unit", "upper", "upr",
    // directions
    "north", "n", "south", "s", "east", "e", "west", "w", "northeast", "ne", "southeast", "se",
    "northwest", "nw", "southwest", "sw",
  };
  // clang-format on
  return containsAddressWord(words, text);
}

Entity* recognizeUSAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  // Every token of a whole text asks about the tokens after it: its list
  // answers from its index.
  Token* zipToken = findNextWithin(touched, kZipSearchLimit, kZipCode, [](const Token* t) {
    return kZip.matches(t->getText());
  });
  if (zipToken == nullptr) return nullptr;

  int addressWords = 0;
  const Token* leftmostWord = nullptr;
  Token* start = nullptr;
  walkBackward(zipToken, kStartWalkLimit, [&](Token* t, int) {
    const oStringView text = t->getText();
    if (isUSAddressWord(text)) {
      ++addressWords;
      leftmostWord = t;
      return WalkStep::kGoOn;
    }
    if ((t->hasDigit() || isHouseNumberWord(text)) && addressWords > 0 &&
        t->isOnSameLine(leftmostWord)) {
      start = t;  // a candidate further left replaces it
      return WalkStep::kGoOn;
    }
    if (addressWords > 0 && t->isBeginningOfLine()) return WalkStep::kStop;
    return WalkStep::kGoOn;
  });
  if (start == nullptr) return nullptr;
  return makeAddress(start, zipToken, touched, kLocaleEnUS);
}

}  // namespace orvik
