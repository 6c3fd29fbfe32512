// SPDX-License-Identifier: MIT
// The parallel finds of the C interface (seq_search/seq_search.h).  A
// thread cap above what an int holds asks for no cap at all: OpenMP
// allows far fewer.  A cap of 0 or more passes the search's check, so
// nothing is raised across the interface.

#include <climits>
#include <cstddef>
#include <span>

#include "seq_search/seq_search.h"
#include "seq_search/seq_search.hpp"

namespace {

template <typename T>
std::size_t parallel_find_in(const T* elements, std::size_t count, T value,
                             unsigned max_threads) noexcept {
  const int cap = max_threads > INT_MAX ? 0 : static_cast<int>(max_threads);
  return seq_search::find(seq_search::parallel_policy{cap}, std::span<const T>(elements, count),
                          value);
}

}  // namespace

extern "C" {

#define SEQ_SEARCH_DETAIL_C_PARALLEL_FIND(type, name)                                    \
  size_t seq_search_parallel_find_##name(const type* elements, size_t count, type value, \
                                         unsigned max_threads) {                         \
    return parallel_find_in(elements, count, value, max_threads);                        \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_PARALLEL_FIND)
#undef SEQ_SEARCH_DETAIL_C_PARALLEL_FIND

}  // extern "C"
