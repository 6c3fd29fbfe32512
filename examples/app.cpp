// SPDX-License-Identifier: MIT
// The library's quick start: a list with its own bounds, a search, and the
// error a bad lower bound raises.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "seq_search/seq_search.hpp"

int main() {
  const std::vector<std::int32_t> values = {4, 7, 9, 7};
  // Bounds 1 .. 4 over the vector's storage.
  const seq_search::integer_array list = seq_search::as_integer_array(values);
  std::printf("7 is at %d\n", seq_search::sequential_search(list, 7));
  std::printf("5 is at %d\n", seq_search::sequential_search(list, 5));
  try {
    (void)seq_search::sequential_search({values.data(), 0, 3}, 7);  // bounds 0 .. 3
  } catch (const seq_search::constraint_error& error) {
    std::printf("refused: %s\n", error.what());
  }
}
