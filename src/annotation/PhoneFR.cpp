// Ten digits beginning with 0, mostly written in pairs. Abroad the leading 0
// gives way to a country code, either "+33" as one token ("ncountry") or the
// international prefix "00" standing alone ("zero2") before the country
// number. "plus" is declared but no rule uses it, so a "+" standing alone
// never starts a number; and "0033" glued together is neither prefix.
#include "annotation/PhoneFR.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kFRPhone = {
    /*types=*/{
        {"plus", R"(^\+$)"},
        {"ncountry", R"(^(\+\d\d\d?)$)"},
        {"n1", R"(^(\d)$)"},
        {"n2", R"(^[\d]{2}$)"},
        {"n3", R"(^[\d]{3}$)"},
        {"n4", R"(^[\d]{4}$)"},
        {"n6", R"(^[\d]{6}$)"},
        {"full1", R"(^0([\d]{1}([\.\-])?[\d]{2}([\.\-])?[\d]{2}([\.\-])?[\d]{2}([\.\-])?[\d]{2})$)"},
        {"full2", R"(^0([\d]{9})$)"},
        {"zero", R"(^0$)"},
        {"zero2", R"(^00$)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "plus",
        "ncountry",
        "n1",
        "n2",
        "n3",
        "n4",
        "n6",
        "full1",
        "full2",
        "zero",
        "zero2",
    },
    /*rules=*/{
        "zero2 n2 n1 n2 n2 n2 n2",
        "zero2 n2 n1 n4 n4",
        "ncountry n3 n3 n3",
        "ncountry n3 n2 n4",
        "ncountry n3 n6",
        "ncountry n1 n2 n2 n2 n2",
        "ncountry n3 n2 n2 n2",
        "zero n3 n3 n3",
        "n4 n6",
        "n4 n2 n4",
        "n4 n3 n3",
        "n2 n4 n4",
        "n2 n2 n2 n2 n2",
        "full1",
        "full2",
    },
};
// clang-format on

}  // namespace

Entity* recognizeFRPhone(Token* touched) {
  static const GrammarRecognizer recognizer(kFRPhone, kTypePhone, kLocaleFrFR);
  return recognizer.recognize(touched);
}

}  // namespace orvik
