// Every type is anchored at both ends, so a token is of a type only when its
// whole text fits. "bp" and "ep" are brackets standing alone as tokens;
// "ncountry" is a country code of one or two digits with an optional "+";
// "n3 n7" and "n3 n3 n4" are the area code and the local number in one or two
// pieces; "full10" and "country10" are a whole number written as one token,
// without and with a country code. Only the first separator of "full10" may be
// a slash: 555/123-4567 is a number, 555/123/4567 is not.
#include "annotation/PhoneUS.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kUSPhone = {
    /*types=*/{
        {"ncountry", R"(^(\+?\d\d?)$)"},
        {"n2", R"(^(\d\d)$)"},
        {"n3", R"(^(\d\d\d)$)"},
        {"bp", R"(^\($)"},
        {"ep", R"(^\)$)"},
        {"n4", R"(^(\d\d\d\d)$)"},
        {"n7", R"(^([\d]{3}\-?[\d]{4})$)"},
        {"full10", R"(^([\d]{3}([\/\.\-])?[\d]{3}([\.\-])?[\d]{4})$)"},
        {"country10", R"(^(\+?\d\d?([\.\-])?[\d]{3}([\.\-])?[\d]{3}([\.\-])?[\d]{4})$)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "n2",
        "bp",
        "ep",
        "full10",
        "ncountry",
        "n3",
        "n4",
        "n7",
        "country10",
    },
    /*rules=*/{
        "n2 n2 n2 n2 n2",
        "bp n2 ep n2 n2 n2 n2",
        "bp? ncountry? ep? bp n3 ep n7",
        "bp? ncountry? ep? n3 n7",
        "ncountry? n3 n7",
        "ncountry? bp n3 ep n3 n4",
        "ncountry? n3 n3 n4",
        "country10",
        "full10",
        "ncountry? n2 n4 n4",
    },
};
// clang-format on

}  // namespace

Entity* recognizeUSPhone(Token* touched) {
  static const GrammarRecognizer recognizer(kUSPhone, kTypePhone, kLocaleEnUS);
  return recognizer.recognize(touched);
}

}  // namespace orvik
