// The one piece every grammar recogniser stands on.
//
// A grammar recogniser is its grammar declared as constant data in its own
// unit plus one call (annotation/Coordinates.cpp is the model):
//
//   namespace {
//   const GrammarDefinition kCoordinates = {
//       /*types=*/{{"deg", u8"^[-\\+]?\\d+°$"}, {"sep", "^,$"}, ...},
//       /*standalone=*/{},
//       /*anchors=*/{"deg", "sep", ...},
//       /*rules=*/{"deg digit min float sec cardNS? sep? ...", ...},
//   };
//   }  // namespace
//
//   Entity* recognizeCoordinates(Token* touched) {
//     static const GrammarRecognizer recognizer(kCoordinates, kTypeCoordinates, kLocaleNone);
//     return recognizer.recognize(touched);
//   }
//
// The notation of types, anchors and rules, and how they match, is in
// GrammarUtils.h. Every pattern is compiled with oRegex::create(pattern, true):
// case-sensitive unless it ends in "/i". A pattern that does not compile is
// logged (by oRegex, then by the engine) and its name matches nothing; the
// rest of the grammar works.
//
// The function-local static builds the grammar exactly once, on the first
// request, even when several threads arrive together; afterwards it is only
// read. The compiled expressions are searched through oRegex, which gives
// every thread its own copy, so match() may run on any number of threads.
// The recogniser owns its grammar and expressions and frees them when it is
// destroyed (for the statics, at process exit).
#pragma once

#include <vector>

#include "Entity.h"
#include "Token.h"
#include "annotation/util/GrammarUtils.h"

namespace orvik {

// One named token type: a pattern compiled with oRegex::create(pattern, true),
// so it is case-sensitive unless it ends in "/i".
struct GrammarType {
  const char* name;
  const char* pattern;
};

// A grammar as data, in its defined order.
struct GrammarDefinition {
  std::vector<GrammarType> types;
  std::vector<const char*> standalone;
  std::vector<const char*> anchors;
  std::vector<const char*> rules;
};

class GrammarRecognizer {
 public:
  // Compiles the definition (GrammarUtils::build). type and language are the
  // entity type and locale tag of the entities it makes ("" for none).
  GrammarRecognizer(const GrammarDefinition& definition, const char* type,
                    const char* language);
  ~GrammarRecognizer();
  GrammarRecognizer(const GrammarRecognizer&) = delete;
  GrammarRecognizer& operator=(const GrammarRecognizer&) = delete;

  // The tokens of the first rule that fits around touched, in text order;
  // empty when nothing fits (GrammarUtils::match).
  std::vector<Token*> match(Token* touched) const;

  // A new entity (count 0) from the first matched token to the last, or null.
  Entity* recognize(Token* touched) const;

  // The compiled expression of one of the definition's types, or null (for a
  // recogniser that looks at the matched tokens again, such as the dates).
  const oRegex* type(const char* name) const;

  const Grammar* grammar() const { return grammar_; }

 private:
  struct Types;
  Types* types_;
  Grammar* grammar_;
  oString entityType_;
  oString language_;
};

// A new entity (count 0) over tokens.front() .. tokens.back(), or null when
// tokens is empty.
Entity* entityFromTokens(const std::vector<Token*>& tokens, const oString& type,
                         const oString& language);

}  // namespace orvik
