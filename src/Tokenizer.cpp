// Word tokenization.
//
// One pass over the code points of the text. The walk steps exactly as
// oStringIterator::nextChar32 does (a trail surrogate at the cursor is
// stepped over and stays inside whatever word surrounds it; any other
// unpaired surrogate reads as the code point 0, which joins the pending
// word), but without the iterator's log line: that line carries the whole
// text, so a text full of unpaired surrogates would cost time and log in the
// square of its length.
//
// Every decision is local: a class test per code point, at most two
// neighbours for the punctuation rule, and the last five units of the
// pending word for the abbreviation rule. So the pass is linear even for a
// megabyte without a single delimiter.
#include "Tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "annotation/util/WordSet.h"
#include "regex/LazyRegex.h"
#include "Token.h"

namespace orvik {

const unsigned Tokenizer::s_delimitersList[] = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0,
    0x1680, 0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
    0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x200C, 0x200E, 0x200F,
    0x2014, 0x2028, 0x2029, 0x202F, 0x205F, 0x2409, 0x240A, 0x240B,
    0x240C, 0x240D, 0x3000,
};

// Brackets and quotes.
const unsigned Tokenizer::s_groupCharactersList[] = {
    0x0022, 0x0028, 0x0029, 0x003C, 0x003E, 0x005B, 0x005D,
    0x007B, 0x007D, 0x201C, 0x201D, 0xFF08, 0xFF09,
};

const unsigned Tokenizer::s_punctuationsList[] = {
    0x0021, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F,
};

// A full stop after one of these keeps the word together.
const char16_t* const Tokenizer::s_abbreviationsList[] = {
    u"Dr.",   u"Mr.",   u"Ms.",  u"Mrs.",  u"Mme.",  u"DR.",   u"MR.",
    u"MS.",   u"MRS.",  u"MME.", u"Inc.",  u"Corp.", u"Jr.",   u"Sr.",
    u"U.S.",  u"U.K.",  u"U.N.", u"D.C.",  u"a.m.",  u"p.m.",  u"St.",
    u"Rev.",  u"Adm.",  u"Col.", u"Capt.", u"Maj.",  u"Lt.",   u"Sgt.",
    u"Pvt.",  u"Gov.",  u"Rep.", u"Pres.", u"N.Y.",  u"N.J.",  u"Mass.",
    u"Pa.",   u"Ariz.", u"Md.",  u"Ave.",  u"Blvd.", u"Hwy.",  u"Expy.",
    u"Rd.",   u"Ln.",   u"Circ.", u"Ct.",  u"Apt.",  u"P.O.",  u"Jan.",
    u"Feb.",  u"Mar.",  u"Apr.", u"Jun.",  u"Jul.",  u"Aug.",  u"Sep.",
    u"Oct.",  u"Nov.",  u"Dec.", u"Min.",  u"Prof.", u"Sept.", u"Okt.",
    u"Dez.",  u"Tel.",
};

// Titles, company forms, initials of places and street words: a sentence
// goes on after them. The month names and "Tel." are not here: a sentence
// may well end with "... in Jan."
const char16_t* const Tokenizer::s_notEndOfSentenceList[] = {
    u"Dr.",   u"Mr.",   u"Ms.",  u"Mrs.",  u"Mme.",  u"DR.",   u"MR.",
    u"MS.",   u"MRS.",  u"MME.", u"Inc.",  u"Corp.", u"Jr.",   u"Sr.",
    u"U.S.",  u"U.K.",  u"U.N.", u"D.C.",  u"a.m.",  u"p.m.",  u"St.",
    u"Rev.",  u"Adm.",  u"Col.", u"Capt.", u"Maj.",  u"Lt.",   u"Sgt.",
    u"Pvt.",  u"Gov.",  u"Rep.", u"Pres.", u"N.Y.",  u"N.J.",  u"Mass.",
    u"Pa.",   u"Ariz.", u"Md.",  u"Ave.",  u"Blvd.", u"Hwy.",  u"Expy.",
    u"Rd.",   u"Ln.",   u"Circ.", u"Ct.",  u"Apt.",  u"P.O.",  u"Co.",
    u"Prof.",
};

namespace {

// Bits of the class table of the Basic Multilingual Plane.
enum : uint8_t {
  kDelimiter = 1,
  kGroup = 2,
  kPunctuation = 4,
  kQuote = 8,        // apostrophes and single quotes
  kSeparatorRange = 16,  // Hangul Jamo, kana, CJK ideographs and the like
  kNewLine = 32,
  kAnySeparator = kGroup | kPunctuation | kQuote | kSeparatorRange,
  // A unit in none of the classes, which joins any word it meets: neither a
  // surrogate (its code point decides) nor U+0000 (see tokenize()). Its
  // low bits then hold the character flag it sets, not class bits.
  kPlainWord = 0x80,
};

constexpr unsigned kBmpSize = 0x10000;

// The character flags of a pending word, one bit each, as the token takes
// them.
constexpr uint8_t kDigitFlag = Token::kDigitFlag;
constexpr uint8_t kLowercaseFlag = Token::kLowercaseFlag;
constexpr uint8_t kUppercaseFlag = Token::kUppercaseFlag;
constexpr uint8_t kOtherFlag = Token::kOtherFlag;

struct Range {
  unsigned first;
  unsigned last;
};

// Scripts written without spaces: each of their characters is a token.
constexpr Range kSeparatorRanges[] = {
    {0x1100, 0x11FF}, {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0x3100, 0x318F},
    {0x31F0, 0x32FF}, {0x3400, 0x4DFF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF},
};
constexpr unsigned kQuotes[] = {0x0027, 0x0060, 0x2018, 0x2019};

bool isLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
unsigned combine(char16_t lead, char16_t trail) {
  return (static_cast<unsigned>(lead) << 10) + trail - ((0xD800u << 10) + 0xDC00u - 0x10000u);
}

// The code point whose first unit is at index (a lone surrogate is itself).
unsigned codePointAt(const oString& text, size_t index) {
  const char16_t unit = text[index];
  if (isLeadSurrogate(unit) && index + 1 < text.size() &&
      isTrailSurrogate(text[index + 1])) {
    return combine(unit, text[index + 1]);
  }
  return unit;
}

// The code point whose last unit is at index.
unsigned codePointEndingAt(const oString& text, size_t index) {
  const char16_t unit = text[index];
  if (isTrailSurrogate(unit) && index >= 1 && isLeadSurrogate(text[index - 1])) {
    return combine(text[index - 1], unit);
  }
  return unit;
}

// The class table is built from the lists above on first use; the
// function-local static makes that happen exactly once even when two
// threads tokenize at the same time. It is kept for the life of the process.
const uint8_t* classTable() {
  static const uint8_t* const table = [] {
    auto* bits = new uint8_t[kBmpSize]();
    auto mark = [bits](const auto& list, uint8_t bit) {
      for (unsigned c : list) bits[c] |= bit;
    };
    mark(Tokenizer::s_delimitersList, kDelimiter);
    mark(Tokenizer::s_groupCharactersList, kGroup);
    mark(Tokenizer::s_punctuationsList, kPunctuation);
    mark(kQuotes, kQuote);
    mark(Tokenizer::s_lineTerminatorsList, kNewLine);
    for (const Range& range : kSeparatorRanges) {
      for (unsigned c = range.first; c <= range.last; ++c) bits[c] |= kSeparatorRange;
    }
    for (unsigned c = 1; c < kBmpSize; ++c) {
      if (bits[c] != 0 || (c >= 0xD800 && c <= 0xDFFF)) continue;
      bits[c] = kPlainWord | (Tokenizer::isNumber(c)      ? kDigitFlag
                              : Tokenizer::isLowerCase(c) ? kLowercaseFlag
                              : Tokenizer::isUpperCase(c) ? kUppercaseFlag
                                                          : kOtherFlag);
    }
    return bits;
  }();
  return table;
}

// The class bits of an entry of the table: none for a plain word unit.
uint8_t classBits(uint8_t entry) { return (entry & kPlainWord) != 0 ? 0 : entry; }

// Code points above U+FFFF are in none of the lists.
uint8_t classOf(unsigned c) { return c < kBmpSize ? classBits(classTable()[c]) : 0; }

const WordSet& abbreviations() {
  static const WordSet set(Tokenizer::s_abbreviationsList);
  return set;
}

// s_notEndOfSentence.
const WordSet& notEndOfSentence() {
  static const WordSet set(Tokenizer::s_notEndOfSentenceList);
  return set;
}

const LazyRegex kSingleDigitAndFullStop{"^\\d\\.$"};
const LazyRegex kTwoFullStopsLastAtEnd{"^.*\\..*\\.$"};

// Neither a delimiter nor a separator: one look-up in the table for a code
// point of the Basic Multilingual Plane (beyond it there are no delimiters).
bool isWordCharacter(unsigned c) {
  if (c >= kBmpSize) return !Tokenizer::isSeparator(c);
  return (classOf(c) & (kDelimiter | kAnySeparator)) == 0;
}

}  // namespace

bool Tokenizer::isDelimiter(unsigned c) { return (classOf(c) & kDelimiter) != 0; }

bool Tokenizer::isSeparator(unsigned c) {
  if (c >= kBmpSize) {
    // CJK Unified Ideographs Extension B and the compatibility supplement.
    return (c >= 0x20000 && c <= 0x2A6DF) || (c >= 0x2F800 && c <= 0x2FA1F);
  }
  return (classOf(c) & kAnySeparator) != 0;
}

bool Tokenizer::isNewLine(unsigned c) { return (classOf(c) & kNewLine) != 0; }

bool Tokenizer::isGroup(unsigned c) { return (classOf(c) & kGroup) != 0; }

bool Tokenizer::isNumber(unsigned c) { return c >= 0x30 && c <= 0x39; }

bool Tokenizer::isUpperCase(unsigned c) {
  return (c >= 0x41 && c <= 0x5A) || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xDE);
}

bool Tokenizer::isLowerCase(unsigned c) {
  return (c >= 0x61 && c <= 0x7A) || (c >= 0xDF && c <= 0xF6) ||
         (c >= 0xF8 && c <= 0xFF);
}

bool Tokenizer::isPartOfWord(const oString& text, unsigned c, int index,
                             int wordStart) {
  if (c == '.') {
    if (isInitials(text, index) || isAbbreviation(text, index, wordStart)) return true;
  } else if (c != ':' && c != ',' && c != '"') {
    return false;
  }
  // "3.14", "12:30", "1,000", "5\"3": the mark sits between two word
  // characters. The neighbours are read as whole code points.
  if (index < 1) return false;
  const size_t i = static_cast<size_t>(index);
  if (i + 1 >= text.size()) return false;
  return isWordCharacter(codePointAt(text, i + 1)) &&
         isWordCharacter(codePointEndingAt(text, i - 1));
}

bool Tokenizer::isInitials(const oString& text, int index) {
  if (index < 1 || static_cast<size_t>(index) >= text.size()) return false;
  return isUpperCase(text[index - 1]) && text[index] == '.';
}

bool Tokenizer::isAbbreviation(const oString& text, int index, int wordStart) {
  if (wordStart < 0 || index < wordStart || static_cast<size_t>(index) >= text.size()) {
    return false;
  }
  // The word w = text[wordStart..index]. Besides the listed words, w counts
  // when its last occurrence of "Str." starts at |w| - 4, both sides taken
  // as unsigned 32-bit values with all ones for "no occurrence". That holds
  // for every w ending in "Str." and, since 3 - 4 wraps to all ones, for
  // every w of three units ("Co.", "10."). So the length and the last five
  // units decide, and a long word is never copied.
  const unsigned length = static_cast<unsigned>(index - wordStart) + 1;
  const char16_t* word = text.data() + wordStart;
  if (abbreviations().contains(oStringView(word, length))) return true;
  if (length == 3) return true;
  static constexpr char16_t kStr[] = {u'S', u't', u'r', u'.'};
  return length >= 4 && std::equal(std::begin(kStr), std::end(kStr), word + length - 4);
}

void Tokenizer::createNotEndOfSentenceList() { notEndOfSentence(); }

bool Tokenizer::endsSentence(oStringView t) {
  if (t.empty()) return false;
  const size_t n = t.size();
  const char16_t c = t[n - 1];
  if (c == '.' && n > 1) {
    if (n == 2 && kSingleDigitAndFullStop->matches(t)) return true;  // "1."
    // The pattern needs two full stops: most words ending in one have no other.
    if (std::count(t.begin(), t.end(), u'.') >= 2 && kTwoFullStopsLastAtEnd->matches(t)) {
      return false;  // "U.S.A."
    }
    if (n <= 2) return false;                                       // "a."
    return !notEndOfSentence().contains(t);                         // "Dr."
  }
  switch (c) {
    case '!':
    case '?':
    case ':':
    case ';':
    case '"':
    case ')':
      return true;
    default:
      // A lone full stop or comma.
      return n == 1 && (c == '.' || c == ',');
  }
}

namespace {

// Appends tokens as the tokenizer finds them: lets an opening bracket or a
// new line end the sentence of the token before it, and keeps what selecting
// the touched token needs.
class TokenAppender {
 public:
  // The tokens are cut from the list's text (TokenList(text)), each over
  // code points that are no delimiters, so no token begins or ends with a
  // unit that trimming removes: every such unit is a delimiter. units is
  // that text's first unit.
  TokenAppender(TokenList* list, const char16_t* units, unsigned position)
      : list_(list), units_(units), position_(position) {}

  // The four character flags of a word as bits (kDigitFlag ...).
  using Flags = uint8_t;

  // A word: units [start, end), which a word tokenizer's cut never starts
  // with "(".
  void appendWord(unsigned start, unsigned end, Flags flags, bool sentenceStart,
                  bool beginningOfLine, unsigned lineNumber) {
    Token* token =
        list_->emplaceCutTextToken(start, end, sentenceStart, beginningOfLine, lineNumber);
    token->setCharacterFlags(flags);
    // The token's text is units [start, end) as they are. Nearly every word
    // ends in a letter or digit, which ends no sentence; only a word ending
    // in one of the marks takes the test.
    if (mayEndSentence(units_[end - 1])) {
      token->setEndOfSentence(Tokenizer::isEndOfSenetence(token->getText()));
    }
    link(token, units_[start] == '(' || beginningOfLine, start);
  }

  // A separator c of one unit at start (never at the beginning of a line):
  // a lone mark of the list ends the sentence (isEndOfSenetence of a
  // one-unit text), and "(" the one before it.
  void appendSeparator(unsigned start, unsigned c, unsigned lineNumber) {
    Token* token = list_->emplaceCutTextToken(start, start + 1, true, false, lineNumber);
    token->setCharacterFlags(kOtherFlag);
    token->setEndOfSentence(mayEndSentence(c));
    link(token, c == '(', start);
  }

  // appendWord for a separator of two units (a pair of surrogates).
  void appendWideSeparator(unsigned start, unsigned end, unsigned lineNumber) {
    appendWord(start, end, kOtherFlag, true, false, lineNumber);
  }
  // Selects the token under the touch, or the nearer neighbour within two
  // units of a touch in white space; a tie selects nothing (the rule as
  // walking the tokens from the first one decides it).
  void selectTouched() const {
    const unsigned p = position_;
    // Tokens come in text order and do not overlap, so the first one after
    // the last one starting at or before the touch is its neighbour.
    Token* const after_ = atOrBefore_ != nullptr ? atOrBefore_->getNextToken() : first_;
    if (atOrBefore_ != nullptr && p < atOrBefore_->getEndOffset()) {
      atOrBefore_->setSelected(true);
      return;
    }
    if (after_ == nullptr) return;  // no token starts after the touch
    const unsigned d1 = after_->getStartOffset() - p;
    if (atOrBefore_ == nullptr) {
      if (d1 <= 2) after_->setSelected(true);
      return;
    }
    const unsigned d2 = p - atOrBefore_->getEndOffset();
    if (d1 < d2 && d1 <= 2) {
      after_->setSelected(true);
    } else if (d2 < d1 && d2 <= 2) {
      atOrBefore_->setSelected(true);
    }
  }

 private:
  TokenList* list_;
  const char16_t* units_;
  unsigned position_;
  // The units ".,!?:;\")", each ending a sentence as a text of its own
  // (isEndOfSenetence), and the last units of the only longer texts that
  // may: a bit each of a 64-bit mask, as all are below U+0040.
  static constexpr uint64_t kSentenceMarks =
      uint64_t{1} << '.' | uint64_t{1} << ',' | uint64_t{1} << '!' | uint64_t{1} << '?' |
      uint64_t{1} << ':' | uint64_t{1} << ';' | uint64_t{1} << '"' | uint64_t{1} << ')';
  static bool mayEndSentence(unsigned unit) {
    return unit < 64 && ((kSentenceMarks >> unit) & 1) != 0;
  }

  // Takes token as the last one (the list links it after the one before);
  // endsBefore ends the sentence of that one. Tokens come in text order and
  // do not overlap, so only the last one starting at or before the touch can
  // hold it: kept without a branch, as whether a token starts before the
  // touch is no pattern.
  void link(Token* token, bool endsBefore, unsigned start) {
    if (last_ != nullptr) {
      last_->setEndOfSentence(last_->isEndOfSentence() | endsBefore);
    } else {
      first_ = token;
    }
    last_ = token;
    atOrBefore_ = start <= position_ ? token : atOrBefore_;
  }

  Token* last_ = nullptr;
  Token* first_ = nullptr;
  // The last token starting at or before the touch.
  Token* atOrBefore_ = nullptr;
};

// The flag a word character sets: what isNumber, isLowerCase and
// isUpperCase answer, in that order, for the units they can accept (none
// past U+00FF), read once per word character; kOtherFlag beyond.
constexpr unsigned kLetterKinds = 0x100;

const uint8_t* letterKinds() {
  static const uint8_t* const table = [] {
    auto* kinds = new uint8_t[kLetterKinds];
    for (unsigned c = 0; c < kLetterKinds; ++c) {
      kinds[c] = Tokenizer::isNumber(c)      ? kDigitFlag
                 : Tokenizer::isLowerCase(c) ? kLowercaseFlag
                 : Tokenizer::isUpperCase(c) ? kUppercaseFlag
                                             : kOtherFlag;
    }
    return kinds;
  }();
  return table;
}

}  // namespace

scoped_refptr<TokenList> Tokenizer::tokenize(const oString& text, unsigned position) {
  try {
    scoped_refptr<TokenList> list(new TokenList(text));
    TokenAppender appender(list.get(), list->getText().data(), position);
    const uint8_t* const table = classTable();
    const size_t length = text.size();

    unsigned wordStart = 0;
    TokenAppender::Flags flags = 0;
    bool pending = false;  // the last code point joined the word at wordStart
    bool beginLine = true;
    unsigned lineCount = 0;

    const uint8_t* const kinds = letterKinds();
    const char16_t* const units = text.data();
    size_t cursor = 0;
    for (;;) {
      // A run of units that join the word whatever their neighbours (nearly
      // every unit of a text): one table read each, and the full step below
      // for the rest. U+0000 takes the full step, so the text's terminating
      // U+0000 ends the run without a test of the length per unit. The
      // kPlainWord bits gathered with the flags are dropped by the token.
      const char16_t* run = units + cursor;
      const char16_t* const runStart = run;
      for (;;) {
        const uint8_t entry = table[*run];
        if ((entry & kPlainWord) == 0) break;
        flags |= entry;
        ++run;
      }
      if (run != runStart) {
        pending = true;
        cursor = static_cast<size_t>(run - units);
      }
      // The cursor is at most the length here, and the text's terminating
      // U+0000 is no space: the length is tested only for other units.
      if (units[cursor] == ' ') {
        // The commonest end of a word, and what the full step below makes of
        // it: a delimiter that ends the pending word, no token, no new line.
        const unsigned i = static_cast<unsigned>(cursor);
        if (wordStart != i) {
          appender.appendWord(wordStart, i, flags, wordStart == position, beginLine, lineCount);
          flags = 0;
          beginLine = false;
        }
        wordStart = static_cast<unsigned>(++cursor);
        pending = false;
        continue;
      }
      if (cursor >= length) break;
      unsigned i = static_cast<unsigned>(cursor);
      unsigned c = text[cursor];
      if (c >= 0xD800 && c <= 0xDFFF) {
        // One step of oStringIterator::nextChar32: a trail surrogate at the
        // cursor is stepped over; an unpaired surrogate after it reads as 0.
        if (isTrailSurrogate(text[cursor]) && ++cursor >= length) break;
        i = static_cast<unsigned>(cursor);
        c = text[cursor];
        if (isLeadSurrogate(text[cursor]) && cursor + 1 < length &&
            isTrailSurrogate(text[cursor + 1])) {
          c = combine(text[cursor], text[cursor + 1]);
          ++cursor;
        } else if (isLeadSurrogate(text[cursor]) || isTrailSurrogate(text[cursor])) {
          c = 0;
        }
      }
      ++cursor;
      const unsigned next = static_cast<unsigned>(cursor);

      // One look-up in the class table for the three tests below (what
      // isDelimiter, isSeparator and isNewLine answer).
      const uint8_t bits = c < kBmpSize ? classBits(table[c]) : 0;
      const bool delim = (bits & kDelimiter) != 0;
      const bool sep = c < kBmpSize ? (bits & kAnySeparator) != 0 : isSeparator(c);
      if (!delim && (!sep || isPartOfWord(text, c, static_cast<int>(i),
                                          static_cast<int>(wordStart)))) {
        flags |= c < kLetterKinds ? kinds[c] : static_cast<uint8_t>(kOtherFlag);
        pending = true;
        continue;
      }

      if (wordStart != i) {
        appender.appendWord(wordStart, i, flags, wordStart == position, beginLine, lineCount);
        flags = 0;
        beginLine = false;
      }
      if (sep) {
        if (next == i + 1) {
          appender.appendSeparator(i, c, lineCount);
        } else {
          appender.appendWideSeparator(i, next, lineCount);
        }
      }
      if ((bits & kNewLine) != 0) {
        beginLine = true;
        if (c == 0x000A) ++lineCount;
      }
      wordStart = next;
      pending = false;
    }
    if (pending && wordStart < length) {
      appender.appendWord(wordStart, static_cast<unsigned>(length), flags, wordStart == position,
                          beginLine, lineCount);
    }

    appender.selectTouched();
    return list;
  } catch (const std::exception&) {
    // Only a failed allocation can land here; the text then has no tokens.
    return scoped_refptr<TokenList>(new (std::nothrow) TokenList());
  }
}

}  // namespace orvik
