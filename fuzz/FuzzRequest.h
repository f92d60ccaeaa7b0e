// One whole request from raw fuzzer bytes, with the answer's invariants
// checked. Shared by the libFuzzer target (RequestFuzzer.cpp) and by the test
// that replays the seed corpus and every kept finding in the normal and
// sanitizer builds (tests/hostile/FuzzReplay_test.cpp).
//
// Input layout (every byte string is a valid input):
//
//   byte 0      language: 0 detects it as a request does; 1..255 forces
//               kLanguages[(b - 1) % size] (the detector's answer replaced,
//               the device fallback for 26 kept)
//   byte 1      device country: kCountries[b % size] ("" is unset)
//   byte 2      bit 0: the text is UTF-16LE units taken as they are (lone
//               surrogates, U+0000), else UTF-8 converted as from Java;
//               bit 1: the position is the raw 32-bit value (negative,
//               INT_MAX ...), else it is folded into [-1, length + 1]
//   bytes 3-6   position, little-endian
//   bytes 7-    the text
//
// A violated invariant aborts, which libFuzzer and the replay test report as
// a crash with the input kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"

namespace orvik {
namespace fuzz {

constexpr Language kLanguages[] = {
    kEnglish, kDutch,   kFrench,  kGerman, kJapanese, kKorean,
    kSpanish, kChinese, kUnknownLanguage, kChineseTraditional,
    static_cast<Language>(3),  // a value no chain names
};
constexpr const char* kCountries[] = {"",   "US", "GB", "IE", "NZ", "DE", "NL",
                                      "ES", "FR", "CN", "CA", "us", "ZZ"};
constexpr size_t kHeaderSize = 7;

struct Request {
  oString text;
  int position = 0;
  bool detect = true;
  Language language = kUnknownLanguage;
  const char* country = "";
};

inline Request decodeRequest(const uint8_t* data, size_t size) {
  Request request;
  uint8_t header[kHeaderSize] = {0, 0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < kHeaderSize && i < size; ++i) header[i] = data[i];
  const uint8_t* body = size > kHeaderSize ? data + kHeaderSize : data + size;
  const size_t bodySize = size > kHeaderSize ? size - kHeaderSize : 0;

  if (header[0] != 0) {
    request.detect = false;
    request.language = kLanguages[(header[0] - 1) % (sizeof kLanguages / sizeof kLanguages[0])];
  }
  request.country = kCountries[header[1] % (sizeof kCountries / sizeof kCountries[0])];

  if (header[2] & 1) {
    std::u16string units;
    units.reserve(bodySize / 2);
    for (size_t i = 0; i + 1 < bodySize; i += 2) {
      units.push_back(static_cast<char16_t>(body[i] | (body[i + 1] << 8)));
    }
    request.text = oString(units.data(), static_cast<unsigned>(units.size()));
  } else {
    // The bytes may hold a NUL: like Java's modified UTF-8, the whole length
    // is converted (the constructor from a length keeps U+0000).
    request.text = oString(reinterpret_cast<const char*>(body), static_cast<unsigned>(bodySize));
  }

  const uint32_t raw = static_cast<uint32_t>(header[3]) | (static_cast<uint32_t>(header[4]) << 8) |
                       (static_cast<uint32_t>(header[5]) << 16) |
                       (static_cast<uint32_t>(header[6]) << 24);
  if (header[2] & 2) {
    request.position = static_cast<int>(raw);
  } else {
    const uint64_t span = static_cast<uint64_t>(request.text.length()) + 3;  // -1 .. length + 1
    request.position = static_cast<int>(raw % span) - 1;
  }
  return request;
}

[[noreturn]] inline void invariantFailed(const char* what) {
  std::fprintf(stderr, "request invariant violated: %s\n", what);
  std::abort();
}

// Runs the request and checks what every answer must satisfy.
inline void runRequest(const Request& request) {
  platform::setSystemProperty(platform::kPropertyCountry, request.country);
  const std::optional<Language> forced =
      request.detect ? std::nullopt : std::optional<Language>(request.language);
  const std::optional<AnalysisResult> result =
      analyzeRequest(request.text, request.position, forced);
  if (!result) return;
  const int length = static_cast<int>(request.text.length());
  if (result->start < 0 || result->start > result->end || result->end > length) {
    invariantFailed("the span lies outside the text");
  }
  if (result->start == result->end) invariantFailed("an empty span");
  if (result->type.empty()) invariantFailed("an entity without a type");
  // The touched word may be empty: the per-character tokenizer makes a token
  // of a space, whose trimmed text is empty.
}

inline void runRequest(const uint8_t* data, size_t size) { runRequest(decodeRequest(data, size)); }

// The inverse of decodeRequest for seeds and tests: a UTF-8 text, a position
// folded as above (so -1 .. length + 1 survive), forced language index + 1
// (0 detects) and country index.
inline std::string encodeRequest(const std::string& utf8, int position, uint8_t language,
                                 uint8_t country) {
  std::string bytes;
  bytes.push_back(static_cast<char>(language));
  bytes.push_back(static_cast<char>(country));
  bytes.push_back(static_cast<char>(2));  // raw position, UTF-8 text
  const uint32_t raw = static_cast<uint32_t>(position);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(raw >> shift));
  return bytes + utf8;
}

}  // namespace fuzz
}  // namespace orvik
