// A pure grammar recogniser. Every type is anchored at both ends, so a token
// is of a type only when its whole text has that form. The marks are the
// degree sign U+00B0, the minute mark (apostrophe or prime U+2032) and the
// second mark (ASCII double quote or double prime U+2033).
//
// The degree-minute-second rules take the pair cut into pieces in several
// ways (the word tokenizer splits at an apostrophe and at a double quote that
// is not between two word characters); the decimal rules need a fraction on
// both numbers, so "48, 2.35" is no pair.
#include "annotation/Coordinates.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {
namespace {

// clang-format off
const GrammarDefinition kCoordinates = {
    /*types=*/{
        // Whole degrees: "40°", "-40°".
        {"deg", u8"^[-\\+]?\\d+°$"},
        // Degrees with the minutes' digits glued on: "40°26".
        {"degdig", u8"^[-\\+]?\\d+°\\d*$"},
        {"min", u8"^['′]$"},
        {"sec", u8"^[\"″]$"},
        {"cardNS", "^(N|S|North|South)$"},
        {"cardEW", "^(E|W|East|West)$"},
        {"digit", "^\\d+$"},
        {"sep", "^,$"},
        {"float", "^\\d+(\\.\\d+)?$"},
        {"signedfloat", "^[-+]?\\d+(\\.\\d+)$"},
        // "48.85,2.35" as one token.
        {"floatsepfloat", "^[-+]?\\d+(\\.\\d+),[-+]?\\d+(\\.\\d+)$"},
        // A whole half in one token: "40°26′46″N".
        {"degminseccardNS", u8"^[-+]?\\d+°\\d+['′]\\d+(\\.\\d+)?[\"″](N|S|North|South)$"},
        {"degminseccardEW", u8"^[-+]?\\d+°\\d+['′]\\d+(\\.\\d+)?[\"″](E|W|East|West)$"},
        // Seconds with their mark and compass letter: "46\"N".
        {"seccardNS", u8"^\\d+(\\.\\d+)?[\"″](N|S|North|South)$"},
        {"seccardEW", u8"^\\d+(\\.\\d+)?[\"″](E|W|East|West)$"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "deg", "degdig", "min", "sec", "cardNS", "cardEW", "digit", "sep", "float",
        "signedfloat", "floatsepfloat", "seccardNS", "seccardEW", "degminseccardNS",
        "degminseccardEW",
    },
    /*rules=*/{
        "deg digit min float sec cardNS? sep? deg digit min float sec cardEW?",
        "degdig min float sec cardNS? sep? deg digit min float sec cardEW?",
        "degdig min float sec cardNS? sep? degdig min float sec cardEW?",
        "degdig digit? min seccardNS degdig digit? min seccardEW",
        "degminseccardNS sep? degminseccardEW",
        "signedfloat sep signedfloat",
        "floatsepfloat",
    },
};
// clang-format on

}  // namespace

Entity* recognizeCoordinates(Token* touched) {
  static const GrammarRecognizer recognizer(kCoordinates, kTypeCoordinates, kLocaleNone);
  return recognizer.recognize(touched);
}

}  // namespace orvik
