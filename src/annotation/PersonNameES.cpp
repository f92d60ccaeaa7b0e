// Spanish names join capitalised words with "de", "del" and the articles
// directly ("Universidad del Valle"), and with a bridge word before an article
// ("Banco de la Nación").
#include "annotation/PersonNameES.h"

#include "annotation/util/PersonName.h"

namespace orvik {

namespace {

const PersonNameWords kSpanishWords = {
    /*sentenceStartWords=*/{
        "Ahora", "Algún", "Algun", "Algunos", "Algunas", "Como", "Cuando", "De",
        "El", "En", "Es", "Esta", "Está", "Esto", "Desde", "Hay", "La", "Mi",
        "Mucho", "Pero", "Pues", "Sin embargo", "Su", "También", "Tambien",
        "Todo", "Un", "Una", "Por",
    },
    /*titleWords=*/{
        "sr", "sra", "srta", "dr", "dra", "prof", "profa", "sr.", "sra.",
        "srta.", "dr.", "dra.", "prof.", "profa.", "señor", "señora",
        "señorita", "doctor", "doctora", "profesor", "profesora",
    },
    /*articleWords=*/{
        "un", "una", "el", "la",
    },
    /*bridgeWords=*/{
        "de", "en", "y", "&",
    },
    /*connectorWords=*/{
        "de", "&", "del", "la", "un", "una",
    },
    /*commaEndsWord=*/false,
    /*rightStopsAtAllUppercase=*/false,
};

}  // namespace

Entity* recognizeESPersonName(Token* touched) {
  static const PersonNameRecognizer recognizer(kSpanishWords);
  return recognizer.recognize(touched);
}

}  // namespace orvik
