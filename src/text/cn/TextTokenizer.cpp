#include "text/cn/TextTokenizer.h"

#include <memory>
#include <new>

#include "Tokenizer.h"
#include "text/CodePointWalk.h"

namespace orvik {
namespace text {
namespace cn {

bool TextTokenizer::isChineseCharacter(unsigned c) {
  // Ordered ranges; the first one that ends at or after c decides.
  static const struct {
    unsigned first, last;
  } kRanges[] = {
      {0x1100, 0x11FF},   // Hangul jamo
      {0x3000, 0x303F},   // CJK symbols and punctuation (U+3000, U+3002 ...)
      {0x3040, 0x30FF},   // hiragana, katakana
      {0x3100, 0x318F},   // bopomofo, Hangul compatibility jamo
      {0x31F0, 0x32FF},   // katakana extensions, enclosed CJK
      {0x3400, 0x4DFF},   // CJK extension A (and the Yijing symbols)
      {0x4E00, 0x9FFF},   // CJK unified ideographs
      {0xF900, 0xFAFF},   // CJK compatibility ideographs
      {0xFF00, 0xFFEF},   // halfwidth and fullwidth forms
      {0x20000, 0x2A6DF}, // CJK extension B
      {0x2F800, 0x2FA1F}, // CJK compatibility supplement
  };
  for (const auto& range : kRanges) {
    if (c <= range.last) return c >= range.first;
  }
  return false;
}

namespace {

// What the loop below asks of each code point, for the whole Basic
// Multilingual Plane in one table (a million characters ask a million
// times): bits of Chinese, delimiter, separator and line terminator, exactly
// as the class functions answer. Code points past the plane ask them.
enum : uint8_t { kChinese = 1, kDelimiter = 2, kSeparator = 4, kNewLine = 8 };

uint8_t askClasses(unsigned c) {
  return static_cast<uint8_t>((TextTokenizer::isChineseCharacter(c) ? kChinese : 0) |
                              (Tokenizer::isDelimiter(c) ? kDelimiter : 0) |
                              (Tokenizer::isSeparator(c) ? kSeparator : 0) |
                              (Tokenizer::isNewLine(c) ? kNewLine : 0));
}

const uint8_t* bmpClasses() {
  static const uint8_t* const table = [] {
    auto* bits = new uint8_t[0x10000];
    for (unsigned c = 0; c < 0x10000; ++c) bits[c] = askClasses(c);
    return bits;
  }();
  return table;
}

uint8_t classesOf(const uint8_t* table, unsigned c) {
  return c < 0x10000 ? table[c] : askClasses(c);
}

}  // namespace

Token* TextTokenizer::createToken(TokenList* list, unsigned start, unsigned end,
                                  unsigned position, Token* previous, unsigned lineNumber,
                                  bool beginningOfLine) {
  Token* token = list->emplaceTextToken(start, end, beginningOfLine, beginningOfLine, lineNumber);
  token->setSelected(start <= position && position < end);
  token->setEndOfSentence(Tokenizer::isEndOfSenetence(token->getText()));
  if (previous != nullptr && beginningOfLine) previous->setEndOfSentence(true);
  return token;
}

scoped_refptr<TokenList> TextTokenizer::tokenize(const oString& text, unsigned position) {
  try {
    scoped_refptr<TokenList> list(new TokenList(text));
    Token* last = nullptr;
    auto emit = [&](unsigned start, unsigned end, unsigned lineNumber, bool beginningOfLine) {
      last = createToken(list.get(), start, end, position, last, lineNumber, beginningOfLine);
    };

    const uint8_t* const table = bmpClasses();
    unsigned wordStart = 0;
    bool pending = false;  // the last code point joined the run at wordStart
    bool beginLine = true;
    unsigned lineCount = 0;
    size_t cursor = 0;
    unsigned i = 0;
    unsigned c = 0;
    while (nextCodePoint(text, &cursor, &i, &c)) {
      const unsigned next = static_cast<unsigned>(cursor);
      const uint8_t classes = classesOf(table, c);
      const bool chinese = (classes & kChinese) != 0;
      const bool delim = (classes & kDelimiter) != 0;
      const bool sep = (classes & kSeparator) != 0;
      if (!chinese && !delim && !sep) {
        pending = true;  // joins the run
        continue;
      }

      if (wordStart != i) {
        emit(wordStart, i, lineCount, beginLine);
        beginLine = false;
      }
      // A delimiter that is also a CJK character (U+3000) is a token too.
      if (sep || chinese) {
        emit(i, next, lineCount, beginLine);
        beginLine = false;
      }
      if ((classes & kNewLine) != 0) {
        beginLine = true;
        if (c == 0x000A) ++lineCount;
      }
      wordStart = next;
      pending = false;
    }
    if (pending && wordStart < text.size()) {
      emit(wordStart, static_cast<unsigned>(text.size()), lineCount, beginLine);
    }
    return list;
  } catch (const std::exception&) {
    // Only a failed allocation can land here; the text then has no tokens.
    return scoped_refptr<TokenList>(new (std::nothrow) TokenList());
  }
}

}  // namespace cn
}  // namespace text
}  // namespace orvik
