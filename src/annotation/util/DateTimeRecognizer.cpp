/*
 * Matches the touched token against a locale's date grammar, then its time grammar, and wraps the
 * matched tokens in an entity. Date tokens are read again with the grammar's own expressions to
 * compute the value.
 */
#include "annotation/util/DateTimeRecognizer.h"

namespace orvik {

namespace {

// A name the grammar does not define gives null, and buildDateValue skips that type.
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

// date_ must stay declared before dateTypes_, which is initialised from it and points at
// expressions it owns.
DateTimeRecognizer::DateTimeRecognizer(const DateTimeLocale& locale)
    : locale_(locale),
      language_(locale.language),
      dateType_(kTypeDate),
      timeType_(kTypeTime),
      date_(locale.dateGrammar, kTypeDate, locale.language),
      dateTypes_(dateTypesOf(date_)),
      months_(locale.months) {}

DateTimeRecognizer::~DateTimeRecognizer() = default;

const GrammarRecognizer& DateTimeRecognizer::timeRecognizer() const {
  // Pairs with the release store below: a thread that sees the pointer also sees the finished
  // recogniser.
  if (const GrammarRecognizer* built = timeReady_.load(std::memory_order_acquire)) {
    return *built;
  }
  // Threads arriving during the build wait here, so time_ is set when it is dereferenced below.
  std::call_once(timeBuilt_, [this] {
    time_.reset(new GrammarRecognizer(locale_.timeGrammar, kTypeTime, locale_.language));
    timeReady_.store(time_.get(), std::memory_order_release);
  });
  return *time_;
}

Entity* DateTimeRecognizer::recognize(Token* touched) const {
  if (touched == nullptr) return nullptr;

  const std::vector<Token*> date = date_.match(touched);
  if (!date.empty()) {
    Entity* entity = entityFromTokens(date, dateType_, language_);
    if (entity == nullptr) return nullptr;
    const oString value = buildDateValue(date, dateTypes_, months_, locale_.numericOrder);
    if (!value.empty()) entity->setValue(value);
    return entity;
  }

  const std::vector<Token*> time = timeRecognizer().match(touched);
  if (time.empty()) return nullptr;
  return entityFromTokens(time, timeType_, language_);
}

}  // namespace orvik
