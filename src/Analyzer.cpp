// The recogniser chains, as data.
//
// Each table below lists its recognisers in the order they are tried; adding
// a recogniser is one line in each table it belongs to. The order is the
// contract: a locale's own formats come before its neighbours', because the
// same digits can read as a phone number of several countries, and the first
// entity wins.
#include "Analyzer.h"

// The recognisers, one unit per entity kind and locale.
#include "annotation/PhoneUS.h"
#include "annotation/PhoneGB.h"
#include "annotation/PhoneNZ.h"
#include "annotation/PhoneDE.h"
#include "annotation/PhoneES.h"
#include "annotation/PhoneFR.h"
#include "annotation/PhoneCN.h"
#include "annotation/AddressUS.h"
#include "annotation/AddressGB.h"
#include "annotation/AddressIE.h"
#include "annotation/AddressNZ.h"
#include "annotation/AddressDE.h"
#include "annotation/AddressNL.h"
#include "annotation/AddressES.h"
#include "annotation/AddressFR.h"
#include "annotation/DateTimeUS.h"
#include "annotation/DateTimeGB.h"
#include "annotation/DateTimeDE.h"
#include "annotation/DateTimeES.h"
#include "annotation/DateTimeFR.h"
#include "annotation/Coordinates.h"
#include "annotation/UnitEN.h"
#include "annotation/UnitES.h"
#include "annotation/CurrencyUS.h"
#include "annotation/CurrencyDE.h"
#include "annotation/CurrencyES.h"
#include "annotation/CurrencyFR.h"
#include "annotation/Email.h"
#include "annotation/Twitter.h"
#include "annotation/Url.h"
#include "annotation/PersonNameEN.h"
#include "annotation/PersonNameES.h"
#include "annotation/PersonNameFR.h"

namespace orvik {

namespace {

using Recognizer = Entity* (*)(Token*);

// One entry of a chain: a recogniser, or the place where a step chosen by
// the device country is spliced in. Tail entries may carry a condition.
struct Step {
  enum Kind { kRecognizer, kPhonesByCountry, kAddressesByCountry };

  Kind kind;
  Recognizer recognize;
  const char* name;
  // Skipped for text in this language (its head has already tried it).
  int skipForLanguage = -1;
  // Tried only on devices of this country.
  const char16_t* onlyInCountry = nullptr;

  Step unlessLanguage(Language language) const {
    Step step = *this;
    step.skipForLanguage = language;
    return step;
  }
  Step onlyIn(const char16_t* country) const {
    Step step = *this;
    step.onlyInCountry = country;
    return step;
  }
};

#define STEP(recognizer) Step{Step::kRecognizer, &(recognizer), #recognizer}
const Step kPhoneStepByCountry{Step::kPhonesByCountry, nullptr, "phones by country"};
const Step kAddressStepByCountry{Step::kAddressesByCountry, nullptr, "addresses by country"};

using Chain = std::vector<Step>;

// A step chosen by the device country; a null country is every other one.
struct CountryChain {
  const char16_t* country;
  Chain steps;
};
constexpr const char16_t* kAnyOtherCountry = nullptr;

// --- heads by language -----------------------------------------------------

const Chain kSpanishHead = {
    STEP(recognizeESPhone),
    STEP(recognizeESDateTime),
    STEP(recognizeESCurrency),
    STEP(recognizeESUnit),
    STEP(recognizeESAddress),
    STEP(recognizeESPersonName),
    STEP(recognizeFRPhone),
    STEP(recognizeCNPhone),
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
};

const Chain kFrenchHead = {
    STEP(recognizeFRPhone),
    STEP(recognizeFRDateTime),
    STEP(recognizeFRCurrency),
    STEP(recognizeFRAddress),
    STEP(recognizeFRPersonName),
    STEP(recognizeESPhone),
    STEP(recognizeCNPhone),
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
};

const Chain kGermanHead = {
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
    STEP(recognizeDEDateTime),
    STEP(recognizeDECurrency),
    STEP(recognizeESPhone),
    STEP(recognizeFRPhone),
    STEP(recognizeCNPhone),
};

const Chain kEnglishHead = {
    kPhoneStepByCountry,
    STEP(recognizeESPhone),
    STEP(recognizeFRPhone),
    STEP(recognizeCNPhone),
    STEP(recognizeDEPhone),
    kAddressStepByCountry,
    STEP(recognizeDEAddress),
};

// Unknown text is most often English on a device whose setting says nothing,
// so it gets the English phone order, but no country address step.
const Chain kUnknownHead = {
    kPhoneStepByCountry,
    STEP(recognizeESPhone),
    STEP(recognizeFRPhone),
    STEP(recognizeCNPhone),
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
};

// Japanese, Korean and Chinese text: the "cn" phone format is left out.
const Chain kCJKHead = {
    STEP(recognizeESPhone),
    STEP(recognizeFRPhone),
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
};

// Every other language (Dutch among them).
const Chain kOtherHead = {
    STEP(recognizeESPhone),
    STEP(recognizeFRPhone),
    STEP(recognizeCNPhone),
    STEP(recognizeDEPhone),
    STEP(recognizeDEAddress),
};

// --- steps by country (English; the phone step also for unknown text) -----

const std::vector<CountryChain> kPhonesByCountry = {
    {u"GB", {
        STEP(recognizeGBPhone),
        STEP(recognizeUSPhone),
        STEP(recognizeNZPhone),
    }},
    {u"NZ", {
        STEP(recognizeNZPhone),
        STEP(recognizeGBPhone),
        STEP(recognizeUSPhone),
    }},
    {kAnyOtherCountry, {
        STEP(recognizeUSPhone),
        STEP(recognizeGBPhone),
        STEP(recognizeNZPhone),
    }},
};

const std::vector<CountryChain> kAddressesByCountry = {
    {u"GB", {
        STEP(recognizeGBAddress),
        STEP(recognizeIEAddress),
        STEP(recognizeNLAddress),
    }},
    {u"IE", {
        STEP(recognizeIEAddress),
        STEP(recognizeGBAddress),
        STEP(recognizeNLAddress),
    }},
    {u"NL", {
        STEP(recognizeNLAddress),
        STEP(recognizeGBAddress),
        STEP(recognizeIEAddress),
    }},
    {u"NZ", {
        STEP(recognizeNZAddress),
    }},
    {kAnyOtherCountry, {}},
};

// --- the common tail, after every head ------------------------------------

const Chain kCommonTail = {
    STEP(recognizeGBAddress),
    STEP(recognizeIEAddress),
    STEP(recognizeUSAddress),
    STEP(recognizeESAddress).unlessLanguage(kSpanish),
    STEP(recognizeFRAddress).unlessLanguage(kFrench),
    STEP(recognizeNLAddress),
    STEP(recognizeNZAddress),
    STEP(recognizeUSDateTime).onlyIn(u"US"),
    STEP(recognizeCoordinates),
    STEP(recognizeGBDateTime),
    STEP(recognizeENUnit),
    STEP(recognizeUSCurrency),
    STEP(recognizeEmail),
    STEP(recognizeTwitter),
    STEP(recognizeUrl),
    STEP(recognizeENPersonName),
};

#undef STEP

// ---------------------------------------------------------------------------

const Chain& headFor(Language language) {
  switch (language) {
    case kSpanish: return kSpanishHead;
    case kFrench: return kFrenchHead;
    case kGerman: return kGermanHead;
    case kEnglish: return kEnglishHead;
    case kUnknownLanguage: return kUnknownHead;
    case kJapanese:
    case kKorean:
    case kChinese:
    case kChineseTraditional: return kCJKHead;
    default: return kOtherHead;
  }
}

// The country is compared exactly: it is already upper case.
const Chain& byCountry(const std::vector<CountryChain>& table, const oString& country) {
  for (const CountryChain& entry : table) {
    if (entry.country == kAnyOtherCountry || country.compare(entry.country) == 0) {
      return entry.steps;
    }
  }
  static const Chain kNone;
  return kNone;
}

bool applies(const Step& step, Language language, const oString& country) {
  if (step.skipForLanguage >= 0 && step.skipForLanguage == language) return false;
  if (step.onlyInCountry && country.compare(step.onlyInCountry) != 0) return false;
  return true;
}

// Offers each applicable recogniser of the chain to visit, in order, until
// visit answers an entity.
template <class Visit>
Entity* walk(const Chain& chain, Language language, const oString& country, Visit& visit) {
  for (const Step& step : chain) {
    Entity* entity = nullptr;
    switch (step.kind) {
      case Step::kPhonesByCountry:
        entity = walk(byCountry(kPhonesByCountry, country), language, country, visit);
        break;
      case Step::kAddressesByCountry:
        entity = walk(byCountry(kAddressesByCountry, country), language, country, visit);
        break;
      case Step::kRecognizer:
        if (applies(step, language, country)) entity = visit(step);
        break;
    }
    if (entity) return entity;
  }
  return nullptr;
}

template <class Visit>
Entity* walkAll(Language language, const oString& country, Visit& visit) {
  if (Entity* entity = walk(headFor(language), language, country, visit)) return entity;
  return walk(kCommonTail, language, country, visit);
}

}  // namespace

Entity* Analyzer::recognize(Token* touched, Language language, const oString& country) {
  if (!touched) return nullptr;
  auto recognize = [touched](const Step& step) { return step.recognize(touched); };
  Entity* entity = walkAll(language, country, recognize);
  if (entity) entity->setTouchedWord(oString(touched->getText()));
  return entity;
}

Entity* Analyzer::analyze(Token* touched, Language language, const oString& country) {
  if (!touched) return nullptr;
  Entity* entity = recognize(touched, language, country);
  if (!entity) {
    static const oString kText(kTypeText);
    static const oString kNoLanguage(kLocaleNone);
    entity = touched->createEntity(kText, kNoLanguage, 0);
    if (entity) entity->setTouchedWord(oString(touched->getText()));
  }
  return entity;
}

std::vector<const char*> Analyzer::chain(Language language, const oString& country) {
  std::vector<const char*> names;
  auto collect = [&names](const Step& step) -> Entity* {
    names.push_back(step.name);
    return nullptr;
  };
  walkAll(language, country, collect);
  return names;
}

}  // namespace orvik
