// Spanish writes the sign after the numeral as readily as before it ("100€",
// "currencyCombo2"), joins large numbers to the currency with "de", and puts
// the country adjective after the currency name ("dólares estadounidenses").
// "number" is the last anchor. "currencyCombo" is anchored at the start only,
// so anything may follow its digits.
#include "annotation/CurrencyES.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kSpanishCurrency = {
    /*types=*/{
        {"currencyWhole", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|d(ó|o)lar(es)?|euro(s)?|libra(s)?|franco(s)?|yen(es)?|renminbi(s)?|yuan(s)?|rupia(s)?|rublo(s)?|peso(s)?)$/i)"},
        {"currencyCombo", R"(^(\$|€|£|Fr\.|¥|₹|₤|руб|元|d(o|ó)lar(es)?|euro(s)?|libra(s)?|franco(s)?|yen(es)?|renminbi(s)?|yuan(s)?|rupia(s)?|rublo(s)?|peso(s)?)[0-9]+(\.[0-9]{3})*(\,[0-9]+)?/i)"},
        {"currencyCombo2", R"(^[0-9]+(\.[0-9]{3})*(\,[0-9]+)?(\$|€|£|Fr\.|¥|₹|₤|руб|元|d(o|ó)lar(es)?|euro(s)?|libra(s)?|franco(s)?|yen(es)?|renminbi(s)?|yuan(s)?|rupia(s)?|rublo(s)?|peso(s)?)$/i)"},
        {"abbreviation", R"(^(U\$|A\$|C\$|HK\$|US(D)?|AU(D)?|CA(D)?|EUR|GBP|CHF|JPY|CNY|INR|RUB|HK(D)?)$/i)"},
        {"liaison", R"(^(y|de|con)$/i)"},
        {"currencySub", R"(^(centavo(s)?|c(é|e)ntimo(s)?)$/i)"},
        {"countryA", R"(^(estadounidense(s)?|estados|hong|nuev(a|o))$/i)"},
        {"countryB", R"(^(americano(s)?|australiano(s)?|unidos|esterlina(s)?|canadiense(s)?|kong|zelanda|suizo(s)?|japon(e|é)s(es)?|chin(o|a)(s)?|indi(o|a)(s)?|argentin(o|a)(s)?|chilen(o|a)(s)?)$/i)"},
        {"multiple", R"(^(ciento(s)?|mil(es)?|mill(o|ó)n(es)?|bill(o|ó)n(es)?|docena(s)?)$/i)"},
        {"number", R"(^((\-)?[0-9]+(\.[0-9]{3})*(\,[0-9]+)?)$)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "currencyWhole",
        "currencyCombo",
        "currencyCombo2",
        "abbreviation",
        "liaison",
        "currencySub",
        "countryA",
        "countryB",
        "multiple",
        "number",
    },
    /*rules=*/{
        "number multiple? multiple? liaison? currencyWhole liaison? number currencySub",
        "number multiple? multiple? liaison? currencyWhole liaison? countryA? countryB?",
        "number multiple? multiple? abbreviation currencyWhole",
        "number multiple? multiple? currencyWhole",
        "number multiple? multiple? abbreviation",
        "currencyCombo multiple? multiple?",
        "currencyCombo2 multiple? multiple?",
        "abbreviation number",
        "number abbreviation",
        "number currencySub",
    },
};
// clang-format on

}  // namespace

Entity* recognizeESCurrency(Token* touched) {
  static const GrammarRecognizer recognizer(kSpanishCurrency, kTypeCurrency, kLocaleEsES);
  return recognizer.recognize(touched);
}

}  // namespace orvik
