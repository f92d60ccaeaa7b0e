// The language of a text, and the device's language setting.
//
// The language chooses the tokenizer and the recogniser chain (text/TextAnalyzer,
// Analyzer). detect() asks the compact language detector about the whole text
// and keeps its answer when the detector calls it reliable, or when it names a
// CJK language (CJK texts are short and still unambiguous). Any other guess
// becomes kUnknownLanguage, and the request then falls back to the device's
// language setting (getDeviceLanguage()).
//
// Each thread remembers the last text it detected and its answer, and answers
// the same text (every unit equal) again from that memory: the touches of one
// text pay for one detection. Nothing else is kept; every operation may run
// on any number of threads.
#pragma once

#include "common/String.h"

namespace orvik {

// Numbered as the detector's own enumeration, so that its answers convert by
// value; the values below are the ones the library names. Any other value the
// detector answers is carried through unchanged (it gets the generic chain).
enum Language : int {
  kEnglish = 0,
  kDutch = 2,
  kFrench = 4,
  kGerman = 5,
  kJapanese = 8,
  kKorean = 9,
  kSpanish = 14,
  kChinese = 16,
  kUnknownLanguage = 26,
  kChineseTraditional = 69,
};

class LanguageDetector {
 public:
  LanguageDetector() = delete;

  // The detected language of the whole text. position (the touch) does not
  // change the answer. Never fails: an unreliable, non-CJK guess gives
  // kUnknownLanguage, and so do an empty text and a text of nothing but
  // marks and digits.
  static Language detect(const oString& text, int position);

  // The language of the "persist.sys.language" setting ("en-US" -> kEnglish);
  // kUnknownLanguage when it is unset, unmapped or cannot be read (the last
  // is logged).
  static Language getDeviceLanguage();

  // "fr" kFrench, "de" kGerman, "es" kSpanish, "en" kEnglish, "nl" kDutch,
  // "cn" kChinese, anything else kUnknownLanguage. Only the part before the
  // first "-" counts and case is ignored (ASCII): "EN-gb" is kEnglish. "zh" is
  // not one of the codes.
  static Language languageFromString(const oString& code);

  // The detector's name for the value ("ENGLISH", "Unknown" ...).
  static oString stringFromlanguage(Language language);

  // Japanese, Korean, Chinese and traditional Chinese.
  static bool IsCJKLanguage(Language language);

  // The index of the first separator (s_separators) at or after index when
  // forward, else of the last one at or before index; 0xFFFFFFFF when there
  // is none. An index before the text searches forward from its start, one
  // past it searches backward from its end.
  static unsigned findSeperator(const oString& text, int index, bool forward);

 private:
  // White space, round brackets and their fullwidth forms: where a word ends
  // for the detector's purposes.
  static const char16_t s_separators[];
  static const unsigned s_separatorCount;
};

}  // namespace orvik
