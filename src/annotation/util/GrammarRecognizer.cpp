// A grammar recogniser: compiles a GrammarDefinition once and turns the
// engine's match into an entity (see GrammarRecognizer.h for how a recogniser
// uses it, GrammarUtils.h for the matching).
#include "annotation/util/GrammarRecognizer.h"

#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {

// The compiled types of the definition, by name. The recogniser owns them:
// they go with its grammar, which is released when the recogniser is (at
// process exit for the function-local statics of the recognisers). Freeing
// them together keeps leak checkers quiet and lets a test build a recogniser
// of its own.
struct GrammarRecognizer::Types {
  ~Types() {
    for (auto& entry : table) delete entry.second;
  }
  GrammarTypeTable table;
};

namespace {

std::vector<oString> toStrings(const std::vector<const char*>& names) {
  std::vector<oString> result;
  result.reserve(names.size());
  for (const char* name : names) {
    if (name != nullptr) result.emplace_back(name);
  }
  return result;
}

}  // namespace

GrammarRecognizer::GrammarRecognizer(const GrammarDefinition& definition,
                                     const char* type, const char* language)
    : types_(new Types),
      grammar_(nullptr),
      entityType_(type != nullptr ? type : ""),
      language_(language != nullptr ? language : "") {
  for (const GrammarType& entry : definition.types) {
    if (entry.name == nullptr) continue;
    oString name(entry.name);
    // A name defined twice keeps its first pattern, as the grammar's author
    // listed it first.
    if (types_->table.count(name) != 0) continue;
    oRegex* expression =
        entry.pattern != nullptr ? oRegex::create(entry.pattern, true) : nullptr;
    types_->table.emplace(name, expression);
  }
  grammar_ = GrammarUtils::build(toStrings(definition.standalone),
                                 toStrings(definition.anchors),
                                 toStrings(definition.rules), types_->table);
}

GrammarRecognizer::~GrammarRecognizer() {
  // The grammar points at the expressions: it goes first.
  delete grammar_;
  delete types_;
}

std::vector<Token*> GrammarRecognizer::match(Token* touched) const {
  std::vector<Token*> tokens;
  GrammarUtils::match(grammar_, &tokens, touched);
  return tokens;
}

Entity* GrammarRecognizer::recognize(Token* touched) const {
  return entityFromTokens(match(touched), entityType_, language_);
}

const oRegex* GrammarRecognizer::type(const char* name) const {
  if (name == nullptr) return nullptr;
  auto it = types_->table.find(oString(name));
  return it == types_->table.end() ? nullptr : it->second;
}

Entity* entityFromTokens(const std::vector<Token*>& tokens, const oString& type,
                         const oString& language) {
  if (tokens.empty() || tokens.front() == nullptr) return nullptr;
  // The matched tokens are contiguous, so the entity runs from the first to
  // the last of them.
  return tokens.front()->createEntity(type, language,
                                      static_cast<unsigned>(tokens.size() - 1));
}

}  // namespace orvik
