#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

DateTypes dateTypesOf(const GrammarRecognizer& date) {
  DateTypes types;
  types.year = date.type("year");
  types.number = date.type("number");
  types.month = date.type("month");
  types.date1 = date.type("date1");
  types.date2 = date.type("date2");
  types.date3 = date.type("date3");
  return types;
}

}  // namespace

DateTimeRecognizer::DateTimeRecognizer(const DateTimeLocale& locale)
    : locale_(locale),
      date_(locale.dateGrammar, kTypeDate, locale.language),
      dateTypes_(dateTypesOf(date_)),
      months_(locale.months) {}

DateTimeRecognizer::~DateTimeRecognizer() = default;

const GrammarRecognizer& DateTimeRecognizer::timeRecognizer() const {
  std::call_once(timeBuilt_, [this] {
    time_.reset(new GrammarRecognizer(locale_.timeGrammar, kTypeTime, locale_.language));
  });
  return *time_;
}

Entity* DateTimeRecognizer::recognize(Token* touched) const {
  if (touched == nullptr) return nullptr;
  const oString language(locale_.language);

  const std::vector<Token*> date = date_.match(touched);
  if (!date.empty()) {
    Entity* entity = entityFromTokens(date, oString(kTypeDate), language);
    if (entity == nullptr) return nullptr;
    const oString value = buildDateValue(date, dateTypes_, months_, locale_.numericOrder);
    if (!value.empty()) entity->setValue(value);
    return entity;
  }

  const std::vector<Token*> time = timeRecognizer().match(touched);
  if (time.empty()) return nullptr;
  return entityFromTokens(time, oString(kTypeTime), language);
}

}  // namespace orvik
