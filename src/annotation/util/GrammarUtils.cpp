// The grammar engine (see GrammarUtils.h for the notation and the priorities).
//
// Build resolves every name once into a GrammarElement, so that matching only
// compares expression pointers and runs searches on single token texts.
//
// Match, for the touched token T:
//   1. the first standalone type whose expression matches T's whole text
//      answers T alone;
//   2. for each anchor type A that T is of, for each rule, for each position p
//      of the rule whose element is A (skipping an optional A directly
//      followed by another A, so that of 'x? x' only the second x anchors):
//      walk from p to the left, one token per matching element, then from p
//      to the right; optional and empty elements that do not match consume
//      nothing; a required element that does not match fails the attempt;
//      running out of tokens fails it unless every element still to do on
//      that side is optional. The first attempt that succeeds is the answer.
// Nothing is retried: an optional element that took a token keeps it even
// when a later element then fails.
#include "annotation/util/GrammarUtils.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "Token.h"
#include "platform/Log.h"

namespace orvik {

namespace GrammarUtils {
namespace {

constexpr char kLogPath[] = "annotation/util/GrammarUtils";
constexpr char16_t kBlank = u' ';
constexpr char16_t kOptionalMark = u'?';

GrammarElement resolve(const std::unordered_map<oString, GrammarElement, oStringHash>& elements,
                       const oString& name) {
  auto it = elements.find(name);
  return it == elements.end() ? GrammarElement() : it->second;
}

// Splits a rule string at blanks; runs of blanks give no names.
GrammarRule parseRule(const std::unordered_map<oString, GrammarElement, oStringHash>& elements,
                      const oString& rule) {
  GrammarRule result;
  size_t pos = 0;
  const size_t length = rule.size();
  while (pos < length) {
    while (pos < length && rule[pos] == kBlank) ++pos;
    size_t end = pos;
    while (end < length && rule[end] != kBlank) ++end;
    if (end > pos) {
      oString name(rule.substr(pos, end - pos));
      RuleElement element;
      // Only the last character marks an optional element ("a??" is an
      // optional "a?").
      if (name.back() == kOptionalMark) {
        element.optional = true;
        name.pop_back();
      }
      element.element = resolve(elements, name);
      result.push_back(element);
    }
    pos = end;
  }
  return result;
}

bool isOfElement(const GrammarElement& element, const Token* token) {
  return !element.isEmpty() && isOfType(element.type(), token);
}

// Whether elements [from, to) of the rule are all optional. An empty element
// that is required counts as required: it is passed over only while there are
// tokens to test.
bool allOptional(const GrammarRule& rule, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (!rule[i].optional) return false;
  }
  return true;
}

// One attempt of rule at anchor position p. On success result holds the
// matched tokens in text order.
bool attempt(const GrammarRule& rule, size_t p, Token* touched,
             std::vector<Token*>* result) {
  result->clear();

  // Leftward: the tokens are collected right to left and reversed afterwards,
  // which keeps the walk free of insertions at the front.
  Token* cursor = touched->getPreviousToken();
  for (size_t q = p; q-- > 0;) {
    if (cursor == nullptr) {
      if (!allOptional(rule, 0, q + 1)) return false;
      break;
    }
    const RuleElement& element = rule[q];
    if (isOfElement(element.element, cursor)) {
      result->push_back(cursor);
      cursor = cursor->getPreviousToken();
    } else if (!element.optional && !element.element.isEmpty()) {
      return false;
    }
  }
  std::reverse(result->begin(), result->end());
  result->push_back(touched);

  // Rightward, the same.
  cursor = touched->getNextToken();
  for (size_t q = p + 1; q < rule.size(); ++q) {
    if (cursor == nullptr) {
      if (!allOptional(rule, q, rule.size())) return false;
      break;
    }
    const RuleElement& element = rule[q];
    if (isOfElement(element.element, cursor)) {
      result->push_back(cursor);
      cursor = cursor->getNextToken();
    } else if (!element.optional && !element.element.isEmpty()) {
      return false;
    }
  }
  return true;
}

// Positions of the rule that may take the anchor: elements of the anchor's
// type, except an optional one directly followed by the same type (the later
// one anchors instead).
bool isAnchorPosition(const GrammarRule& rule, size_t p, const GrammarElement& anchor) {
  if (!rule[p].element.isSameType(anchor)) return false;
  if (rule[p].optional && p + 1 < rule.size() &&
      rule[p + 1].element.isSameType(rule[p].element)) {
    return false;
  }
  return true;
}

}  // namespace

bool isOfType(const oRegex* type, const Token* token) {
  if (type == nullptr || token == nullptr) return false;
  int start = -1;
  unsigned length = 0;
  // Only the first match counts: a pattern that can match the empty string
  // finds that at offset 0 and so does not make a token of its type.
  return type->find(token->getText(), &start, &length, 0) && length >= 1;
}

Grammar* build(const std::vector<oString>& standalone,
               const std::vector<oString>& anchors,
               const std::vector<oString>& rules,
               const GrammarTypeTable& types) {
  std::unordered_map<oString, GrammarElement, oStringHash> elements;
  for (const auto& entry : types) {
    if (entry.second == nullptr) {
      ORVIK_LOGE(kLogPath, 121, "Invalid regular expression passed for type:'%s'. Skipping it",
                 entry.first.toUTF8().c_str());
      continue;
    }
    elements.emplace(entry.first, GrammarElement(entry.second));
  }

  Grammar* grammar = new Grammar;
  grammar->rules.reserve(rules.size());
  for (const oString& rule : rules) grammar->rules.push_back(parseRule(elements, rule));
  grammar->anchors.reserve(anchors.size());
  for (const oString& name : anchors) grammar->anchors.push_back(resolve(elements, name));
  // The anchors, 64 to a set, for the question of which of them a touched
  // token may be of.
  for (size_t base = 0; base < grammar->anchors.size(); base += PatternSet::kMaxPatterns) {
    std::vector<const oRegex*> patterns;
    for (size_t a = base; a < grammar->anchors.size() && a < base + PatternSet::kMaxPatterns;
         ++a) {
      const GrammarElement& anchor = grammar->anchors[a];
      patterns.push_back(anchor.isEmpty() ? nullptr : anchor.type());
    }
    grammar->anchorSets.emplace_back(patterns);
  }
  grammar->standalone.reserve(standalone.size());
  for (const oString& name : standalone) grammar->standalone.push_back(resolve(elements, name));
  return grammar;
}

void match(const Grammar* grammar, std::vector<Token*>* result, Token* touched) {
  if (result == nullptr) return;
  result->clear();
  if (grammar == nullptr || touched == nullptr) return;

  for (const GrammarElement& element : grammar->standalone) {
    if (!element.isEmpty() && matchesWhole(element.type(), touched->getText())) {
      result->push_back(touched);
      return;
    }
  }

  // The anchors in their order, those of each set that the token may be of
  // (every one without sets).
  const oStringView text = touched->getText();
  const size_t count = grammar->anchors.size();
  for (size_t base = 0, set = 0; base < count; base += PatternSet::kMaxPatterns, ++set) {
    const size_t inSet = std::min(count - base, PatternSet::kMaxPatterns);
    uint64_t possible = inSet == 64 ? ~uint64_t{0} : (uint64_t{1} << inSet) - 1;
    if (set < grammar->anchorSets.size()) possible = grammar->anchorSets[set].mayFind(text);
    for (uint64_t bits = possible; bits != 0; bits &= bits - 1) {
      const size_t a = base + static_cast<size_t>(__builtin_ctzll(bits));
      const GrammarElement& anchor = grammar->anchors[a];
      if (!isOfElement(anchor, touched)) continue;
      for (const GrammarRule& rule : grammar->rules) {
        for (size_t p = 0; p < rule.size(); ++p) {
          if (!isAnchorPosition(rule, p, anchor)) continue;
          if (attempt(rule, p, touched, result)) return;
        }
        result->clear();
      }
    }
  }
  result->clear();
}

}  // namespace GrammarUtils
}  // namespace orvik
