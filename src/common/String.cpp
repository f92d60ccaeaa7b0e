// oString: construction, comparison, searching, editing and hashing.
// The regular-expression helpers live in StringRegex.cpp.
#include "common/String.h"

#include <unicode/ustring.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include <climits>
#include <cstring>
#include <locale>
#include <sstream>

#include "common/StringIterator.h"
#include "platform/Log.h"

namespace orvik {
namespace {

inline bool isLead(unsigned unit) { return (unit & 0xFC00) == 0xD800; }
inline bool isTrail(unsigned unit) { return (unit & 0xFC00) == 0xDC00; }
inline bool isSurrogate(unsigned unit) { return (unit & 0xF800) == 0xD800; }

// The C library's lower-case table in the C locale changes only A-Z.
inline unsigned lowerAscii(unsigned unit) {
  return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}
inline unsigned upperAscii(unsigned unit) {
  return unit >= 'a' && unit <= 'z' ? unit - ('a' - 'A') : unit;
}

// The two units of a supplementary code point; false above U+10FFFF, where
// the arithmetic would produce units of some other character.
inline bool toSurrogatePair(unsigned codePoint, char16_t* lead, char16_t* trail) {
  if (codePoint < 0x10000 || codePoint > 0x10FFFF) return false;
  *lead = static_cast<char16_t>((codePoint >> 10) + 0xD7C0);
  *trail = static_cast<char16_t>((codePoint & 0x3FF) | 0xDC00);
  return true;
}

inline unsigned toIndex(size_t position) {
  return position == std::u16string::npos ? kNpos : static_cast<unsigned>(position);
}

inline size_t toPosition(unsigned index) {
  return index == kNpos ? std::u16string::npos : index;
}

unsigned unitLength(const unsigned short* s) {
  unsigned n = 0;
  if (s != nullptr) {
    while (s[n] != 0) ++n;
  }
  return n;
}

// Equal units, A-Z matched against a-z when case does not count.
bool unitsEqual(const char16_t* a, const unsigned short* b, unsigned n, bool caseSensitive) {
  for (unsigned i = 0; i < n; ++i) {
    unsigned x = a[i];
    unsigned y = b[i];
    if (!caseSensitive) {
      x = lowerAscii(x);
      y = lowerAscii(y);
    }
    if (x != y) return false;
  }
  return true;
}

inline const unsigned short* asUnits(const char16_t* s) {
  return reinterpret_cast<const unsigned short*>(s);
}

// The white-space list of the trimming operation.
bool isWhiteSpace(unsigned unit) {
  return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 ||
         unit == 0x1680 || unit == 0x180E || (unit >= 0x2000 && unit <= 0x200A) ||
         unit == 0x200C || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

// Number extraction as a standard input stream does it, in the C locale;
// 0 when the extraction fails.
template <typename T>
T parseNumber(const oString& text) {
  std::istringstream in(text.toUTF8());
  in.imbue(std::locale::classic());
  T value = 0;
  if (!(in >> value)) return 0;
  return value;
}

}  // namespace

// --- construction, conversion ------------------------------------------------

oString::oString(const char* utf8, unsigned length) {
  if (utf8 == nullptr) return;
  const size_t bytes = length == kNpos ? std::strlen(utf8) : length;
  if (bytes == 0) return;
  if (bytes > static_cast<size_t>(INT32_MAX)) return;  // beyond what ICU takes in one call
  // All ASCII (the entity types, locale tags, device settings): each byte is
  // its unit. Any other byte sends the whole text through ICU.
  size_t ascii = 0;
  while (ascii < bytes && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  resize(bytes);
  if (ascii == bytes) {
    for (size_t i = 0; i < bytes; ++i) (*this)[i] = static_cast<char16_t>(utf8[i]);
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = 0;
  u_strFromUTF8WithSub(&(*this)[0], static_cast<int32_t>(bytes), &units, utf8,
                       static_cast<int32_t>(bytes), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) units = 0;
  resize(units);
}

oString::oString(const std::string& utf8)
    : oString(utf8.data(), static_cast<unsigned>(
                               utf8.size() < kNpos ? utf8.size() : static_cast<size_t>(kNpos - 1))) {}

oString::oString(const char16_t* utf16, unsigned length) {
  if (utf16 == nullptr) return;
  if (length == kNpos) {
    assign(utf16);
  } else {
    assign(utf16, length);
  }
}

oString::oString(const unsigned short* utf16, unsigned length)
    : oString(reinterpret_cast<const char16_t*>(utf16), length) {}

oString::oString(const char32_t* utf32, unsigned length)
    : oString(reinterpret_cast<const unsigned int*>(utf32), length) {}

oString::oString(const unsigned int* utf32, unsigned length) {
  if (utf32 == nullptr) return;
  for (unsigned i = 0; length == kNpos || i < length; ++i) {
    const unsigned codePoint = utf32[i];
    if (codePoint == 0) break;
    if (codePoint > 0xD7FF && (codePoint < 0xE000 || codePoint > 0x10FFFF)) {
      ORVIK_LOGE("common/String", 80,
                 "Cannot convert UTF-32 string to UTF-16. Failed at UTF-32 character:%d",
                 static_cast<int>(codePoint));
      clear();
      return;
    }
    char16_t lead;
    char16_t trail;
    if (toSurrogatePair(codePoint, &lead, &trail)) {
      push_back(lead);
      push_back(trail);
    } else {
      push_back(static_cast<char16_t>(codePoint));
    }
  }
}

std::string oString::toUTF8() const {
  std::string utf8;
  if (empty() || length() > static_cast<size_t>(INT32_MAX / 3)) return utf8;
  utf8.resize(length() * 3);
  utf8.resize(encodeUTF8(data(), length(), &utf8[0]));
  return utf8;
}

namespace {

// Tests 16 units at once: when none is above 0x7F, writes their 16 bytes and
// answers true. With vector instructions where every processor of the target
// has them (SSE2 on x86, Advanced SIMD on 64-bit ARM), else unit by unit.
bool encodeAsciiBlock(const char16_t* units, unsigned char* bytes) {
#if defined(__SSE2__)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
  const __m128i above =
      _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF) return false;
  // Every unit is below 0x80, so the saturating pack keeps it as it is.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(low, high));
  return true;
#elif defined(__aarch64__)
  const uint16x8_t low = vld1q_u16(reinterpret_cast<const uint16_t*>(units));
  const uint16x8_t high = vld1q_u16(reinterpret_cast<const uint16_t*>(units + 8));
  if (vmaxvq_u16(vorrq_u16(low, high)) >= 0x80) return false;
  vst1q_u8(bytes, vcombine_u8(vmovn_u16(low), vmovn_u16(high)));
  return true;
#else
  unsigned any = 0;
  for (size_t k = 0; k < 16; ++k) any |= units[k];
  if (any >= 0x80) return false;
  for (size_t k = 0; k < 16; ++k) bytes[k] = static_cast<unsigned char>(units[k]);
  return true;
#endif
}

}  // namespace

// Every request converts its whole text for the language detector, so the
// encoding is written out here: one pass, no call per character. At most 3
// bytes per unit (a pair: 4 bytes for 2 units).
size_t oString::encodeUTF8(const char16_t* in, size_t n, char* bytes) {
  unsigned char* const begin = reinterpret_cast<unsigned char*>(bytes);
  unsigned char* out = begin;
  // Runs of ASCII and runs of other units, in turn: an ASCII run is tested
  // and copied 16 units at a time (encodeAsciiBlock), the rest of it unit by
  // unit; a run of other units is encoded without looking for ASCII blocks
  // inside it.
  constexpr size_t kBlock = 16;
  size_t i = 0;
  while (i < n) {
    while (n - i >= kBlock && encodeAsciiBlock(in + i, out)) {
      out += kBlock;
      i += kBlock;
    }
    while (i < n && in[i] < 0x80) *out++ = static_cast<unsigned char>(in[i++]);
    for (; i < n && in[i] >= 0x80; ++i) {
      unsigned c = in[i];
      if (c < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        continue;
      }
      if (isSurrogate(c)) {
        if (isLead(c) && i + 1 < n && isTrail(in[i + 1])) {
          c = (c << 10) + in[++i] - ((0xD800u << 10) + 0xDC00u - 0x10000u);
          *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
          *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
          *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
          *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
          continue;
        }
        c = 0xFFFD;  // an unpaired surrogate
      }
      *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  return static_cast<size_t>(out - begin);
}

oString oString::fromInt(int value) { return oString(std::to_string(value)); }

oString oString::fromFloat(float value) { return fromDouble(value); }

oString oString::fromDouble(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return oString(out.str());
}

int oString::toInt() const { return parseNumber<int>(*this); }
long oString::toLong() const { return parseNumber<long>(*this); }
float oString::toFloat() const { return parseNumber<float>(*this); }
double oString::toDouble() const { return parseNumber<double>(*this); }

// --- access and comparison ---------------------------------------------------

bool oString::char32At(unsigned* index, unsigned* codePoint) const {
  const unsigned i = *index;
  if (i >= length()) {
    *index = kNpos;
    *codePoint = 0;
    return false;
  }
  const unsigned unit = (*this)[i];
  if (isLead(unit) && i + 1 < length() && isTrail((*this)[i + 1])) {
    *codePoint = (unit << 10) + (*this)[i + 1] - ((0xD800u << 10) + 0xDC00u - 0x10000u);
    *index = i + 1;
    return true;
  }
  *codePoint = unit;
  if (isSurrogate(unit)) {
    *index = kNpos;
    return false;
  }
  return true;
}

bool oString::operator==(const oString& other) const {
  return static_cast<const Base&>(*this) == static_cast<const Base&>(other);
}

bool oString::operator==(const unsigned short* other) const { return equals(other, true); }

bool oString::operator==(const char16_t* other) const { return equals(asUnits(other), true); }

bool oString::operator==(const unsigned& codePoint) const {
  if (codePoint < 0x10000) return length() == 1 && (*this)[0] == codePoint;
  char16_t lead;
  char16_t trail;
  if (!toSurrogatePair(codePoint, &lead, &trail)) return false;
  return length() == 2 && (*this)[0] == lead && (*this)[1] == trail;
}

bool oString::equals(const oString& other, bool caseSensitive) const {
  if (caseSensitive) return *this == other;
  return length() == other.length() &&
         unitsEqual(data(), asUnits(other.data()), length(), false);
}

bool oString::equals(const unsigned short* other, bool caseSensitive) const {
  const unsigned n = unitLength(other);
  return length() == n && unitsEqual(data(), other, n, caseSensitive);
}

bool oString::startsWith(const oString& prefix, bool caseSensitive) const {
  return prefix.length() <= length() &&
         unitsEqual(data(), asUnits(prefix.data()), prefix.length(), caseSensitive);
}

bool oString::startsWith(const unsigned short* prefix, bool caseSensitive) const {
  const unsigned n = unitLength(prefix);
  return n <= length() && unitsEqual(data(), prefix, n, caseSensitive);
}

bool oString::endsWith(const oString& suffix, bool caseSensitive) const {
  return suffix.length() <= length() &&
         unitsEqual(data() + length() - suffix.length(), asUnits(suffix.data()),
                    suffix.length(), caseSensitive);
}

bool oString::endsWith(const unsigned short* suffix, bool caseSensitive) const {
  const unsigned n = unitLength(suffix);
  return n <= length() && unitsEqual(data() + length() - n, suffix, n, caseSensitive);
}

bool oString::startsWith(const unsigned& codePoint, bool caseSensitive) const {
  if (empty()) return false;
  const unsigned first = (*this)[0];
  if (codePoint < 0x10000) {
    return first == codePoint || (!caseSensitive && lowerAscii(first) == lowerAscii(codePoint));
  }
  if (!isLead(first)) return false;
  unsigned index = 0;
  unsigned read = 0;
  return char32At(&index, &read) && read == codePoint;
}

bool oString::endsWith(const unsigned& codePoint, bool caseSensitive) const {
  if (empty()) return false;
  const unsigned last = (*this)[length() - 1];
  if (codePoint < 0x10000) {
    return last == codePoint || (!caseSensitive && lowerAscii(last) == lowerAscii(codePoint));
  }
  // A pair needs two units; a lone trail in a one-unit string ends with none.
  if (length() < 2 || !isTrail(last)) return false;
  unsigned index = static_cast<unsigned>(length()) - 2;
  unsigned read = 0;
  return char32At(&index, &read) && read == codePoint;
}

bool oString::contains(const unsigned& codePoint) const { return indexOf(codePoint, 0) != kNpos; }

// --- searching ---------------------------------------------------------------

unsigned oString::indexOf(const oString& s, unsigned from) const {
  return toIndex(find(s, toPosition(from)));
}

unsigned oString::indexOf(const unsigned short* s, unsigned from) const {
  return indexOf(oString(s), from);
}

unsigned oString::indexOf(const unsigned& codePoint, unsigned from) const {
  if (codePoint < 0x10000) return toIndex(find(static_cast<char16_t>(codePoint), toPosition(from)));
  char16_t lead;
  char16_t trail;
  if (!toSurrogatePair(codePoint, &lead, &trail)) return kNpos;
  size_t position = toPosition(from);
  while (true) {
    const size_t i = find(lead, position);
    if (i == npos || i + 1 >= length()) return kNpos;
    if ((*this)[i + 1] == trail) return static_cast<unsigned>(i);
    position = i + 1;
  }
}

unsigned oString::lastIndexOf(const oString& s, unsigned from) const {
  return toIndex(rfind(s, toPosition(from)));
}

unsigned oString::lastIndexOf(const unsigned short* s, unsigned from) const {
  return lastIndexOf(oString(s), from);
}

unsigned oString::lastIndexOf(const unsigned& codePoint, unsigned from) const {
  if (codePoint < 0x10000) {
    return toIndex(rfind(static_cast<char16_t>(codePoint), toPosition(from)));
  }
  char16_t lead;
  char16_t trail;
  if (!toSurrogatePair(codePoint, &lead, &trail)) return kNpos;
  size_t position = toPosition(from);
  while (true) {
    const size_t i = rfind(lead, position);
    if (i == npos) return kNpos;
    // A lead in the last position is a lone one; an earlier pair may still
    // be there, so the backward search goes on before it.
    if (i + 1 < length() && (*this)[i + 1] == trail) return static_cast<unsigned>(i);
    if (i == 0) return kNpos;
    position = i - 1;
  }
}

unsigned oString::findFirstOf(const oString& set, unsigned from) const {
  if (from == kNpos || from >= length()) return kNpos;
  size_t position = from;
  if (isTrail((*this)[position])) ++position;
  while (position < length()) {
    const size_t i = find_first_of(set, position);
    if (i == npos) return kNpos;
    const unsigned unit = (*this)[i];
    if (!isSurrogate(unit)) return static_cast<unsigned>(i);
    unsigned index = static_cast<unsigned>(i);
    unsigned codePoint = 0;
    if (isLead(unit)) {
      const bool valid = char32At(&index, &codePoint);
      if (valid && set.indexOf(codePoint, 0) != kNpos) return static_cast<unsigned>(i);
      // Past the pair; a lone lead is one unit, and the unit after it may
      // itself be in the set.
      position = valid ? i + 2 : i + 1;
    } else {
      if (i > 0) {
        index = static_cast<unsigned>(i - 1);
        if (char32At(&index, &codePoint) && set.indexOf(codePoint, 0) != kNpos) {
          return static_cast<unsigned>(i - 1);
        }
      }
      position = i + 1;
    }
  }
  return kNpos;
}

unsigned oString::findFirstOf(const unsigned short* set, unsigned from) const {
  return findFirstOf(oString(set), from);
}

unsigned oString::findLastOf(const oString& set, unsigned from) const {
  if (empty()) return kNpos;
  size_t position = from == kNpos || from > length() ? length() : from;
  if (position < length() && position > 0 && isTrail((*this)[position])) --position;
  while (true) {
    const size_t i = find_last_of(set, position);
    if (i == npos) return kNpos;
    const unsigned unit = (*this)[i];
    if (!isSurrogate(unit)) return static_cast<unsigned>(i);
    unsigned index = static_cast<unsigned>(i);
    unsigned codePoint = 0;
    size_t examined = i;
    if (isLead(unit)) {
      if (char32At(&index, &codePoint) && set.indexOf(codePoint, 0) != kNpos) {
        return static_cast<unsigned>(i);
      }
    } else if (i > 0) {
      index = static_cast<unsigned>(i - 1);
      if (char32At(&index, &codePoint) && set.indexOf(codePoint, 0) != kNpos) {
        return static_cast<unsigned>(i - 1);
      }
      examined = i - 1;  // the lead (or whatever precedes a lone trail) is done too
    }
    if (examined == 0) return kNpos;
    position = examined - 1;
  }
}

unsigned oString::findLastOf(const unsigned short* set, unsigned from) const {
  return findLastOf(oString(set), from);
}

unsigned oString::findFirstNotOf(const oString& set, unsigned from) const {
  if (from == kNpos || from >= length()) return kNpos;
  unsigned cursor = from;
  if (isTrail((*this)[cursor])) ++cursor;
  bool forward = false;
  while (oStringIterator::hasNextAt(*this, cursor)) {
    const unsigned codePoint = oStringIterator::nextChar32(*this, &cursor, &forward);
    if (set.indexOf(codePoint, 0) == kNpos) return oStringIterator::indexAt(*this, cursor, forward);
  }
  return kNpos;
}

unsigned oString::findFirstNotOf(const unsigned short* set, unsigned from) const {
  return findFirstNotOf(oString(set), from);
}

unsigned oString::findLastNotOf(const oString& set, unsigned from) const {
  unsigned cursor = from == kNpos || from > length() ? static_cast<unsigned>(length()) : from;
  if (cursor < length() && cursor > 0 && isTrail((*this)[cursor])) --cursor;
  bool forward = false;
  while (cursor > 0) {
    const unsigned codePoint = oStringIterator::previousChar32(*this, &cursor, &forward);
    if (set.indexOf(codePoint, 0) == kNpos) return oStringIterator::indexAt(*this, cursor, forward);
  }
  return kNpos;
}

unsigned oString::findLastNotOf(const unsigned short* set, unsigned from) const {
  return findLastNotOf(oString(set), from);
}

unsigned oString::count(const unsigned& codePoint) const {
  const unsigned step = codePoint >= 0x10000 ? 2 : 1;
  unsigned n = 0;
  for (unsigned i = indexOf(codePoint, 0); i != kNpos; i = indexOf(codePoint, i + step)) ++n;
  return n;
}

unsigned oString::count(const oString& s) const {
  if (s.empty()) return 0;
  const unsigned step = static_cast<unsigned>(s.length());
  unsigned n = 0;
  for (unsigned i = indexOf(s, 0); i != kNpos; i = indexOf(s, i + step)) ++n;
  return n;
}

unsigned oString::count(const unsigned short* s) const { return count(oString(s)); }

bool oString::has2CodePointUTF16Character(const unsigned short* s) const {
  if (s == nullptr) return false;
  for (; *s != 0; ++s) {
    if (isSurrogate(*s)) return true;
  }
  return false;
}

// --- slicing and editing -----------------------------------------------------

oString oString::substring(unsigned start, unsigned count) const {
  return oString(substr(start, toPosition(count)));
}

oString oString::right(unsigned n) const {
  // n beyond the length wraps to a start past the end: out_of_range.
  return substring(static_cast<unsigned>(length()) - n, kNpos);
}

oString& oString::remove(unsigned start, unsigned count) {
  if (start > length()) return *this;
  if (count != kNpos && static_cast<size_t>(start) + count <= length()) {
    erase(start, count);
  } else {
    erase(start);
  }
  return *this;
}

oString oString::operator+(const oString& other) const {
  oString result(*this);
  result.append(other);
  return result;
}

oString oString::operator+(const unsigned short* other) const { return *this + oString(other); }

oString oString::operator+(const char16_t* other) const { return *this + oString(other); }

oString& oString::operator+=(const oString& other) {
  append(other);
  return *this;
}

oString& oString::operator+=(const unsigned short* other) { return *this += oString(other); }

oString& oString::operator+=(const char16_t* other) {
  if (other != nullptr) append(other);
  return *this;
}

oString& oString::operator+=(char16_t unit) {
  push_back(unit);
  return *this;
}

oString& oString::toLower() {
  for (char16_t& unit : static_cast<Base&>(*this)) unit = static_cast<char16_t>(lowerAscii(unit));
  return *this;
}

oString& oString::toUpper() {
  for (char16_t& unit : static_cast<Base&>(*this)) unit = static_cast<char16_t>(upperAscii(unit));
  return *this;
}

oString oString::toLowerCase() const {
  oString copy(*this);
  copy.toLower();
  return copy;
}

oString oString::toUpperCase() const {
  oString copy(*this);
  copy.toUpper();
  return copy;
}

bool oString::isTrimmedWhiteSpace(unsigned unit) { return isWhiteSpace(unit); }

oString& oString::trimWhiteSpace() {
  size_t end = length();
  while (end > 0 && isWhiteSpace((*this)[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && isWhiteSpace((*this)[begin])) ++begin;
  erase(end);
  erase(0, begin);
  return *this;
}

std::vector<oString> oString::split(const unsigned& codePoint, bool keepEmpty) const {
  std::vector<oString> pieces;
  const unsigned step = codePoint >= 0x10000 ? 2 : 1;
  unsigned start = 0;
  while (true) {
    const unsigned found = indexOf(codePoint, start);
    const unsigned end = found == kNpos ? static_cast<unsigned>(length()) : found;
    if (keepEmpty || end > start) pieces.push_back(substring(start, end - start));
    if (found == kNpos) break;
    start = found + step;
  }
  return pieces;
}

std::vector<oString> oString::split(const oString& delimiters, bool /*keepEmpty*/) const {
  std::vector<oString> pieces;
  unsigned start = findFirstNotOf(delimiters, 0);
  while (start != kNpos) {
    const unsigned found = findFirstOf(delimiters, start);
    const unsigned end = found == kNpos ? static_cast<unsigned>(length()) : found;
    // The two searches disagree only on malformed surrogates; never loop on
    // an empty piece.
    if (end <= start) break;
    pieces.push_back(substring(start, end - start));
    start = findFirstNotOf(delimiters, end);
  }
  return pieces;
}

std::vector<oString> oString::split(const unsigned short* delimiters, bool keepEmpty) const {
  return split(oString(delimiters), keepEmpty);
}

// --- other -------------------------------------------------------------------

unsigned oString::hashCode() const {
  // By code points, not units: U+1F600 hashes to 0x1F600. Without surrogates
  // every unit is its code point; word lists hash every token they are asked
  // about, so that case takes no iterator.
  unsigned hash = 0;
  bool surrogates = false;
  for (char16_t unit : static_cast<const Base&>(*this)) {
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      surrogates = true;
      break;
    }
    hash = unit + 131u * hash;
  }
  if (!surrogates) return hash;
  // The iterator's walk (a lone lead adds 0 and is logged), run on this
  // string in place rather than on an iterator's copy.
  hash = 0;
  unsigned cursor = 0;
  while (oStringIterator::hasNextAt(*this, cursor)) {
    hash = oStringIterator::nextChar32(*this, &cursor) + 131u * hash;
  }
  return hash;
}

std::string oStringView::toUTF8() const { return oString(*this).toUTF8(); }

oStringIterator oString::iterator() const { return oStringIterator(*this, 0); }

}  // namespace orvik
