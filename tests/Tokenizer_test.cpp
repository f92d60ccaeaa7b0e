#include "Tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/Marked.h"
#include "Token.h"

namespace orvik {
namespace {

constexpr unsigned kNoTouch = 0xFFFFFFFFu;

// One token as "text/flags": d l u o for the character flags, E end of
// sentence, S sentence-start mark, L beginning of line, #n line number n > 0.
std::string describe(const Token* token) {
  const auto* t = token;
  std::string s = t->getText().toUTF8() + "/";
  if (t->hasDigit()) s += 'd';
  if (t->hasLowercase()) s += 'l';
  if (t->hasUppercase()) s += 'u';
  if (t->hasOther()) s += 'o';
  if (t->isEndOfSentence()) s += 'E';
  if (t->hasSentenceStartMark()) s += 'S';
  if (t->isBeginningOfLine()) s += 'L';
  if (t->getLineNumber() > 0) s += "#" + std::to_string(t->getLineNumber());
  return s;
}

std::string describe(const TokenList& list) {
  std::string s;
  for (const auto& token : list) s += (s.empty() ? "" : " ") + describe(token.get());
  return s;
}

// Offsets cover the token's own units, links follow list order, and every
// token shares the one analysed text.
void expectWellFormed(const oString& text, const TokenList& list) {
  const Token* previous = nullptr;
  for (const auto& handle : list) {
    const auto* token = handle.get();
    ASSERT_LT(token->getStartOffset(), token->getEndOffset());
    ASSERT_LE(token->getEndOffset(), text.size());
    EXPECT_EQ(token->getPreviousToken(), previous);
    if (previous != nullptr) {
      EXPECT_EQ(previous->getNextToken(), token);
      EXPECT_LE(previous->getEndOffset(), token->getStartOffset());
      EXPECT_EQ(previous->getAnalysedText().data(), token->getAnalysedText().data());
    }
    EXPECT_EQ(token->getAnalysedText(), text);
    previous = token;
  }
  if (previous != nullptr) {
    EXPECT_EQ(previous->getNextToken(), nullptr);
  }
}

// First in this file, so that the tables are built while several threads
// ask for them at once (run under the thread sanitizer to see races).
TEST(TokenizerTest, ThreadsShareTheTables) {
  const oString text("Dr. Smith met U.S. Rep. Jones at 10. Then (again) on 12:30.");
  std::vector<std::thread> threads;
  std::vector<std::string> results(4);
  for (size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&text, &results, t] {
      results[t] = describe(*Tokenizer::tokenize(text, 4));
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string expected = describe(*Tokenizer::tokenize(text, 4));
  EXPECT_EQ(expected,
            "Dr./luoL Smith/luS met/l U.S./uo Rep./luo Jones/lu at/l 10./doE Then/luE (/oS "
            "again/l )/oES on/l 12:30/do ./oES");
  for (const std::string& result : results) EXPECT_EQ(result, expected);
}

struct TokenCase {
  const char* text;
  const char* tokens;
};

TEST(TokenizerTest, CutsTextIntoFlaggedTokens) {
  const TokenCase cases[] = {
      {"", ""},
      {"   ", ""},
      {"ab", "ab/lL"},
      // Abbreviations keep their full stop and do not end the sentence.
      {"Dr. Smith", "Dr./luoL Smith/lu"},
      {"It is 3.14 today.", "It/luL is/l 3.14/do today/l ./oES"},
      // Three units with a full stop count as an abbreviation, but "10."
      // is not in the list of words a sentence goes on after.
      {"Meet at 10. Then", "Meet/luL at/l 10./doE Then/lu"},
      {"Co. Ltd", "Co./luoL Ltd/lu"},
      {"Jan. 5", "Jan./luoEL 5/d"},
      {"HauptStr. 5", "HauptStr./luoEL 5/d"},
      {"Hauptstr. 5", "Hauptstr/luL ./oES 5/d"},
      // Initials.
      {"U.S.A. is", "U.S.A./uoL is/l"},
      {"J.R.R. Tolkien", "J.R.R./uoL Tolkien/lu"},
      {"A. b", "A./uoL b/l"},
      {"a. b", "a/lL ./oES b/l"},
      {"1. b", "1/dL ./oES b/l"},
      // Punctuation between two word characters stays inside.
      {"12:30 1,000 a.b 5\"3", "12:30/doL 1,000/do a.b/lo 5\"3/do"},
      {"12: 30", "12/dL :/oES 30/d"},
      {",5 5,", ",/oES 5/dL 5/d ,/oES"},
      {"x.\xE4\xB8\xAD", "x/lL ./oES \xE4\xB8\xAD/oS"},
      {"don't", "don/lL '/oS t/l"},
      {"A-B ABC1", "A-B/uoL ABC1/du"},
      {"Hi! Ok? a;b", "Hi/luL !/oES Ok/lu ?/oES a/l ;/oES b/l"},
      {"a , b", "a/lL ,/oES b/l"},
      // Brackets: "(" ends the sentence before it.
      {"x (y) z", "x/lEL (/oS y/l )/oES z/l"},
      {"(word)", "(/oES word/lL )/oES"},
      {"[a]{b}<c>", "[/oES a/lL ]/oS {/oS b/l }/oS </oS c/l >/oS"},
      // The em dash and the control pictures split words without a token.
      {"a\xE2\x80\x94" "b a\xE2\x90\x8A" "b", "a/lL b/l a/l b/l"},
      // Scripts without spaces: each ideograph or kana is a token; letters
      // outside Latin-1 are "other" and never split.
      {"\xED\x95\x9C\xEA\xB5\xAD\xE8\xAA\x9E", "\xED\x95\x9C\xEA\xB5\xAD/oL \xE8\xAA\x9E/oS"},
      {"\xF0\xA0\x80\x80\xF0\xA0\x80\x81", "\xF0\xA0\x80\x80/oS \xF0\xA0\x80\x81/oS"},
      {"\xCE\xB1\xCE\xB2\xCE\xB3 \xC3\x89mile \xC3\x9F", "\xCE\xB1\xCE\xB2\xCE\xB3/oL \xC3\x89mile/lu \xC3\x9F/l"},
      // U+10020 is not a blank although its low 16 bits are.
      {"a\xF0\x90\x80\xA0" "b", "a\xF0\x90\x80\xA0" "b/loL"},
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80/oL !/oES"},
      // Lines: a line terminator marks the next word and ends the sentence
      // of the word before; only line feeds are counted.
      {"one\ntwo\n\nthree", "one/lEL two/lEL#1 three/lL#3"},
      {"a\r\nb", "a/lEL b/lL#1"},
      {"a\rb\x0B" "c\x0C" "d", "a/lEL b/lEL c/lEL d/lL"},
      {"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d", "a/lEL b/lEL c/lEL d/lL"},
      {"a\n(b", "a/lEL (/oES#1 b/lL#1"},
      {"a\n. b", "a/lL ./oES#1 b/lL#1"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    const oString text(c.text);
    scoped_refptr<TokenList> list = Tokenizer::tokenize(text, kNoTouch);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->hasOneRef());
    EXPECT_EQ(describe(*list), c.tokens);
    expectWellFormed(text, *list);
  }
}

TEST(TokenizerTest, ControlAndSurrogateUnitsJoinWords) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> tokens;
  };
  const Case cases[] = {
      // U+0000 is an ordinary "other" character.
      {std::u16string(u"a\0b c", 5), {std::u16string(u"a\0b", 3), u"c"}},
      // An unpaired lead surrogate reads as U+0000 and stays in the word.
      {u"a\xD800" "b", {u"a\xD800" "b"}},
      {u"\xD800", {u"\xD800"}},
      // A lone trail surrogate is stepped over, inside whatever surrounds it.
      {u"a\xDC00" "b", {u"a\xDC00" "b"}},
      {u"a \xDC00", {u"a"}},
      {u"\xDC00", {}},
      {u"a \xDC00 b", {u"a", u"\xDC00", u"b"}},
      {u"\xDC00\xD83D\xDE00.", {u"\xDC00\xD83D\xDE00", u"."}},
      // Only one lone trail is stepped over; the next one reads as U+0000.
      {u"\xDC00\xDC00 .", {u"\xDC00\xDC00", u"."}},
  };
  LogCapture log;
  for (const Case& c : cases) {
    const oString text(c.text);
    SCOPED_TRACE(text.toUTF8());
    scoped_refptr<TokenList> list = Tokenizer::tokenize(text, kNoTouch);
    std::vector<std::u16string> texts;
    for (const auto& token : *list) texts.emplace_back(token->getText());
    EXPECT_EQ(texts, c.tokens);
    expectWellFormed(text, *list);
  }
  // Nothing is logged per surrogate: that would repeat the whole text.
  EXPECT_TRUE(log.lines().empty());
}

TEST(TokenizerTest, SelectsTouchedTokenOrNearNeighbour) {
  const char* cases[] = {
      "«Lu|nch» on",
      "«|Lunch» on",
      "Lunch «o|n»",
      "«Lunc|h» on",  // the last unit of a token
      // White space: the nearer token within 2 units; a tie selects nothing.
      "«Lunch»| on",
      "«ab»|  cd",
      "ab | cd",
      "«ab» |  cd",
      "ab  |«cd»",
      "ab  | «cd»",
      "«ab»  |    cd",   // d2 = 2 against d1 = 5
      "ab   |    cd",    // 3 and 4 away: too far
      "ab    |  «cd»",   // d1 = 2 against d2 = 4
      // Before the first token: at most 2 units.
      "|  «ab»",
      "| «ab»",
      "|   ab",
      // After the last token nothing, even right at its end.
      "ab|",
      "ab  |",
  };
  for (const char* marked : cases) {
    SCOPED_TRACE(marked);
    const Marked m = parseMarked(marked);
    scoped_refptr<TokenList> list =
        Tokenizer::tokenize(oString(m.text), static_cast<unsigned>(m.position));
    unsigned selected = 0;
    for (const auto& token : *list) selected += token->isSelected() ? 1 : 0;
    Token* token = list->getSelectedToken();
    if (!m.hasSpan()) {
      EXPECT_EQ(token, nullptr);
      continue;
    }
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(selected, 1u);
    EXPECT_EQ(token->getStartOffset(), static_cast<unsigned>(m.start));
    EXPECT_EQ(token->getEndOffset(), static_cast<unsigned>(m.end));
  }
}

TEST(TokenizerTest, TouchOnATrailSurrogateSelectsItsWord) {
  scoped_refptr<TokenList> list = Tokenizer::tokenize(oString(u"x \xD83D\xDE00y z"), 3);
  Token* token = list->getSelectedToken();
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->getStartOffset(), 2u);
  EXPECT_EQ(token->getEndOffset(), 5u);
}

TEST(TokenizerTest, PositionsOutsideTheTextSelectNothing) {
  for (unsigned position : {2u, 3u, 100u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    scoped_refptr<TokenList> list = Tokenizer::tokenize(oString("ab"), position);
    EXPECT_EQ(list->getSelectedToken(), nullptr) << position;
  }
  scoped_refptr<TokenList> empty = Tokenizer::tokenize(oString(), 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());
}

TEST(TokenizerTest, TouchOnAWordStartMarksASentenceStart) {
  // "Dr." does not end a sentence, so "Smith" begins one only when touched
  // on its first unit.
  scoped_refptr<TokenList> list = Tokenizer::tokenize(oString("Dr. Smith"), 5);
  EXPECT_FALSE(list->at(1)->isBeginningOfSentence());
  list = Tokenizer::tokenize(oString("Dr. Smith"), 4);
  EXPECT_TRUE(list->at(1)->isSelected());
  EXPECT_TRUE(list->at(1)->isBeginningOfSentence());
  EXPECT_TRUE(list->at(0)->isBeginningOfSentence());
}

struct EndCase {
  const char16_t* text;
  bool end;
};

TEST(TokenizerTest, EndOfSentence) {
  const EndCase cases[] = {
      {u"", false},        {u"1.", true},      {u"a.", false},
      {u"A.", false},      {u"..", false},     {u"U.S.A.", false},
      {u"a.b.", false},    {u"Dr.", false},    {u"Co.", false},
      {u"Prof.", false},   {u"P.O.", false},   {u"Jan.", true},
      {u"Tel.", true},     {u"10.", true},     {u"today.", true},
      {u"dr.", true},      {u".", true},       {u",", true},
      {u"a,", false},      {u"!", true},       {u"?", true},
      {u":", true},        {u";", true},       {u"\"", true},
      {u")", true},        {u"abc)", true},    {u"(", false},
      {u"abc", false},     {u"A.B", false},
      // \d is any decimal digit: ARABIC-INDIC DIGIT ONE.
      {u"\x0661.", true},
  };
  Tokenizer::createNotEndOfSentenceList();
  for (const EndCase& c : cases) {
    const oString text(c.text);
    EXPECT_EQ(Tokenizer::isEndOfSenetence(text), c.end) << text.toUTF8();
  }
}

TEST(TokenizerTest, AbbreviationReadsOnlyTheWordEnd) {
  struct Case {
    const char16_t* text;
    int index;
    int wordStart;
    bool abbreviation;
  };
  const Case cases[] = {
      {u"Dr.", 2, 0, true},         {u"x Mrs.", 5, 2, true},
      {u"Capt.", 4, 0, true},       {u"XCapt.", 5, 0, false},
      {u"Capt.", 4, 1, false},      // "apt." is not listed
      {u"Co.", 2, 0, true},         {u"10.", 2, 0, true},
      {u"ab.", 2, 0, true},         {u"a.", 1, 0, false},
      {u".", 0, 0, false},          {u"Str.", 3, 0, true},
      {u"Hauptstr.", 8, 0, false},  {u"Haupt-Str.", 9, 0, true},
      {u"abcd.", 4, 0, false},
      // Out-of-range arguments answer false.
      {u"Dr.", 3, 0, false},        {u"Dr.", 2, 3, false},
      {u"Dr.", 2, -1, false},       {u"Dr.", -1, -1, false},
  };
  for (const Case& c : cases) {
    const oString text(c.text);
    EXPECT_EQ(Tokenizer::isAbbreviation(text, c.index, c.wordStart), c.abbreviation)
        << text.toUTF8() << " " << c.index << " " << c.wordStart;
  }
}

TEST(TokenizerTest, PartOfWord) {
  struct Case {
    const char16_t* text;
    int index;
    int wordStart;
    bool part;
  };
  const Case cases[] = {
      {u"3.14", 1, 0, true},   {u"J.", 1, 0, true},    {u"a.", 1, 0, false},
      {u".5", 0, 0, false},    {u"a.(", 1, 0, false},  {u"a .b", 2, 2, false},
      {u"1,0", 1, 0, true},    {u"1:0", 1, 0, true},   {u"5\"3", 1, 0, true},
      {u"a;b", 1, 0, false},   {u"a!b", 1, 0, false},  {u"a'b", 1, 0, false},
      // Neighbours are whole code points: an ideograph beyond the BMP is a
      // separator like its BMP kin.
      {u"\xD840\xDC00.5", 2, 2, false},
      {u"\x4E2D.5", 1, 1, false},
      {u"x\xD83D\xDE00.5", 3, 0, true},
      {u"5.\xD840\xDC00", 1, 0, false},
  };
  for (const Case& c : cases) {
    const oString text(c.text);
    EXPECT_EQ(Tokenizer::isPartOfWord(text, text[c.index], c.index, c.wordStart), c.part)
        << text.toUTF8() << " " << c.index;
  }
}

TEST(TokenizerTest, CharacterClasses) {
  for (unsigned c : {0x09u, 0x0Au, 0x20u, 0x85u, 0xA0u, 0x1680u, 0x180Eu, 0x2000u, 0x200Au,
                     0x200Cu, 0x200Eu, 0x200Fu, 0x2014u, 0x2028u, 0x2029u, 0x202Fu, 0x205Fu,
                     0x2409u, 0x240Du, 0x3000u}) {
    EXPECT_TRUE(Tokenizer::isDelimiter(c)) << std::hex << c;
    EXPECT_FALSE(Tokenizer::isSeparator(c)) << std::hex << c;
  }
  for (unsigned c : {0x00u, 0x200Bu, 0x200Du, 0x2013u, 0x240Eu, 0x10020u, 0x10009u}) {
    EXPECT_FALSE(Tokenizer::isDelimiter(c)) << std::hex << c;
  }
  for (unsigned c : {0x22u, 0x28u, 0x3Eu, 0x7Du, 0x201Cu, 0xFF09u}) {
    EXPECT_TRUE(Tokenizer::isGroup(c)) << std::hex << c;
    EXPECT_TRUE(Tokenizer::isSeparator(c)) << std::hex << c;
  }
  for (unsigned c : {0x21u, 0x2Cu, 0x2Eu, 0x3Au, 0x3Bu, 0x3Fu, 0x27u, 0x60u, 0x2018u,
                     0x2019u, 0x1100u, 0x11FFu, 0x3040u, 0x30FFu, 0x3100u, 0x318Fu, 0x31F0u,
                     0x32FFu, 0x3400u, 0x4DFFu, 0x4E00u, 0x9FFFu, 0xF900u, 0xFAFFu, 0x20000u,
                     0x2A6DFu, 0x2F800u, 0x2FA1Fu}) {
    EXPECT_TRUE(Tokenizer::isSeparator(c)) << std::hex << c;
    EXPECT_FALSE(Tokenizer::isGroup(c)) << std::hex << c;
  }
  for (unsigned c : {0x2Du, 0x40u, 0x1200u, 0x3000u, 0x3190u, 0xFF10u, 0x2A6E0u, 0x1F600u,
                     0x10028u}) {
    EXPECT_FALSE(Tokenizer::isSeparator(c)) << std::hex << c;
  }
  for (unsigned c : {0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x85u, 0x2028u, 0x2029u}) {
    EXPECT_TRUE(Tokenizer::isNewLine(c)) << std::hex << c;
  }
  for (unsigned c : {0x09u, 0x20u, 0x240Au, 0x1000Au}) {
    EXPECT_FALSE(Tokenizer::isNewLine(c)) << std::hex << c;
  }
  // Latin-1 letters: × and ÷ are in neither case.
  EXPECT_TRUE(Tokenizer::isUpperCase(0xC0) && Tokenizer::isUpperCase(0xDE));
  EXPECT_TRUE(Tokenizer::isLowerCase(0xDF) && Tokenizer::isLowerCase(0xFF));
  EXPECT_FALSE(Tokenizer::isUpperCase(0xD7) || Tokenizer::isLowerCase(0xD7));
  EXPECT_FALSE(Tokenizer::isUpperCase(0xF7) || Tokenizer::isLowerCase(0xF7));
  EXPECT_FALSE(Tokenizer::isUpperCase(0x100) || Tokenizer::isLowerCase(0x101));
  EXPECT_FALSE(Tokenizer::isNumber(0x2F) || Tokenizer::isNumber(0x3A) ||
               Tokenizer::isNumber(0xFF10));
}

// A megabyte without a delimiter is one pass: each full stop looks at the
// end of the pending word only, never at a copy of it.
TEST(TokenizerTest, LongWordsTokenizeInOnePass) {
  const size_t kLength = 1 << 20;
  struct Case {
    std::u16string unit;
    size_t tokens;
  };
  const Case cases[] = {
      {u"a.", 1},                 // "a.a.a. ... a." then a final full stop token
      {u"A.", 1},                 // initials all the way
      {u"a", 1},
      {u"\xD800", 1},             // unpaired lead surrogates
      {u"\xDC00", 1},             // the first lone trail is stepped over
      {std::u16string(1, u'\0'), 1},
  };
  for (const Case& c : cases) {
    oString text;
    while (text.size() < kLength) text += oString(c.unit);
    scoped_refptr<TokenList> list = Tokenizer::tokenize(text, 12345);
    size_t expected = c.tokens;
    if (c.unit == u"a.") expected = 2;  // the last full stop stands alone
    EXPECT_EQ(list->size(), expected) << oString(c.unit).toUTF8();
  }
}


// The word lists answer exactly their members: each listed word, and words
// one unit away from one (a unit changed, added or dropped, or swapped for
// one outside ASCII with the same low byte), against a search of the list.
TEST(TokenizerTest, WordListsAnswerExactlyTheirMembers) {
  // The lists are declared without their sizes: 65 abbreviations and 50
  // words a sentence goes on after.
  const std::vector<std::u16string> abbreviations(Tokenizer::s_abbreviationsList,
                                                  Tokenizer::s_abbreviationsList + 65);
  const std::vector<std::u16string> goOn(Tokenizer::s_notEndOfSentenceList,
                                         Tokenizer::s_notEndOfSentenceList + 50);
  EXPECT_EQ(abbreviations.back(), u"Tel.");
  EXPECT_EQ(goOn.back(), u"Prof.");
  auto listed = [](const std::vector<std::u16string>& list, const std::u16string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  std::vector<std::u16string> words = abbreviations;
  words.insert(words.end(), goOn.begin(), goOn.end());
  std::vector<std::u16string> probes;
  for (const std::u16string& word : words) {
    probes.push_back(word);
    probes.push_back(u"x" + word);
    probes.push_back(word.substr(1));
    probes.push_back(word.substr(0, word.size() - 2) + u".");
    for (size_t i = 0; i + 1 < word.size(); ++i) {
      for (char16_t unit : {u'a', u'A', u'.', u'\0', char16_t(word[i] + 0x100),
                            char16_t(word[i] ^ 0x20), char16_t(word[i] + 0x80)}) {
        std::u16string probe = word;
        probe[i] = unit;
        probes.push_back(probe);
      }
    }
  }
  Tokenizer::createNotEndOfSentenceList();
  for (const std::u16string& probe : probes) {
    const oString text(probe);
    const int last = static_cast<int>(text.size()) - 1;
    // Besides the list, every word of three units and every word ending in
    // "Str." is an abbreviation.
    const bool abbreviation = listed(abbreviations, probe) ||
                              probe.size() == 3 ||
                              (probe.size() >= 4 && probe.substr(probe.size() - 4) == u"Str.");
    EXPECT_EQ(Tokenizer::isAbbreviation(text, last, 0), abbreviation) << text.toUTF8();
    // A text of more than two units ending in one full stop ends a sentence
    // unless it is listed.
    if (probe.size() > 2 && probe.back() == u'.' &&
        std::count(probe.begin(), probe.end(), u'.') == 1) {
      EXPECT_EQ(Tokenizer::isEndOfSenetence(text),
                !listed(goOn, probe))
          << text.toUTF8();
    }
  }
}

// The tokenizer's shortcuts (runs of ASCII word characters, token texts
// taken without trimming, selection decided while cutting) against the
// rules applied one code point at a time through the public class tests,
// on generated texts mixing the units where the shortcuts could go wrong:
// every ASCII class, the white space that trimming removes, the delimiters
// it keeps, Latin-1 letters, ideographs and unpaired surrogates.
namespace reference {

struct Cut {
  unsigned start, end;
  bool digit, lower, upper, other, sentenceStart, beginLine;
  unsigned line;
};

// The code point at or after *cursor, read as the word tokenizer walks.
bool next(const oString& text, size_t* cursor, unsigned* index, unsigned* c) {
  size_t i = *cursor;
  if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) ++i;
  if (i >= text.size()) return false;
  *index = static_cast<unsigned>(i);
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
      text[i] <= 0xDFFF) {
    *c = 0x10000 + ((unit - 0xD800u) << 10) + (text[i] - 0xDC00u);
    ++i;
  } else {
    *c = unit >= 0xD800 && unit <= 0xDFFF ? 0 : unit;
  }
  *cursor = i;
  return true;
}

std::string tokenize(const oString& text, unsigned p) {
  std::vector<Cut> cuts;
  Cut word{};
  bool pending = false, beginLine = true;
  unsigned lineCount = 0;
  size_t cursor = 0;
  unsigned i = 0, c = 0;
  while (next(text, &cursor, &i, &c)) {
    const unsigned after = static_cast<unsigned>(cursor);
    const bool delim = Tokenizer::isDelimiter(c);
    const bool sep = Tokenizer::isSeparator(c);
    if (!delim && (!sep || Tokenizer::isPartOfWord(text, c, static_cast<int>(i),
                                                   static_cast<int>(word.start)))) {
      if (Tokenizer::isNumber(c)) {
        word.digit = true;
      } else if (Tokenizer::isLowerCase(c)) {
        word.lower = true;
      } else if (Tokenizer::isUpperCase(c)) {
        word.upper = true;
      } else {
        word.other = true;
      }
      pending = true;
      continue;
    }
    if (word.start != i) {
      word.end = i;
      word.sentenceStart = word.start == p;
      word.beginLine = beginLine;
      word.line = lineCount;
      cuts.push_back(word);
      beginLine = false;
    }
    if (sep) cuts.push_back(Cut{i, after, false, false, false, true, true, false, lineCount});
    if (Tokenizer::isNewLine(c)) {
      beginLine = true;
      if (c == 0x0A) ++lineCount;
    }
    word = Cut{};
    word.start = after;
    pending = false;
  }
  if (pending && word.start < text.size()) {
    word.end = static_cast<unsigned>(text.size());
    word.sentenceStart = word.start == p;
    word.beginLine = beginLine;
    word.line = lineCount;
    cuts.push_back(word);
  }

  std::vector<oString> texts;
  std::vector<bool> ends;
  for (const Cut& cut : cuts) {
    oString t = text.substring(cut.start, cut.end - cut.start);
    t.trimWhiteSpace();
    texts.push_back(t);
    ends.push_back(Tokenizer::isEndOfSenetence(t));
    if (texts.size() > 1 && ((!t.empty() && t[0] == '(') || cut.beginLine)) {
      ends[ends.size() - 2] = true;
    }
  }
  size_t selected = cuts.size();
  for (size_t k = 0; k < cuts.size(); ++k) {
    if (cuts[k].start <= p && p < cuts[k].end) {
      selected = k;
      break;
    }
    if (cuts[k].start > p) {
      const unsigned d1 = cuts[k].start - p;
      if (k == 0) {
        if (d1 <= 2) selected = k;
        break;
      }
      const unsigned d2 = p - cuts[k - 1].end;
      if (d1 < d2 && d1 <= 2) {
        selected = k;
      } else if (d2 < d1 && d2 <= 2) {
        selected = k - 1;
      }
      break;
    }
  }
  std::string s;
  for (size_t k = 0; k < cuts.size(); ++k) {
    const Cut& cut = cuts[k];
    s += std::to_string(cut.start) + "-" + std::to_string(cut.end) + "[" +
         texts[k].toUTF8() + "]" + (cut.digit ? "d" : "") + (cut.lower ? "l" : "") +
         (cut.upper ? "u" : "") + (cut.other ? "o" : "") + (ends[k] ? "E" : "") +
         (cut.sentenceStart ? "S" : "") + (cut.beginLine ? "L" : "") + "#" +
         std::to_string(cut.line) + (k == selected ? "*" : "") + " ";
  }
  return s;
}

}  // namespace reference

std::string describeCuts(const TokenList& list) {
  std::string s;
  for (const auto& handle : list) {
    const auto* t = handle.get();
    s += std::to_string(t->getStartOffset()) + "-" + std::to_string(t->getEndOffset()) + "[" +
         t->getText().toUTF8() + "]" + (t->hasDigit() ? "d" : "") +
         (t->hasLowercase() ? "l" : "") + (t->hasUppercase() ? "u" : "") +
         (t->hasOther() ? "o" : "") + (t->isEndOfSentence() ? "E" : "") +
         (t->hasSentenceStartMark() ? "S" : "") + (t->isBeginningOfLine() ? "L" : "") + "#" +
         std::to_string(t->getLineNumber()) + (t->isSelected() ? "*" : "") + " ";
  }
  return s;
}

TEST(TokenizerTest, AgreesWithTheRulesTakenOneCodePointAtATime) {
  std::vector<std::u16string> pieces;
  for (char16_t c = 0; c < 0x80; ++c) pieces.push_back(std::u16string(1, c));
  for (const char16_t* piece :
       {u"\x0085", u"\x00A0", u"\x1680", u"\x180E", u"\x2000", u"\x200A", u"\x200B", u"\x200C",
        u"\x200D", u"\x200E", u"\x2014", u"\x2028", u"\x202F", u"\x205F", u"\x2409", u"\x3000",
        u"\x00C9", u"\x00DF", u"\x00D7", u"\x00FF", u"\x0100", u"\x03B1", u"\x201C", u"\x2019",
        u"\x4E2D", u"\xFF08", u"\xD83D\xDE00", u"\xD840\xDC00", u"\xD800", u"\xDC00",
        u"Dr", u"Str", u"Co", u"U", u"10", u"ab", u"Mrs", u"P.O", u"  ", u"\r\n"}) {
    pieces.push_back(piece);
  }
  // Letters and digits more often, as in real text.
  for (const char16_t* piece : {u"a", u"b", u"Q", u"7", u"word", u"Word", u"12"}) {
    for (int k = 0; k < 8; ++k) pieces.push_back(piece);
  }
  std::mt19937 random(20240611);
  for (int n = 0; n < 600; ++n) {
    std::u16string units;
    const size_t count = 1 + random() % 24;
    for (size_t k = 0; k < count; ++k) units += pieces[random() % pieces.size()];
    const oString text(units);
    for (unsigned p = 0; p <= text.size() + 2; ++p) {
      scoped_refptr<TokenList> list = Tokenizer::tokenize(text, p);
      ASSERT_EQ(describeCuts(*list), reference::tokenize(text, p))
          << "text " << text.toUTF8() << " touched at " << p;
      if (p == 0) expectWellFormed(text, *list);
    }
  }
}

}  // namespace
}  // namespace orvik
