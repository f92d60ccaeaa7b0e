// Proper names: one algorithm for every language, each language's words as
// data (see PersonNameEN, PersonNameES, PersonNameFR).
//
// A name is a run of capitalised words around the touched token ("Mr. John
// Smith", "Bank of America", "The White House"). Lowercase joining words may
// stand inside the run when capitalised words surround them: a connector
// directly ("Bank of America", "Johnson & Johnson"), a bridge word only in
// front of an article ("Bank of the West"). What was touched decides the
// answer:
//
//   "name"        a title and the two words after it ("Mr. John Smith"), the
//                 value being the text of the two words ("John Smith");
//   "nouns"       the run, without a sentence-opening word and the joining
//                 words right behind it ("White House", "Bank of America");
//   "a_beginning" the touched sentence-opening word itself ("The");
//   "a_bridge"    a touched joining word right behind a sentence-opening word.
//
// The entities carry no language tag. The word sets are built once, on the
// first request of their language (a function-local static), and only read
// afterwards, so any number of threads may recognise at once.
#pragma once

#include <vector>

#include "annotation/util/WordSet.h"
#include "common/String.h"
#include "text/TokenIndex.h"

namespace orvik {

class Entity;
class Token;

// The words one language uses around names, in their defined order.
struct PersonNameWords {
  // Capitalised words that often open a sentence and are no names.
  std::vector<const char*> sentenceStartWords;
  // Titles and forms of address in lowercase, with and without the final
  // period of an abbreviation: looked up with the token text lowercased.
  std::vector<const char*> titleWords;
  // Articles that may stand inside a name behind a bridge word.
  std::vector<const char*> articleWords;
  // Words that join two capitalised words when an article follows them.
  std::vector<const char*> bridgeWords;
  // Words that join two capitalised words directly.
  std::vector<const char*> connectorWords;
  // How a comma ends a run. English text keeps a quotation after its comma
  // (Smith," she said) and the word is separated when it ends in "," or ',"';
  // in Spanish and French only a lone "," separates.
  bool commaEndsWord;
  // English stops extending a run to the right at an all-uppercase word
  // ("John Smith NASA"); Spanish and French take it into the name.
  bool rightStopsAtAllUppercase;
};

class PersonNameRecognizer {
 public:
  explicit PersonNameRecognizer(const PersonNameWords& words);
  PersonNameRecognizer(const PersonNameRecognizer&) = delete;
  PersonNameRecognizer& operator=(const PersonNameRecognizer&) = delete;

  // A new entity (count 0) of type "name", "nouns", "a_beginning" or
  // "a_bridge" around touched, or null.
  Entity* recognize(Token* touched) const;

 private:

  static bool contains(const WordSet& set, const Token* t);

  bool isConnector(const Token* t) const;
  bool isBridgeBeforeArticle(const Token* t) const;
  bool isArticleAfterBridge(const Token* t) const;
  bool isNamePart(const Token* t) const;
  bool isSeparated(const Token* t) const;
  bool isTitle(const Token* t) const;
  bool extendsNameLeft(const Token* c) const;
  bool extendsNameRight(const Token* c) const;

  const WordSet sentenceStartWords_;
  const WordSet titleWords_;
  const WordSet articleWords_;
  const WordSet bridgeWords_;
  const WordSet connectorWords_;
  const bool commaEndsWord_;
  const bool rightStopsAtAllUppercase_;
  // The tokens that end a run walking left (that extend no name to the left)
  // and walking right: kinds of this recogniser's words (text/TokenIndex.h).
  const TokenKind leftEnd_ = {"end of a name run, walking left"};
  const TokenKind rightEnd_ = {"end of a name run, walking right"};
};

}  // namespace orvik
