#include "common/UTFConversionUtil.h"

namespace orvik {

unsigned UTFConversionUtil::convertOffsetFromUTF32toUTF16(const unsigned int* text,
                                                          unsigned offset) {
  if (offset == 0 || text == nullptr) return 0;
  unsigned units = 0;
  for (unsigned i = 0; i < offset; ++i) units += text[i] > 0xFFFF ? 2 : 1;
  return units;
}

unsigned UTFConversionUtil::convertOffsetFromUTF16toUTF32(const unsigned short* text,
                                                          unsigned offset) {
  if (offset == 0 || text == nullptr) return 0;
  unsigned codePoints = 0;
  for (unsigned i = 0; i < offset; ++i) {
    // A trail surrogate belongs to the code point its lead began (or, alone,
    // to none).
    if ((text[i] & 0xFC00) != 0xDC00) ++codePoints;
  }
  return codePoints;
}

unsigned UTFConversionUtil::convertOffsetFromUTF16toUTF8(const unsigned short* text,
                                                         unsigned offset) {
  if (offset == 0 || text == nullptr) return 0;
  unsigned bytes = 0;
  for (unsigned i = 0; i < offset; ++i) {
    const unsigned unit = text[i];
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if ((unit & 0xF800) == 0xD800) {
      // Each half of a pair counts 2, so the pair counts the 4 bytes of its
      // code point.
      bytes += 2;
    } else {
      bytes += 3;
    }
  }
  return bytes;
}

unsigned UTFConversionUtil::convertOffsetFromUTF8toUTF16(const char* text, unsigned offset) {
  if (offset == 0 || text == nullptr) return 0;
  unsigned units = 0;
  unsigned continuations = 0;  // of the character begun last
  for (unsigned i = 0; i < offset; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80 || (byte >= 0xC0 && byte <= 0xFD)) {
      // A new character; the previous one, if it had a four-byte (or longer)
      // form, lies above U+FFFF and needs a second unit.
      if (continuations >= 3) ++units;
      ++units;
      continuations = 0;
    } else if (byte <= 0xBF) {
      ++continuations;
    }
    // 0xFE and 0xFF never occur in UTF-8 and count for nothing.
  }
  if (continuations >= 3) ++units;
  return units;
}

}  // namespace orvik
