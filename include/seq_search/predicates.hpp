// SPDX-License-Identifier: MIT
#pragma once

// The questions seq_search::find_if and find_if_not ask of each element,
// which the library turns into tests its vector scans make many lanes at
// a time.  Each is also a callable, `predicate(element)`, answering as the
// comparison it names, so that std::ranges::find_if answers the same.
//
//   seq_search::equal_to(v)         element == v
//   seq_search::not_equal_to(v)     element != v
//   seq_search::less_than(v)        element < v
//   seq_search::less_equal(v)       element <= v
//   seq_search::greater_than(v)     element > v
//   seq_search::greater_equal(v)    element >= v
//   seq_search::in_range(low, high) low <= element && element <= high
//
// The comparisons are C++'s own, usual conversions included: among
// std::uint8_t, less_than(-1) holds for none and greater_than(300.5) for
// none; among std::uint32_t, less_than(-1) holds for all but 4294967295
// (-1 converts to it); NaN is less than nothing and not equal to
// everything.

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

namespace seq_search::inline v1 {

// Each call is always inlined, so that the linker has no copy to share
// between files built for different processors (one built with -mavx2
// would stop a baseline caller with an illegal instruction).  They mix
// signedness as C++ does, without a warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wfloat-equal"

#define SEQ_SEARCH_DETAIL_COMPARISON(name, op)                                            \
  template <typename V>                                                                   \
  struct name {                                                                           \
    V value;                                                                              \
    template <typename T>                                                                 \
    [[nodiscard, gnu::always_inline]] constexpr bool operator()(const T& element) const { \
      return element op value;                                                            \
    }                                                                                     \
  };                                                                                      \
  template <typename V>                                                                   \
  name(V) -> name<V>;
SEQ_SEARCH_DETAIL_COMPARISON(equal_to, ==)
SEQ_SEARCH_DETAIL_COMPARISON(not_equal_to, !=)
SEQ_SEARCH_DETAIL_COMPARISON(less_than, <)
SEQ_SEARCH_DETAIL_COMPARISON(less_equal, <=)
SEQ_SEARCH_DETAIL_COMPARISON(greater_than, >)
SEQ_SEARCH_DETAIL_COMPARISON(greater_equal, >=)
#undef SEQ_SEARCH_DETAIL_COMPARISON

template <typename V>
struct in_range {
  V low;
  V high;
  template <typename T>
  [[nodiscard, gnu::always_inline]] constexpr bool operator()(const T& element) const {
    return low <= element && element <= high;
  }
};
template <typename V>
in_range(V, V) -> in_range<V>;

#pragma GCC diagnostic pop

}  // namespace seq_search::inline v1

#endif  // C++20
