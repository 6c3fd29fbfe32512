// SPDX-License-Identifier: MIT
// The C interface (seq_search/seq_search.h): each find the library's own
// for its type, over the pointer and length given.  The parallel finds are
// in c_parallel_interface.cpp, beside the parallel search; a build without
// it gives them here, as the sequential search.

#include "seq_search/seq_search.h"

#include <cstddef>
#include <span>

#include "seq_search/seq_search.hpp"

namespace {

template <typename T>
std::size_t find_in(const T* elements, std::size_t count, T value) noexcept {
  return seq_search::find(std::span<const T>(elements, count), value);
}

}  // namespace

extern "C" {

#define SEQ_SEARCH_DETAIL_C_FIND(type, name)                                      \
  size_t seq_search_find_##name(const type* elements, size_t count, type value) { \
    return find_in(elements, count, value);                                       \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_FIND)
#undef SEQ_SEARCH_DETAIL_C_FIND

#if !SEQ_SEARCH_PARALLEL
#define SEQ_SEARCH_DETAIL_C_PARALLEL_FIND(type, name)                                    \
  size_t seq_search_parallel_find_##name(const type* elements, size_t count, type value, \
                                         unsigned /*max_threads*/) {                     \
    return find_in(elements, count, value);                                              \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_PARALLEL_FIND)
#undef SEQ_SEARCH_DETAIL_C_PARALLEL_FIND
#endif

const char* seq_search_version(void) { return seq_search::version(); }

const char* seq_search_instruction_set(void) { return seq_search::instruction_set(); }

}  // extern "C"
