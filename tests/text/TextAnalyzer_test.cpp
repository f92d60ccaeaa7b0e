#include "text/TextAnalyzer.h"

#include <jni.h>

#include <cstdarg>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "support/Device.h"
#include "support/LogCapture.h"
#include "support/Marked.h"

namespace orvik {
namespace {

std::string utf8(const oString& s) { return s.toUTF8(); }

// --- the request flow ----------------------------------------------------------

TEST(TextAnalyzerTest, Requests) {
  ScopedDevice device("en-US", "US");
  struct Case {
    const char* marked;  // no span: no answer
  } cases[] = {
      {"the «qu|ick» brown fox"},
      {"the quick «brown»| fox"},        // in the blank right after a word
      {"the quick | brown fox"},         // two blanks: a tie selects nothing
      {"|"},                             // empty text
      {"the quick brown fox|"},          // after the last token
      {"😀 «he|llo» there"},             // offsets in UTF-16 units
  };
  for (const Case& c : cases) {
    Marked m = parseMarked(c.marked);
    std::optional<AnalysisResult> result = analyzeRequest(oString(m.text), m.position);
    if (!m.hasSpan()) {
      EXPECT_FALSE(result) << c.marked;
      continue;
    }
    ASSERT_TRUE(result) << c.marked;
    EXPECT_EQ(result->start, m.start) << c.marked;
    EXPECT_EQ(result->end, m.end) << c.marked;
    EXPECT_EQ(utf8(result->type), "text") << c.marked;
    EXPECT_EQ(utf8(result->language), "") << c.marked;
    EXPECT_EQ(utf8(result->value), "") << c.marked;
  }
}

TEST(TextAnalyzerTest, HostileRequests) {
  ScopedDevice device("en-US", "US");
  const oString text("the quick brown fox");
  for (int position : {-1, -2, -1000, INT32_MIN, 19, 20, INT32_MAX}) {
    EXPECT_FALSE(analyzeRequest(text, position)) << position;
  }
  // Lone surrogates and U+0000 keep their one unit each.
  const oString odd(std::u16string(u"\xD800 a\0b \xDC00 word", 12));
  std::optional<AnalysisResult> result = analyzeRequest(odd, 9);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->start, 8);
  EXPECT_EQ(result->end, 12);
  result = analyzeRequest(odd, 0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->start, 0);
  EXPECT_EQ(result->end, 1);
  // A megabyte of words, touched in the middle.
  oString big;
  while (big.size() < (1u << 20)) big += u"lorem ipsum dolor ";
  result = analyzeRequest(big, 18 * 30000 + 7);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->start, 18 * 30000 + 6);
  EXPECT_EQ(result->end, 18 * 30000 + 11);
}

// Many threads at once get the answers of one (run under TSan in the
// sanitizer builds).
TEST(TextAnalyzerTest, ThreadsGetTheAnswersOfOne) {
  ScopedDevice device("en-US", "US");
  // A date value carries the current time of day: with the real clock, a run
  // that crosses a second boundary (a slow sanitizer build) differs.
  platform::setCurrentTime(1331000000);
  const std::vector<oString> texts = {
      oString("Call (650) 555-1234 or write to someone@example.com on March 5, 2012."),
      oString("Das Treffen ist am 12. März 2013 in der Friedrichstraße 123, 10117 Berlin."),
      oString("La reunión es el 5 de marzo de 2013 a las 10:30 en Madrid."),
      oString("我在ABC公司"), oString("日本語のテキスト"), oString("😀 hello")};
  auto answers = [&texts]() {
    std::vector<std::string> all;
    for (const oString& text : texts) {
      for (int position = 0; position <= static_cast<int>(text.size()); ++position) {
        std::optional<AnalysisResult> r = analyzeRequest(text, position);
        all.push_back(r ? std::to_string(r->start) + "-" + std::to_string(r->end) + " " +
                              utf8(r->type) + " " + utf8(r->language) + " " + utf8(r->value)
                        : "null");
      }
    }
    return all;
  };
  const std::vector<std::string> expected = answers();
  std::vector<std::vector<std::string>> got(8);
  std::vector<std::thread> threads;
  for (auto& slot : got) threads.emplace_back([&slot, &answers] { slot = answers(); });
  for (std::thread& thread : threads) thread.join();
  for (const auto& slot : got) EXPECT_EQ(slot, expected);
  platform::clearCurrentTime();
}

TEST(TextAnalyzerTest, LanguageOfARequest) {
  const oString german(
      "Das Treffen wurde auf nächsten Donnerstag verschoben, weil die meisten Kollegen am "
      "Montag und Dienstag unterwegs sind.");
  const oString unsure("ok");
  {
    ScopedDevice device("fr-FR", "");
    EXPECT_EQ(requestLanguage(german, 0), kGerman);
    EXPECT_EQ(requestLanguage(unsure, 0), kFrench);           // the device decides
    EXPECT_EQ(requestLanguage(german, 0, kSpanish), kSpanish);  // stands in for detection
    EXPECT_EQ(requestLanguage(german, 0, kUnknownLanguage), kFrench);
  }
  {
    // Nothing to fall back on: the language stays unknown.
    ScopedDevice device("zh", "");
    EXPECT_EQ(requestLanguage(unsure, 0), kUnknownLanguage);
  }
}

TEST(TextAnalyzerTest, TokenizerByLanguage) {
  const oString text("日本 ab");
  auto count = [&](Language language) { return tokenize(language, text, 0)->size(); };
  EXPECT_EQ(count(kJapanese), 5u);  // 日 本 (space) a b
  // Chinese: ideographs alone, the Latin run together.
  EXPECT_EQ(count(kChinese), 3u);
  EXPECT_EQ(count(kChineseTraditional), 3u);
  // The word tokenizer also cuts ideographs, and drops the blank.
  for (Language language : {kEnglish, kKorean, kUnknownLanguage, kGerman, kDutch}) {
    EXPECT_EQ(count(language), 3u) << language;
  }
  // Where the two differ: the Japanese tokenizer selects the code point at the
  // touch only, the word tokenizer the nearer word too.
  EXPECT_EQ(tokenize(kJapanese, oString("ab  cd"), 2)->getSelectedToken()->getText(),
            oString(""));
  EXPECT_EQ(tokenize(kEnglish, oString("ab  cd"), 2)->getSelectedToken()->getText(),
            oString("ab"));
}

// --- the JNI glue, against a hand-made JNIEnv ------------------------------------

struct FakeString {
  std::u16string units;
};

struct FakeJvm {
  bool classFound = true;
  bool constructorFound = true;
  bool objectMade = true;
  bool arrayMade = true;
  std::vector<JNINativeMethod> registered;
  std::vector<std::string> classesLookedUp;
  // The arguments of the last NewObject.
  bool made = false;
  jint start = -1, end = -1;
  std::vector<std::u16string> strings;  // type, language, value ("<null>" for null)
  int objectsMade = 0;
  std::vector<jint> arrayStarts;  // the start of each Range set into the array
  int liveLocalRefs = 0;
  int liveGlobalRefs = 0;
  // Every string made, owned here: a global reference is the same pointer,
  // and may outlive its local one.
  std::vector<std::unique_ptr<FakeString>> stringsMade;
  int stringsLeft = -1;  // how many more NewString succeeds; -1: every one
};
FakeJvm* g_jvm = nullptr;
char g_class;
char g_object;
char g_array;
char g_constructor;

jclass JNICALL fakeFindClass(JNIEnv*, const char* name) {
  g_jvm->classesLookedUp.push_back(name);
  if (!g_jvm->classFound) return nullptr;
  ++g_jvm->liveLocalRefs;
  return reinterpret_cast<jclass>(&g_class);
}
jobject JNICALL fakeNewGlobalRef(JNIEnv*, jobject ref) {
  ++g_jvm->liveGlobalRefs;
  return ref;
}
void JNICALL fakeDeleteGlobalRef(JNIEnv*, jobject) { --g_jvm->liveGlobalRefs; }
jint JNICALL fakeRegisterNatives(JNIEnv*, jclass, const JNINativeMethod* methods, jint count) {
  g_jvm->registered.assign(methods, methods + count);
  return JNI_OK;
}
jmethodID JNICALL fakeGetMethodID(JNIEnv*, jclass, const char* name, const char* signature) {
  EXPECT_STREQ(name, "<init>");
  EXPECT_STREQ(signature, "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  return g_jvm->constructorFound ? reinterpret_cast<jmethodID>(&g_constructor) : nullptr;
}
jsize JNICALL fakeGetStringLength(JNIEnv*, jstring s) {
  return static_cast<jsize>(reinterpret_cast<FakeString*>(s)->units.size());
}
void JNICALL fakeGetStringRegion(JNIEnv*, jstring s, jsize start, jsize length, jchar* out) {
  std::memcpy(out, reinterpret_cast<FakeString*>(s)->units.data() + start,
              static_cast<size_t>(length) * sizeof(jchar));
}
jboolean JNICALL fakeExceptionCheck(JNIEnv*) { return JNI_FALSE; }
jstring JNICALL fakeNewString(JNIEnv*, const jchar* units, jsize length) {
  if (g_jvm->stringsLeft == 0) return nullptr;
  if (g_jvm->stringsLeft > 0) --g_jvm->stringsLeft;
  ++g_jvm->liveLocalRefs;
  g_jvm->stringsMade.push_back(std::make_unique<FakeString>(
      FakeString{std::u16string(reinterpret_cast<const char16_t*>(units), length)}));
  return reinterpret_cast<jstring>(g_jvm->stringsMade.back().get());
}
void JNICALL fakeDeleteLocalRef(JNIEnv*, jobject) { --g_jvm->liveLocalRefs; }
// The C++ JNIEnv::NewObject passes its arguments on to NewObjectV.
jobject JNICALL fakeNewObjectV(JNIEnv*, jclass clazz, jmethodID, va_list args) {
  EXPECT_EQ(clazz, reinterpret_cast<jclass>(&g_class));
  g_jvm->made = true;
  g_jvm->start = va_arg(args, jint);
  g_jvm->end = va_arg(args, jint);
  g_jvm->strings.clear();
  for (int i = 0; i < 3; ++i) {
    jstring s = va_arg(args, jstring);
    g_jvm->strings.push_back(s ? reinterpret_cast<FakeString*>(s)->units : u"<null>");
  }
  // The second object fails when objects fail: a failure inside an array.
  if (!g_jvm->objectMade && g_jvm->objectsMade > 0) return nullptr;
  ++g_jvm->objectsMade;
  ++g_jvm->liveLocalRefs;
  return reinterpret_cast<jobject>(&g_object);
}
jobjectArray JNICALL fakeNewObjectArray(JNIEnv*, jsize length, jclass clazz, jobject initial) {
  EXPECT_EQ(clazz, reinterpret_cast<jclass>(&g_class));
  EXPECT_EQ(initial, nullptr);
  if (!g_jvm->arrayMade) return nullptr;
  ++g_jvm->liveLocalRefs;
  g_jvm->arrayStarts.assign(static_cast<size_t>(length), -1);
  return reinterpret_cast<jobjectArray>(&g_array);
}
void JNICALL fakeSetObjectArrayElement(JNIEnv*, jobjectArray, jsize index, jobject) {
  g_jvm->arrayStarts.at(static_cast<size_t>(index)) = g_jvm->start;
}

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_jvm = &jvm_;
    std::memset(&table_, 0, sizeof(table_));
    table_.FindClass = &fakeFindClass;
    table_.NewGlobalRef = &fakeNewGlobalRef;
    table_.DeleteGlobalRef = &fakeDeleteGlobalRef;
    table_.RegisterNatives = &fakeRegisterNatives;
    table_.GetMethodID = &fakeGetMethodID;
    table_.GetStringLength = &fakeGetStringLength;
    table_.GetStringRegion = &fakeGetStringRegion;
    table_.ExceptionCheck = &fakeExceptionCheck;
    table_.NewString = &fakeNewString;
    table_.DeleteLocalRef = &fakeDeleteLocalRef;
    table_.NewObjectV = &fakeNewObjectV;
    table_.NewObjectArray = &fakeNewObjectArray;
    table_.SetObjectArrayElement = &fakeSetObjectArrayElement;
    env_.functions = &table_;
  }
  void TearDown() override { g_jvm = nullptr; }

  using Touch = jobject (*)(JNIEnv*, jobject, jstring, jint, jint);
  using TouchOnDevice = jobject (*)(JNIEnv*, jobject, jstring, jint, jstring, jstring, jboolean,
                                    jlong);
  using Entities = jobjectArray (*)(JNIEnv*, jobject, jstring, jstring, jstring, jboolean, jlong);

  // Registers the natives: Range looked up once, then the three methods.
  void registerNatives() {
    jvm_.classesLookedUp.clear();
    ASSERT_EQ(registerAnalyzerNatives(&env_), 0);
    EXPECT_EQ(jvm_.classesLookedUp,
              (std::vector<std::string>{"com/orvik/Range", "com/orvik/OrvikCore"}));
    EXPECT_EQ(jvm_.liveLocalRefs, 0);
    ASSERT_EQ(jvm_.registered.size(), 3u);
    const char* const expected[][2] = {
        {"nativeGetTextEntity", "(Ljava/lang/String;II)Lcom/orvik/Range;"},
        {"nativeGetTextEntityOnDevice",
         "(Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;ZJ)Lcom/orvik/Range;"},
        {"nativeGetTextEntities",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZJ)[Lcom/orvik/Range;"},
    };
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_STREQ(jvm_.registered[i].name, expected[i][0]);
      EXPECT_STREQ(jvm_.registered[i].signature, expected[i][1]);
    }
    jvm_.classesLookedUp.clear();
  }
  template <typename Native>
  Native native(size_t index) {
    return reinterpret_cast<Native>(jvm_.registered.at(index).fnPtr);
  }

  jobject call(const std::u16string& text, jint position) {
    registerNatives();
    FakeString s{text};
    jvm_.made = false;
    return native<Touch>(0)(&env_, nullptr, reinterpret_cast<jstring>(&s), 0, position);
  }

  FakeJvm jvm_;
  JNINativeInterface_ table_;
  JNIEnv env_;
  ScopedDevice device_{"en-US", "US"};
};

TEST_F(JniTest, BuildsTheRange) {
  // After a supplementary character: its two units count, as in Java.
  EXPECT_EQ(call(u"😀 hello there", 4), reinterpret_cast<jobject>(&g_object));
  // "text" is one of the strings made at load: the touch made none.
  EXPECT_EQ(jvm_.stringsMade.size(), std::size(kEntitySpellings));
  ASSERT_TRUE(jvm_.made);
  EXPECT_EQ(jvm_.start, 3);
  EXPECT_EQ(jvm_.end, 8);
  EXPECT_EQ(jvm_.strings, (std::vector<std::u16string>{u"text", u"<null>", u"<null>"}));
  EXPECT_TRUE(jvm_.classesLookedUp.empty());  // the class was looked up once, before
  EXPECT_EQ(jvm_.liveLocalRefs, 1);           // the Range alone, strings released
}

TEST_F(JniTest, NullWithoutACall) {
  registerNatives();
  EXPECT_EQ(native<Touch>(0)(&env_, nullptr, nullptr, 0, 0), nullptr);  // a null text
  EXPECT_EQ(native<TouchOnDevice>(1)(&env_, nullptr, nullptr, 0, nullptr, nullptr, JNI_FALSE, 0),
            nullptr);
  EXPECT_EQ(native<Entities>(2)(&env_, nullptr, nullptr, nullptr, nullptr, JNI_FALSE, 0), nullptr);
  EXPECT_EQ(call(u"", 0), nullptr);
  EXPECT_EQ(call(u"word", -1), nullptr);
  EXPECT_EQ(call(u"word", 10), nullptr);
  EXPECT_FALSE(jvm_.made);
  EXPECT_EQ(jvm_.liveLocalRefs, 0);
}

// The device's strings and clock hold for the call only.
TEST_F(JniTest, DeviceSettingsForTheCall) {
  registerNatives();
  FakeString text{u"Lunch on March 5, 2012 at noon"};
  FakeString language{u"en-GB"};
  FakeString country{u"GB"};
  const jlong noon2012 = 1330948800;
  EXPECT_NE(native<TouchOnDevice>(1)(&env_, nullptr, reinterpret_cast<jstring>(&text), 10,
                                     reinterpret_cast<jstring>(&language),
                                     reinterpret_cast<jstring>(&country), JNI_TRUE, noon2012),
            nullptr);
  EXPECT_EQ(jvm_.strings, (std::vector<std::u16string>{u"date", u"en_GB",
                                                        u"Mon, 05 Mar 2012 12:00:00 GMT"}));
  EXPECT_EQ(jvm_.liveLocalRefs, 1);  // the Range; the value's string released
  // Without a device: the host's own (an American device, set above).
  EXPECT_NE(native<TouchOnDevice>(1)(&env_, nullptr, reinterpret_cast<jstring>(&text), 10, nullptr,
                                     nullptr, JNI_FALSE, 0),
            nullptr);
  EXPECT_EQ(jvm_.strings.at(1), u"en_US");
  EXPECT_EQ(platform::ScopedThreadCurrentTime::current(), nullptr);
}

TEST_F(JniTest, BuildsTheArray) {
  registerNatives();
  FakeString text{u"😀 bob@example.com or (650) 555-1234"};
  ASSERT_EQ(native<Entities>(2)(&env_, nullptr, reinterpret_cast<jstring>(&text), nullptr, nullptr,
                                JNI_FALSE, 0),
            reinterpret_cast<jobjectArray>(&g_array));
  EXPECT_EQ(jvm_.arrayStarts, (std::vector<jint>{3, 22}));  // email, phone
  EXPECT_TRUE(jvm_.classesLookedUp.empty());
  EXPECT_EQ(jvm_.liveLocalRefs, 1);  // the array alone: each Range released once set
  // No entity: an empty array.
  FakeString plain{u"the quick brown fox"};
  EXPECT_NE(native<Entities>(2)(&env_, nullptr, reinterpret_cast<jstring>(&plain), nullptr,
                                nullptr, JNI_FALSE, 0),
            nullptr);
  EXPECT_TRUE(jvm_.arrayStarts.empty());
}

// Out of memory in the JVM (its exception left pending): null, and every
// local reference made so far released.
TEST_F(JniTest, FailuresAnswerNullAndLeakNothing) {
  registerNatives();
  FakeString text{u"mail bob@example.com or (650) 555-1234"};
  const auto entities = [&] {
    return native<Entities>(2)(&env_, nullptr, reinterpret_cast<jstring>(&text), nullptr, nullptr,
                               JNI_FALSE, 0);
  };
  jvm_.arrayMade = false;
  EXPECT_EQ(entities(), nullptr);
  EXPECT_EQ(jvm_.liveLocalRefs, 0);
  // A value's string that cannot be made: no Range.
  FakeString dated{u"Lunch on March 5, 2012 at noon"};
  jvm_.stringsLeft = 0;
  jvm_.made = false;
  EXPECT_EQ(native<TouchOnDevice>(1)(&env_, nullptr, reinterpret_cast<jstring>(&dated), 10, nullptr,
                                     nullptr, JNI_FALSE, 0),
            nullptr);
  EXPECT_FALSE(jvm_.made);
  EXPECT_EQ(jvm_.liveLocalRefs, 0);
  jvm_.stringsLeft = -1;
  jvm_.arrayMade = true;
  jvm_.objectMade = false;  // the first Range is made, the second is not
  {
    LogCapture log;
    EXPECT_EQ(entities(), nullptr);
    EXPECT_EQ(jvm_.liveLocalRefs, 0);
    if (platform::debugChecksEnabled()) {
      bool logged = false;
      for (const LogLine& line : log.lines()) {
        logged |= line.tag == "text/TextAnalyzer(96) " && line.message == "Check failed: orvikRange. ";
      }
      EXPECT_TRUE(logged);
    }
  }
}

// Without com/orvik/Range or its constructor, or without memory for the
// strings made at load, nothing is registered and nothing is kept.
TEST_F(JniTest, FailedLookupsRegisterNothing) {
  for (const int fails : {0, 1, 2}) {
    jvm_.classFound = fails != 0;
    jvm_.constructorFound = fails == 2;
    jvm_.stringsLeft = fails == 2 ? 3 : -1;
    jvm_.registered.clear();
    EXPECT_LT(registerAnalyzerNatives(&env_), 0);
    EXPECT_TRUE(jvm_.registered.empty());
    EXPECT_EQ(jvm_.liveLocalRefs, 0);
    EXPECT_EQ(jvm_.liveGlobalRefs, 0);
  }
}

TEST(JniOnLoadTest, NoVmNoLoad) {
  EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), -1);
  EXPECT_LT(registerAnalyzerNatives(nullptr), 0);
}

}  // namespace
}  // namespace orvik
