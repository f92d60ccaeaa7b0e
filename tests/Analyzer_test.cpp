/*
 * Checks which recognisers Analyzer chains for a language and country, and what entity comes out
 * for a touched token. The expected chain is built here as a head chosen by language, with country
 * steps for some, plus a shared tail; names whose header is absent from the build are dropped
 * before it is compared with Analyzer::chain. The remaining tests run marked sample texts through
 * analyzeMarked and check the type, span and touched word.
 */
#include "Analyzer.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tokenizer.h"
#include "support/Analyze.h"
#include "support/Marked.h"

namespace orvik {
namespace {

// The recognisers whose unit exists in this tree: each of them must stand in
// every chain it belongs to, in its place.
std::set<std::string> builtRecognizers() {
  // Each name goes in only if its header is found at compile time. The spelling must match what
  // Analyzer::chain reports: a name missing or misspelt here is filtered out of the expected
  // chain, and the comparison then fails if the real chain has it. A new recogniser therefore
  // needs an entry here as well as a place in the expected lists.
  std::set<std::string> names;
#if __has_include("annotation/PhoneUS.h")
  names.insert("recognizeUSPhone");
#endif
#if __has_include("annotation/PhoneGB.h")
  names.insert("recognizeGBPhone");
#endif
#if __has_include("annotation/PhoneNZ.h")
  names.insert("recognizeNZPhone");
#endif
#if __has_include("annotation/PhoneDE.h")
  names.insert("recognizeDEPhone");
#endif
#if __has_include("annotation/PhoneES.h")
  names.insert("recognizeESPhone");
#endif
#if __has_include("annotation/PhoneFR.h")
  names.insert("recognizeFRPhone");
#endif
#if __has_include("annotation/PhoneCN.h")
  names.insert("recognizeCNPhone");
#endif
#if __has_include("annotation/AddressUS.h")
  names.insert("recognizeUSAddress");
#endif
#if __has_include("annotation/AddressGB.h")
  names.insert("recognizeGBAddress");
#endif
#if __has_include("annotation/AddressIE.h")
  names.insert("recognizeIEAddress");
#endif
#if __has_include("annotation/AddressNZ.h")
  names.insert("recognizeNZAddress");
#endif
#if __has_include("annotation/AddressDE.h")
  names.insert("recognizeDEAddress");
#endif
#if __has_include("annotation/AddressNL.h")
  names.insert("recognizeNLAddress");
#endif
#if __has_include("annotation/AddressES.h")
  names.insert("recognizeESAddress");
#endif
#if __has_include("annotation/AddressFR.h")
  names.insert("recognizeFRAddress");
#endif
#if __has_include("annotation/DateTimeUS.h")
  names.insert("recognizeUSDateTime");
#endif
#if __has_include("annotation/DateTimeGB.h")
  names.insert("recognizeGBDateTime");
#endif
#if __has_include("annotation/DateTimeDE.h")
  names.insert("recognizeDEDateTime");
#endif
#if __has_include("annotation/DateTimeES.h")
  names.insert("recognizeESDateTime");
#endif
#if __has_include("annotation/DateTimeFR.h")
  names.insert("recognizeFRDateTime");
#endif
#if __has_include("annotation/Coordinates.h")
  names.insert("recognizeCoordinates");
#endif
#if __has_include("annotation/UnitEN.h")
  names.insert("recognizeENUnit");
#endif
#if __has_include("annotation/UnitES.h")
  names.insert("recognizeESUnit");
#endif
#if __has_include("annotation/CurrencyUS.h")
  names.insert("recognizeUSCurrency");
#endif
#if __has_include("annotation/CurrencyDE.h")
  names.insert("recognizeDECurrency");
#endif
#if __has_include("annotation/CurrencyES.h")
  names.insert("recognizeESCurrency");
#endif
#if __has_include("annotation/CurrencyFR.h")
  names.insert("recognizeFRCurrency");
#endif
#if __has_include("annotation/Email.h")
  names.insert("recognizeEmail");
#endif
#if __has_include("annotation/Twitter.h")
  names.insert("recognizeTwitter");
#endif
#if __has_include("annotation/Url.h")
  names.insert("recognizeUrl");
#endif
#if __has_include("annotation/PersonNameEN.h")
  names.insert("recognizeENPersonName");
#endif
#if __has_include("annotation/PersonNameES.h")
  names.insert("recognizeESPersonName");
#endif
#if __has_include("annotation/PersonNameFR.h")
  names.insert("recognizeFRPersonName");
#endif
  return names;
}

using Names = std::vector<std::string>;

// The left operand is taken by value, so appending never alters a shared list such as
// kForeignPhones. Order and repeats are kept, and the chain comparison depends on both.
Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The common tail, with its three conditional steps.
Names tail(Language language, const std::string& country) {
  Names names = {"recognizeGBAddress", "recognizeIEAddress", "recognizeUSAddress"};
  // The Spanish and French heads already hold their own address step, so the tail leaves it out
  // for that language.
  if (language != kSpanish) names.push_back("recognizeESAddress");
  if (language != kFrench) names.push_back("recognizeFRAddress");
  names = names + Names{"recognizeNLAddress", "recognizeNZAddress"};
  // The country alone adds this step, whatever the language, and it must come before
  // recognizeGBDateTime.
  if (country == "US") names.push_back("recognizeUSDateTime");
  return names + Names{"recognizeCoordinates", "recognizeGBDateTime", "recognizeENUnit",
                       "recognizeUSCurrency", "recognizeEmail", "recognizeTwitter",
                       "recognizeUrl", "recognizeENPersonName"};
}

Names phonesByCountry(const std::string& country) {
  // The same three steps come back for every country; only their order changes. Anything but an
  // exact "GB" or "NZ", including "" and "us", gets the US-first order.
  if (country == "GB") return {"recognizeGBPhone", "recognizeUSPhone", "recognizeNZPhone"};
  if (country == "NZ") return {"recognizeNZPhone", "recognizeGBPhone", "recognizeUSPhone"};
  return {"recognizeUSPhone", "recognizeGBPhone", "recognizeNZPhone"};
}

Names addressesByCountry(const std::string& country) {
  // The tail names these steps again, so an English chain for "GB" expects recognizeGBAddress
  // twice: once here and once at the start of the tail.
  if (country == "GB") return {"recognizeGBAddress", "recognizeIEAddress", "recognizeNLAddress"};
  if (country == "IE") return {"recognizeIEAddress", "recognizeGBAddress", "recognizeNLAddress"};
  if (country == "NL") return {"recognizeNLAddress", "recognizeGBAddress", "recognizeIEAddress"};
  if (country == "NZ") return {"recognizeNZAddress"};
  return {};
}

// Shared by the English, unknown-language and default heads. The other heads write out their own
// phone order, as they put their own phone first or leave one out.
const Names kForeignPhones = {"recognizeESPhone", "recognizeFRPhone", "recognizeCNPhone",
                              "recognizeDEPhone"};

// The whole chain as the library's dispatch table describes it.
Names expectedChain(Language language, const std::string& country) {
  Names head;
  switch (language) {
    case kSpanish:
      head = {"recognizeESPhone", "recognizeESDateTime", "recognizeESCurrency",
              "recognizeESUnit", "recognizeESAddress", "recognizeESPersonName",
              "recognizeFRPhone", "recognizeCNPhone", "recognizeDEPhone", "recognizeDEAddress"};
      break;
    case kFrench:
      head = {"recognizeFRPhone", "recognizeFRDateTime", "recognizeFRCurrency",
              "recognizeFRAddress", "recognizeFRPersonName", "recognizeESPhone",
              "recognizeCNPhone", "recognizeDEPhone", "recognizeDEAddress"};
      break;
    case kGerman:
      head = {"recognizeDEPhone", "recognizeDEAddress", "recognizeDEDateTime",
              "recognizeDECurrency", "recognizeESPhone", "recognizeFRPhone", "recognizeCNPhone"};
      break;
    case kEnglish:
      // For "GB" this head has 3 + 4 + 3 + 1 = 11 steps and the tail adds 15, so 26 are expected
      // before the filter.
      head = phonesByCountry(country) + kForeignPhones + addressesByCountry(country) +
             Names{"recognizeDEAddress"};
      break;
    case kUnknownLanguage:
      // Unlike English, no address steps by country: the country changes only the phone order here
      // and, for "US", the date step in the tail.
      head = phonesByCountry(country) + kForeignPhones + Names{"recognizeDEAddress"};
      break;
    case kJapanese:
    case kKorean:
    case kChinese:
    case kChineseTraditional:
      // recognizeCNPhone is left out on purpose; ChainShapes checks its absence for Chinese.
      head = {"recognizeESPhone", "recognizeFRPhone", "recognizeDEPhone", "recognizeDEAddress"};
      break;
    default:
      // Languages without a case of their own, such as kDutch, end here.
      head = kForeignPhones + Names{"recognizeDEAddress"};
      break;
  }
  return head + tail(language, country);
}

TEST(AnalyzerTest, ChainsInTheirOrder) {
  const std::set<std::string> built = builtRecognizers();
  struct Case {
    Language language;
    const char* country;
  } cases[] = {
      {kSpanish, "ES"}, {kSpanish, "US"}, {kFrench, "FR"}, {kGerman, "DE"}, {kGerman, "US"},
      {kEnglish, "US"}, {kEnglish, "GB"}, {kEnglish, "IE"}, {kEnglish, "NL"}, {kEnglish, "NZ"},
      {kEnglish, "DE"}, {kEnglish, ""},   {kEnglish, "us"},  // compared exactly
      {kUnknownLanguage, "GB"}, {kUnknownLanguage, "NZ"}, {kUnknownLanguage, "US"},
      {kUnknownLanguage, ""}, {kJapanese, "US"}, {kKorean, ""}, {kChinese, "US"},
      {kChineseTraditional, ""}, {kDutch, "NL"}, {static_cast<Language>(1), ""},
      {static_cast<Language>(500), "US"},
  };
  for (const Case& c : cases) {
    Names expected;
    for (const std::string& name : expectedChain(c.language, c.country)) {
      // Filtering name by name keeps the order and the repeats of what remains.
      if (built.count(name)) expected.push_back(name);
    }
    Names actual;
    for (const char* name : Analyzer::chain(c.language, oString(c.country))) {
      actual.push_back(name);
    }
    EXPECT_EQ(actual, expected) << "language " << c.language << ", country " << c.country;
  }
}

TEST(AnalyzerTest, ChainShapes) {
  auto has = [](Language language, const char* country, const char* name) {
    for (const char* step : Analyzer::chain(language, oString(country))) {
      // Converting to std::string compares the characters; comparing two const char* would compare
      // addresses.
      if (std::string(step) == name) return true;
    }
    return false;
  };
  const std::set<std::string> built = builtRecognizers();
  // The guard is needed for the positive check, which could not hold in a build without this
  // recogniser.
  if (built.count("recognizeCNPhone")) {
    EXPECT_FALSE(has(kChinese, "CN", "recognizeCNPhone"));
    EXPECT_TRUE(has(kDutch, "NL", "recognizeCNPhone"));
  }
  if (built.count("recognizeUSDateTime")) {
    EXPECT_TRUE(has(kEnglish, "US", "recognizeUSDateTime"));
    EXPECT_FALSE(has(kEnglish, "DE", "recognizeUSDateTime"));
    // German text with country "US" has the step while English with "DE" has not: the country
    // decides, not the language.
    EXPECT_TRUE(has(kGerman, "US", "recognizeUSDateTime"));
  }
}

TEST(AnalyzerTest, FallbackIsTextOverTheTouchedToken) {
  // Every language and country: a plain word is "text" over itself.
  for (Language language : {kEnglish, kGerman, kFrench, kSpanish, kDutch, kUnknownLanguage,
                            kKorean, static_cast<Language>(77)}) {
    for (const char* country : {"US", "GB", "NZ", "IE", "NL", "DE", ""}) {
      // The guillemets enclose the expected span and the bar is the touch, here between "u" and
      // "i".
      Marked m = parseMarked("the «qu|ick» brown fox");
      Found found = analyzeMarked(m, language, country);
      // An assertion, not an expectation: the checks below mean nothing without an entity.
      ASSERT_TRUE(found.found) << language << country;
      EXPECT_EQ(found.type, "text");
      EXPECT_EQ(found.start, m.start);
      EXPECT_EQ(found.end, m.end);
      EXPECT_EQ(found.language, "");
      EXPECT_EQ(found.value, "");
      EXPECT_EQ(found.touchedWord, "quick");
      EXPECT_EQ(found.span, "quick");
    }
  }
  // Chinese and Japanese texts through their own tokenizers.
  Found chinese = analyzeMarked(parseMarked("我在«A|BC»公司"), kChinese, "");
  // The run "ABC" covers units 2 to 4 and is cut when the ideograph at 5 ends it, so a touch at 3
  // selects the whole run.
  EXPECT_EQ(chinese.type, "text");
  EXPECT_EQ(chinese.touchedWord, "ABC");
  Found japanese = analyzeMarked(parseMarked("日«|本»語"), kJapanese, "");
  // In the per-character cut the touch must equal a token's start; here both are 1.
  EXPECT_EQ(japanese.span, "本");
}

TEST(AnalyzerTest, NoTokenNoEntity) {
  EXPECT_EQ(Analyzer::analyze(nullptr, kEnglish, oString("US")), nullptr);
  // The touch is at 7, just past the last of 7 units, so no token contains it.
  EXPECT_FALSE(analyzeMarked(parseMarked("the fox|"), kEnglish, "US").found);
}

#if __has_include("annotation/PhoneUS.h")
TEST(AnalyzerTest, TouchedWordIsTheTouchedTokenAlone) {
  Marked m = parseMarked("Call «(650) 555-12|34» today");
  Found found = analyzeMarked(m, kEnglish, "US");
  ASSERT_TRUE(found.found);
  EXPECT_EQ(found.type, "phone");
  EXPECT_EQ(found.start, m.start);
  EXPECT_EQ(found.end, m.end);
  // The entity spans the whole number, but the touched word stops at the space after "(650)"; the
  // hyphen does not split it.
  EXPECT_EQ(found.touchedWord, "555-1234");
}
#endif

}  // namespace
}  // namespace orvik
