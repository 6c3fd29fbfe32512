// SPDX-License-Identifier: MIT
// Compiled twice into one program: once with the program's own flags and
// once with -mavx2, as a host that builds one file for a wider processor
// does.  SEARCH names each copy.
#include <cstdint>

#include "seq_search/seq_search.hpp"

std::int32_t SEARCH(const std::int32_t* elements, std::int32_t count, std::int32_t value) {
  // Called, and taken by address, which makes the compiler keep a copy.
  using search_function = std::int32_t (*)(const seq_search::integer_array&, std::int32_t);
  const search_function search = &seq_search::sequential_search;
  return search({elements, 1, count}, value) +
         seq_search::sequential_search({elements, 1, count}, value);
}
