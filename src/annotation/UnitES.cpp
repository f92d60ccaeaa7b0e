// Spanish puts "de" between a large number and its unit ("5 millones de
// litros"): the optional "liaison" takes it. "conjunction" joins two time
// quantities ("2 horas y 30 minutos") and is deliberately no anchor: a touch
// on "y" alone is not a quantity. There is no speed word of its own: the speed
// rule reads a length word followed by "por" and a time word. The last rule
// makes a bare number followed by a number word ("5 mil") a quantity too.
//
// Anchors are tried in the order below, for each the rules in their order;
// the first rule that fits wins, optional elements are greedy, nothing is
// retried. Unlike the English one, the "number" pattern covers the whole
// token.
#include "annotation/UnitES.h"

#include "Entity.h"
#include "annotation/util/GrammarRecognizer.h"

namespace orvik {

namespace {

// clang-format off
const GrammarDefinition kSpanishUnits = {
    /*types=*/{
        {"number", R"(^([\-]?[0-9]+(\.[0-9]{3})*(\,[0-9]+)?)$)"},
        {"multiple", R"(^(ciento(s)?|mil(es)?|millon(es)?|billon(es)?|dozena(s)?)$/i)"},
        {"lengthFull1", R"(^((yocto|zepto|atto|femto|pico|nano|micro|milli|mil[íi]|centi|centí|deci|deka|hecto|kil[oó]|mega|giga|tera|peta|exa|zetta|yotta)?(metro[s]?|pie[s]?|pulgada[s]?|yarda[s]?|milla[s]?))$/i)"},
        {"lengthAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y|µ)?(m|pulg|yd|mi))$)"},
        {"lengthHelper1", R"(^(cuad(rados)?|c[uú](bicos)?)$/i)"},
        {"volumeFull1", R"(^((yocto|zepto|atto|femto|pico|nano|micro|milli|mil[íi]|centi|centí|deci|deka|hecto|kil[oó]|mega|giga|tera|peta|exa|zetta|yotta)?(litro[s]?|onza[s]?|gal[óo]n(es)?|barril(es)?))$/i)"},
        {"volumeAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(L|l|lt|oz|gal))$)"},
        {"volumeHelper1_p_a", R"(^(US|Imperial)$/i)"},
        {"volumeHelper1_p_b", R"(^(fl(uido)?|seco|líquido|aceite)$/i)"},
        {"timeFull", R"(^(([A-Z]{3,5})?(segundo(s)?|minuto(s)?|hora(s)?|dia(s)?|semana(s)?|mese(s)?|año(s)?|d[ée]cada(s)?))$/i)"},
        {"timeAbbr", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(s(ec)?|min|hr|d|D|wk|yrs?))$)"},
        {"massFull1", R"(^((yocto|zepto|atto|femto|pico|nano|micro|milli|mili|centi|centí|deci|deka|hecto|kil[oó]|mega|giga|tera|peta|exa|zetta|yotta)?(gramo(s)?|tonelada(s)?|onza(s)?))$/i)"},
        {"massAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(g|t|oz))$)"},
        {"temperatureFull1", R"(^(([A-Z]{3,5})?(celsius|celsios|cent[ií]grados|kelvin|fahrenheit))$/i)"},
        {"temperatureAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?([º°]?C|[º°]?K|[º°]?F))$)"},
        {"temperatureHelper1", R"(^(grados?|°)$/i)"},
        {"acousticsFull", R"(^(([A-Z]{3,5})?(Hercios|Bels?))$/i)"},
        {"acousticsAbbr", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(Hz|B))$)"},
        {"energyFull1", R"(^(([A-Z]{3,5})?(julios?|electr[oó]n?(voltios?)?|becquerelios?|calor[íi]as?|watt(io(s)?)*(\-|\/)?hora(s)?|vatio?(\-|\/)?hora(s)?|vatihora(s)?|watts?|vatios?|caballo(s)?(\-|\/)?hour|caballo(s)?))$/i)"},
        {"energyAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(J|eV|cal|Bq|Wh|Vh|hph))$)"},
        {"energyHelper1", R"(^(voltio(s)?|hora(s)?)$/i)"},
        {"forceFull1", R"(^(([A-Z]{3,5})?(Newtons?|Dinas?))$/i)"},
        {"forceAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(N|dyn))$)"},
        {"computersFull1", R"(^(([A-Z]{3,5})?(bits?|bytes?|p[ií]xeles?|baudios?|n[iy]bbles?|words?))$/i)"},
        {"computersAbbr1", R"(^((Y|Z|E|P|T|G|M|k|K|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(b|B))$)"},
        {"pressureFull1", R"(^(([A-Z]{3,5})?(pascal(es)?|bar(es)?|atm[oó]sfera[s]?))$/i)"},
        {"pressureAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(Pa|atm))$)"},
        {"mathFull", R"(^((stereo)?radi[aá]n(es)?|grad(os)?)$/i)"},
        {"mathAbbr", R"(^(sr|rad|°|m2|m²|m3|m³)$)"},
        {"electromagnetismFull1", R"(^(([A-Z]{3,5})?(amperio(s)?|columbio(s)?|voltio(s)?|ohm(s)?|vatio(s)?|faradio(s)?|siemens|tesla(s)?|weber(s)?|maxwell(s)?|henr(y|ys|ies|ios)))$/i)"},
        {"electromagnetismAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(A|C|V|W|F|S|T|Wb|Mx|H|Ω))$)"},
        {"areaFull1", R"(^(acre(s)?|hect[aá]rea(s)?)$/i)"},
        {"liaison", R"(^(de)$/i)"},
        {"speedAbbr1", R"(^((Y|Z|E|P|T|G|M|k|h|da|d|c|m|μ|u|n|p|f|a|z|y)?(m\/s(eg)?|(k|m)ph|m\/h))$)"},
        {"speedHelper1_s_a", R"(^(por)$/i)"},
        {"speedHelper1_s_b", R"(^(segundo|minuto|hora)$/i)"},
        {"conjunction", R"(^(y|con|por)$/i)"},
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
        "liaison",
        "speedAbbr1",
        "speedHelper1_s_a",
        "speedHelper1_s_b",
    },
    /*rules=*/{
        "number multiple? multiple? liaison? volumeHelper1_p_a? volumeHelper1_p_b? volumeFull1",
        "number multiple? multiple? volumeHelper1_p_a? volumeHelper1_p_b? volumeAbbr1",
        "number multiple? multiple? liaison? areaFull1",
        "number multiple? multiple? liaison? lengthFull1 speedHelper1_s_a speedHelper1_s_b",
        "number multiple? multiple? speedAbbr1",
        "number multiple? multiple? liaison? electromagnetismFull1",
        "number multiple? multiple? electromagnetismAbbr1",
        "number multiple? liaison? temperatureHelper1? temperatureFull1",
        "number multiple? temperatureHelper1? temperatureAbbr1",
        "number multiple? liaison? mathFull",
        "number multiple? mathAbbr",
        "number multiple? multiple? liaison? pressureFull1",
        "number multiple? multiple? pressureAbbr1",
        "number multiple? multiple? liaison? computersFull1",
        "number multiple? multiple? computersAbbr1",
        "number multiple? multiple? liaison? forceFull1",
        "number multiple? multiple? forceAbbr1",
        "number multiple? multiple? liaison? energyFull1 energyHelper1?",
        "number multiple? multiple? energyAbbr1",
        "number multiple? multiple? liaison? acousticsFull",
        "number multiple? multiple? acousticsAbbr",
        "number multiple? multiple? liaison? massFull1",
        "number multiple? multiple? massAbbr1",
        "number multiple? multiple? timeAbbr",
        "number multiple? multiple? liaison? timeFull conjunction? number multiple? multiple? timeFull",
        "number multiple? multiple? liaison? timeFull",
        "number lengthFull1 number liaison? lengthFull1",
        "number lengthAbbr1 number lengthAbbr1",
        "number multiple? multiple? liaison? lengthFull1 lengthHelper1?",
        "number multiple? multiple? lengthAbbr1 lengthHelper1?",
        "number multiple multiple?",
    },
};
// clang-format on

}  // namespace

Entity* recognizeESUnit(Token* touched) {
  static const GrammarRecognizer recognizer(kSpanishUnits, kTypeUnit, kLocaleNone);
  return recognizer.recognize(touched);
}

}  // namespace orvik
