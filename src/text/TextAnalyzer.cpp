#include "text/TextAnalyzer.h"

#include <cstdint>
#include <new>
#include <string>

#include "Analyzer.h"
#include "Entity.h"
#include "Token.h"
#include "Tokenizer.h"
#include "platform/JniRegister.h"
#include "platform/Log.h"
#include "platform/RequestScratch.h"
#include "platform/ScopedRequestDevice.h"
#include "text/RequestText.h"
#include "text/character/TextTokenizer.h"
#include "text/cn/TextTokenizer.h"
#include "util/DeviceUtils.h"

namespace orvik {

Language requestLanguage(const oString& text, int position,
                         std::optional<Language> detected) {
  Language language = detected ? *detected : LanguageDetector::detect(text, position);
  if (language == kUnknownLanguage) language = LanguageDetector::getDeviceLanguage();
  return language;
}

TextCut textCutFor(Language language) {
  switch (language) {
    case kChinese:
    case kChineseTraditional:
      return TextCut::kChinese;
    case kJapanese:
      return TextCut::kCharacters;
    default:
      // Korean and unknown text included: words are separated by spaces.
      return TextCut::kWords;
  }
}

scoped_refptr<TokenList> tokenize(Language language, const oString& text,
                                  unsigned position) {
  switch (textCutFor(language)) {
    case TextCut::kChinese:
      return text::cn::TextTokenizer::tokenize(text, position);
    case TextCut::kCharacters:
      return text::character::TextTokenizer::tokenize(text, position);
    case TextCut::kWords:
      break;
  }
  return Tokenizer::tokenize(text, position);
}

std::optional<AnalysisResult> resultOf(const Entity* entity) {
  const TextEntity* span = dynamic_cast<const TextEntity*>(entity);
  if (!span) return std::nullopt;
  AnalysisResult result;
  result.start = static_cast<int>(span->getStartOffset());
  result.end = static_cast<int>(span->getEndOffset());
  result.type = span->getType();
  result.language = span->getLanguage();
  result.value = span->getValue();
  result.touchedWord = span->getTouchedWord();
  return result;
}

scoped_refptr<const TextEntity> requestEntity(const oString& text, int position,
                                              std::optional<Language> detected) {
  // Once the request has ended: a short one gives back what long ones left.
  const platform::RequestEnd end(text.size());
  try {
    const Language language = requestLanguage(text, position, detected);
    // A negative position becomes an index past every token: nothing is
    // selected, as for a touch after the text.
    scoped_refptr<TokenList> tokens =
        tokenize(language, text, static_cast<unsigned>(position));
    Token* selected = tokens ? tokens->getSelectedToken() : nullptr;
    if (!selected) return nullptr;

    const oString country = util::DeviceUtils::getDeviceCountryCode();
    // The list stays alive (tokens) until the analyzer has returned: the
    // recognisers walk from the selected token to its neighbours.
    scoped_refptr<Entity> entity = Analyzer::analyze(selected, language, country);
    return dynamic_cast<const TextEntity*>(entity.get());
  } catch (...) {
    // Out of memory, or any other failure deep inside: no answer.
    return nullptr;
  }
}

std::optional<AnalysisResult> analyzeRequest(const oString& text, int position,
                                             std::optional<Language> detected) {
  try {
    return resultOf(requestEntity(text, position, detected).get());
  } catch (...) {
    return std::nullopt;  // out of memory copying the answer
  }
}

namespace {

constexpr const char* kTag = "text/TextAnalyzer";

// An empty string is passed as null. The UTF-16 units go over as they are:
// modified UTF-8 (NewStringUTF) would need the library to re-encode every
// supplementary character and U+0000 first.
jstring toJavaString(JNIEnv* env, const oString& value) {
  if (value.empty()) return nullptr;
  return env->NewString(reinterpret_cast<const jchar*>(value.data()),
                        static_cast<jsize>(value.size()));
}

// com/orvik/Range and its constructor, looked up once by JNI_OnLoad (through
// the class loader that loads the library) and kept for the process: a lookup
// per call would cost time, and with the Java heap full it would fail on
// every call. Beside them, a Java string of each entity type and locale tag
// (kEntitySpellings): an answer's type and language are one of them, so a
// touch makes a Java string only for a value. Written before the natives are
// registered, so every call sees it.
constexpr size_t kSpellings = sizeof(kEntitySpellings) / sizeof(kEntitySpellings[0]);
struct RangeClass {
  jclass global = nullptr;
  jmethodID init = nullptr;
  jstring spellings[kSpellings] = {};  // global references, as kEntitySpellings
};
RangeClass g_rangeClass;

// Gives back the references of a class entry and empties it.
void forget(JNIEnv* env, RangeClass* entry) {
  if (entry->global) env->DeleteGlobalRef(entry->global);
  for (jstring spelling : entry->spellings) {
    if (spelling) env->DeleteGlobalRef(spelling);
  }
  *entry = RangeClass();
}

// Looks the class up and makes the spellings' strings; false (the JVM's
// exception pending, nothing kept) when the class or its constructor is
// missing or memory runs out. Kept only once complete.
bool lookUpRangeClass(JNIEnv* env) {
  jclass local = env->FindClass("com/orvik/Range");
  if (!local) return false;
  RangeClass found;
  found.init = env->GetMethodID(
      local, "<init>", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  found.global = found.init ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
  env->DeleteLocalRef(local);
  if (!found.global) return false;
  for (size_t i = 0; i < kSpellings; ++i) {
    jstring made = toJavaString(env, oString(kEntitySpellings[i]));
    found.spellings[i] = made ? static_cast<jstring>(env->NewGlobalRef(made)) : nullptr;
    if (made) env->DeleteLocalRef(made);
    if (!found.spellings[i]) {
      forget(env, &found);
      return false;
    }
  }
  g_rangeClass = found;
  return true;
}

// The kept Java string of one of kEntitySpellings, or null for any other text.
jstring sharedSpelling(const oString& units) {
  for (size_t i = 0; i < kSpellings; ++i) {
    const char* spelling = kEntitySpellings[i];
    size_t k = 0;
    while (spelling[k] && k < units.size() && units[k] == static_cast<char16_t>(spelling[k])) ++k;
    if (!spelling[k] && k == units.size()) return g_rangeClass.spellings[i];
  }
  return nullptr;
}

// The Java string's UTF-16 units as they are; false when they cannot be read
// (the JVM's exception pending). May throw bad_alloc.
bool fromJavaString(JNIEnv* env, jstring text, oString* units) {
  const jsize length = env->GetStringLength(text);
  if (length < 0) return false;
  units->resize(static_cast<size_t>(length));
  if (length > 0) {
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&(*units)[0]));
    if (env->ExceptionCheck()) return false;
  }
  return true;
}

// A new local com/orvik/Range, or null with the JVM's exception pending (out
// of memory). Its type and language are the kept strings (sharedSpelling)
// where they are one of the spellings, as they are for every entity.
jobject newRange(JNIEnv* env, int start, int end, const oString& typeUnits,
                 const oString& languageUnits, const oString& valueUnits) {
  jobject orvikRange = nullptr;
  // A string that could not be made (NewString answers null, out of memory)
  // leaves its exception pending; no further call may be made then.
  bool failed = false;
  auto javaString = [&](const oString& units, jstring shared) -> jstring {
    if (shared || failed) return shared;
    jstring made = toJavaString(env, units);
    failed = !made && !units.empty();
    return made;
  };
  jstring sharedType = sharedSpelling(typeUnits);
  jstring sharedLanguage = sharedSpelling(languageUnits);
  jstring type = javaString(typeUnits, sharedType);
  jstring language = javaString(languageUnits, sharedLanguage);
  jstring value = javaString(valueUnits, nullptr);
  if (!failed) {
    orvikRange = env->NewObject(g_rangeClass.global, g_rangeClass.init, static_cast<jint>(start),
                                static_cast<jint>(end), type, language, value);
    ORVIK_DCHECK(orvikRange, kTag, 96);
  }
  if (type && !sharedType) env->DeleteLocalRef(type);
  if (language && !sharedLanguage) env->DeleteLocalRef(language);
  if (value) env->DeleteLocalRef(value);
  return orvikRange;
}

// A com/orvik/Range[] of the entities, or null with the JVM's exception
// pending.
jobjectArray newRangeArray(JNIEnv* env, const std::vector<AnalysisResult>& entities) {
  jobjectArray array =
      env->NewObjectArray(static_cast<jsize>(entities.size()), g_rangeClass.global, nullptr);
  if (!array) return nullptr;
  for (size_t i = 0; i < entities.size(); ++i) {
    const AnalysisResult& entity = entities[i];
    jobject range =
        newRange(env, entity.start, entity.end, entity.type, entity.language, entity.value);
    if (!range) {
      env->DeleteLocalRef(array);
      return nullptr;
    }
    env->SetObjectArrayElement(array, static_cast<jsize>(i), range);
    env->DeleteLocalRef(range);
  }
  return array;
}

// A com.orvik.Device's settings as the natives receive them, for
// platform::ScopedRequestDevice: a null string or no clock is the host's own.
class JavaDevice {
 public:
  // False when a string cannot be read (the JVM's exception pending).
  bool read(JNIEnv* env, jstring language, jstring country, jboolean hasClock, jlong clock) {
    if (hasClock) now_ = static_cast<int64_t>(clock);
    return read(env, language, &language_) && read(env, country, &country_);
  }
  const char* language() const { return language_ ? language_->c_str() : nullptr; }
  const char* country() const { return country_ ? country_->c_str() : nullptr; }
  const int64_t* now() const { return now_ ? &*now_ : nullptr; }

 private:
  static bool read(JNIEnv* env, jstring value, std::optional<std::string>* utf8) {
    if (!value) return true;
    oString units;
    if (!fromJavaString(env, value, &units)) return false;
    *utf8 = units.toUTF8();
    return true;
  }
  std::optional<std::string> language_;
  std::optional<std::string> country_;
  std::optional<int64_t> now_;
};

// Reads the text and the device, and answers request(text) with the device's
// settings pinned for it; nothing (the answer type's empty value) when either
// cannot be read (a null text included). May throw bad_alloc.
template <typename Request>
auto requestOnDevice(JNIEnv* env, jstring text, jstring deviceLanguage, jstring deviceCountry,
                     jboolean hasClock, jlong clockSeconds, Request request)
    -> decltype(request(oString())) {
  RequestText copy;
  oString& analysed = copy.text();
  JavaDevice device;
  if (!env || !text || !fromJavaString(env, text, &analysed) ||
      !device.read(env, deviceLanguage, deviceCountry, hasClock, clockSeconds)) {
    return {};
  }
  const platform::ScopedRequestDevice pinned(device.language(), device.country(), device.now());
  return request(analysed);
}

jobject nativeGetTextEntityOnDevice(JNIEnv* env, jobject /*self*/, jstring text, jint position,
                                    jstring deviceLanguage, jstring deviceCountry,
                                    jboolean hasClock, jlong clockSeconds) {
  try {
    scoped_refptr<const TextEntity> entity =
        requestOnDevice(env, text, deviceLanguage, deviceCountry, hasClock, clockSeconds,
                        [position](const oString& analysed) {
                          return requestEntity(analysed, position);
                        });
    if (!entity) return nullptr;
    return newRange(env, static_cast<int>(entity->getStartOffset()),
                    static_cast<int>(entity->getEndOffset()), entity->getType(),
                    entity->getLanguage(), entity->getValue());
  } catch (...) {
    // bad_alloc while copying a huge text, or anything else: Java gets null.
    return nullptr;
  }
}

jobjectArray nativeGetTextEntities(JNIEnv* env, jobject /*self*/, jstring text,
                                   jstring deviceLanguage, jstring deviceCountry,
                                   jboolean hasClock, jlong clockSeconds) {
  try {
    std::optional<std::vector<AnalysisResult>> entities =
        requestOnDevice(env, text, deviceLanguage, deviceCountry, hasClock, clockSeconds,
                        [](const oString& analysed) { return analyzeText(analysed); });
    return entities ? newRangeArray(env, *entities) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// The host's own device settings: none pinned.
jobject nativeGetTextEntity(JNIEnv* env, jobject self, jstring text, jint /*ignored*/,
                            jint position) {
  return nativeGetTextEntityOnDevice(env, self, text, position, nullptr, nullptr, JNI_FALSE, 0);
}

const JNINativeMethod kAnalyzerMethods[] = {
    {const_cast<char*>("nativeGetTextEntity"),
     const_cast<char*>("(Ljava/lang/String;II)Lcom/orvik/Range;"),
     reinterpret_cast<void*>(&nativeGetTextEntity)},
    {const_cast<char*>("nativeGetTextEntityOnDevice"),
     const_cast<char*>(
         "(Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;ZJ)Lcom/orvik/Range;"),
     reinterpret_cast<void*>(&nativeGetTextEntityOnDevice)},
    {const_cast<char*>("nativeGetTextEntities"),
     const_cast<char*>(
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZJ)[Lcom/orvik/Range;"),
     reinterpret_cast<void*>(&nativeGetTextEntities)},
};

// The modules JNI_OnLoad registers; the name only says what a row is.
struct NativeRegistration {
  const char* name;
  int (*registerNatives)(JNIEnv*);
};
const NativeRegistration kNativeRegistrations[] = {
    {"Analyzer", &registerAnalyzerNatives},
};

}  // namespace

int registerAnalyzerNatives(JNIEnv* env) {
  if (!env || !lookUpRangeClass(env)) return -1;
  const int registered = platform::jniRegisterNativeMethods(
      env, "com/orvik/OrvikCore", kAnalyzerMethods,
      static_cast<int>(sizeof(kAnalyzerMethods) / sizeof(kAnalyzerMethods[0])));
  if (registered < 0) forget(env, &g_rangeClass);
  return registered;
}

}  // namespace orvik

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  try {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || !env) {
      return -1;
    }
    for (const orvik::NativeRegistration& row : orvik::kNativeRegistrations) {
      if (row.registerNatives(env) < 0) return -1;
    }
    return JNI_VERSION_1_4;
  } catch (...) {
    return -1;
  }
}
