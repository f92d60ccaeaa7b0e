// oRegex: the library's regular-expression type, owner of one compiled ICU
// expression.
//
// Patterns are ICU syntax, plus one convention: a pattern longer than two
// units that ends in "/i" is compiled case-insensitively, without those two
// characters ("/i" alone is taken literally).
//
//   oRegex* digits = oRegex::create("[0-9]+", true);
//   int start; unsigned length;
//   digits->find(u"ab12", &start, &length, 0);   // true, start 2, length 2
//   digits->find(u"ab12", &start, &length, 3);   // true, start 3, length 1
//   digits->matches(u"ab12", 0);                 // false: not the whole text
//   digits->matches(u"ab12", 2);                 // true: "12" to the end
//
// find succeeds on a match anywhere at or after from; matches only when the
// pattern covers everything from from to the end. A from at or past the end
// of the text (an empty text included) never matches, not even an empty
// pattern. A null expression matches nothing. Every answer is ICU's: the
// prefilter (Prefilter.h) answers most questions from the pattern itself,
// exactly as ICU would, and asks ICU the rest. The library's own patterns
// are LazyRegex (LazyRegex.h), compiled on first use and never null.
//
// Offsets: UTF-16 units for oString and char16_t/unsigned short texts, bytes
// for UTF-8 texts (const char*, std::string), code points for UTF-32 texts.
//
// Threads: find and matches are const and may be called on one object from
// any number of threads at once, without a lock. The compiled expression is a
// template that is never searched itself; each thread searches its own copy
// (uregex_clone), made on that thread's first search and kept for the
// thread's life or until the object dies. compile() and destruction must not
// overlap with searches on the same object.
//
// Nothing here throws.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "regex/PatternBounds.h"
#include "regex/Prefilter.h"
#include "common/String.h"

struct URegularExpression;

namespace orvik {

class oRegex {
 public:
  // Takes ownership of the expression (may be null).
  explicit oRegex(URegularExpression* expression);
  ~oRegex();
  oRegex(const oRegex&) = delete;
  oRegex& operator=(const oRegex&) = delete;

  // Compiles the pattern; null (and an error log naming ICU's status) when it
  // does not compile. The caller owns the result.
  static oRegex* create(const oString& pattern, bool caseSensitive = true);
  static oRegex* create(const unsigned int* pattern, bool caseSensitive = true);
  static oRegex* create(const unsigned short* pattern, bool caseSensitive = true);
  static oRegex* create(const char* pattern, bool caseSensitive = true);
  static oRegex* create(const std::string& pattern, bool caseSensitive = true);

  // Recompiles in place. On failure answers false, keeps the previous
  // expression and logs nothing.
  bool compile(const oString& pattern, bool caseSensitive = true);
  bool compile(const unsigned int* pattern, bool caseSensitive = true);
  bool compile(const unsigned short* pattern, bool caseSensitive = true);
  bool compile(const char* pattern, bool caseSensitive = true);
  bool compile(const std::string& pattern, bool caseSensitive = true);

  // The first match beginning at or after from: true with *start and *length
  // (0 for an empty match); otherwise false with *start = -1, *length = 0.
  // start and length may be null.
  bool find(oStringView text, int* start = nullptr, unsigned* length = nullptr,
            unsigned from = 0) const {
    // The prefilter, then ICU. The prefilter's first tier is inline: most
    // texts asked about are too short for most patterns, or begin as no
    // match can.
    if (!prefilter_->refusesAtOnce(Prefilter::kFind, text, from)) {
      switch (prefilter_->judge(Prefilter::kFind, text.data(), text.length(), from, start,
                                length)) {
        case Prefilter::Verdict::kMatch:
          return true;
        case Prefilter::Verdict::kAskIcu:
          return askIcu(this, Prefilter::kFind, text, from, start, length);
        case Prefilter::Verdict::kNoMatch:
          break;
      }
    }
    if (start != nullptr) *start = -1;
    if (length != nullptr) *length = 0;
    return false;
  }
  bool find(const unsigned short* text, int* start = nullptr, unsigned* length = nullptr,
            unsigned from = 0) const;
  // UTF-8 (up to the first NUL): offsets in bytes.
  bool find(const char* text, int* start = nullptr, unsigned* length = nullptr,
            unsigned from = 0) const;
  bool find(const std::string& text, int* start = nullptr, unsigned* length = nullptr,
            unsigned from = 0) const;
  // UTF-32 (up to textLength code points or the first 0): offsets in code points.
  bool find(const unsigned int* text, unsigned textLength, int* start = nullptr,
            unsigned* length = nullptr, unsigned from = 0) const;

  // Whether the pattern matches the whole text from from to its end. One
  // call for tiers 2 to 9 (find switches on the verdict inline instead: the
  // grammar engine's searches cost 1.5 M instructions a corpus pass less so,
  // while callers of matches, the walks, stay small enough to inline).
  bool matches(oStringView text, unsigned from = 0) const {
    return !prefilter_->refusesAtOnce(Prefilter::kMatches, text, from) &&
           prefilter_->answer(Prefilter::kMatches, text, from, nullptr, nullptr);
  }
  bool matches(const unsigned short* text, unsigned from = 0) const;
  bool matches(const char* text, unsigned from = 0) const;
  bool matches(const std::string& text, unsigned from = 0) const;
  bool matches(const unsigned int* text, unsigned textLength, unsigned from = 0) const;

  // Whether an expression is held.
  bool isValid() const { return static_cast<bool>(template_); }
  // The most code points a match can span, read from the pattern; kNpos when
  // the pattern cannot be read that way (or there is no expression). A text
  // of more than twice as many UTF-16 units can never match as a whole.
  unsigned longestMatch() const;
  // The lengths read from the pattern (unknown without an expression), for
  // callers that judge many texts against many patterns at once.
  PatternBounds bounds() const;
  // What a whole match can begin and end with (MatchEndings, read on the
  // first call); null when that is not known or rules nothing out.
  const MatchEndings* endings() const;
  // Its position automaton (WholeMatcher, read on the first call); null when
  // the pattern is not one it follows exactly.
  const WholeMatcher* automaton() const;
  // The compiled pattern (without a "/i" suffix) and whether it ignores case;
  // empty and false without an expression.
  oString pattern() const;
  bool isCaseInsensitive() const;

  // The shared, never-searched compiled form (defined in the .cpp).
  struct Template;

 private:
  class Searcher;

  // The questions the prefilter leaves (Prefilter::Search): the thread's
  // copy's last answer, or ICU's search.
  static bool askIcu(const void* regex, Prefilter::Question question, oStringView text,
                     unsigned from, int* start, unsigned* length);
  // Sets template_ and what is read from it.
  void hold(URegularExpression* expression);

  static const Prefilter& judgesNothing();

  std::shared_ptr<const Template> template_;
  // The template's prefilter, or one that judges nothing: never null.
  const Prefilter* prefilter_ = &judgesNothing();
};

// Whether regex matches the whole of text; false for a null regex (a
// pattern that did not compile). Inline, so that the expression's own quick
// refusals cost no call.
inline bool matchesWhole(const oRegex* regex, oStringView text) {
  return regex != nullptr && regex->matches(text, 0);
}

}  // namespace orvik
