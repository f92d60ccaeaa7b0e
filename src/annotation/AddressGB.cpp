// A British address is found from its postcode: the postcode (and a country
// name after it, if any) ends the address; the walk to the left takes every
// capitalised word and connector ("Stratford upon Avon", "Tyne & Wear") and
// stops at the first other word. That word starts the address when it is a
// house number (or the number of a "PO Box") or when it opens the sentence;
// otherwise the address starts at the last word the walk took, so "I live in
// London SW1A 1AA" gives "London SW1A 1AA".
#include "annotation/AddressGB.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Entity.h"
#include "Token.h"
#include "annotation/util/AddressWalk.h"
#include "text/TokenIndex.h"
#include "regex/LazyRegex.h"
#include "regex/WholeRegex.h"
#include "regex/WholeRegexSet.h"
#include "common/String.h"

namespace orvik {

namespace {

// The postcode starts at the touched token or one of the 14 after it.
constexpr int kPostcodeSearchLimit = 15;
// A country name has at most three words ("Isle of Man").
constexpr int kCountryNameWords = 3;
// The walk to the left counts 14 tokens; the 15th ends it.
constexpr int kWalkLimit = 14;

// "SW1A", "W1", "M60", "EC1A": the outward code, in the order tried.
const WholeRegex kOutwardCodes[] = {
    WholeRegex{"[A-Za-z]{1,2}[0-9]{1,2}"},
    WholeRegex{"[A-Za-z]{1,2}[0-9][A-Za-z]"},
};

// "2AA": the inward code.
const WholeRegex kInwardCode{"[0-9][A-Za-z]{2}"};

// The search asks all three of nearly every token: the outward codes are
// bits 0 and 1 of its answer, the inward code bit 2.
const WholeRegexSet kCodes{{&kOutwardCodes[0], &kOutwardCodes[1], &kInwardCode}};
constexpr WholeRegexSet::Bits kOutwardBits = 0b011;
constexpr WholeRegexSet::Bits kInwardBit = 0b100;
static_assert(std::size(kOutwardCodes) == 2, "one bit of kOutwardBits an outward code");

const LazyRegex kHouseNumber{"\\d+(-\\d+)?"};

// Whether text is an inward code; the postcode search asks it of every token.
bool isInwardCode(oStringView text) { return kInwardCode.matches(text); }

// Whether the last three units of text are an inward code, judged on the
// units before the three are copied out.
[[gnu::always_inline]] inline bool endsWithInwardCode(oStringView text) {
  const size_t length = text.length();
  return length >= 3 && isAsciiDigit(text[length - 3]) && isAsciiLetter(text[length - 2]) &&
         isAsciiLetter(text[length - 1]) && isInwardCode(text.substr(length - 3));
}

bool isOutwardCode(oStringView text) { return (kCodes.matching(text) & kOutwardBits) != 0; }

// Postcodes outside the ordinary scheme (Girobank, Santa Claus, the overseas
// territories), with and without their space. The last two are written with
// the letter O, as they are given out.
constexpr const char* kSpecialPostcodes[] = {
    "GIR 0AA", "SAN TA1", "ASCN 1ZZ", "BIQQ 1ZZ", "FIQQ 1ZZ", "STHL 1ZZ",
    "SIQQ 1ZZ", "WC1H OEP", "GIR0AA", "SANTA1", "ASCN1ZZ", "BIQQ1ZZ",
    "FIQQ1ZZ", "STHL1ZZ", "SIQQ1ZZ", "WC1HOEP",
};

// What the list allows, read from it once (at compile time): the walk asks
// about every token and every pair of neighbours, and nearly all are ruled out
// by their lengths or first units before any text is joined or hashed.
struct SpecialPostcodeShape {
  size_t longest = 0;
  // Bit n: some entry has n units.
  uint32_t lengths = 0;
  // Bit n: some entry begins with the ASCII unit n (every entry is ASCII).
  uint64_t firstUnits[2] = {0, 0};
  // Bit n: some entry with one blank has the ASCII unit n right after it.
  uint64_t secondFirstUnits[2] = {0, 0};
  // Bit n: some entry with one blank has n units before it (firstHalf) or
  // after it (secondHalf). A blank joins two tokens as the one blank of a
  // joined text, so only such an entry can equal one.
  uint32_t firstHalf = 0;
  uint32_t secondHalf = 0;
  // The lengths and first units of every entry and every half of one: no
  // other text is asked about the list, alone or beside its neighbours.
  uint32_t partLengths = 0;
  uint64_t partFirstUnits[2] = {0, 0};
};

constexpr SpecialPostcodeShape readSpecialPostcodes() {
  SpecialPostcodeShape shape;
  for (const char* postcode : kSpecialPostcodes) {
    size_t length = 0;
    size_t blank = 0;
    int blanks = 0;
    for (; postcode[length] != '\0'; ++length) {
      if (postcode[length] == ' ') {
        blank = length;
        ++blanks;
      }
    }
    if (length > shape.longest) shape.longest = length;
    shape.lengths |= uint32_t{1} << length;
    const unsigned first = static_cast<unsigned char>(postcode[0]);
    shape.firstUnits[first / 64] |= uint64_t{1} << (first % 64);
    if (blanks == 1) {
      const unsigned second = static_cast<unsigned char>(postcode[blank + 1]);
      shape.secondFirstUnits[second / 64] |= uint64_t{1} << (second % 64);
      shape.firstHalf |= uint32_t{1} << blank;
      shape.secondHalf |= uint32_t{1} << (length - blank - 1);
    }
  }
  shape.partLengths = shape.lengths | shape.firstHalf | shape.secondHalf;
  for (int w = 0; w < 2; ++w) shape.partFirstUnits[w] = shape.firstUnits[w] | shape.secondFirstUnits[w];
  return shape;
}

constexpr SpecialPostcodeShape kSpecialShape = readSpecialPostcodes();
static_assert(kSpecialShape.longest < 32, "the halves' lengths are bits of a 32-bit word");

bool isAsciiIn(const uint64_t (&units)[2], char16_t unit) {
  return unit < 128 && ((units[unit / 64] >> (unit % 64)) & 1) != 0;
}

bool mayBeginSpecialPostcode(char16_t unit) { return isAsciiIn(kSpecialShape.firstUnits, unit); }

bool isLengthIn(uint32_t lengths, size_t length) {
  return length < 32 && ((lengths >> length) & 1) != 0;
}

const WordSet& specialPostcodes() {
  static const WordSet postcodes = {
      kSpecialPostcodes[0],  kSpecialPostcodes[1],  kSpecialPostcodes[2],
      kSpecialPostcodes[3],  kSpecialPostcodes[4],  kSpecialPostcodes[5],
      kSpecialPostcodes[6],  kSpecialPostcodes[7],  kSpecialPostcodes[8],
      kSpecialPostcodes[9],  kSpecialPostcodes[10], kSpecialPostcodes[11],
      kSpecialPostcodes[12], kSpecialPostcodes[13], kSpecialPostcodes[14],
      kSpecialPostcodes[15],
  };
  return postcodes;
}

[[gnu::always_inline]] inline bool isSpecialPostcode(oStringView text) {
  return isLengthIn(kSpecialShape.lengths, text.length()) && mayBeginSpecialPostcode(text[0]) &&
         specialPostcodes().contains(text);
}

bool isCountryName(oStringView text) {
  static const WordSet countries = {
      "England", "ENGLAND", "Scotland", "SCOTLAND", "Wales", "WALES",
      "CHANNEL ISLANDS", "ISLE OF MAN", "Channel Islands", "Isle of Man",
      "United Kingdom", "UNITED KINGDOM", "Great Britain", "GREAT BRITAIN",
  };
  return countries.contains(text);
}

// Lower-case words that join the parts of a place name.
bool isConnector(oStringView text) {
  static const WordSet connectors = {",", "&", "of", "and", "upon", "on"};
  return connectors.contains(text);
}

oString joined(oStringView a, oStringView b) {
  oString result(a);
  result += u' ';
  result.append(b);
  return result;
}

// Whether text may be a special postcode or one half of one, judged by its
// length and first unit.
bool mayBeInSpecialPostcode(oStringView text) {
  return isLengthIn(kSpecialShape.partLengths, text.length()) &&
         isAsciiIn(kSpecialShape.partFirstUnits, text[0]);
}

// isSpecialPostcode(joined(a, b)), without joining when it cannot be one.
[[gnu::always_inline]] inline bool isSpecialPostcodePair(oStringView a, oStringView b) {
  if (!isLengthIn(kSpecialShape.firstHalf, a.length()) ||
      !isLengthIn(kSpecialShape.secondHalf, b.length())) {
    return false;
  }
  // The joined text begins with a's first unit (a is not empty: no entry
  // begins with its blank), and b's first unit follows the blank.
  if (!mayBeginSpecialPostcode(a[0]) || !isAsciiIn(kSpecialShape.secondFirstUnits, b[0])) {
    return false;
  }
  return isSpecialPostcode(joined(a, b));
}

// The token before t when it belongs to t's sentence.
Token* previousInSentence(const Token* t) {
  Token* previous = t->getPreviousToken();
  return previous != nullptr && !previous->isEndOfSentence() ? previous : nullptr;
}

// The last token of a country name that starts right after t, or null.
Token* findCountryNameAfter(Token* t) {
  oString name;
  Token* word = t->getNextToken();
  for (int i = 0; i < kCountryNameWords && word != nullptr; ++i, word = word->getNextToken()) {
    name = i == 0 ? oString(word->getText()) : joined(name, word->getText());
    if (isCountryName(name)) return word;
  }
  return nullptr;
}

// isGBPostcode(token), given what kCodes answers of its text.
[[gnu::noinline]] bool isGBPostcodeGiven(Token* token, WholeRegexSet::Bits codes) {
  const oStringView text = token->getText();
  Token* next = token->getNextToken();
  Token* previous = token->getPreviousToken();

  // The outward half: the inward half must follow in the same sentence.
  if ((codes & kOutwardBits) != 0 && !token->isEndOfSentence() && next != nullptr &&
      isInwardCode(next->getText())) {
    return true;
  }
  // Both halves in one token, "SW1A1AA": an outward code at the very start
  // (of a pattern the whole token is not) and an inward code as the last
  // three characters.
  if (endsWithInwardCode(text)) {
    for (size_t k = 0; k < std::size(kOutwardCodes); ++k) {
      if (((codes >> k) & 1) == 0 && kOutwardCodes[k].findsAtStart(text)) return true;
    }
  }

  if ((codes & kInwardBit) != 0) {
    // The inward half: the outward half must precede it in the same sentence.
    if (previous == nullptr || previous->isEndOfSentence()) return false;
    if (isOutwardCode(previous->getText())) return true;
  }

  if (!mayBeInSpecialPostcode(text)) return false;
  if (isSpecialPostcode(text)) return true;
  if (!token->isEndOfSentence() && next != nullptr && isSpecialPostcodePair(text, next->getText())) {
    return true;
  }
  return previous != nullptr && !previous->isEndOfSentence() &&
         isSpecialPostcodePair(previous->getText(), text);
}

// Most tokens are none of the codes, and neither end with an inward code nor
// may be in a special postcode: nothing further is asked of them.
[[gnu::always_inline]] inline bool isGBPostcodeToken(Token* token) {
  const oStringView text = token->getText();
  const WholeRegexSet::Bits codes = kCodes.matching(text);
  if (codes == 0 && !mayBeInSpecialPostcode(text) && !endsWithInwardCode(text)) return false;
  return isGBPostcodeGiven(token, codes);
}

const TokenKind kGBPostcode = {"British postcode"};

}  // namespace

bool isGBPostcode(Token* token) { return token != nullptr && isGBPostcodeToken(token); }

Token* findGBPostcode(Token* touched) {
  // Every token of a whole text searches the tokens after it: its list
  // answers from its index.
  if (hasIndex(touched)) {
    return findNextWithin(touched, kPostcodeSearchLimit, kGBPostcode, [](const Token* t) {
      return isGBPostcodeToken(const_cast<Token*>(t));
    });
  }
  return walkForward(touched, kPostcodeSearchLimit, [](Token* t, int) {
    return isGBPostcodeToken(t) ? WalkStep::kFound : WalkStep::kGoOn;
  });
}

Entity* recognizeGBAddress(Token* touched) {
  if (touched == nullptr) return nullptr;
  Token* postcode = findGBPostcode(touched);
  if (postcode == nullptr) return nullptr;

  // The postcode's two halves, or its one token.
  Token* first;
  Token* last;
  if (isInwardCode(postcode->getText())) {
    last = postcode;
    first = postcode->getPreviousToken();
  } else if (postcode->getText().length() <= 4) {
    first = postcode;
    last = postcode->getNextToken();
  } else {
    first = last = postcode;
  }
  if (first == nullptr || last == nullptr) return nullptr;

  // A country name after the postcode ends the address; the walk then starts
  // at its first word, so that it visits the postcode's last half too.
  Token* end = last;
  Token* walkFrom = last;
  if (Token* countryEnd = findCountryNameAfter(last)) {
    end = countryEnd;
    walkFrom = last->getNextToken();
  }

  int counted = 0;
  Token* lastAccepted = walkFrom;
  Token* stop = walkBackward(walkFrom->getPreviousToken(), kUnbounded, [&](Token* t, int) {
    if (t->isBeginningOfSentence() && !hasText(t, u",")) {
      if (t->getPreviousToken() == nullptr) {
        ++counted;
        return WalkStep::kFound;
      }
      // The first word of a sentence inside the address is not counted.
    } else {
      ++counted;
    }
    if (!t->startsWithUppercase() && !isConnector(t->getText()) && t != last) {
      return WalkStep::kFound;
    }
    if (counted > kWalkLimit) return WalkStep::kFound;
    lastAccepted = t;
    return t->getPreviousToken() == nullptr ? WalkStep::kFound : WalkStep::kGoOn;
  });

  Token* start;
  if (stop == nullptr) {
    // Nothing before the postcode: it is the address by itself.
    start = walkFrom;
  } else if (stop->getPreviousToken() == nullptr && spanContains(first, last, stop)) {
    // The postcode opens the text: the address starts with it.
    start = first;
  } else if (stop->hasDigit() && counted <= kWalkLimit &&
             kHouseNumber->matches(stop->getText())) {
    // A house number, or the number of a PO Box.
    Token* box = previousInSentence(stop);
    if (box != nullptr && (hasText(box, u"Box") || hasText(box, u"BOX"))) {
      Token* po = previousInSentence(box);
      start = po != nullptr && hasText(po, u"PO") ? po : lastAccepted;
    } else {
      start = stop;
    }
  } else if (stop->hasDigit() && counted <= kWalkLimit) {
    start = lastAccepted;
  } else {
    start = stop->isBeginningOfSentence() ? stop : lastAccepted;
  }
  return makeAddress(start, end, touched, kLocaleEnGB);
}

}  // namespace orvik
