// A Spanish address is found from its postcode. The town part after it is read
// word by word: capitalised words and the joining words between them belong to
// it, a province or the country's name ends it, and the first other word ends
// it before that word ("... 28801 Alcalá de Henares es ..."). A province may
// still be followed by a second province word or the country ("Sevilla,
// España"). The start is the nearest street type before the postcode.
#include "annotation/AddressES.h"

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"

namespace orvik {

namespace {

// The postcode is the touched token or one of the 8 before it, else one of
// the 15 after it.
constexpr int kPostcodeBackwardLimit = 9;
constexpr int kPostcodeForwardLimit = 16;
// The town part has 8 tokens at most.
constexpr int kTownPartLimit = 8;
// A province may be followed within 3 tokens by another province or the
// country ("Madrid, España").
constexpr int kAfterProvinceLimit = 3;
// The street type is one of the 15 tokens before the postcode.
constexpr int kStreetTypeWalkLimit = 15;

const WholeRegex kPostcode{"^\\d{5}$"};

// A capital, including the accented capitals that start Spanish words.
const LazyRegex kCapitalStart{"^[A-ZÁÉÍÓÚ]"};

const LazyRegex kFinalPeriod{"\\.$"};

// The street types, exact and case-sensitive.
const WordSet& streetTypes() {
  // clang-format off
  static const WordSet types = {
    "Acceso", "Acera", "Alameda", "Autovía", "Comercial", "Cañada", "Carrer", "Carrera", "Cuesta",
    "Glorieta", "Pasadizo", "Paseo", "Ronda", "Rambla", "Sendero", "Travesía", "Urbanización",
    "Central", "Parque", "Calle", "Pasaje", "Avenida", "Ave", "Av", "Blvd", "Bulevar", "Carretera",
    "Autopista", "Callejón", "Camino", "Carril", "Piso", "Suit", "Vía", "Pl", "Plaza", "Centro",
    "Cruce", "Ciudad", "Galleria", "Edificio", "C/", "c/",
  };
  // clang-format on
  return types;
}

const TokenKind kTypeOrPostcode = {"Spanish street type or postcode"};

bool isPostcode(const Token* t) {
  return kPostcode.matches(t->getText());
}

// The token text without one final ",", "(" or ")": "Madrid," is Madrid, and a
// comma token is empty.
oString cleaned(const Token* t) {
  oString text(t->getText());
  if (!text.isEmpty()) {
    char16_t last = text[text.length() - 1];
    if (last == u',' || last == u'(' || last == u')') text.remove(text.length() - 1, 1);
  }
  return text;
}

// The postcode of the address touched lies within 8 tokens before it, or within
// 15 after it; a street type on the way belongs to another address.
Token* findPostcode(Token* touched) {
  // The set is fetched once for the two walks, not once per token. Each walk
  // stops at the nearest street type or postcode (past the touched token,
  // walking right): every token of a whole text searches its neighbours, so
  // its list answers from its index.
  const WordSet& types = streetTypes();
  auto typeOrPostcode = [&types](const Token* t) {
    return types.contains(t->getText()) || isPostcode(t);
  };
  auto postcodeOnly = [&types](Token* t) {
    return t != nullptr && !types.contains(t->getText()) ? t : nullptr;
  };
  if (Token* postcode = postcodeOnly(findPreviousWithin(touched, kPostcodeBackwardLimit,
                                                        kTypeOrPostcode, typeOrPostcode))) {
    return postcode;
  }
  if (isPostcode(touched)) return touched;
  return postcodeOnly(findNextWithin(touched->getNextToken(), kPostcodeForwardLimit - 1,
                                     kTypeOrPostcode, typeOrPostcode));
}

}  // namespace

bool isESStreetType(oStringView text) { return streetTypes().contains(text); }

bool isESProvince(oStringView text) {
  // clang-format off
  static const WordSet provinces = {
    "álava", "alava", "albacete", "alicante", "almería", "almeria", "asturias", "ávila", "avila",
    "badajoz", "barcelona", "burgos", "cáceres", "caceres", "cádiz", "cadiz", "cantabria",
    "castellón", "castelló", "castello", "real", "córdoba", "cordoba", "coruña", "cuenca",
    "gerona", "girona", "granada", "guadalajara", "guipúzcoa", "guipuzcoa", "huelva", "huesca",
    "baleares", "balears", "jaén", "jaen", "león", "leon", "lérida", "lerida", "lleida", "lugo",
    "madrid", "málaga", "malaga", "murcia", "navarra", "orense", "ourense", "palencia", "palmas",
    "pontevedra", "rioja", "salamanca", "segovia", "sevilla", "soria", "tarragona", "tenerife",
    "teruel", "toledo", "valencia", "valència", "valladolid", "vizcaya", "zamora", "zaragoza",
  };
  // clang-format on
  return provinces.containsLowercased(text);
}

bool isESConnector(oStringView text) {
  static const WordSet connectors = {"de", "en", "de'n", "del", "a", "el", "la", "los", "d'"};
  return connectors.contains(text);
}

bool isESCountry(oStringView text) {
  static const WordSet countries = {"España", "Spain", "Espanya"};
  return countries.contains(text);
}

Entity* recognizeESAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  Token* postcode = findPostcode(touched);
  if (postcode == nullptr) return nullptr;

  // The town part. Every token read either belongs to the address or ends the
  // reading, so a walk of 8 tokens reads at most 8 that belong.
  Token* end = postcode;
  Token* townEnd = nullptr;
  Token* province = nullptr;
  walkForward(postcode->getNextToken(), kTownPartLimit, [&](Token* t, int) {
    const oString text = cleaned(t);
    if (isESStreetType(text)) return WalkStep::kStop;
    if (text.isEmpty() || isESConnector(text)) {
      end = t;
      return WalkStep::kGoOn;
    }
    const bool capital = kCapitalStart->find(text);
    if (capital) townEnd = t;
    if (isESProvince(text)) province = t;
    if (isESCountry(text)) {
      end = t;
      province = nullptr;  // nothing more to look for after the country
      return WalkStep::kStop;
    }
    if (!capital) return WalkStep::kStop;
    end = t;
    if (province != nullptr || kFinalPeriod->find(text)) return WalkStep::kStop;
    return WalkStep::kGoOn;
  });
  if (townEnd == nullptr) return nullptr;

  if (province != nullptr) {
    walkForward(province->getNextToken(), kAfterProvinceLimit, [&](Token* t, int) {
      const oString text = cleaned(t);
      if (isESCountry(text)) {
        end = townEnd = t;
        return WalkStep::kStop;
      }
      if (isESProvince(text)) end = townEnd = t;
      return WalkStep::kGoOn;
    });
  }

  Token* start = findBackward(postcode->getPreviousToken(), kStreetTypeWalkLimit,
                              [](Token* t) { return isESStreetType(cleaned(t)); });
  if (start == nullptr || !spanContains(start, townEnd, touched)) return nullptr;
  return makeAddress(start, end, touched, kLocaleEsES);
}

}  // namespace orvik
