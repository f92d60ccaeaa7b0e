// The pathological texts of the benchmarks (PathologicalBench.cpp touches
// them, WholeTextBench.cpp reads them whole), and the chains they are read in.
//
//   for (const Case& c : cases()) run(repeat(c.prefix, c.unit, 1 << 20));
#pragma once

#include <string>
#include <vector>

#include "LanguageDetector.h"
#include "common/String.h"

namespace orvik {
namespace bench {

// A text of exactly `units` UTF-16 units: `unit` repeated, after `prefix`.
inline oString repeat(const std::u16string& prefix, const std::u16string& unit, size_t units) {
  std::u16string text = prefix;
  while (text.size() < units) text += unit;
  text.resize(units);
  // Do not end on half a surrogate pair.
  if (!text.empty() && (text.back() & 0xFC00) == 0xD800) text.back() = u'x';
  return oString(text);
}

struct Case {
  const char* name;
  std::u16string prefix;
  std::u16string unit;
};

// What the compiled patterns repeat, and the runs that make them fail late.
inline const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"letters", u"", u"a"},                // e-mail local part, names, units
      {"digits", u"", u"1"},                 // the unit "number" alternation, phones, years
      {"digits-dots", u"", u"1."},           // decimals, dates "1.2.2013", end of sentence
      {"letters-dots", u"", u"a."},          // domains, "^.*\\..*\\.$"
      {"at-signs", u"", u"a@"},              // e-mail
      {"digit-dashes", u"", u"1-"},          // numeric dates, phone pieces
      {"digit-slashes", u"", u"1/"},         // numeric dates, house numbers "12/3"
      {"digit-colons", u"", u"1:"},          // times
      {"degrees", u"", u"1\u00b0"},          // coordinates
      {"url", u"http://", u"a"},             // web addresses
      {"url-dots", u"www.", u"a.a/"},        // web-address paths
      {"email-tail", u"a@", u"a."},          // the domain of an e-mail
      {"currency", u"$", u"1,"},             // amounts "1,299"
      {"capital-words", u"", u"Aaaa "},      // name runs
      {"one-char-words", u"", u"a "},        // 100,000s of tokens
      {"digit-words", u"", u"1 "},           // phone walks join digit tokens
      {"delimiters", u"", u", "},            // only delimiters
      {"words", u"", u"lorem ipsum dolor "}, // an ordinary long text
      {"line-feeds", u"", u"a\n"},           // every token a line start
      {"chinese", u"", u"\u6211"},           // one token an ideograph
      {"emoji", u"", u"\U0001F600"},         // supplementary characters
      {"mixed-scripts", u"", u"a\u0431\u03b3\u4e2d\u0645\u06391 "},  // "aбγ中مع1 ": CLD2's slowest
  };
  return all;
}

struct Chain {
  const char* name;
  Language language;
  const char* country;
};

inline const std::vector<Chain>& chains() {
  static const std::vector<Chain> all = {
      {"en_US", kEnglish, "US"}, {"en_GB", kEnglish, "GB"},
      {"de", kGerman, "DE"},     {"es", kSpanish, "ES"},
      {"fr", kFrench, "FR"},     {"zh", kChinese, "CN"},
      {"detected", kUnknownLanguage, "US"},
  };
  return all;
}

}  // namespace bench
}  // namespace orvik
