/*
 * Checks that a TextEntity takes its type and offsets from the constructor and its other strings
 * from setters, that reference counting through scoped_refptr decides its lifetime, and that the
 * type and locale constants keep their exact spelling.
 */
#include "Entity.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik {
namespace {

TEST(EntityTest, StartsWithEmptyValueAndTouchedWord) {
  scoped_refptr<TextEntity> entity(new TextEntity(oString(kTypeUrl), oString(kLocaleNone), 3, 9));
  EXPECT_EQ(entity->getType(), oString("url"));
  EXPECT_TRUE(entity->getValue().isEmpty());
  EXPECT_TRUE(entity->getLanguage().isEmpty());
  EXPECT_TRUE(entity->getTouchedWord().isEmpty());
  EXPECT_EQ(entity->getStartOffset(), 3u);
  EXPECT_EQ(entity->getEndOffset(), 9u);

  entity->setValue(oString("Mon, 05 Mar 2012 10:00:00 GMT"));
  entity->setTouchedWord(oString("March"));
  entity->setLanguage(oString(kLocaleEnUS));
  EXPECT_EQ(entity->getValue(), oString("Mon, 05 Mar 2012 10:00:00 GMT"));
  EXPECT_EQ(entity->getTouchedWord(), oString("March"));
  EXPECT_EQ(entity->getLanguage(), oString("en_US"));
}

TEST(EntityTest, StartsUnownedAndDiesWithItsLastReference) {
  auto* entity = new TextEntity(oString(kTypeText), oString(), 0, 1);
  EXPECT_FALSE(entity->hasOneRef());  // count 0
  // The first handle takes the count from 0 to 1 and owns the entity from here on, so the raw
  // pointer must not be deleted by hand.
  scoped_refptr<Entity> first(entity);
  EXPECT_TRUE(first->hasOneRef());
  scoped_refptr<Entity> second = first;
  // False here because the count is 2; before the first handle it was false because the count was
  // 0, so false alone does not mean shared.
  EXPECT_FALSE(first->hasOneRef());
  second.reset();
  EXPECT_TRUE(first->hasOneRef());
}

TEST(EntityTest, TypeAndLocaleStrings) {
  const std::pair<const char*, const char*> strings[] = {
      {kTypeText, "text"},         {kTypeEmail, "email"},
      {kTypeTwitter, "twitter"},   {kTypeUrl, "url"},
      {kTypeCoordinates, "coordinates"}, {kTypeUnit, "a_unit"},
      {kTypeCurrency, "currency"}, {kTypeName, "name"},
      {kTypeNouns, "nouns"},       {kTypeBeginning, "a_beginning"},
      {kTypeBridge, "a_bridge"},   {kTypeTime, "time"},
      {kTypeDate, "date"},         {kTypePhone, "phone"},
      {kTypeAddress, "address"},   {kLocaleEnUS, "en_US"},
      {kLocaleEnGB, "en_GB"},      {kLocaleEnIE, "en_IE"},
      {kLocaleEnNZ, "en_NZ"},      {kLocaleDeDE, "de_DE"},
      {kLocaleNlNL, "nl_NL"},      {kLocaleEsES, "es_ES"},
      {kLocaleFrFR, "fr_FR"},      {kLocaleCn, "cn"},
      {kLocaleNone, ""},
  };
  // The std::string makes this compare characters; EXPECT_EQ on two const char* would compare
  // addresses.
  for (const auto& s : strings) EXPECT_EQ(std::string(s.first), s.second);
}

}  // namespace
}  // namespace orvik
