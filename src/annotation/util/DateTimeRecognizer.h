// The one algorithm behind the date and time recognisers of every locale.
//
// A locale is data only (DateTimeLocale): its date grammar, its time grammar,
// its month names and how it reads a numeric date. Recognising is the same
// everywhere:
//
//   1. match the date grammar at the touched token; on a match, answer a
//      "date" entity over the matched tokens with the value of buildDateValue
//      (none when the tokens give no day or no month);
//   2. otherwise match the time grammar; on a match answer a "time" entity,
//      which never has a value;
//   3. otherwise answer null.
//
// So a token that both grammars accept (a bare number) is tried as part of a
// date first. A locale unit is its data plus:
//
//   Entity* recognizeGBDateTime(Token* touched) {
//     static const DateTimeRecognizer recognizer(gbLocale());
//     return recognizer.recognize(touched);
//   }
//
// The date grammar is built with the recogniser (on its first call); the time
// grammar on the first call that finds no date. Both builds happen once even
// when several threads arrive together, and are only read afterwards.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "Entity.h"
#include "Token.h"
#include "annotation/util/DateUtil.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

struct DateTimeLocale {
  const char* language;  // the locale tag of the entities, e.g. "en_US"
  const GrammarDefinition& dateGrammar;
  const GrammarDefinition& timeGrammar;
  const std::vector<MonthName>& months;
  NumericDateOrder numericOrder;
};

class DateTimeRecognizer {
 public:
  // Keeps references to the locale's data, which must outlive it (constant
  // data of the locale unit does).
  explicit DateTimeRecognizer(const DateTimeLocale& locale);
  ~DateTimeRecognizer();
  DateTimeRecognizer(const DateTimeRecognizer&) = delete;
  DateTimeRecognizer& operator=(const DateTimeRecognizer&) = delete;

  // A new entity (count 0) of type "date" or "time", or null.
  Entity* recognize(Token* touched) const;

 private:
  const GrammarRecognizer& timeRecognizer() const;

  const DateTimeLocale locale_;
  // The entities' strings, converted once rather than on every request.
  const oString language_;
  const oString dateType_;
  const oString timeType_;
  const GrammarRecognizer date_;
  const DateTypes dateTypes_;
  const MonthTable months_;
  mutable std::once_flag timeBuilt_;
  mutable std::unique_ptr<const GrammarRecognizer> time_;
  // time_ once it is built: read first, so that a request after the build
  // does not go through the once-only guard.
  mutable std::atomic<const GrammarRecognizer*> timeReady_{nullptr};
};

}  // namespace orvik
