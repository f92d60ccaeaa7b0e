// The result of one analysis: what the touched word belongs to and where.
//
// Every recogniser answers a new TextEntity over a run of consecutive tokens
// (made through Token::toEntity or Token::createEntity) or null. The analyzer
// writes the touched word into the entity it returns; the native entry turns
// it into a Java Range and then drops its reference.
//
// Ownership: an entity starts with reference count 0; whoever keeps it takes
// the first reference (scoped_refptr<Entity>). The destructor is protected,
// so an entity is only ever destroyed by releasing its last reference.
//
// The entity type strings and locale tags below are the only spellings used
// anywhere in the library; they reach Java unchanged.
#pragma once

#include "common/String.h"
#include "platform/RefCounted.h"
#include "platform/ThreadSpare.h"

namespace orvik {

// Entity types.
constexpr const char* kTypeText = "text";  // the analyzer's fallback
constexpr const char* kTypeEmail = "email";
constexpr const char* kTypeTwitter = "twitter";
constexpr const char* kTypeUrl = "url";
constexpr const char* kTypeCoordinates = "coordinates";
constexpr const char* kTypeUnit = "a_unit";
constexpr const char* kTypeCurrency = "currency";
constexpr const char* kTypeName = "name";
constexpr const char* kTypeNouns = "nouns";
constexpr const char* kTypeBeginning = "a_beginning";
constexpr const char* kTypeBridge = "a_bridge";
constexpr const char* kTypeTime = "time";
constexpr const char* kTypeDate = "date";
constexpr const char* kTypePhone = "phone";
constexpr const char* kTypeAddress = "address";

// Locale tags of the locale-specific recognisers. The generic recognisers
// (e-mail, handles, web addresses, coordinates, units, names) and the
// fallback pass kLocaleNone.
constexpr const char* kLocaleEnUS = "en_US";
constexpr const char* kLocaleEnGB = "en_GB";
constexpr const char* kLocaleEnIE = "en_IE";
constexpr const char* kLocaleEnNZ = "en_NZ";
constexpr const char* kLocaleDeDE = "de_DE";
constexpr const char* kLocaleNlNL = "nl_NL";
constexpr const char* kLocaleEsES = "es_ES";
constexpr const char* kLocaleFrFR = "fr_FR";
constexpr const char* kLocaleCn = "cn";
constexpr const char* kLocaleNone = "";

// Every type and every locale tag above: the spellings an entity's type and
// language take (the JNI door makes one Java string of each, once).
constexpr const char* kEntitySpellings[] = {
    kTypeText, kTypeEmail, kTypeTwitter, kTypeUrl, kTypeCoordinates, kTypeUnit,
    kTypeCurrency, kTypeName, kTypeNouns, kTypeBeginning, kTypeBridge, kTypeTime,
    kTypeDate, kTypePhone, kTypeAddress,
    kLocaleEnUS, kLocaleEnGB, kLocaleEnIE, kLocaleEnNZ, kLocaleDeDE, kLocaleNlNL,
    kLocaleEsES, kLocaleFrFR, kLocaleCn,
};

class Entity : public RefCounted {
 public:
  // Value and touched word start empty.
  Entity(const oString& type, const oString& language);

  // The strings are the entity's own, valid while it lives: a door reads its
  // answer from them without a copy.
  const oString& getType() const { return type_; }
  // Normalised value: set only for dates and titled person names.
  const oString& getValue() const { return value_; }
  // Locale tag of the recogniser, empty for the generic ones.
  const oString& getLanguage() const { return language_; }
  // Text of the touched token (set by the analyzer).
  const oString& getTouchedWord() const { return touchedWord_; }

  void setValue(const oString& value) { value_ = value; }
  void setLanguage(const oString& language) { language_ = language; }
  void setTouchedWord(const oString& word) { touchedWord_ = word; }

 protected:
  ~Entity() override;

 private:
  oString type_;
  oString value_;
  oString language_;
  oString touchedWord_;
};

// An entity over [start, end) of the analysed text, in UTF-16 units: from the
// start of its first token to the end of its last one.
class TextEntity final : public Entity, public platform::KeptPerThread<TextEntity> {
 public:
  TextEntity(const oString& type, const oString& language, unsigned start,
             unsigned end);

  unsigned getStartOffset() const { return start_; }
  unsigned getEndOffset() const { return end_; }

 protected:
  ~TextEntity() override;

 private:
  unsigned start_;
  unsigned end_;
};

}  // namespace orvik
