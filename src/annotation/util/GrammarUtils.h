// The grammar engine: matches a short run of tokens around the touched token
// against rules made of named token types.
//
// A grammar is data:
//   - a type table: name -> compiled expression (oRegex::create(pattern, true));
//     a null entry (a pattern that did not compile) is allowed;
//   - a standalone list: types that make an entity of the touched token alone
//     when its whole text is of the type;
//   - an anchor list: the types, in order of preference, that the touched
//     token must be of for any rule to start from it;
//   - rules, in order of preference: type names separated by blanks, a
//     trailing '?' marking an element optional.
//       "degdig digit? min seccardNS degdig digit? min seccardEW"
//
// Matching, in a nutshell:
//   - a token is of a type when the type's expression finds a non-empty match
//     anywhere in the token's text (its first match must be non-empty); the
//     standalone test instead requires the whole text to match;
//   - every rule element is tested against exactly one token; tokens are never
//     joined;
//   - the touched token is the anchor: a rule is tried at each position whose
//     element is the anchor's type (leftmost first), extended to the left and
//     then to the right;
//   - optional elements take a token whenever it is of their type (greedy),
//     and nothing is ever retried: an attempt that fails later is abandoned
//     as a whole, and the next position, rule or anchor type is tried;
//   - a name without a compiled type (misspelt, or its pattern failed) is an
//     empty element: it is passed over without consuming a token, except that
//     a required one fails the attempt once the tokens on its side have run
//     out before it.
//
// Priorities: standalone types, then anchor types in list order, then rules in
// list order, then positions left to right. The first attempt that succeeds
// is the answer; its tokens are contiguous and contain the touched token.
//
// Most recognisers do not call this unit directly: GrammarRecognizer.h builds a
// grammar from constant data once and turns a match into an entity.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "regex/PatternSet.h"
#include "regex/RegularExpression.h"
#include "common/String.h"

namespace orvik {

class Token;

// Type name -> compiled expression. The engine only reads the expressions and
// never frees them: they belong to whoever built the table and must outlive
// every Grammar built from it.
using GrammarTypeTable = std::unordered_map<oString, oRegex*, oStringHash>;

// What one type name stands for: a compiled type or nothing (empty).
class GrammarElement {
 public:
  GrammarElement() = default;  // empty
  explicit GrammarElement(const oRegex* type) : type_(type) {}

  bool isEmpty() const { return type_ == nullptr; }
  const oRegex* type() const { return type_; }

  // Both are compiled types with the same expression object. An empty element
  // is the same as nothing, not even another empty element (or itself).
  bool isSameType(const GrammarElement& other) const {
    return type_ != nullptr && type_ == other.type_;
  }

 private:
  const oRegex* type_ = nullptr;
};

struct RuleElement {
  GrammarElement element;
  bool optional = false;
};

using GrammarRule = std::vector<RuleElement>;

// A compiled grammar: names are resolved at build time, so matching compares
// expression identities only. Immutable once built.
struct Grammar {
  std::vector<GrammarElement> standalone;
  std::vector<GrammarElement> anchors;
  std::vector<GrammarRule> rules;

  // The anchors in order, 64 to a set (filled by build): the regex layer
  // answers which of a set's patterns a touched token may be of, so that most
  // tokens meet most anchors of a large grammar without their patterns being
  // asked. Without sets every anchor is asked.
  std::vector<PatternSet> anchorSets;
};

namespace GrammarUtils {

// Compiles a grammar; the caller owns the result. Never fails as a whole: a
// type with a null expression is logged ("Invalid regular expression passed
// for type:'<name>'. Skipping it") and every use of its name, like every
// unknown name, becomes an empty element. A rule string without any name
// gives a rule without elements, which never matches.
Grammar* build(const std::vector<oString>& standalone,
               const std::vector<oString>& anchors,
               const std::vector<oString>& rules,
               const GrammarTypeTable& types);

// Fills result with the tokens of the first match around touched, in text
// order, or leaves it empty. The tokens stay the caller's. A null grammar,
// result or touched token answers nothing. result is cleared first.
//
// Example (types float = "^\d+(\.\d+)?$", signedfloat = "^[-+]?\d+(\.\d+)$",
// sep = "^,$"; anchors float, sep, signedfloat; rule "signedfloat sep
// signedfloat"): tokens '48.85' ',' '2.35', touching '2.35': as float no rule
// fits, as signedfloat the rule fits at position 2, giving all three tokens.
void match(const Grammar* grammar, std::vector<Token*>* result, Token* touched);

// The per-token test of the engine, for recognisers that look at matched
// tokens again: the expression's first match in the token's text is
// non-empty. A null expression or token is never of a type.
bool isOfType(const oRegex* type, const Token* token);

}  // namespace GrammarUtils
}  // namespace orvik
