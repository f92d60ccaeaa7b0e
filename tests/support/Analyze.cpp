/*
 * Turns a marked text into a Found: the text is cut into tokens around the touch, the selected
 * token goes to a recogniser or to the analyzer, and describe copies the answer out. No selected
 * token, a null answer and an entity that is no TextEntity all give the default Found.
 */
#include "support/Analyze.h"

#include "Analyzer.h"
#include "Tokenizer.h"
#include "common/String.h"
#include "text/TextAnalyzer.h"
#include "text/TokenList.h"

namespace orvik {
namespace {

// Takes the entity's reference and copies out what the tests compare.
Found describe(Entity* answer, const oString& text) {
  scoped_refptr<Entity> entity(answer);
  Found found;
  // The cast of a null pointer is null too, so one test covers both no answer and another kind of
  // entity.
  const TextEntity* span = dynamic_cast<const TextEntity*>(entity.get());
  if (!span) return found;
  found.found = true;
  found.start = static_cast<int>(span->getStartOffset());
  found.end = static_cast<int>(span->getEndOffset());
  found.type = span->getType().toUTF8();
  found.language = span->getLanguage().toUTF8();
  found.value = span->getValue().toUTF8();
  found.touchedWord = span->getTouchedWord().toUTF8();
  // Checked before the subtraction below: offsets 5 and 9 give a length of 4. With offsets out of
  // order or past the text, span stays empty though found is true.
  if (span->getStartOffset() <= span->getEndOffset() && span->getEndOffset() <= text.size()) {
    found.span = text.substring(span->getStartOffset(),
                                span->getEndOffset() - span->getStartOffset())
                     .toUTF8();
  }
  return found;
}

}  // namespace

Found recognizeMarked(Entity* (*recognizer)(Token*), const Marked& m) {
  const oString text(m.text);
  // Without any mark the position is -1, which the cast turns into the largest unsigned value.
  scoped_refptr<TokenList> tokens = Tokenizer::tokenize(text, static_cast<unsigned>(m.position));
  Token* touched = tokens ? tokens->getSelectedToken() : nullptr;
  if (!touched || !recognizer) return Found();
  return describe(recognizer(touched), text);
}

Found analyzeMarked(const Marked& m, Language language, const std::string& country) {
  const oString text(m.text);
  scoped_refptr<TokenList> tokens =
      tokenize(language, text, static_cast<unsigned>(m.position));
  Token* touched = tokens ? tokens->getSelectedToken() : nullptr;
  if (!touched) return Found();
  return describe(Analyzer::analyze(touched, language, oString(country)), text);
}

}  // namespace orvik
