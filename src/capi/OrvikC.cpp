// The C interface (include/orvik.h): the JNI entry's request flow and the
// whole-text call, with the caller's device settings pinned for the calling
// thread only (platform/ScopedRequestDevice).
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
#include <vector>

#include "common/String.h"
#include "platform/ScopedRequestDevice.h"
#include "text/RequestText.h"
#include "text/TextAnalyzer.h"

namespace {

// A malloc'ed NUL-terminated copy of the UTF-8 form, or null for an empty
// string (null in Java too). *failed is set when memory runs out. Encoded
// straight into the caller's block: room for 3 bytes a unit, the most a unit
// takes (a pair: 4 bytes for 2 units); the strings are short (a type, a
// locale tag, a date's or a name's value).
char* copyUTF8(const orvik::oString& value, bool* failed) {
  if (value.empty()) return nullptr;
  char* copy = static_cast<char*>(std::malloc(value.size() * 3 + 1));
  if (!copy) {
    *failed = true;
    return nullptr;
  }
  copy[orvik::oString::encodeUTF8(value.data(), value.size(), copy)] = '\0';
  return copy;
}

// Fills *range from an entity's fields; false (and *range zeroed) when memory
// runs out.
bool fillRange(int start, int end, const orvik::oString& type, const orvik::oString& language,
               const orvik::oString& value, orvik_range* range) {
  bool failed = false;
  std::memset(range, 0, sizeof(*range));
  range->start = start;
  range->end = end;
  range->type = copyUTF8(type, &failed);
  range->language = copyUTF8(language, &failed);
  range->value = copyUTF8(value, &failed);
  if (failed || !range->type) {
    orvik_range_release(range);
    return false;
  }
  range->found = 1;
  return true;
}

// The caller's units as the library's string; false when they are unusable:
// null with a length, or longer than a Java string can be (at most INT32_MAX
// units, and so are the offsets).
bool readText(const uint16_t* text, size_t length, orvik::oString* analysed) {
  if ((!text && length > 0) || length > static_cast<size_t>(INT32_MAX)) return false;
  if (length > 0) analysed->assign(reinterpret_cast<const char16_t*>(text), length);
  return true;
}

}  // namespace

extern "C" int orvik_get_text_entity(const uint16_t* text, size_t length, int32_t position,
                                     const char* device_language, const char* device_country,
                                     const int64_t* now, orvik_range* result) {
  if (!result) return 0;
  std::memset(result, 0, sizeof(*result));
  try {
    orvik::RequestText copy;
    orvik::oString& analysed = copy.text();
    if (!readText(text, length, &analysed)) return 0;
    orvik::scoped_refptr<const orvik::TextEntity> found;
    {
      const orvik::platform::ScopedRequestDevice device(device_language, device_country, now);
      found = orvik::requestEntity(analysed, position);
    }
    return found && fillRange(static_cast<int>(found->getStartOffset()),
                              static_cast<int>(found->getEndOffset()), found->getType(),
                              found->getLanguage(), found->getValue(), result)
               ? 1
               : 0;
  } catch (...) {
    // Out of memory copying a huge text, or any failure inside: no answer.
    return 0;
  }
}

extern "C" int orvik_get_text_entities(const uint16_t* text, size_t length,
                                       const char* device_language, const char* device_country,
                                       const int64_t* now, orvik_entities* list) {
  if (!list) return -1;
  std::memset(list, 0, sizeof(*list));
  try {
    orvik::RequestText copy;
    orvik::oString& analysed = copy.text();
    if (!readText(text, length, &analysed)) return -1;
    std::optional<std::vector<orvik::AnalysisResult>> found;
    {
      const orvik::platform::ScopedRequestDevice device(device_language, device_country, now);
      found = orvik::analyzeText(analysed);
    }
    if (!found) return -1;
    if (found->empty()) return 0;
    // No more entities than units, so the count fits.
    orvik_entities filled = {0, static_cast<orvik_range*>(
                                    std::calloc(found->size(), sizeof(orvik_range)))};
    if (!filled.ranges) return -1;
    for (const orvik::AnalysisResult& entity : *found) {
      if (!fillRange(entity.start, entity.end, entity.type, entity.language, entity.value,
                     &filled.ranges[filled.count])) {
        orvik_entities_release(&filled);
        return -1;
      }
      ++filled.count;
    }
    *list = filled;
    return list->count;
  } catch (...) {
    return -1;
  }
}

extern "C" void orvik_entities_release(orvik_entities* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->count; ++i) orvik_range_release(&list->ranges[i]);
  std::free(list->ranges);
  std::memset(list, 0, sizeof(*list));
}

extern "C" void orvik_range_release(orvik_range* range) {
  if (!range) return;
  std::free(range->type);
  std::free(range->language);
  std::free(range->value);
  std::memset(range, 0, sizeof(*range));
}
