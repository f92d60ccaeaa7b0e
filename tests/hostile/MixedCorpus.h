// A small multilingual corpus with every entity kind of every locale and a
// text for every recogniser chain (each language, and for English each
// country that orders its phone and address steps differently). The
// concurrency test touches every position of every text from eight threads;
// the adversarial walk uses it to make the library compile all its patterns.
//
// `language` forces the request's language (the detector still runs for the
// rows that leave it unset), `country` is the device country of the row.
#pragma once

#include <optional>
#include <vector>

#include "LanguageDetector.h"

namespace orvik {
namespace hostile {

struct MixedText {
  const char* text;
  std::optional<Language> language;
  const char* country;
};

inline const std::vector<MixedText>& mixedCorpus() {
  static const std::vector<MixedText> corpus = {
      // English, United States: phone, e-mail, date and time, address, web,
      // handles, units, money, names, coordinates.
      {"Call (650) 555-1234 or mail jane.doe@example.com before March 5, 2012 at 10:30 am.",
       kEnglish, "US"},
      {"Ship it to 1600 Pennsylvania Ave NW, Washington, DC 20500 by Friday.", kEnglish, "US"},
      {"See www.example.com/path?q=1 or http://orvik.example.org and follow @orvik_dev #launch.",
       kEnglish, "US"},
      {"Add 5 kg of flour and 2 fluid ounces of milk; it costs $1,299.99 or 5 dollars and 20 "
       "cents.",
       kEnglish, "US"},
      {"Yesterday I met Mr. John Smith and Dr. Jane Brown at 40°26′46″N 79°58′56″W today.",
       kEnglish, "US"},
      // English, the other countries: their phone and address orders.
      {"Ring 020 7946 0958 or write to 10 Downing Street, London SW1A 2AA on 5 March 2012 at "
       "14:30.",
       kEnglish, "GB"},
      {"Phone (09) 234 5678 or 021 234 5678, or visit 12 Queen Street, Auckland 1010 on 6 March.",
       kEnglish, "NZ"},
      {"Our clinic is at 12 Main Street, Dublin 4, Ireland; call 01 234 5678.", kEnglish, "IE"},
      {"The office moved to Oudlaan 5, 3515 GA Utrecht last year.", kEnglish, "NL"},
      {"Call +1 415 555 2671 or 0049 30 1234567 from abroad.", kEnglish, "CA"},
      {"Call (650) 555-1234 tomorrow, or 5 March 2012.", kEnglish, ""},
      // German, Spanish, French: their heads, phones, addresses, dates, money.
      {"Rufen Sie 030 1234567 an: Friedrichstraße 123, 10117 Berlin, am 12. März 2013 um 14:30 "
       "Uhr, 12,50 € pro Person.",
       kGerman, "DE"},
      {"Llame al 912 345 678: Calle Mayor 5, 28013 Madrid, el 5 de marzo de 2013 a las 10:30; "
       "cuesta 20 euros y pesa 3 kilos. El Sr. García Pérez vendrá.",
       kSpanish, "ES"},
      {"Appelez le 01 23 45 67 89 : 21 rue Nationale, 75013 Paris, le 14 février 2013 à 8h00 ; "
       "15,50 € avec M. Jean Dupont.",
       kFrench, "FR"},
      {"Bel 13812345678 of kom naar Damrak 1, 1012 LG Amsterdam op 5 maart.", kDutch, "NL"},
      // Chinese (both scripts), Japanese, Korean, unknown: the CJK heads,
      // the two CJK tokenizers, the unknown chain.
      {"请致电 010-12345678 或发邮件到 wang@example.cn，我在ABC公司。", kChinese, "CN"},
      {"我們在台北，電話 (02) 2345-6789。", kChineseTraditional, "TW"},
      {"日本語のテキスト info@example.jp 03-1234-5678 です。", kJapanese, "JP"},
      {"서울 전화 010-1234-5678 hello@example.kr 입니다", kKorean, "KR"},
      {"xq zzv 555-1234 wq @handle", kUnknownLanguage, ""},
      // Detected, as requests are: the detector and its tables race too.
      {"Das Treffen ist am 12. März 2013 in der Friedrichstraße 123, 10117 Berlin.", std::nullopt,
       "DE"},
      {"La reunión es el 5 de marzo de 2013 a las 10:30 en Madrid, llame al 912 345 678.",
       std::nullopt, "ES"},
      {"Le rendez-vous est le 14 février 2013 à Paris, appelez le 01 23 45 67 89.", std::nullopt,
       "FR"},
      {"Lunch on March 5, 2012 at noon with jane@example.com, call (650) 555-1234.", std::nullopt,
       "US"},
      // Odd text on the same paths: supplementary characters, line ends.
      {"😀 hello 😀\r\nline two\u2028three (650) 555-1234\u0085end", kEnglish, "US"},
  };
  return corpus;
}

}  // namespace hostile
}  // namespace orvik
