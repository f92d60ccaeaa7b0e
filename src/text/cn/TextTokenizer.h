// The Chinese tokenizer (language values kChinese and kChineseTraditional).
//
// Chinese has no spaces between words, so every ideograph (and every CJK
// symbol, kana, Hangul jamo or fullwidth form) becomes a token of its own,
// while runs of other characters stay together: "我在ABC公司" gives
// 我 / 在 / ABC / 公 / 司. Delimiters end a run and make no token (unless
// they are CJK characters themselves, as U+3000 is); separators (ASCII
// punctuation, brackets, quotes) are single tokens as in the word tokenizer.
// The first token of each line carries both the sentence-start and the
// beginning-of-line marks and ends the sentence of the token before it.
//
// Tokens carry no character flags (digit, lowercase, uppercase and other are
// all false). A touch selects the token containing it, never a neighbour.
#pragma once

#include "common/String.h"
#include "platform/RefCounted.h"
#include "Token.h"
#include "text/TokenList.h"

namespace orvik {
namespace text {
namespace cn {

class TextTokenizer {
 public:
  TextTokenizer() = delete;

  // Never null: an empty text gives an empty list.
  static scoped_refptr<TokenList> tokenize(const oString& text, unsigned position);

  // Appends to list the token over [start, end) of its text, selected when
  // it contains position, with its end-of-sentence flag; previous, the
  // list's last token before it (or null), ends its sentence when the new
  // token begins a line. Throws std::bad_alloc as the list does.
  static Token* createToken(TokenList* list, unsigned start, unsigned end, unsigned position,
                            Token* previous, unsigned lineNumber, bool beginningOfLine);

  // U+1100-U+11FF, U+3000-U+303F, U+3040-U+30FF, U+3100-U+318F,
  // U+31F0-U+32FF, U+3400-U+4DFF, U+4E00-U+9FFF, U+F900-U+FAFF,
  // U+FF00-U+FFEF, U+20000-U+2A6DF, U+2F800-U+2FA1F.
  static bool isChineseCharacter(unsigned c);
};

}  // namespace cn
}  // namespace text
}  // namespace orvik
