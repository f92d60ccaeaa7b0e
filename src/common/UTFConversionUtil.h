// Offset conversion between the UTF-8, UTF-16 and UTF-32 forms of one text.
//
// Each function reads the text from its start and converts a count of
// characters in the source encoding into the count in the target encoding:
// offsets found in UTF-16 are handed back in UTF-8 bytes or UTF-32 code
// points, and back. A count of 0 answers 0 without reading the text.
//
//   text 'a' U+00E9 U+20AC U+1F600 (UTF-8: 10 bytes, UTF-16: 5 units,
//   UTF-32: 4 code points)
//   convertOffsetFromUTF16toUTF8(u16, 5)  == 10
//   convertOffsetFromUTF8toUTF16(u8, 7)   == 4   (the 4-byte character begun)
//
// Nothing is validated: malformed sequences are counted by the rules below,
// and the text must hold at least offset elements.
#pragma once

namespace orvik {

class UTFConversionUtil {
 public:
  // 2 for each code point above 0xFFFF, 1 for every other.
  static unsigned convertOffsetFromUTF32toUTF16(const unsigned int* text, unsigned offset);
  static unsigned convertOffsetFromUTF32toUTF16(const char32_t* text, unsigned offset) {
    return convertOffsetFromUTF32toUTF16(reinterpret_cast<const unsigned int*>(text), offset);
  }

  // The units that are not trail surrogates (a pair counts once, a lone lead
  // once, a lone trail not at all).
  static unsigned convertOffsetFromUTF16toUTF32(const unsigned short* text, unsigned offset);
  static unsigned convertOffsetFromUTF16toUTF32(const char16_t* text, unsigned offset) {
    return convertOffsetFromUTF16toUTF32(reinterpret_cast<const unsigned short*>(text), offset);
  }

  // 1 below 0x80, 2 below 0x800, 2 for each surrogate unit (a pair: 4),
  // 3 for every other unit.
  static unsigned convertOffsetFromUTF16toUTF8(const unsigned short* text, unsigned offset);
  static unsigned convertOffsetFromUTF16toUTF8(const char16_t* text, unsigned offset) {
    return convertOffsetFromUTF16toUTF8(reinterpret_cast<const unsigned short*>(text), offset);
  }

  // The UTF-16 units of the characters whose first byte lies in the first
  // offset bytes: an offset inside a multi-byte character counts it as begun.
  static unsigned convertOffsetFromUTF8toUTF16(const char* text, unsigned offset);
};

}  // namespace orvik
