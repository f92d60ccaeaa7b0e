// Nine digits, grouped 2-3-2-2, 2-3-4, 3-2-2-2, 3-2-4 or 3-3-3, or written
// in one piece. Rules 1 to 6 take a country code written as one token with
// its "+" (such as +34); rules 7 to 12 repeat them with a "+" standing alone
// and a bare country number as separate, optional tokens; the last two take a
// whole number written as one token, grouped 3-2-2-2 or 2-3-2-2. Brackets
// may stand around the country code and around the area code.
#include "annotation/PhoneES.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kESPhone = {
    /*types=*/{
        {"plus", R"(^\+$)"},
        {"n2", R"(^(\d\d)$)"},
        {"bp", R"(^\($)"},
        {"ep", R"(^\)$)"},
        {"ncountry", R"(^(\+\d\d?\-?)$)"},
        {"n3", R"(^(\d\d\d)$)"},
        {"n4", R"(^(\d\d\d\d)$)"},
        {"n9", R"(^[\d]{9}$)"},
        {"countryNum", R"(^[\d]{1,2}$)"},
        {"full9", R"(^([\d]{3}([\/\.\-])?[\d]{2}([\.\-])?[\d]{2}([\.\-])?[\d]{2})$)"},
        {"full9b", R"(^([\d]{2}([\/\.\-])?[\d]{3}([\.\-])?[\d]{2}([\.\-])?[\d]{2})$)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "plus",
        "n2",
        "bp",
        "ep",
        "ncountry",
        "n3",
        "n4",
        "n9",
        "countryNum",
        "full9",
        "full9b",
    },
    /*rules=*/{
        "bp? ncountry ep? bp? n2 ep? n3 n2 n2",
        "bp? ncountry ep? bp? n2 ep? n3 n4",
        "bp? ncountry ep? bp? n3 ep? n2 n2 n2",
        "bp? ncountry ep? bp? n3 ep? n2 n4",
        "bp? ncountry ep? n9",
        "bp? ncountry ep? bp? n3 ep? n3 n3",
        "plus? bp? countryNum? ep? bp? n2 ep? n3 n2 n2",
        "plus? bp? countryNum? ep? bp? n2 ep? n3 n4",
        "plus? bp? countryNum? ep? bp? n3 ep? n2 n2 n2",
        "plus? bp? countryNum? ep? bp? n3 ep? n2 n4",
        "plus? bp? countryNum? ep? n9",
        "plus? bp? countryNum? ep? bp? n3 ep? n3 n3",
        "full9",
        "full9b",
    },
};
// clang-format on

}  // namespace

Entity* recognizeESPhone(Token* touched) {
  static const GrammarRecognizer recognizer(kESPhone, kTypePhone, kLocaleEsES);
  return recognizer.recognize(touched);
}

}  // namespace orvik
