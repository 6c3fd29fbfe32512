/* SPDX-License-Identifier: MIT */
/* The library from C: a few searches through its C interface. */
#include <stdio.h>

#include "seq_search/seq_search.h"

int main(void) {
  const double reals[] = {2.5, -0.0, 7.0, 7.0};
  const char text[] = "find me";
  printf("7.0 is at %zu\n", seq_search_find_double(reals, 4, 7.0));
  printf("0.0 is at %zu\n", seq_search_find_double(reals, 4, 0.0)); /* -0.0 == 0.0 */
  printf("'m' is at %zu\n",
         seq_search_find_uint8((const unsigned char*)text, sizeof text - 1, 'm'));
  printf("9.0 is at %zu, the count: not there\n", seq_search_find_double(reals, 4, 9.0));
  return 0;
}
