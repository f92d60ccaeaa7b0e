// The word tokenizer and the character classes every tokenizer shares.
//
// tokenize() cuts a text in an alphabetic script into words, numbers and
// single punctuation marks, in one pass over its code points:
//   - a delimiter (white space, line terminators, the em dash, ...) ends the
//     pending word and makes no token;
//   - a separator (brackets, quotes, punctuation, CJK ideographs) ends the
//     pending word and becomes a token of its own, unless isPartOfWord()
//     keeps it inside the word: "3.14", "12:30", "1,000", "Dr.", "J.R.R.";
//   - every other code point joins the pending word and sets one of its four
//     character flags (digit, lowercase, uppercase, other).
// Each token's end-of-sentence flag comes from isEndOfSenetence(); a token
// starting with "(" or starting a line also ends the sentence before it.
// Finally the touched token is marked selected (see tokenize()).
//
// All offsets are UTF-16 indices. Code points above U+FFFF are tested whole:
// U+10020 is not a delimiter although its low 16 bits are a blank.
//
// Tables are built once per process on first use (thread-safe) and only read
// afterwards; every class and word-list test is O(1).
#pragma once

#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TokenList.h"

namespace orvik {

class Tokenizer {
 public:
  Tokenizer() = delete;

  // Character classes of a whole code point.
  static bool isDelimiter(unsigned c);
  // Brackets and quotes, ! , . : ; ?, the apostrophes and the CJK ranges.
  static bool isSeparator(unsigned c);
  static bool isNewLine(unsigned c);
  static bool isNumber(unsigned c);     // 0-9
  static bool isUpperCase(unsigned c);  // A-Z, U+00C0-U+00D6, U+00D8-U+00DE
  static bool isLowerCase(unsigned c);  // a-z, U+00DF-U+00F6, U+00F8-U+00FF
  // Brackets and quotes only (a subset of the separators).
  static bool isGroup(unsigned c);

  // Whether the separator c at index stays inside the word that began at
  // wordStart: a full stop of initials or of an abbreviation, or a full
  // stop, colon, comma or '"' with a word character on both sides.
  static bool isPartOfWord(const oString& text, unsigned c, int index,
                           int wordStart);
  // The unit at index is "." and the one before it an uppercase letter.
  static bool isInitials(const oString& text, int index);
  // The pending word text[wordStart..index] (with the full stop at index)
  // is a listed abbreviation, ends in "Str.", or is three units long
  // ("Co.", "10."). Reads only the word's last few units.
  static bool isAbbreviation(const oString& text, int index, int wordStart);
  // Whether a token with this text ends a sentence: "today." "?" "1." yes;
  // "Dr." "U.S.A." "a." no. Asked of every token: a text that does not end
  // in one of the marks that can end a sentence is answered here, inline.
  // So is a lone full stop or comma, and any text ending in one of the other
  // marks; only a longer text ending in a full stop takes the full test.
  static bool isEndOfSenetence(oStringView tokenText) {
    if (tokenText.empty()) return false;
    switch (tokenText.back()) {
      case '.':
        return tokenText.size() == 1 || endsSentence(tokenText);
      case ',':
        return tokenText.size() == 1;
      case '!': case '?': case ':': case ';': case '"': case ')':
        return true;
      default:
        return false;
    }
  }
  // Builds the list of words that never end a sentence (idempotent).
  static void createNotEndOfSentenceList();

  // Tokenizes text and selects the token at the touched UTF-16 position:
  // the token containing it; else, between two tokens, the nearer one when
  // it is at most 2 units away (a tie selects nothing); before the first
  // token, that token when it starts at most 2 units after the position;
  // after the last token, nothing. Never null: an empty text gives an empty
  // list. The returned handle holds the list's one reference.
  static scoped_refptr<TokenList> tokenize(const oString& text,
                                           unsigned position);

  // isEndOfSenetence for a text that ends in one of the marks.
  static bool endsSentence(oStringView tokenText);

  // The lists the classes and word tests are built from (constant data).
  static const unsigned s_delimitersList[];
  static const unsigned s_groupCharactersList[];  // brackets and quotes
  static const unsigned s_punctuationsList[];     // ! , . : ; ?
  static constexpr const auto& s_lineTerminatorsList = kLineTerminators;
  static const char16_t* const s_abbreviationsList[];
  // The words after which a sentence goes on (s_notEndOfSentence).
  static const char16_t* const s_notEndOfSentenceList[];
};

}  // namespace orvik
