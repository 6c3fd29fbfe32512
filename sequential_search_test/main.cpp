#include <cstdio>

#include "seq_search/seq_search.hpp"

// Placeholder until the dialogue lands: one fixed search.
int main() {
  const std::int32_t elements[] = {4, 7, 9};
  const seq_search::integer_array list{elements, 1, 3};
  std::printf("Search value found at location: %2d\n\n",
              static_cast<int>(seq_search::sequential_search(list, 7)));
  return 0;
}
