// The English grammar also carries the German unit words ("tausend", "fuß",
// "zoll", "stunde", "pferdestärke", "kubik", "pro" ...): German text reaches
// this recogniser through the general chain and has no unit grammar of its own.
//
// Every type is an anchor, tried in the order below, and for each anchor the
// rules in their order: the first rule that fits wins even when a later one
// would cover more ("20 degrees Celsius" touched on "20" is "20 degrees", an
// angle, before the temperature rule is reached). Optional elements are
// greedy and nothing is retried.
//
// The "number" pattern is an alternation whose "^" binds only the first
// branch and whose "$" only the second, so a token that merely begins with a
// numeral ("12abc") or ends with a fraction ("abc1/2") counts as a number.
// Prefix groups such as "([A-Z]{3,5})?" in a "/i" pattern admit any three to
// five letters before the unit word ("kilometers", "megawatts"); the symbol
// patterns ("Abbr") are case-sensitive so that "mm" and "Mm" stay apart.
#include "annotation/UnitEN.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kEnglishUnits = {
    /*types=*/{
        {"number", R"(^([\-]?[0-9]+([\.,][0-9]{3})*([\.,][0-9]+)?)|(\d+/\d+)$)"},
        {"multiple", R"(^(hundred|thousand|tausend|million(s|en)?|billion(s)?|milliarde(n)?|dozen)$/i)"},
        {"lengthFull1", R"(^(([A-Z]{3,5})?(met(er(s)?|re(n|s)?)|f(oo|ee)t|fuß|inch(es)?|zoll|yards?|miles?|meile(n)?))$/i)"},
        {"lengthAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y|µ)?(m|ft|in|yd|mi|cm|mm))$)"},
        {"lengthHelper1", R"(^(sq(uare|\.)?|q(uadrat|\.)?|cu(bic|\.)?|cb\.?|kubik)$/i)"},
        {"volumeFull1", R"(^(([A-Z]{3,5})?(lit(er|re)s?|ounces?|unze(n)?|tablespoons?|teaspoons?|cups?|pints?|quarts?|gallon(e|en|s)?|barrels?))$/i)"},
        {"volumeAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(L|l|lt|oz|gal|tbsp|tsp))$)"},
        {"volumeHelper1_p_a", R"(^(US|Imperial|standard)$/i)"},
        {"volumeHelper1_p_b", R"(^(fl(uid)?|dry|liquid|oil)$/i)"},
        {"timeFull", R"(^(([A-Z]{3,5})?(seconds?|sekunde(n)?|minute(n|s)?|hours?|stunde(n)?|days?|tag(e)?|weeks?|woche(n)?|months?|monat(e)?|years?|jahr(e)?|decades|jahrzehnt(en)?))$/i)"},
        {"timeAbbr", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(s(ec)?|min|hr|d|D|wk|yrs?))$)"},
        {"massFull1", R"(^((yo(c|k)to|zepto|atto|femto|pi(c|k)o|nano|mi(c|k)ro|milli|(c|z)enti|de(c|z)i|de(c|k)a|he(c|k)to|kilo|mega|giga|tera|peta|e(x|t)a|zet(t)?a|yotta)?(gram(m|s)?|ton(ne)?(s|n)?|ounces?|unze(n)?))$/i)"},
        {"massAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(g|t|oz))$)"},
        {"massFull2", R"(^(([A-Z]{3,5})?(tons?|mass|slugs?|pounds?|dra(ch)?ms?|scruples?|grains?|planck|carats?|points?|(hundred|penny)?weights?|stones?))$/i)"},
        {"massAbbr2", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(mt|u|sl|lbs?|mp|oz|pts?|(c|C|d)wt))$)"},
        {"massHelper2_p", R"(^((long|short|troy|us|imperial|atomic))$/i)"},
        {"massHelper2_s_a", R"(^((units?|mass(es)?|weights?))$/i)"},
        {"massHelper2_s_b", R"(^((t))$/i)"},
        {"temperatureFull1", R"(^(([A-Z]{3,5})?(celsius|kelvin|fahrenheit))$/i)"},
        {"temperatureAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?([º°]?C|[º°]?K|[º°]?F))$)"},
        {"temperatureHelper1", R"(^(degrees?|°)$/i)"},
        {"acousticsFull", R"(^(([A-Z]{3,5})?(Hertz|Bels?))$/i)"},
        {"acousticsAbbr", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(Hz|B))$)"},
        {"energyFull1", R"(^(([A-Z]{3,5})?(joules?|ele(c|k)tron( |en)?(volts?)?|(c|k)alorie(s|n)?|watt(\-)?hours?|watt(stunden?)?|watts?|horsepower(\-)?hour|horsepower|pferdestärke))$/i)"},
        {"energyAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(J|eV|cal|Wh|hph))$)"},
        {"energyHelper1", R"(^(volts?|hours?|stunden?)$)"},
        {"forceFull1", R"(^(([A-Z]{3,5})?(Newtons?|Dyne?s?))$/i)"},
        {"forceAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(N|dyn))$)"},
        {"computersFull1", R"(^(([A-Z]{3,5})?(bits?|bytes?|pixels?|baud?|n(i|y)bbles?|words?))$/i)"},
        {"computersAbbr1", R"(^((Y|Z|E|P|T|G|M|k|K|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(b|B))$)"},
        {"pressureFull1", R"(^(([A-Z]{3,5})?(pascals?|bars?|atmospheres?|Atmosphären?))$/i)"},
        {"pressureAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(Pa|atm))$)"},
        {"mathFull", R"(^((ste)?radians?|degrees?)$/i)"},
        {"mathAbbr", R"(^(sr|rad|°|m2|m²|m3|m³)$)"},
        {"electromagnetismFull1", R"(^(([A-Z]{3,5})?(amperes?|coulombs?|volts?|ohms?|watts?|farads?|siemens|teslas?|webers?|maxwells?|henr(y|ys|ies)))$/i)"},
        {"electromagnetismAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(A|C|V|W|F|S|T|Wb|Mx|H|Ω))$)"},
        {"areaFull1", R"(^(acres?|hectares?|hektar)$/i)"},
        {"speedFull1", R"(^(([A-Z]{3,5})?(met(er(n|s)?|res?)|miles?|meilen?))$/i)"},
        {"speedAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(m\/s(ec)?|(k|m)ph))$)"},
        {"speedHelper1_s_a", R"(^(per|pro)$/i)"},
        {"speedHelper1_s_b", R"(^(second|sekunde|minute|hour|stunde)$/i)"},
    },
    /*standalone=*/{},
    /*anchors=*/{
        "number",
        "multiple",
        "lengthFull1",
        "lengthAbbr1",
        "lengthHelper1",
        "volumeFull1",
        "volumeAbbr1",
        "volumeHelper1_p_a",
        "volumeHelper1_p_b",
        "timeFull",
        "timeAbbr",
        "massFull1",
        "massAbbr1",
        "massFull2",
        "massAbbr2",
        "massHelper2_p",
        "massHelper2_s_a",
        "massHelper2_s_b",
        "temperatureFull1",
        "temperatureAbbr1",
        "temperatureHelper1",
        "acousticsFull",
        "acousticsAbbr",
        "energyFull1",
        "energyAbbr1",
        "energyHelper1",
        "forceFull1",
        "forceAbbr1",
        "computersFull1",
        "computersAbbr1",
        "pressureFull1",
        "pressureAbbr1",
        "mathFull",
        "mathAbbr",
        "electromagnetismFull1",
        "electromagnetismAbbr1",
        "areaFull1",
        "speedFull1",
        "speedAbbr1",
        "speedHelper1_s_a",
        "speedHelper1_s_b",
    },
    /*rules=*/{
        "number multiple? multiple? volumeHelper1_p_a? volumeHelper1_p_b? volumeFull1",
        "number multiple? multiple? volumeHelper1_p_a? volumeHelper1_p_b? volumeAbbr1",
        "number multiple? multiple? areaFull1",
        "number multiple? multiple? speedFull1 speedHelper1_s_a speedHelper1_s_b",
        "number multiple? multiple? speedAbbr1",
        "number multiple? multiple? electromagnetismFull1",
        "number multiple? multiple? electromagnetismAbbr1",
        "number multiple? mathFull",
        "number multiple? mathAbbr",
        "number multiple? temperatureHelper1? temperatureFull1",
        "number multiple? temperatureHelper1? temperatureAbbr1",
        "number multiple? multiple? pressureFull1",
        "number multiple? multiple? pressureAbbr1",
        "number multiple? multiple? computersFull1",
        "number multiple? multiple? computersAbbr1",
        "number multiple? multiple? forceFull1",
        "number multiple? multiple? forceAbbr1",
        "number multiple? multiple? energyFull1 energyHelper1?",
        "number multiple? multiple? energyAbbr1",
        "number multiple? multiple? acousticsFull",
        "number multiple? multiple? acousticsAbbr",
        "number multiple? multiple? massFull1",
        "number multiple? multiple? massAbbr1",
        "number multiple? multiple? massHelper2_p? massFull2 massHelper2_s_a?",
        "number multiple? multiple? massAbbr2 massHelper2_s_b?",
        "number multiple? multiple? timeAbbr",
        "number multiple? multiple? timeFull",
        "number lengthFull1 number lengthFull1",
        "number lengthAbbr1 number lengthAbbr1",
        "number multiple? multiple? lengthHelper1? lengthFull1",
        "number multiple? multiple? lengthHelper1? lengthAbbr1",
    },
};
// clang-format on

}  // namespace

Entity* recognizeENUnit(Token* touched) {
  static const GrammarRecognizer recognizer(kEnglishUnits, kTypeUnit, kLocaleNone);
  return recognizer.recognize(touched);
}

}  // namespace orvik
