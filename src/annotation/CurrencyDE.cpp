// German groups thousands with "." and marks decimals with ",". The country
// words ("Hong Kong", "United States") are optional, so the second rule also
// serves a plain "100 Euro" before the shorter fourth rule is reached.
#include "annotation/CurrencyDE.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kGermanCurrency = {
    /*types=*/{
        {"number", R"(^((\-)?[0-9]+(\.[0-9]{3})*(\,[0-9]+)?)$)"},
        {"currencyWhole", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|dollar[s]?|euro[s]?|pound[s]?|franc[s]?|yen[s]?|renminbi[s]?|yuan[s]?|rupee[s]?|ruble[s]?|peso[s]?)$/i)"},
        {"abbreviation", R"(^(US[D]?|CA[D]?|EUR|GBP|CHF|JPY|CNY|INR|RUB|HK[D]?)$/i)"},
        {"liaison", R"(^(und)$/i)"},
        {"currencySub", R"(^(cent[s]?)$/i)"},
        {"countryA", R"(^(united|hong|new)$/i)"},
        {"countryB", R"(^(american|states|canadian|kong|zealand|swiss|japanese|chinese|indian|argentin(e|ian)|chile)$/i)"},
        {"multiple", R"(^(hundert|tausend|Million|Milliarde|Milliarden|Dutzend)$/i)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "number",
        "currencyWhole",
        "abbreviation",
        "liaison",
        "currencySub",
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
        "abbreviation number",
    },
};
// clang-format on

}  // namespace

Entity* recognizeDECurrency(Token* touched) {
  static const GrammarRecognizer recognizer(kGermanCurrency, kTypeCurrency, kLocaleDeDE);
  return recognizer.recognize(touched);
}

}  // namespace orvik
