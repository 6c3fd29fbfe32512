// SPDX-License-Identifier: MIT
// The C interface (seq_search/seq_search.h): each question the library's
// own for its type, over the pointer and length given.  The parallel
// finds are in c_parallel_interface.cpp, beside the parallel search; a
// build without it gives them here, as the sequential search.

#include "seq_search/seq_search.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

template <typename T>
std::span<const T> list_of(const T* elements, std::size_t count) noexcept {
  return {elements, count};
}

// find_if with the predicate `Comparison` of `value`.
template <template <typename> class Comparison, typename T>
std::size_t find_if_by(std::span<const T> list, T value) noexcept {
  return seq_search::find_if(list, Comparison<T>{value});
}

template <typename T>
std::size_t find_if_in(const T* elements, std::size_t count, seq_search_comparison comparison,
                       T value) noexcept {
  // In the order of the header's comparisons, from SEQ_SEARCH_EQUAL's 0.
  using find_if_function = std::size_t (*)(std::span<const T>, T) noexcept;
  static constexpr find_if_function by_comparison[] = {
      find_if_by<seq_search::equal_to>,     find_if_by<seq_search::not_equal_to>,
      find_if_by<seq_search::less_than>,    find_if_by<seq_search::less_equal>,
      find_if_by<seq_search::greater_than>, find_if_by<seq_search::greater_equal>};
  const auto which = static_cast<unsigned>(comparison);
  // A comparison the header does not name holds for none.
  return which < std::size(by_comparison) ? by_comparison[which](list_of(elements, count), value)
                                          : count;
}

// The first of any number of values: four at a time, each group asked of
// the elements before the best match so far.
template <typename T>
std::size_t find_first_of_in(const T* elements, std::size_t count, const T* values,
                             std::size_t value_count) noexcept {
  std::size_t best = count;
  for (std::size_t from = 0; from < value_count && best > 0; from += 4) {
    // A search of the `best` elements before answers at most `best`.
    const std::span<const T> before = list_of(elements, best);
    const T* v = values + from;
    switch (value_count - from) {
      case 1:
        best = seq_search::find(before, v[0]);
        break;
      case 2:
        best = seq_search::find_first_of(before, {v[0], v[1]});
        break;
      case 3:
        best = seq_search::find_first_of(before, {v[0], v[1], v[2]});
        break;
      default:
        best = seq_search::find_first_of(before, {v[0], v[1], v[2], v[3]});
        break;
    }
  }
  return best;
}

}  // namespace

extern "C" {

#define SEQ_SEARCH_DETAIL_C_QUESTIONS(type, name)                                                \
  size_t seq_search_find_##name(const type* elements, size_t count, type value) {                \
    return seq_search::find(list_of(elements, count), value);                                    \
  }                                                                                              \
  size_t seq_search_find_last_##name(const type* elements, size_t count, type value) {           \
    return seq_search::find_last(list_of(elements, count), value);                               \
  }                                                                                              \
  size_t seq_search_count_##name(const type* elements, size_t count, type value) {               \
    return seq_search::count(list_of(elements, count), value);                                   \
  }                                                                                              \
  int seq_search_contains_##name(const type* elements, size_t count, type value) {               \
    return seq_search::contains(list_of(elements, count), value) ? 1 : 0;                        \
  }                                                                                              \
  size_t seq_search_find_if_##name(const type* elements, size_t count,                           \
                                   seq_search_comparison comparison, type value) {               \
    return find_if_in(elements, count, comparison, value);                                       \
  }                                                                                              \
  size_t seq_search_find_in_range_##name(const type* elements, size_t count, type low,           \
                                         type high) {                                            \
    return seq_search::find_if(list_of(elements, count), seq_search::in_range{low, high});       \
  }                                                                                              \
  size_t seq_search_find_first_of_##name(const type* elements, size_t count, const type* values, \
                                         size_t value_count) {                                   \
    return find_first_of_in(elements, count, values, value_count);                               \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_QUESTIONS)
#undef SEQ_SEARCH_DETAIL_C_QUESTIONS

#if !SEQ_SEARCH_PARALLEL
#define SEQ_SEARCH_DETAIL_C_PARALLEL_FIND(type, name)                                    \
  size_t seq_search_parallel_find_##name(const type* elements, size_t count, type value, \
                                         unsigned /*max_threads*/) {                     \
    return seq_search::find(list_of(elements, count), value);                            \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_DETAIL_C_PARALLEL_FIND)
#undef SEQ_SEARCH_DETAIL_C_PARALLEL_FIND
#endif

const char* seq_search_version(void) { return seq_search::version(); }

const char* seq_search_instruction_set(void) { return seq_search::instruction_set(); }

int seq_search_limit_instruction_set(const char* name) {
  // An unknown name is refused here, so that nothing is raised.
  if (name == nullptr || !seq_search::detail::scan::set_named(name)) {
    return -1;
  }
  seq_search::limit_instruction_set(name);
  return 0;
}

}  // extern "C"
