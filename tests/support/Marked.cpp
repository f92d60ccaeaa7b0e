/*
 * Strips the marks in one pass, noting each as a byte offset into the stripped text, and converts
 * those offsets to UTF-16 units at the end. If a mark is repeated, its last place counts.
 */
#include "support/Marked.h"

#include <stdexcept>

#include <unicode/ustring.h>

namespace orvik {

namespace {

std::u16string toUtf16(const std::string& utf8) {
  if (utf8.empty()) return std::u16string();
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // The measuring call reports a buffer overflow even when it succeeds, and ICU functions do
  // nothing when handed a failed status, so it must be reset.
  status = U_ZERO_ERROR;
  std::u16string out(static_cast<size_t>(length), u'\0');
  u_strFromUTF8(out.data(), length, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) throw std::invalid_argument("invalid UTF-8 in marked text");
  return out;
}

}  // namespace

Marked parseMarked(const std::string& marked) {
  static const std::string kOpen = "\xC2\xAB";   // «
  static const std::string kClose = "\xC2\xBB";  // »
  Marked result;
  std::string plain;
  int startByte = -1, endByte = -1, touchByte = -1;
  for (size_t i = 0; i < marked.size();) {
    if (marked.compare(i, kOpen.size(), kOpen) == 0) {
      startByte = static_cast<int>(plain.size());
      i += kOpen.size();
    } else if (marked.compare(i, kClose.size(), kClose) == 0) {
      endByte = static_cast<int>(plain.size());
      i += kClose.size();
    } else if (marked[i] == '|') {
      touchByte = static_cast<int>(plain.size());
      ++i;
    } else {
      plain += marked[i++];
    }
  }
  // Measures the converted prefix: in "😀 «he|llo»" the span starts at byte 5, which is unit 3.
  auto units = [&](int bytes) { return static_cast<int>(toUtf16(plain.substr(0, bytes)).size()); };
  result.utf8 = plain;
  result.text = toUtf16(plain);
  // A span needs both marks in order; otherwise start and end stay -1, and so does the position
  // when there is no touch.
  if (startByte >= 0 && endByte >= startByte) {
    result.start = units(startByte);
    result.end = units(endByte);
  }
  if (touchByte >= 0) result.position = units(touchByte);
  else result.position = result.start;
  return result;
}

}  // namespace orvik
