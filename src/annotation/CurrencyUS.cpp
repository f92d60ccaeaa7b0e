// Thousands are grouped with "," and decimals marked with ".". A sign glued to
// its numeral ("$100") is one token of its own type, "currencyCombo". "US" is
// an abbreviation, not a country word, so "100 US dollars" is read by the
// abbreviation rule.
#include "annotation/CurrencyUS.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kUSCurrency = {
    /*types=*/{
        {"number", R"(^((\-)?[0-9]+(\,[0-9]{3})*(\.[0-9]+)?)$)"},
        {"currencyWhole", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|dollar[s]?|euro[s]?|pound[s]?|franc[s]?|yen[s]?|renminbi[s]?|yuan[s]?|rupee[s]?|ruble[s]?|peso[s]?)$/i)"},
        {"abbreviation", R"(^(US[D]?|CA[D]?|EUR|GBP|CHF|JPY|CNY|INR|RUB|HK[D]?)$/i)"},
        {"liaison", R"(^(and)$/i)"},
        {"currencySub", R"(^(cent[s]?)$/i)"},
        {"currencyCombo", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|dollar[s]?|euro[s]?|pound[s]?|franc[s]?|yen[s]?|renminbi[s]?|yuan[s]?|rupee[s]?|ruble[s]?|peso[s]?)[0-9]+(\,[0-9]{3})*(\.[0-9]+)?$/i)"},
        {"countryA", R"(^(united|hong|new)$/i)"},
        {"countryB", R"(^(american|states|canadian|kong|zealand|swiss|japanese|chinese|indian|argentin(e|ian)|chile)$/i)"},
        {"multiple", R"(^(hundred|thousand|million|billion|trillion|dozen)$/i)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "number",
        "currencyWhole",
        "abbreviation",
        "liaison",
        "currencySub",
        "currencyCombo",
        "countryA",
        "countryB",
        "multiple",
    },
    /*rules=*/{
        "number multiple? multiple? currencyWhole liaison? number currencySub",
        "number multiple? multiple? countryA? countryB? currencyWhole",
        "number multiple? multiple? abbreviation currencyWhole",
        "number multiple? multiple? currencyWhole",
        "number multiple? multiple? abbreviation",
        "currencyCombo multiple? multiple?",
        "abbreviation number multiple?",
        "number currencySub",
    },
};
// clang-format on

}  // namespace

Entity* recognizeUSCurrency(Token* touched) {
  static const GrammarRecognizer recognizer(kUSCurrency, kTypeCurrency, kLocaleEnUS);
  return recognizer.recognize(touched);
}

}  // namespace orvik
