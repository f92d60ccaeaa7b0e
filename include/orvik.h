/*
 * orvik.h: the C interface of liborvik, for every caller that is not the JVM
 * (C, C++, Python through ctypes, Swift, Rust ...).
 *
 * One call asks what the touched word of a text belongs to (an e-mail address,
 * a phone number, an address, a date ...) and answers what the Java entry
 * (com.orvik.OrvikCore.nativeGetTextEntity) answers for the same text and
 * touch: the same request flow runs behind both. Another lists every entity
 * of a text at once (com.orvik.OrvikCore.getTextEntities in Java).
 *
 *   #include <orvik.h>
 *
 *   // "Call (650) 555-1234 now", touched on the "5" of 555
 *   static const uint16_t text[] = {'C','a','l','l',' ','(','6','5','0',')',' ',
 *                                   '5','5','5','-','1','2','3','4',' ','n','o','w'};
 *   orvik_range range;
 *   if (orvik_get_text_entity(text, 23, 11, "en-US", "US", NULL, &range)) {
 *     printf("%s [%d, %d) %s\n", range.type, range.start, range.end,
 *            range.language ? range.language : "-");   // phone [5, 19) en_US
 *   }
 *   orvik_range_release(&range);
 *
 * Contracts:
 *  - Text is UTF-16 code units (any units: lone surrogates and U+0000 are
 *    units like any other); offsets in and out count UTF-16 units, the end
 *    exclusive, exactly as Java string indices do.
 *  - No answer depends on an earlier call, and the library starts no
 *    threads. Calls may come from any number of threads at once, each with
 *    its own device settings: the settings of a call are seen by that call
 *    only. What a call leaves: each calling thread keeps a copy of the last
 *    text it detected the language of (up to 64 Ki units, compared in full
 *    before its answer is reused), so that touches on one text detect it
 *    once; the memory of a long text's request is given back by the next
 *    shorter one.
 *  - Bad input gets an answer, never a crash: a null text, a null result, a
 *    position outside the text or on no word, a text longer than INT32_MAX
 *    units: each answers 0 (not found) for a touch, -1 and an empty list for
 *    the whole text (which reads at most 16 Mi units).
 *  - Link with -lorvik (pkg-config orvik, or CMake find_package(orvik) and the
 *    target orvik::orvik). The library exports this interface and JNI_OnLoad,
 *    nothing else.
 */
#ifndef ORVIK_H_
#define ORVIK_H_

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define ORVIK_API __attribute__((visibility("default")))
#else
#define ORVIK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The answer of one request: the Java Range's five fields, plus whether there
 * was one. Strings are NUL-terminated UTF-8 owned by the range until
 * orvik_range_release; an empty field is NULL, as it is null in Java.
 */
typedef struct orvik_range {
  int found;            /* 1: the fields below hold an entity; 0: none (all zero/NULL) */
  int32_t start;        /* first UTF-16 unit of the entity in the text */
  int32_t end;          /* one past its last unit */
  char* type;           /* "text", "email", "phone", "date" ...; never NULL when found */
  char* language;       /* the recogniser's locale tag ("en_US", "de_DE", "cn" ...) or NULL */
  char* value;          /* the normalised value (dates, titled names) or NULL */
} orvik_range;

/*
 * Analyses text (length UTF-16 units) touched at position (a UTF-16 index) and
 * fills *result. Answers 1 when an entity was found, else 0 (and *result is
 * all zero). Every touch on a word finds at least a "text" entity over that
 * word; 0 means the touch selects no word (empty text, white space far from a
 * word, a position before or after the text) or the input is unusable.
 *
 * Optional device settings, each for this call only (NULL: the host's own,
 * which on Linux come from the POSIX locale and the real clock):
 *  - device_language: what Android's "persist.sys.language" would hold, such
 *    as "en-US" or "de"; the language used when the text's own is unclear,
 *    and the country when device_country gives none. "" means unset.
 *  - device_country: "persist.sys.country", such as "US" or "GB"; it chooses
 *    among the country-specific phone and address recognisers. "" means unset.
 *  - now: the current time in Unix seconds, for date values and two-digit
 *    years (local time follows TZ).
 *
 * *result must be released with orvik_range_release after use, found or not.
 */
ORVIK_API int orvik_get_text_entity(const uint16_t* text, size_t length, int32_t position,
                                    const char* device_language, const char* device_country,
                                    const int64_t* now, orvik_range* result);

/*
 * Frees the strings of *range and zeroes it. Safe on a range that found
 * nothing, on a released range again, and on NULL.
 */
ORVIK_API void orvik_range_release(orvik_range* range);

/*
 * Every entity of a text, for orvik_get_text_entities: count ranges, each
 * with found == 1, owned by the list until orvik_entities_release. An empty
 * list has count 0 and ranges NULL.
 */
typedef struct orvik_entities {
  int32_t count;
  orvik_range* ranges;
} orvik_entities;

/*
 * Lists every entity of text (length UTF-16 units) in *list and answers their
 * number: 0 for an empty text or one with nothing but plain words, -1 (and an
 * empty list) on a failure: a null list, a null text with a length, a text
 * longer than 16 Mi (16,777,216) units (the longest the call reads: the
 * token list of a longer one could take gigabytes), memory running out.
 *
 * The entities are what touching does, once per word: the text is cut into
 * tokens once (its language decided once, as a touch decides it), each token
 * is touched at its second unit (at its only unit when it has one: a finger
 * lands inside a word, and a touch on a word's first unit marks it as a
 * sentence's start, which changes some answers), and every distinct answer
 * other than "text" is listed once, ordered by start, then end. So each one
 * equals orvik_get_text_entity's answer for that touch with the same settings.
 * Entities may overlap: a date inside an address, one phone number read two
 * ways, a name beside the address that holds it.
 *
 * device_language, device_country and now are read as orvik_get_text_entity
 * reads them: for this call only, NULL for the host's own.
 *
 *   // "Mail bob@example.com or call (650) 555-1234"
 *   orvik_entities list;
 *   int n = orvik_get_text_entities(text, 43, "en-US", "US", NULL, &list);
 *   for (int i = 0; i < n; i++)
 *     printf("%s [%d, %d)\n", list.ranges[i].type, list.ranges[i].start,
 *            list.ranges[i].end);   // nouns [0, 4), email [5, 20), phone [29, 43)
 *   orvik_entities_release(&list);
 *
 * *list must be released with orvik_entities_release after use, whatever the
 * answer.
 */
ORVIK_API int orvik_get_text_entities(const uint16_t* text, size_t length,
                                      const char* device_language, const char* device_country,
                                      const int64_t* now, orvik_entities* list);

/*
 * Frees every range of *list and the array, and zeroes it. Safe on NULL, on a
 * list released already, and after an answer of -1.
 */
ORVIK_API void orvik_entities_release(orvik_entities* list);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif  /* ORVIK_H_ */
