// SPDX-License-Identifier: MIT
/* The baseline for start-up timing: the same dialogue in plain C, writing
 * the same bytes for a normal run, with no checks and no error handling. */
#include <stdio.h>

int main(void) {
  int list[10];
  int count = 0;
  int value = 0;
  int location = 0;

  setvbuf(stdout, NULL, _IONBF, 0);
  fputs("Enter number of test elements (0-10): ", stdout);
  if (scanf("%d", &count) != 1 || count < 0 || count > 10) {
    return 1;
  }
  fputs("Enter the test elements in order, one per line.\n", stdout);
  for (int i = 0; i < count; ++i) {
    if (scanf("%d", &list[i]) != 1) {
      return 1;
    }
  }
  fputs("Input value for which to search: ", stdout);
  if (scanf("%d", &value) != 1) {
    return 1;
  }
  for (int i = 0; i < count && location == 0; ++i) {
    if (list[i] == value) {
      location = i + 1;
    }
  }
  if (location != 0) {
    printf("Search value found at location: %2d\n\n", location);
  } else {
    fputs("Search value not found in list.\n\n", stdout);
  }
  return 0;
}
