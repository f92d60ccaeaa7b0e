// "cent" is both the hundredth part and the French number word (a hundred),
// so in "5 cents" the greedy "multiple" of the first rules takes it and those
// rules fail; the last rule reads it as the hundredth part. "currencyCombo"
// ("$5") is in the table for the rule that starts with it but is no anchor: a
// touch on "$5" alone finds nothing, a touch on the number word after it finds
// the whole amount. The "currencySub" pattern is an alternation whose "^"
// binds only its first branch and "$" only its second.
#include "annotation/CurrencyFR.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kFrenchCurrency = {
    /*types=*/{
        {"number", R"(^((\-)?[0-9]+(\,[0-9]{3})*(\.[0-9]+)?)$)"},
        {"currencyWhole", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|dollar[s]?|(d')?euro[s]?|pound[s]?|franc[s]?|yen[s]?|renminbi[s]?|yuan[s]?|rupee[s]?|ruble[s]?|peso[s]?)$/i)"},
        {"abbreviation", R"(^(US[D]?|CA[D]?|EUR|GBP|CHF|JPY|CNY|INR|RUB|HK[D]?)$/i)"},
        {"liaison", R"(^(et)$/i)"},
        {"liaison2", R"(^(de)$/i)"},
        {"currencySub", R"(^(cents?)|(centimes?)$/i)"},
        {"multiple", R"(^(cents?|milles?|millions?|milliards?)$/i)"},
        {"currencyCombo", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|dollar[s]?|(d')?euro[s]?|pound[s]?|franc[s]?|yen[s]?|renminbi[s]?|yuan[s]?|rupee[s]?|ruble[s]?|peso[s]?)[0-9]+(\,[0-9]{3})*(\.[0-9]+)?$/i)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "number",
        "currencyWhole",
        "abbreviation",
        "liaison",
        "liaison2",
        "currencySub",
        "multiple",
    },
    /*rules=*/{
        "number multiple? multiple? liaison2? currencyWhole liaison? number currencySub",
        "number multiple? multiple? abbreviation currencyWhole",
        "number multiple? multiple? liaison2? currencyWhole",
        "number multiple? multiple? abbreviation",
        "currencyCombo multiple? multiple?",
        "abbreviation number",
        "number currencySub",
    },
};
// clang-format on

}  // namespace

Entity* recognizeFRCurrency(Token* touched) {
  static const GrammarRecognizer recognizer(kFrenchCurrency, kTypeCurrency, kLocaleFrFR);
  return recognizer.recognize(touched);
}

}  // namespace orvik
