// Times and dates in American English.
#pragma once

#include <vector>

#include "Entity.h"
#include "Token.h"
#include "annotation/util/DateUtil.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

// A "date" entity (with its value when the text gives a day and a month) or a
// "time" entity around touched, tagged "en_US"; null when neither fits.
// Numeric dates are read month first: 5/6/2012 is 6 May.
Entity* recognizeUSDateTime(Token* touched);

// The en_US data that other locales reuse: the time grammar (also that of
// en_GB and de_DE), the date grammar (en_GB keeps its types) and the English
// month names (also en_GB's).
const GrammarDefinition& usTimeGrammar();
const GrammarDefinition& usDateGrammar();
const std::vector<MonthName>& englishMonthNames();

}  // namespace orvik
