// The C interface (include/orvik.h): the JNI entry's request flow, with the
// caller's device settings pinned for the calling thread only.
//
// The flow reads the device's language and country through
// platform/SystemProperties and the time through platform/Clock, where a
// device would. Process-wide overrides there would let one caller's settings
// reach a concurrent caller (or the next one), so a call pins its settings
// with the thread-scoped overrides of those layers, which end with the call.
#include "orvik.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "common/String.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"

namespace {

// A malloc'ed NUL-terminated copy of the UTF-8 form, or null for an empty
// string (null in Java too). *failed is set when memory runs out.
char* copyUTF8(const orvik::oString& value, bool* failed) {
  if (value.empty()) return nullptr;
  const std::string bytes = value.toUTF8();
  char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (!copy) {
    *failed = true;
    return nullptr;
  }
  std::memcpy(copy, bytes.c_str(), bytes.size() + 1);
  return copy;
}

std::optional<orvik::AnalysisResult> analyzeWithDevice(const orvik::oString& text,
                                                       int32_t position,
                                                       const char* deviceLanguage,
                                                       const char* deviceCountry,
                                                       const int64_t* now) {
  using orvik::platform::ScopedThreadCurrentTime;
  using orvik::platform::ScopedThreadSystemProperty;
  std::optional<ScopedThreadSystemProperty> language;
  std::optional<ScopedThreadSystemProperty> country;
  std::optional<ScopedThreadCurrentTime> clock;
  if (deviceLanguage) language.emplace(orvik::platform::kPropertyLanguage, deviceLanguage);
  if (deviceCountry) country.emplace(orvik::platform::kPropertyCountry, deviceCountry);
  if (now) clock.emplace(*now);
  return orvik::analyzeRequest(text, position);
}

}  // namespace

extern "C" int orvik_get_text_entity(const uint16_t* text, size_t length, int32_t position,
                                     const char* device_language, const char* device_country,
                                     const int64_t* now, orvik_range* result) {
  if (!result) return 0;
  std::memset(result, 0, sizeof(*result));
  // Java strings are at most INT32_MAX units, and so are the offsets.
  if ((!text && length > 0) || length > static_cast<size_t>(INT32_MAX)) return 0;
  try {
    orvik::oString analysed;
    if (length > 0) analysed.assign(reinterpret_cast<const char16_t*>(text), length);
    std::optional<orvik::AnalysisResult> found =
        analyzeWithDevice(analysed, position, device_language, device_country, now);
    if (!found) return 0;

    bool failed = false;
    orvik_range range;
    std::memset(&range, 0, sizeof(range));
    range.start = found->start;
    range.end = found->end;
    range.type = copyUTF8(found->type, &failed);
    range.language = copyUTF8(found->language, &failed);
    range.value = copyUTF8(found->value, &failed);
    if (failed || !range.type) {
      orvik_range_release(&range);
      return 0;
    }
    range.found = 1;
    *result = range;
    return 1;
  } catch (...) {
    // Out of memory copying a huge text, or any failure inside: no answer.
    return 0;
  }
}

extern "C" void orvik_range_release(orvik_range* range) {
  if (!range) return;
  std::free(range->type);
  std::free(range->language);
  std::free(range->value);
  std::memset(range, 0, sizeof(*range));
}
