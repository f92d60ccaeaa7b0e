// English and German share one set of words: German text has no chain step
// of its own for names and is served by this recogniser at the end of the
// general chain. "An", "In" and "So" open sentences in both languages.
#include "annotation/PersonNameEN.h"

#include "annotation/util/PersonName.h"

namespace orvik {

namespace {

const PersonNameWords kEnglishGermanWords = {
    /*sentenceStartWords=*/{
        "A", "About", "According", "After", "All", "Also", "Although", "Among",
        "An", "And", "Another", "As", "At", "Because", "Before", "Between",
        "Both", "But", "By", "Did", "Due", "During", "Do", "Does", "Each",
        "Even", "First", "Following", "For", "From", "He", "Her", "His",
        "However", "If", "In", "Is", "It", "Its", "Later", "Like", "Many",
        "May", "Meanwhile", "More", "Most", "Much", "My", "Name", "None", "Now",
        "Not", "Of", "On", "Once", "Only", "Other", "Over", "See", "Several",
        "She", "Since", "So", "Some", "That", "The", "Their", "Then", "There",
        "These", "They", "This", "Though", "Thus", "To", "Under", "Unlike",
        "Upon", "Us", "We", "What", "When", "While", "With", "World", "Yes",
        "You",
        // German, for German text that reaches the general chain.
        "Ab", "Aber", "Alle", "Als", "Am", "An", "Auch", "Auf", "Aufgrund",
        "Aus", "Außerdem", "Bei", "Beim", "Beretis", "Bis", "Da", "Dabei",
        "Damit", "Danach", "Das", "Den", "Der", "Deren", "Dessen", "Die",
        "Dies", "Diese", "Dieser", "Dieses", "Dort", "Durch", "Ein", "Eine",
        "Eines", "Einige", "Er", "Erst", "Es", "Für", "Heute", "Hier", "Ihr",
        "Ihre", "Ihren", "Ihres", "Im", "In", "Ist", "Mit", "Mein", "Nach",
        "Nachdem", "Neben", "Ob", "Obwohl", "Sein", "Seine", "Seit", "Sie",
        "So", "Später", "Über", "Um", "Unser", "Unsere", "Unter", "Viel",
        "Viele", "Von", "Vor", "Während", "Wegen", "Weitere", "Wie", "Wenn",
        "Zu", "Zudem", "Zum", "Zur", "Zwischen",
    },
    /*titleWords=*/{
        "ms", "miss", "mrs", "mr", "dr", "mme", "prof", "ms.", "miss.", "mrs.",
        "mr.", "dr.", "mme.", "prof.", "mister", "doctor", "madam", "professor",
        "herr", "frau", "doktor",
    },
    /*articleWords=*/{
        "a", "an", "the",
    },
    /*bridgeWords=*/{
        "of", "in", "and", "&",
    },
    /*connectorWords=*/{
        "of", "&",
    },
    /*commaEndsWord=*/true,
    /*rightStopsAtAllUppercase=*/true,
};

}  // namespace

Entity* recognizeENPersonName(Token* touched) {
  static const PersonNameRecognizer recognizer(kEnglishGermanWords);
  return recognizer.recognize(touched);
}

}  // namespace orvik
