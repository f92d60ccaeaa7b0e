// The grammar engine's matching semantics, on token lists built by hand.
//
// Each case is a marked line: tokens separated by single blanks, '|' before the
// touched token, «…» around the tokens the match must answer (no «…»: the
// match must answer nothing). The types are one table for every case:
//
//   a b p x y   the one-letter token of that name ("^a$" ...)
//   one         "^1$"
//   digit       "\d": a digit anywhere in the token
//   lower       "[a-z]": a lower-case letter anywhere in the token
//   zs          "z*": can match the empty string
//   word        "word": unanchored, for the whole-text (standalone) test
//   bad         a null expression (a pattern that did not compile)
// and "nosuch" is in no table.
#include "annotation/util/GrammarUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "regex/RegularExpression.h"
#include "common/String.h"
#include "support/HandTokens.h"
#include "support/LogCapture.h"

namespace orvik {
namespace {

// The type table shared by every case; the expressions live for the whole
// test program, as a recogniser's do.
const GrammarTypeTable& testTypes() {
  static const GrammarTypeTable* const table = [] {
    auto* types = new GrammarTypeTable;
    const char* const patterns[][2] = {
        {"a", "^a$"},     {"b", "^b$"},         {"p", "^p$"},         {"x", "^x$"},
        {"y", "^y$"},     {"one", "^1$"},       {"digit", "\\d"},     {"lower", "[a-z]"},
        {"zs", "z*"},     {"word", "word"},
    };
    for (const auto& entry : patterns) {
      (*types)[oString(entry[0])] = oRegex::create(entry[1], true);
    }
    (*types)[oString("bad")] = nullptr;
    return types;
  }();
  return *table;
}

std::vector<oString> strings(std::initializer_list<const char*> names) {
  std::vector<oString> result;
  for (const char* name : names) result.emplace_back(name);
  return result;
}

struct MatchCase {
  const char* what;
  std::vector<oString> standalone;
  std::vector<oString> anchors;
  std::vector<oString> rules;
  const char* tokens;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what << ": " << c.tokens; }

class GrammarMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(GrammarMatchTest, AnswersTheMarkedTokens) {
  const MatchCase& c = GetParam();
  LogCapture quiet;  // the table's null type is logged at every build
  std::unique_ptr<Grammar> grammar(
      GrammarUtils::build(c.standalone, c.anchors, c.rules, testTypes()));
  HandTokens tokens(c.tokens);
  ASSERT_NE(tokens.touched, nullptr) << "no touch mark in " << c.tokens;

  std::vector<Token*> result;
  GrammarUtils::match(grammar.get(), &result, tokens.touched);
  EXPECT_EQ(describeTokens(result), describeTokens(tokens.expected()));
  EXPECT_EQ(result, tokens.expected());
}

const MatchCase kMatchCases[] = {
    // Standalone types come before every rule.
    {"standalone whole text answers the token alone", strings({"word"}), strings({"word"}),
     strings({"word a"}), "«|word» a"},
    {"standalone needs the whole text; the rules still run", strings({"word"}),
     strings({"word"}), strings({"word a"}), "«|words a»"},
    {"standalone name without a type never matches", strings({"nosuch", "bad"}), {}, {},
     "|a"},

    // Anchors and the ends of the text.
    {"rule of the anchor type alone", {}, strings({"a"}), strings({"a"}), "x «|a» x"},
    {"touched token of no anchor type", {}, strings({"a"}), strings({"a b", "b"}), "a |b"},
    {"token of no type at all", {}, strings({"a"}), strings({"a"}), "|q"},
    {"first token of the text begins a match", {}, strings({"a"}), strings({"a b"}),
     "«|a b» x"},
    {"last token of the text ends a match", {}, strings({"b"}), strings({"a b"}), "x «a |b»"},
    {"leading optional elements at the start of the text", {}, strings({"a"}),
     strings({"x? y? a b"}), "«|a b»"},
    {"trailing optional elements at the end of the text", {}, strings({"b"}),
     strings({"a b x? y?"}), "«a |b»"},
    {"optional element taken at the start, the rest optional", {}, strings({"b"}),
     strings({"x? a? b"}), "«a |b»"},
    {"required element before the first token fails", {}, strings({"a"}), strings({"x a"}),
     "|a"},
    {"required element after the last token fails", {}, strings({"a"}), strings({"a x"}),
     "|a"},
    {"left side complete at the first token", {}, strings({"b"}), strings({"x a b"}),
     "«x a |b» y"},

    // Empty elements: passed over while there are tokens, required at the ends.
    {"unknown required name between tokens is passed over", {}, strings({"a"}),
     strings({"a nosuch b"}), "«|a b»"},
    {"type whose pattern failed behaves like an unknown name", {}, strings({"a"}),
     strings({"a bad b"}), "«|a b»"},
    {"unknown name does not take the token after it", {}, strings({"a"}),
     strings({"a nosuch"}), "«|a» b"},
    {"unknown required name after the last token fails", {}, strings({"a"}),
     strings({"a nosuch"}), "|a"},
    {"unknown required name before the first token fails", {}, strings({"a"}),
     strings({"nosuch a"}), "|a"},
    {"unknown optional names at both ends", {}, strings({"a"}),
     strings({"nosuch? a bad?"}), "«|a»"},
    {"anchor without a type is skipped", {}, strings({"nosuch", "bad", "a"}),
     strings({"nosuch", "bad", "a"}), "«|a»"},

    // Optional elements: greedy, and nothing is retried.
    {"a? b with a token of another type before b", {}, strings({"b"}), strings({"a? b"}),
     "x «|b»"},
    {"a? b with an a before b", {}, strings({"b"}), strings({"a? b"}), "«a |b»"},
    {"optional element that does not fit consumes nothing", {}, strings({"a"}),
     strings({"a x? b"}), "«|a b»"},
    {"x? x on a single x", {}, strings({"x"}), strings({"x? x"}), "«|x»"},
    {"x? x touching the second x takes both", {}, strings({"x"}), strings({"x? x"}),
     "«x |x»"},
    {"x? x touching the first x: only the second x anchors", {}, strings({"x"}),
     strings({"x? x"}), "«|x» x"},
    {"greedy optional to the right, no backtracking", {}, strings({"b"}),
     strings({"b digit? one"}), "|b 1"},
    {"greedy optional to the left, no backtracking", {}, strings({"b"}),
     strings({"one digit? b"}), "1 |b"},
    {"after a failed rule the next rule is tried", {}, strings({"b"}),
     strings({"b digit? one", "b digit"}), "«|b 1»"},
    {"required element that does not fit fails the attempt", {}, strings({"a"}),
     strings({"a x b"}), "|a b"},

    // Priorities.
    {"anchor types in list order (lower first)", {}, strings({"lower", "digit"}),
     strings({"digit x", "p lower x"}), "«p |a1 x»"},
    {"anchor types in list order (digit first)", {}, strings({"digit", "lower"}),
     strings({"digit x", "p lower x"}), "p «|a1 x»"},
    {"token of several anchor types is tried with each", {}, strings({"lower", "digit"}),
     strings({"digit x"}), "«|a1 x»"},
    {"a rule anchors only at the type the token was found to be", {}, strings({"lower"}),
     strings({"digit x"}), "|a1 x"},
    {"rules in list order", {}, strings({"a"}), strings({"a b", "x a b"}), "x «|a b»"},
    {"leftmost eligible position of a rule", {}, strings({"a"}), strings({"a b a"}),
     "a b «|a b a»"},
    {"later position when the leftmost fails", {}, strings({"a"}), strings({"a b a"}),
     "«a b |a»"},

    // The per-token test.
    {"a type matches anywhere inside the token", {}, strings({"digit"}),
     strings({"digit"}), "«|ab1»"},
    {"an empty first match is no match", {}, strings({"zs"}), strings({"zs"}), "|az"},
    {"a non-empty first match is a match", {}, strings({"zs"}), strings({"zs"}), "«|za»"},

    // Rule strings.
    {"runs of blanks and blanks at the ends", {}, strings({"a"}), strings({"  a   b  "}),
     "«|a b»"},
    {"rules without elements never match", {}, strings({"a"}), strings({"", "   ", "a"}),
     "«|a»"},
    {"only the last character marks an optional element", {}, strings({"a"}),
     strings({"a b??"}), "«|a» b"},
};

INSTANTIATE_TEST_SUITE_P(Table, GrammarMatchTest, ::testing::ValuesIn(kMatchCases));

TEST(GrammarUtilsTest, NullTypeIsLoggedAtBuild) {
  LogCapture log;
  std::unique_ptr<Grammar> grammar(
      GrammarUtils::build({}, strings({"a"}), strings({"a bad"}), testTypes()));
  ASSERT_EQ(log.count("Invalid regular expression passed for type:'bad'. Skipping it"), 1u);
  for (const LogLine& line : log.lines()) {
    if (line.message.find("type:'bad'") == std::string::npos) continue;
    EXPECT_EQ(line.priority, platform::kLogError);
    EXPECT_EQ(line.tag, "annotation/util/GrammarUtils(121) ");
  }
  ASSERT_EQ(grammar->rules.size(), 1u);
  ASSERT_EQ(grammar->rules[0].size(), 2u);
  EXPECT_TRUE(grammar->rules[0][1].element.isEmpty());
  EXPECT_FALSE(grammar->rules[0][1].optional);
}

TEST(GrammarUtilsTest, BuildResolvesNamesToExpressionIdentity) {
  std::unique_ptr<Grammar> grammar(GrammarUtils::build(
      strings({"word"}), strings({"a", "nosuch"}), strings({"a? b", "a"}), testTypes()));
  const oRegex* a = testTypes().at(oString("a"));
  ASSERT_EQ(grammar->anchors.size(), 2u);
  EXPECT_EQ(grammar->anchors[0].type(), a);
  EXPECT_TRUE(grammar->anchors[1].isEmpty());
  EXPECT_EQ(grammar->standalone.at(0).type(), testTypes().at(oString("word")));
  ASSERT_EQ(grammar->rules.size(), 2u);
  EXPECT_TRUE(grammar->rules[0][0].optional);
  EXPECT_TRUE(grammar->rules[0][0].element.isSameType(grammar->rules[1][0].element));
  EXPECT_FALSE(grammar->rules[0][1].optional);
}

TEST(GrammarUtilsTest, ElementIdentity) {
  std::unique_ptr<oRegex> first(oRegex::create("^a$", true));
  std::unique_ptr<oRegex> second(oRegex::create("^a$", true));
  const GrammarElement empty;
  EXPECT_FALSE(empty.isSameType(empty));
  EXPECT_FALSE(empty.isSameType(GrammarElement()));
  EXPECT_FALSE(empty.isSameType(GrammarElement(first.get())));
  EXPECT_TRUE(GrammarElement(first.get()).isSameType(GrammarElement(first.get())));
  // The same pattern compiled twice is two types.
  EXPECT_FALSE(GrammarElement(first.get()).isSameType(GrammarElement(second.get())));
}

TEST(GrammarUtilsTest, BadArgumentsAnswerNothing) {
  std::unique_ptr<Grammar> grammar(
      GrammarUtils::build({}, strings({"a"}), strings({"a"}), testTypes()));
  HandTokens tokens("|a");
  std::vector<Token*> result;
  GrammarUtils::match(nullptr, &result, tokens.touched);
  EXPECT_TRUE(result.empty());
  GrammarUtils::match(grammar.get(), &result, nullptr);
  EXPECT_TRUE(result.empty());
  GrammarUtils::match(grammar.get(), nullptr, tokens.touched);  // must not crash

  // A result left over from an earlier call is replaced, not extended.
  HandTokens other("|q");
  result = {other.touched};
  GrammarUtils::match(grammar.get(), &result, tokens.touched);
  EXPECT_EQ(result, std::vector<Token*>{tokens.touched});
  GrammarUtils::match(grammar.get(), &result, other.touched);
  EXPECT_TRUE(result.empty());
}

TEST(GrammarUtilsTest, TokenTests) {
  HandTokens tokens("|words");
  const oRegex* word = testTypes().at(oString("word"));
  EXPECT_TRUE(GrammarUtils::isOfType(word, tokens.touched));
  EXPECT_FALSE(matchesWhole(word, tokens.touched->getText()));
  EXPECT_FALSE(GrammarUtils::isOfType(nullptr, tokens.touched));
  EXPECT_FALSE(GrammarUtils::isOfType(word, nullptr));
}

// Anchors whose pattern's lengths, or first and last characters, rule a
// touched token out are not asked; the answers are those of the same grammar
// asked about every anchor, around the edges of the lengths and for texts
// that are not plain (case folding, a supplementary digit counting two
// units), before and after the grammar reads its anchors' characters.
TEST(GrammarUtilsTest, AnchorsRuledOutGiveTheSameAnswers) {
  GrammarTypeTable types;
  const char* const patterns[][2] = {{"two", "^\\d{2,3}$"},
                                     {"ss", "^(ss|x)$/i"},
                                     {"year", "\\d{4}"},
                                     {"sharp", "^\u00df$/i"},
                                     {"kelvin", "^[a-c]\u212a$/i"},
                                     {"han", "^[\u4e00-\u9fff]{2}$"}};
  for (const auto& entry : patterns) types[oString(entry[0])] = oRegex::create(entry[1], true);
  const std::vector<oString> names = strings({"two", "ss", "year", "sharp", "kelvin", "han"});
  std::unique_ptr<Grammar> filtered(GrammarUtils::build({}, names, names, types));
  Grammar everyAnchor = *filtered;
  everyAnchor.anchorSets.clear();
  const char* const texts[] = {"1", "12", "123", "1234", "12345", "a1234b", "a12", "12a", "s", "ss",
                               "SS", "sss", "x", "X", "xs", "\u00df", "\u1e9e", "1\U0001D7D82",
                               "\U0001D7D8\U0001D7D9", "1\u00e92", "ak", "BK", "c\u212a", "ck1",
                               "\u6211", "\u6211\u4eec", "\u6211\u4eec\u4eec"};
  for (int round = 0; round < 2 * static_cast<int>(PatternSet::kAsksBeforeReading);
       ++round) {
    int found = 0;
    for (const char* text : texts) {
      HandTokens tokens(std::string("|") + text);
      std::vector<Token*> expected, result;
      GrammarUtils::match(&everyAnchor, &expected, tokens.touched);
      GrammarUtils::match(filtered.get(), &result, tokens.touched);
      ASSERT_EQ(result, expected) << text << " in round " << round;
      found += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(found, 17);
  }
  for (auto& entry : types) delete entry.second;
}

}  // namespace
}  // namespace orvik
