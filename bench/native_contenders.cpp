// SPDX-License-Identifier: MIT
// The standard library's count, find_if, find_first_of and find on
// reverse iterators as a user's own code gets them at its best: compiled
// here with -O3 -march=native (see CMakeLists.txt), in a file of their own.

#include "native_contenders.hpp"

#include <algorithm>
#include <iterator>

namespace bench {

template <typename T>
std::size_t std_count(const T* elements, std::size_t count, T value) {
  // This is a number of matches, not an offset like the other results, so 0 means that none was
  // found.
  return static_cast<std::size_t>(std::count(elements, elements + count, value));
}

template <typename T>
std::size_t std_find_if_greater(const T* elements, std::size_t count, T value) {
  // With no match find_if returns the end pointer, so the subtraction gives `count`. A NaN `value`
  // also gives `count`, as no comparison with it is true.
  return static_cast<std::size_t>(
      std::find_if(elements, elements + count, [value](T x) { return x > value; }) - elements);
}

template <typename T>
std::size_t std_find_if_not_equal(const T* elements, std::size_t count, T value) {
  // A NaN `value` differs from every element, itself included, so a non-empty list then gives 0.
  return static_cast<std::size_t>(
      std::find_if(elements, elements + count, [value](T x) { return x != value; }) - elements);
}

template <typename T>
std::size_t std_find_first_of(const T* elements, std::size_t count, const T (&values)[3]) {
  // List order decides, not the order of `values`: {4, 9, 2} searched for {2, 9, 7} gives 1, the
  // offset of the 9.
  return static_cast<std::size_t>(
      std::find_first_of(elements, elements + count, std::begin(values), std::end(values)) -
      elements);
}

template <typename T>
std::size_t std_find_last(const T* elements, std::size_t count, T value) {
  const auto reversed = std::find(std::make_reverse_iterator(elements + count),
                                  std::make_reverse_iterator(elements), value);
  // base() points one past the element found: for 5 in {5, 7, 5, 9} it is elements + 3, giving 2.
  // It equals `elements` only when nothing matched, since a match at offset 0 has base elements +
  // 1.
  return reversed.base() == elements ? count
                                     : static_cast<std::size_t>(reversed.base() - elements) - 1;
}

// The header only declares these templates, so callers elsewhere link only for the element types
// instantiated here.
#define BENCH_INSTANTIATE(T)                                                    \
  template std::size_t std_count(const T*, std::size_t, T);                     \
  template std::size_t std_find_if_greater(const T*, std::size_t, T);           \
  template std::size_t std_find_if_not_equal(const T*, std::size_t, T);         \
  template std::size_t std_find_first_of(const T*, std::size_t, const T(&)[3]); \
  template std::size_t std_find_last(const T*, std::size_t, T);
BENCH_INSTANTIATE(std::uint8_t)
BENCH_INSTANTIATE(std::uint16_t)
BENCH_INSTANTIATE(std::int32_t)
BENCH_INSTANTIATE(std::uint64_t)
BENCH_INSTANTIATE(double)
#undef BENCH_INSTANTIATE

}  // namespace bench
