#include "text/TextAnalyzer.h"

#include <new>

#include "Analyzer.h"
#include "Entity.h"
#include "Token.h"
#include "Tokenizer.h"
#include "platform/JniRegister.h"
#include "platform/Log.h"
#include "platform/RequestScratch.h"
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

std::optional<AnalysisResult> analyzeRequest(const oString& text, int position,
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
    if (!selected) return std::nullopt;

    const oString country = util::DeviceUtils::getDeviceCountryCode();
    // The list stays alive (tokens) until the analyzer has returned: the
    // recognisers walk from the selected token to its neighbours.
    scoped_refptr<Entity> entity = Analyzer::analyze(selected, language, country);
    return resultOf(entity.get());
  } catch (...) {
    // Out of memory, or any other failure deep inside: no answer.
    return std::nullopt;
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

jobject newRange(JNIEnv* env, const AnalysisResult& result) {
  jclass orvikRangeClass = env->FindClass("com/orvik/Range");
  ORVIK_DCHECK(orvikRangeClass, kTag, 87);
  // Without the class or its constructor the JVM's exception stays pending
  // and the answer is null.
  if (!orvikRangeClass) return nullptr;
  jmethodID init = env->GetMethodID(
      orvikRangeClass, "<init>", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  ORVIK_DCHECK(init, kTag, 90);
  jobject orvikRange = nullptr;
  if (init) {
    jstring type = toJavaString(env, result.type);
    jstring language = env->ExceptionCheck() ? nullptr : toJavaString(env, result.language);
    jstring value = env->ExceptionCheck() ? nullptr : toJavaString(env, result.value);
    // A string that could not be made (out of memory) leaves its exception
    // pending; no further call may be made then.
    if (!env->ExceptionCheck()) {
      orvikRange = env->NewObject(orvikRangeClass, init, static_cast<jint>(result.start),
                                  static_cast<jint>(result.end), type, language, value);
      ORVIK_DCHECK(orvikRange, kTag, 96);
    }
    if (type) env->DeleteLocalRef(type);
    if (language) env->DeleteLocalRef(language);
    if (value) env->DeleteLocalRef(value);
  }
  env->DeleteLocalRef(orvikRangeClass);
  return orvikRange;
}

jobject nativeGetTextEntity(JNIEnv* env, jobject /*self*/, jstring text, jint /*ignored*/,
                            jint position) {
  if (!env || !text) return nullptr;
  try {
    const jsize length = env->GetStringLength(text);
    if (length < 0) return nullptr;
    oString analysed;
    analysed.resize(static_cast<size_t>(length));
    if (length > 0) {
      env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&analysed[0]));
      if (env->ExceptionCheck()) return nullptr;
    }
    std::optional<AnalysisResult> result = analyzeRequest(analysed, position);
    if (!result) return nullptr;
    return newRange(env, *result);
  } catch (...) {
    // bad_alloc while copying a huge text, or anything else: Java gets null.
    return nullptr;
  }
}

const JNINativeMethod kAnalyzerMethods[] = {
    {const_cast<char*>("nativeGetTextEntity"),
     const_cast<char*>("(Ljava/lang/String;II)Lcom/orvik/Range;"),
     reinterpret_cast<void*>(&nativeGetTextEntity)},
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
  return platform::jniRegisterNativeMethods(
      env, "com/orvik/OrvikCore", kAnalyzerMethods,
      static_cast<int>(sizeof(kAnalyzerMethods) / sizeof(kAnalyzerMethods[0])));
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
