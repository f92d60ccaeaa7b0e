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

struct Grammar::AnchorCharacters {
  // Bit a of first[c] (last[c]): anchor a may match a text whose whole is
  // found from 0 and that begins (ends) with the ASCII character c.
  struct Masks {
    uint64_t first[128];
    uint64_t last[128];
    uint64_t firstCjk;  // the anchors whose matches may begin with a CJK character
  };
  // Matches of the grammar before the masks are read.
  static constexpr uint32_t kMatchesBeforeReading = 16;

  // The masks, or null while the grammar is still young.
  const Masks* get(const Grammar& grammar) {
    const Masks* ready = masks.load(std::memory_order_acquire);
    if (ready != nullptr) return ready;
    if (matches.fetch_add(1, std::memory_order_relaxed) < kMatchesBeforeReading) return nullptr;
    std::call_once(once, [&] {
      read(grammar);
      masks.store(&owned, std::memory_order_release);
    });
    return &owned;
  }

 private:
  void read(const Grammar& grammar) {
    std::fill(std::begin(owned.first), std::end(owned.first), ~uint64_t{0});
    std::fill(std::begin(owned.last), std::end(owned.last), ~uint64_t{0});
    owned.firstCjk = ~uint64_t{0};
    const size_t count = std::min<size_t>(grammar.anchors.size(), 64);
    for (size_t a = 0; a < count; ++a) {
      const GrammarElement& anchor = grammar.anchors[a];
      if (anchor.isEmpty() || !anchor.type()->bounds().anchoredWhole) continue;
      const MatchEndings* endings = anchor.type()->endings();
      if (endings == nullptr || endings->nullable()) continue;
      const MatchEndings::Set& first = endings->firstCharacters();
      const MatchEndings::Set last = endings->lastCharacters();
      const uint64_t bit = uint64_t{1} << a;
      if (!first.cjk) owned.firstCjk &= ~bit;
      for (unsigned c = 0; c < 128; ++c) {
        if (!first.has(c)) owned.first[c] &= ~bit;
        if (!last.has(c)) owned.last[c] &= ~bit;
      }
    }
  }

  std::atomic<uint32_t> matches{0};
  std::once_flag once;
  std::atomic<const Masks*> masks{nullptr};
  Masks owned;
};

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

// Whether the text ends in a line terminator, before which ICU's "$" may
// match.
bool endsInLineTerminator(const oString& text) {
  if (text.empty()) return false;
  const char16_t last = text.back();
  return (last >= 0x0A && last <= 0x0D) || last == 0x85 || last == 0x2028 || last == 0x2029;
}

// Every unit below U+00C0 or a CJK character (one code point, with no case)
// and no line terminator at the end (see Grammar::Lengths).
bool isPlain(const oString& text) {
  for (char16_t unit : text) {
    if (unit >= 0xC0 && !isCjkCharacter(unit)) return false;
  }
  return !endsInLineTerminator(text);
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
  grammar->anchorLengths.reserve(grammar->anchors.size());
  for (const GrammarElement& anchor : grammar->anchors) {
    Grammar::Lengths lengths;
    const PatternBounds bounds = anchor.isEmpty() ? PatternBounds() : anchor.type()->bounds();
    if (bounds.known) {
      lengths.shortest = bounds.minLength;
      // A find from 0 of a pattern anchored at both ends matches the whole
      // text (a plain text has no final line terminator for "$" to stop at).
      if (bounds.anchoredWhole) lengths.longest = bounds.maxLength;
    }
    grammar->anchorLengths.push_back(lengths);
  }
  grammar->anchorCharacters = std::make_shared<Grammar::AnchorCharacters>();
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

  const oString& text = touched->getText();
  const size_t units = text.size();
  const bool plain = isPlain(text);
  const bool filtered = grammar->anchorLengths.size() == grammar->anchors.size();
  // The anchors the first and last characters leave (a find from 0 of an
  // anchored pattern is the whole text unless a line terminator ends it).
  uint64_t possible = ~uint64_t{0};
  if (grammar->anchorCharacters && units > 0 && !endsInLineTerminator(text)) {
    if (const Grammar::AnchorCharacters::Masks* masks = grammar->anchorCharacters->get(*grammar)) {
      if (text[0] < 128) {
        possible &= masks->first[text[0]];
      } else if (isCjkCharacter(text[0])) {
        possible &= masks->firstCjk;
      }
      if (text[units - 1] < 128) possible &= masks->last[text[units - 1]];
    }
  }
  // The anchors in their order: the first 64 by the bits left possible, the
  // rest one by one.
  const size_t count = grammar->anchors.size();
  if (count < 64) possible &= (uint64_t{1} << count) - 1;
  auto tryAnchor = [&](size_t a) {
    const GrammarElement& anchor = grammar->anchors[a];
    if (plain && filtered && !grammar->anchorLengths[a].admits(units)) return false;
    if (!isOfElement(anchor, touched)) return false;
    for (const GrammarRule& rule : grammar->rules) {
      for (size_t p = 0; p < rule.size(); ++p) {
        if (!isAnchorPosition(rule, p, anchor)) continue;
        if (attempt(rule, p, touched, result)) return true;
      }
      result->clear();
    }
    return false;
  };
  for (uint64_t bits = possible; bits != 0; bits &= bits - 1) {
    if (tryAnchor(static_cast<size_t>(__builtin_ctzll(bits)))) return;
  }
  for (size_t a = 64; a < count; ++a) {
    if (tryAnchor(a)) return;
  }
  result->clear();
}

}  // namespace GrammarUtils
}  // namespace orvik
