// Which recognisers look at a touched token, and in which order.
//
// analyze() runs one chain of recognisers, chosen by the text's language and
// the device's country, and answers the first entity a recogniser makes. A
// chain is: the head of the language (its own locale's recognisers first,
// then the phone formats of the neighbouring locales; for English and
// unknown text a phone step ordered by country, for English an address step
// too), then the common tail (every address format, US dates in the US only,
// coordinates, British dates, units, US currency, e-mail, handles, web
// addresses, names), then the fallback: a "text" entity over the touched
// token alone. So every touched token gets an answer.
//
// A recogniser is a free function `Entity* recognizeXXX(Token* touched)`
// (declared in annotation/<Unit>.h) that answers a new entity or null and
// leaves the tokens as they are. The chains are tables in Analyzer.cpp; a
// recogniser joins them by one line in each table it belongs to.
//
// analyze() keeps no state and may run on any number of threads.
#pragma once

#include <vector>

#include "Entity.h"
#include "LanguageDetector.h"
#include "Token.h"
#include "common/String.h"

namespace orvik {

class Analyzer {
 public:
  Analyzer() = delete;

  // A new entity (count 0: the caller takes the first reference) with its
  // touched word set to touched's text, or null for a null token. country is
  // the upper-case device country ("US", "GB" ...; may be empty).
  static Entity* analyze(Token* touched, Language language, const oString& country);

  // analyze() without the fallback: null when no recogniser answers (the
  // whole-text call, which leaves "text" entities out, asks this).
  static Entity* recognize(Token* touched, Language language, const oString& country);

  // The names of the recognisers analyze() would try for this language and
  // country, in order ("recognizeUSPhone" ...), the fallback excluded.
  static std::vector<const char*> chain(Language language, const oString& country);
};

}  // namespace orvik
