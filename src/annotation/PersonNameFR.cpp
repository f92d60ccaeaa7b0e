// French names join capitalised words with "de", "des", "du", "et" and the
// articles directly ("Banque de France", "Moët et Chandon"), and with a bridge
// word before an article ("Banque de la Réunion").
#include "annotation/PersonNameFR.h"

#include "annotation/util/PersonName.h"

namespace orvik {

namespace {

const PersonNameWords kFrenchWords = {
    /*sentenceStartWords=*/{
        "Un", "Une", "Le", "La", "Et", "Elle", "Il", "Son", "Sa", "A", "Vous",
        "Mon", "Votre", "Tous", "Ceci", "Aussi", "Mais", "Quand", "C'est",
        "Comme", "Certains", "Beaucoup",
    },
    /*titleWords=*/{
        "mr", "mme", "mlle", "dr", "prof", "mr.", "mme.", "mlle.", "dr.",
        "prof.", "mademoiselle", "monsieur", "docteur", "madame", "professeur",
    },
    /*articleWords=*/{
        "un", "une", "le", "la", "sa",
    },
    /*bridgeWords=*/{
        "et", "de", "la", "&",
    },
    /*connectorWords=*/{
        "de", "des", "du", "&", "le", "la", "un", "une", "et", "sa",
    },
    /*commaEndsWord=*/false,
    /*rightStopsAtAllUppercase=*/false,
};

}  // namespace

Entity* recognizeFRPersonName(Token* touched) {
  static const PersonNameRecognizer recognizer(kFrenchWords);
  return recognizer.recognize(touched);
}

}  // namespace orvik
