// The library's door: the JNI entry and the request flow behind it.
//
// JNI_OnLoad looks up com/orvik/Range and its constructor once (a global
// reference, kept for the process) and registers on com/orvik/OrvikCore:
//
//   Range nativeGetTextEntity(String text, int ignored, int position)
//   Range nativeGetTextEntityOnDevice(String text, int position, String deviceLanguage,
//                                     String deviceCountry, boolean hasClock, long clockSeconds)
//   Range[] nativeGetTextEntities(String text, String deviceLanguage, String deviceCountry,
//                                 boolean hasClock, long clockSeconds)
//
// The second and third read the device settings of com.orvik.Device (null:
// the host's own) for that call only, as the C interface reads its own
// (platform/ScopedRequestDevice); the third answers analyzeText() below as an
// array (empty when the text has no entity).
//
// Each touch runs one whole request on the calling thread, and no answer
// depends on an earlier one (the thread remembers only its last text's
// language, LanguageDetector.h):
//   1. the language of the text (LanguageDetector::detect), the device's
//      language setting when the detector is unsure;
//   2. the tokens, cut by the tokenizer of that language (tokenize() below),
//      with the token at the touched position selected;
//   3. no selected token: the answer is null;
//   4. the device country, and Analyzer::analyze on the selected token;
//   5. a com/orvik/Range(start, end, type, language, value) from the entity,
//      each empty string passed as null.
//
// Offsets are UTF-16 units both ways: the Java string's units are taken as
// they are (never through modified UTF-8), so a Range's start and end are
// Java string indices also after an emoji or a U+0000, and a lone surrogate
// stays one unit.
//
// Nothing throws into Java but the JVM's own OutOfMemoryError (left pending
// when it cannot make a string or a Range): a null text, a failed allocation
// or any failure inside answers null. Calls may come from any number of
// threads at once.
//
// The host tool and the tests run the same flow through analyzeRequest().
#pragma once

#include <jni.h>

#include <optional>
#include <vector>

#include "Entity.h"
#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/RefCounted.h"
#include "text/TokenList.h"

namespace orvik {

// What Java's Range receives (empty strings here become null there).
struct AnalysisResult {
  int start = 0;
  int end = 0;
  oString type;
  oString language;
  oString value;
  oString touchedWord;  // not passed to Java
};

// The language a request works with: the detector's answer, or `detected`
// when given (standing in for the detector), then the device's language when
// that is kUnknownLanguage (which may leave it kUnknownLanguage).
Language requestLanguage(const oString& text, int position,
                         std::optional<Language> detected = std::nullopt);

// The three ways a request cuts a text: the Chinese tokenizer for Chinese
// (both scripts), the per-character one for Japanese, the word tokenizer for
// every other value (Korean and unknown text included).
enum class TextCut { kWords, kChinese, kCharacters };
TextCut textCutFor(Language language);

// The tokens of text as the request cuts them for this language (by
// textCutFor). The touched token is selected. Never null.
//
//   tokenize(kEnglish, oString("ab  cd"), 2)->getSelectedToken()  // "ab", the nearer word
//   tokenize(kEnglish, oString("ab  cd"), kNoTouch)               // nothing selected
scoped_refptr<TokenList> tokenize(Language language, const oString& text,
                                  unsigned position);

// A position past every token: tokenize() cuts the list with nothing selected.
constexpr unsigned kNoTouch = 0xFFFFFFFFu;

// What the request answers for an entity the analyzer made: nothing for
// null or an entity without offsets.
std::optional<AnalysisResult> resultOf(const Entity* entity);

// One whole request's entity, or null where analyzeRequest() answers nothing:
// what it answers, before the copy of its strings into an AnalysisResult. The
// doors read their answer from it. Never throws.
scoped_refptr<const TextEntity> requestEntity(
    const oString& text, int position, std::optional<Language> detected = std::nullopt);

// One whole request. Nothing when no token is selected (an empty text, a
// position on no word, a negative position) or on failure; never throws.
std::optional<AnalysisResult> analyzeRequest(
    const oString& text, int position, std::optional<Language> detected = std::nullopt);

// Every entity of a text: for each token the request's tokenizer cuts from
// the whole text (its language decided once, as a touch decides it), the
// answer of one touch inside that token (at its second unit when it has two
// or more, else at its only unit), each distinct entity other than "text"
// once, ordered by start, then end. A finger lands inside a word: a touch on
// a word's first unit marks it as a sentence's start, which changes some
// answers. Entities may overlap (a date inside an address, a phone number
// read two ways). An empty text has none; nothing on failure (out of memory,
// or a text longer than 16 Mi UTF-16 units: text/WholeText.h); never throws.
// The text is cut once and its language detected once; the chain runs on
// every token of that one list (text/WholeText.h), in time linear in the
// text's length.
//
//   analyzeText(u"Mail bob@example.com or call (650) 555-1234")
//     -> [nouns "Mail" 0..4, email "bob@example.com" 5..20,
//         phone "(650) 555-1234" 29..43 (en_US)]
std::optional<std::vector<AnalysisResult>> analyzeText(
    const oString& text, std::optional<Language> detected = std::nullopt);

// Looks up com/orvik/Range and registers the natives above on
// com/orvik/OrvikCore: 0, or negative on failure (the JVM's exception left
// pending, nothing kept).
int registerAnalyzerNatives(JNIEnv* env);

}  // namespace orvik

// Exported: registers the natives, answers JNI 1.4 (0x10004), or -1.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
