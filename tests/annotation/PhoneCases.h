// One row of a phone table, checked twice: the recogniser alone, and the
// whole analyzer in the language and country where that recogniser is the
// first phone format tried.
//
//   {"Call «( 555 ) 12|3-4567» now"}   a number: this span, this locale
//   {"Dial 555-1|234 today"}          no «…»: the recogniser answers null,
//                                      and whatever the analyzer answers
//                                      is not a phone of this locale
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Entity.h"
#include "LanguageDetector.h"
#include "Token.h"
#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {

struct PhoneCase {
  const char* marked;
};

// Where a recogniser is tried first.
struct PhoneSetting {
  Entity* (*recognizer)(Token*);
  const char* locale;
  Language language;
  const char* country;
};

inline void expectPhoneCase(const PhoneSetting& setting, const PhoneCase& row) {
  SCOPED_TRACE(row.marked);
  const Marked m = parseMarked(row.marked);
  ASSERT_GE(m.position, 0) << "the row marks no touch";

  const Found alone = recognizeMarked(setting.recognizer, m);
  const Found analyzed = analyzeMarked(m, setting.language, setting.country);
  if (!m.hasSpan()) {
    EXPECT_FALSE(alone.found) << "unexpected phone \"" << alone.span << "\"";
    EXPECT_FALSE(analyzed.type == kTypePhone && analyzed.language == setting.locale)
        << "the analyzer found \"" << analyzed.span << "\"";
    return;
  }
  for (const Found* f : {&alone, &analyzed}) {
    ASSERT_TRUE(f->found);
    EXPECT_EQ(f->type, kTypePhone);
    EXPECT_EQ(f->language, setting.locale);
    EXPECT_EQ(f->value, "");
    EXPECT_EQ(f->start, m.start) << "span \"" << f->span << "\"";
    EXPECT_EQ(f->end, m.end) << "span \"" << f->span << "\"";
  }
}

}  // namespace orvik
