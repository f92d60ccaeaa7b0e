/* A program built against an installed liborvik, as its users build theirs. */
#include <orvik.h>

#include <stdio.h>
#include <string.h>

int main(void) {
  /* "Call (650) 555-1234 now", touched on the "5" of 555 */
  static const uint16_t text[] = {'C', 'a', 'l', 'l', ' ', '(', '6', '5', '0', ')', ' ', '5',
                                  '5', '5', '-', '1', '2', '3', '4', ' ', 'n', 'o', 'w'};
  const size_t length = sizeof(text) / sizeof(text[0]);
  orvik_range range;
  int failures = 0;

  if (!orvik_get_text_entity(text, length, 11, "en-US", "US", NULL, &range) ||
      strcmp(range.type, "phone") != 0 || !range.language ||
      strcmp(range.language, "en_US") != 0 || range.value || range.start != 5 ||
      range.end != 19) {
    fprintf(stderr, "consumer: expected phone [5, 19) en_US\n");
    ++failures;
  } else {
    printf("%s [%d, %d) %s\n", range.type, (int)range.start, (int)range.end, range.language);
  }
  orvik_range_release(&range);

  /* Past the text: nothing, and the result is empty. */
  if (orvik_get_text_entity(text, length, 40, NULL, NULL, NULL, &range) || range.found ||
      range.type) {
    fprintf(stderr, "consumer: expected no entity past the text\n");
    ++failures;
  }
  orvik_range_release(&range);

  /* The whole text lists the same phone number. */
  orvik_entities list;
  int count = orvik_get_text_entities(text, length, "en-US", "US", NULL, &list);
  int phones = 0;
  for (int i = 0; i < count; ++i) {
    printf("%s [%d, %d)\n", list.ranges[i].type, (int)list.ranges[i].start,
           (int)list.ranges[i].end);
    phones += strcmp(list.ranges[i].type, "phone") == 0 && list.ranges[i].start == 5 &&
              list.ranges[i].end == 19;
  }
  if (phones != 1) {
    fprintf(stderr, "consumer: expected the phone [5, 19) in the text's entities\n");
    ++failures;
  }
  orvik_entities_release(&list);
  return failures ? 1 : 0;
}
