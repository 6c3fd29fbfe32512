/* SPDX-License-Identifier: MIT */
/* The library from C: a few questions through its C interface. */
#include <stdio.h>

#include "seq_search/seq_search.h"

int main(void) {
  const double reals[] = {2.5, -0.0, 7.0, 7.0};
  const char text[] = "find me";
  /* C treats char and unsigned char as distinct types, hence the cast for the byte searches. */
  const unsigned char* bytes = (const unsigned char*)text;
  const unsigned char vowels[] = {'a', 'e', 'i', 'o', 'u'};
  printf("7.0 is at %zu\n", seq_search_find_double(reals, 4, 7.0));
  printf("0.0 is at %zu\n", seq_search_find_double(reals, 4, 0.0)); /* -0.0 == 0.0 */
  /* The - 1 keeps the terminating NUL out of the list: 7 bytes, with 'm' at offset 5. */
  printf("'m' is at %zu\n", seq_search_find_uint8(bytes, sizeof text - 1, 'm'));
  printf("9.0 is at %zu, the count: not there\n", seq_search_find_double(reals, 4, 9.0));
  printf("the last 7.0 is at %zu, of %zu\n", seq_search_find_last_double(reals, 4, 7.0),
         seq_search_count_double(reals, 4, 7.0));
  /* 2.5 already qualifies, so offset 0 here is a hit; a miss would give 4. */
  printf("the first above 2.0 is at %zu\n",
         seq_search_find_if_double(reals, 4, SEQ_SEARCH_GREATER, 2.0));
  /* The offset is into the text, not into vowels: 'i' at 1. */
  printf("the first vowel is at %zu\n",
         seq_search_find_first_of_uint8(bytes, sizeof text - 1, vowels, sizeof vowels));
  /* The exit status is 0 only if 2.5 is found. */
  return seq_search_contains_double(reals, 4, 2.5) ? 0 : 1;
}
