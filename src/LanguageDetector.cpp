#include "LanguageDetector.h"

#include <cstdio>  // the detector's header needs it first
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <compact_lang_det.h>

#include "platform/LargePages.h"
#include "platform/Log.h"
#include "platform/RequestScratch.h"
#include "platform/SystemProperties.h"

namespace orvik {

const char16_t LanguageDetector::s_separators[] = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x0020, 0x0028, 0x0029, 0x0085,
    0x00A0, 0x1680, 0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
    0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x200C, 0x2028,
    0x2029, 0x202F, 0x205F, 0x3000, 0xFF08, 0xFF09,
};
const unsigned LanguageDetector::s_separatorCount =
    sizeof(s_separators) / sizeof(s_separators[0]);

namespace {
constexpr unsigned kNotFound = 0xFFFFFFFFu;
}  // namespace

namespace {

// The UTF-8 copy of a request's text for the detector, in a buffer the
// thread keeps for its next request: a text is converted on every request,
// and a fresh buffer each time costs an allocation and the zeroing of three
// bytes a unit. A large text's buffer is not kept.
class Utf8Buffer {
 public:
  static constexpr size_t kLargestKept = 256 * 1024;

  // Room for length bytes (at most kLargestKept), valid until the next call
  // on this thread.
  char* reserve(size_t length) {
    if (length > capacity_) {
      kept_.reset(new char[length]);
      capacity_ = length;
    }
    return kept_.get();
  }

 private:
  std::unique_ptr<char[]> kept_;
  size_t capacity_ = 0;
};

// The last text this thread detected and the answer, so that touches on one
// text (an app asking about several words of one message, a selection handle
// being dragged) detect it once. Exact: a text is the same when every unit
// is, so a text changed in one unit is detected again. A text longer than
// kLongestRemembered is not remembered (the copy would be kept by every
// thread), and the memory of the text before it stays.
class LastDetection {
 public:
  // 64 Ki units: 128 KB a thread at most, some 30 pages of text; comparing
  // that many units costs about 10 us, detecting them some milliseconds.
  static constexpr size_t kLongestRemembered = 64 * 1024;

  bool find(const oString& text, Language* language) const {
    if (!remembered_ || text.length() != text_.length()) return false;
    if (std::memcmp(text.data(), text_.data(), text.length() * sizeof(char16_t)) != 0) {
      return false;
    }
    *language = language_;
    return true;
  }

  void remember(const oString& text, Language language) {
    if (text.length() > kLongestRemembered) return;
    remembered_ = false;  // until the copy is complete (it may throw)
    text_.assign(text.data(), text.length());
    language_ = language;
    remembered_ = true;
  }

 private:
  oString text_;
  Language language_ = kUnknownLanguage;
  bool remembered_ = false;
};

// The detector's own answer on text: its language when it calls it reliable
// or it is CJK, else kUnknownLanguage.
Language detectUnremembered(const oString& text) {
  // The conversion writes U+FFFD for every lone surrogate, so the detector
  // always sees well-formed UTF-8; the checking entry point answers "unknown"
  // should that ever not hold, instead of reading a malformed sequence.
  thread_local Utf8Buffer buffer;
  // The detector's scratch stays in the heap between calls.
  platform::keepRequestScratch();
  const size_t room = text.length() * 3;
  // A large text's copy is mapped apart from the allocator: freeing a block
  // of megabytes would raise the allocator's thresholds for the rest of the
  // process (platform/RequestScratch.h), and later blocks of that size would
  // then stay in the heap.
  struct LargeCopy {
    void* region = nullptr;
    size_t bytes = 0;
    ~LargeCopy() { platform::freeLargePages(region, bytes); }
  } large;
  char* utf8 = nullptr;
  if (room > Utf8Buffer::kLargestKept) {
    large.region = platform::allocateLargePages(room);
    if (large.region == nullptr) throw std::bad_alloc();
    large.bytes = room;
    utf8 = static_cast<char*>(large.region);
  } else {
    utf8 = buffer.reserve(room);
  }
  const size_t bytes = oString::encodeUTF8(text.data(), text.length(), utf8);
  bool reliable = false;
  int validPrefix = 0;
  const CLD2::Language detected = CLD2::DetectLanguageCheckUTF8(
      utf8, static_cast<int>(bytes), /*is_plain_text=*/true, &reliable, &validPrefix);
  const Language language = static_cast<Language>(detected);
  if (reliable) return language;
  return LanguageDetector::IsCJKLanguage(language) ? language : kUnknownLanguage;
}

}  // namespace

Language LanguageDetector::detect(const oString& text, int /*position*/) {
  if (text.empty() || text.length() > static_cast<size_t>(INT32_MAX / 3)) return kUnknownLanguage;
  thread_local LastDetection last;
  Language language = kUnknownLanguage;
  if (last.find(text, &language)) return language;
  language = detectUnremembered(text);
  last.remember(text, language);
  return language;
}

Language LanguageDetector::getDeviceLanguage() {
  std::string value;
  if (!platform::getSystemProperty(platform::kPropertyLanguage, &value)) {
    ORVIK_LOGE_ONCE("LanguageDetector", 140, "Failed to retrieve system language");
    return kUnknownLanguage;
  }
  return languageFromString(oString(value.c_str()));
}

Language LanguageDetector::languageFromString(const oString& code) {
  oString base = code;
  const size_t dash = base.find(u'-');
  if (dash != oString::npos) base.erase(dash);
  base.toLower();
  // In this order; "zh" is deliberately not a code ("cn" is).
  static const struct {
    const char16_t* code;
    Language language;
  } kCodes[] = {
      {u"fr", kFrench}, {u"de", kGerman}, {u"es", kSpanish},
      {u"en", kEnglish}, {u"nl", kDutch}, {u"cn", kChinese},
  };
  for (const auto& entry : kCodes) {
    if (base.compare(entry.code) == 0) return entry.language;
  }
  return kUnknownLanguage;
}

oString LanguageDetector::stringFromlanguage(Language language) {
  const char* name = CLD2::LanguageName(static_cast<CLD2::Language>(language));
  return oString(name ? name : "");
}

bool LanguageDetector::IsCJKLanguage(Language language) {
  return language == kJapanese || language == kKorean || language == kChinese ||
         language == kChineseTraditional;
}

unsigned LanguageDetector::findSeperator(const oString& text, int index, bool forward) {
  const long length = static_cast<long>(text.size());
  auto isSeparator = [](char16_t unit) {
    for (unsigned i = 0; i < s_separatorCount; ++i) {
      if (s_separators[i] == unit) return true;
    }
    return false;
  };
  if (forward) {
    for (long i = index < 0 ? 0 : index; i < length; ++i) {
      if (isSeparator(text[i])) return static_cast<unsigned>(i);
    }
  } else {
    for (long i = index >= length ? length - 1 : index; i >= 0; --i) {
      if (isSeparator(text[i])) return static_cast<unsigned>(i);
    }
  }
  return kNotFound;
}

}  // namespace orvik
