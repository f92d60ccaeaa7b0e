/*
 * Parses a marked row, runs it through a recogniser or the analyzer, and compares the result with
 * the marks. Both checks trace the row, so a failure names it, and a failed ASSERT ends only that
 * row's check. The random texts depend only on the pieces and the generator's state.
 */
#include "support/AddressCases.h"

#include <gtest/gtest.h>

#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {

namespace {

// Cuts by UTF-16 offsets before converting, since UTF-8 byte positions differ after any non-ASCII
// character.
std::string spanOf(const Marked& m) {
  if (!m.hasSpan()) return std::string();
  std::u16string units = m.text.substr(m.start, m.end - m.start);
  return oString(units.data(), static_cast<unsigned>(units.size())).toUTF8();
}

}  // namespace

void checkAddressRow(Entity* (*recognizer)(Token*), const char* locale, const std::string& row) {
  SCOPED_TRACE(row);
  const Marked m = parseMarked(row);
  const Found found = recognizeMarked(recognizer, m);
  if (!m.hasSpan()) {
    EXPECT_FALSE(found.found) << "unexpected address \"" << found.span << "\"";
    return;
  }
  ASSERT_TRUE(found.found) << "expected \"" << spanOf(m) << "\"";
  EXPECT_EQ(found.type, "address");
  EXPECT_EQ(found.language, locale);
  EXPECT_EQ(found.span, spanOf(m));
  // The offsets tell apart equal texts that occur twice in a row.
  EXPECT_EQ(found.start, m.start);
  EXPECT_EQ(found.end, m.end);
  EXPECT_EQ(found.value, "");
}

void checkAnalyzedRow(const std::string& row, Language language, const std::string& country,
                      const char* locale) {
  SCOPED_TRACE(row);
  const Marked m = parseMarked(row);
  const Found found = analyzeMarked(m, language, country);
  // Required of rows without a span too: the analyzer must return some entity.
  ASSERT_TRUE(found.found);
  if (!m.hasSpan()) {
    EXPECT_FALSE(found.type == "address" && found.language == locale)
        << "unexpected address \"" << found.span << "\"";
    return;
  }
  EXPECT_EQ(found.type, "address") << "got " << found.type << " \"" << found.span << "\"";
  EXPECT_EQ(found.language, locale);
  EXPECT_EQ(found.span, spanOf(m));
  EXPECT_EQ(found.start, m.start);
  EXPECT_EQ(found.end, m.end);
  EXPECT_EQ(found.value, "");
}

std::string randomPieces(const std::vector<const char*>& pieces, std::mt19937* random) {
  // The bounds are inclusive; pieces must not be empty, or size() - 1 wraps round.
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 24);
  std::string text;
  for (int n = count(*random); n > 0; --n) {
    if (!text.empty()) text += ' ';
    text += pieces[piece(*random)];
  }
  return text;
}

}  // namespace orvik
