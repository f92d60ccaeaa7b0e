// A local number of eight digits ("n8", or "n4-4" with a hyphen) is a number
// only after a bracketed area code; everything else is written as one token:
// mobile numbers of eleven digits with an optional extension ("full1"), and
// an area code glued to its local number by a hyphen or slash ("full2"),
// optionally with a four-digit extension ("full3").
#include "annotation/PhoneCN.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kCNPhone = {
    /*types=*/{
        {"ncountry", R"(^(\+\d\d\d?)$)"},
        {"bp", R"(^\($)"},
        {"ep", R"(^\)$)"},
        {"n8", R"(^[\d]{8}$)"},
        {"n4-4", R"(^[\d]{3,4}\-[\d]{3,4}$)"},
        {"area", R"(^0?[\d]{2,3}$)"},
        {"full1", R"(^0?[\d]{10,11}(\-[\d]+)?$)"},
        {"full2", R"(^0?[\d]{2,3}[\-/][\d]{7,8}$)"},
        {"full3", R"(^0?[\d]{2,3}[\-/][\d]{7,8}[\-/][\d]{4}$)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "ncountry",
        "bp",
        "ep",
        "n8",
        "n4-4",
        "area",
        "full1",
        "full2",
        "full3",
    },
    /*rules=*/{
        "ncountry? bp area ep n8",
        "ncountry? bp area ep n4-4",
        "full1",
        "full2",
        "full3",
    },
};
// clang-format on

}  // namespace

Entity* recognizeCNPhone(Token* touched) {
  static const GrammarRecognizer recognizer(kCNPhone, kTypePhone, kLocaleCn);
  return recognizer.recognize(touched);
}

}  // namespace orvik
