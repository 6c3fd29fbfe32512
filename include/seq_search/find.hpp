// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ranges>
#include <type_traits>

#include "seq_search/config.hpp"
#include "seq_search/export.hpp"
#include "seq_search/kernel.hpp"
#include "seq_search/lanes.hpp"
#include "seq_search/parallel.hpp"
#include "seq_search/questions.hpp"
#include "seq_search/target.hpp"

namespace seq_search::inline v1::detail {

// The elements find searches: integers of 8 to 64 bits, signed or not,
// character types included (bool is not), float, double and std::byte.
template <typename T>
concept findable_element =
    (std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= 8) || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, std::byte>;

// The values it looks for among elements of type T: the same numbers and
// long double, or a std::byte among std::bytes (which C++ compares with
// nothing else).
template <typename V, typename T>
concept findable_value = (std::same_as<T, std::byte> && std::same_as<V, std::byte>) ||
                         (!std::same_as<T, std::byte> && !std::same_as<V, std::byte> &&
                          (findable_element<V> || std::same_as<V, long double>));

// A list of such elements, in contiguous storage that is not volatile.
template <typename List>
concept findable_list = std::ranges::contiguous_range<List> && std::ranges::sized_range<List> &&
    findable_element<std::ranges::range_value_t<List>> &&
    std::same_as<std::remove_cvref_t<std::ranges::range_reference_t<List>>,
                 std::ranges::range_value_t<List>> &&
    !std::is_volatile_v<std::remove_reference_t<std::ranges::range_reference_t<List>>>;

// The library's scans of the `count` elements from `elements`, for each
// lane type: the offset of the first (or last) equal to `value` or
// answering the question, or count; or how many equal it.
#define SEQ_SEARCH_DETAIL_DECLARE_SCANS(lane, name)                                           \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(                                \
      const void* elements, std::size_t count, lane value) noexcept;                          \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_if_in_library(                             \
      const void* elements, std::size_t count, const lane_question<lane>& question) noexcept; \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_bounds_in_library(                      \
      const void* elements, std::size_t count, lane low, lane high, bool inside) noexcept;    \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_any_of_in_library(                         \
      const void* elements, std::size_t count, lane first, lane second, lane third,           \
      lane fourth) noexcept;                                                                  \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_last_in_library(                           \
      const void* elements, std::size_t count, lane value) noexcept;                          \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t count_in_library(                               \
      const void* elements, std::size_t count, lane value) noexcept;
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_SCANS)
#undef SEQ_SEARCH_DETAIL_DECLARE_SCANS

#if SEQ_SEARCH_PARALLEL

// The same in parallel; each raises constraint_error for a negative
// max_threads, before any element is read.
#define SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_SCANS(lane, name)                        \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(             \
      parallel_policy policy, const void* elements, std::size_t count, lane value); \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_if_in_library(          \
      parallel_policy policy, const void* elements, std::size_t count,              \
      const lane_question<lane>& question);                                         \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_last_in_library(        \
      parallel_policy policy, const void* elements, std::size_t count, lane value); \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_count_in_library(            \
      parallel_policy policy, const void* elements, std::size_t count, lane value);
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_SCANS)
#undef SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_SCANS

#endif

// What follows is compiled in the caller's code: always inlined in the
// target namespace (target.hpp says why), and calling no function of the
// standard library's templates, whose copies the linker would share.
namespace SEQ_SEARCH_TARGET {

// A list's elements and how many.
template <typename T>
struct list_elements {
  const T* elements;
  std::size_t count;
};

template <typename List>
[[nodiscard, gnu::always_inline]] constexpr auto elements_of(const List& list) noexcept {
  using element = std::ranges::range_value_t<List>;
  // By the list's own members where it has them (containers, spans and
  // strings), as an array, and only else by the standard's ranges.
  const element* elements;
  std::size_t count;
  if constexpr (std::is_array_v<List>) {
    elements = list;
    count = std::extent_v<List>;
  } else if constexpr (requires {
                         { list.data() } -> std::convertible_to<const element*>;
                         list.size();
                       }) {
    elements = list.data();
    count = static_cast<std::size_t>(list.size());
  } else {
    elements = std::ranges::data(list);
    count = static_cast<std::size_t>(std::ranges::size(list));
  }
  return list_elements<element>{elements, count};
}

// A list's storage as lanes, read through a copy by the scans.
template <typename T>
[[nodiscard, gnu::always_inline]] inline const lane_of<T>* as_lanes(const T* elements) noexcept {
  return reinterpret_cast<const lane_of<T>*>(elements);
}

// The library's scan for the first lane that answers a question, its
// value, bounds or values passed in registers (in memory, the scan's
// needles waited for the writes).  Values past the n given repeat the
// first, which asks nothing more.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_library(const Lane* elements,
                                                                 std::size_t count,
                                                                 Lane value) noexcept {
  return find_in_library(elements, count, value);
}
template <typename Lane, std::size_t n>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_library(
    const Lane* elements, std::size_t count, const equal_to_any<Lane, n>& question) noexcept {
  static_assert(n >= 1 && n <= 4);
  const Lane* value = question.value;
  return find_any_of_in_library(elements, count, value[0], value[n > 1 ? 1 : 0],
                                value[n > 2 ? 2 : 0], value[n > 3 ? 3 : 0]);
}
template <typename Lane, bool inside>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_library(
    const Lane* elements, std::size_t count,
    const bounds_question<Lane, inside>& question) noexcept {
  return find_in_bounds_in_library(elements, count, question.low, question.high, inside);
}
template <typename Lane, one_comparison kind, bool inside>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_library(
    const Lane* elements, std::size_t count,
    const one_bound_question<Lane, kind, inside>& question) noexcept {
  return ask_library(elements, count, as_bounds(question));
}

// The answer `asked` of the `count` lanes from `elements`: a short list
// compared here; of a longer one, the read at the near end here (a match
// there costs no call), and the rest by the library.  find_last's library
// scan gets the whole list, its back read again, so that its answer needs
// no register kept across the call.
template <asking asked, typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t search(const Lane* elements, std::size_t count,
                                                            const Question& question) noexcept {
  if (count <= short_find_bytes / sizeof(Lane)) {
    return scan_short<asked, short_list_ops<Lane>>(elements, count, question);
  }
  constexpr std::size_t front = front_lanes<Lane>;
  if constexpr (asked == asking::count) {
    return count_in_library(elements, count, question);
  } else if constexpr (asked == asking::last) {
    // Addressed from the list's end, so the compilers fold the back's
    // offset into the read and the answer.
    const std::size_t found = answer_of_front_read<asked>(elements + count - front, question);
    return found < front ? count - (front - found)
                         : find_last_in_library(elements, count, question);
  } else {
    if (const std::size_t found = answer_of_front_read<asked>(elements, question); found < front) {
      return found;
    }
    return front + ask_library(elements + front, count - front, question);
  }
}

// The answer `asked` of a list's elements for a question (questions.hpp).
template <asking asked, typename T, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t answer_of(
    list_elements<T> list, const Question& question) noexcept {
  if (question.all == answer_for_all::none) {
    return asked == asking::count ? 0 : list.count;
  }
  if (question.all == answer_for_all::every) {
    return asked == asking::count                    ? list.count
           : asked == asking::last && list.count > 0 ? list.count - 1
                                                     : 0;
  }
  if (__builtin_is_constant_evaluated()) {
    return scan_one_by_one<asked>(list.elements, list.count, question.question);
  }
  return search<asked>(as_lanes(list.elements), list.count, question.question);
}

#if SEQ_SEARCH_PARALLEL

// The library's parallel scan for `asked` of a value, or for the first
// element that answers a question.
template <asking asked, typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_in_parallel(parallel_policy policy,
                                                                     const Lane* elements,
                                                                     std::size_t count,
                                                                     Lane value) {
  if constexpr (asked == asking::first) {
    return parallel_find_in_library(policy, elements, count, value);
  } else if constexpr (asked == asking::last) {
    return parallel_find_last_in_library(policy, elements, count, value);
  } else {
    return parallel_count_in_library(policy, elements, count, value);
  }
}
template <asking asked, typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t ask_in_parallel(parallel_policy policy,
                                                                     const Lane* elements,
                                                                     std::size_t count,
                                                                     const Question& question) {
  static_assert(asked == asking::first);
  return parallel_find_if_in_library(policy, elements, count, for_library(question));
}

#endif

// answer_of in parallel.  A short list, or nothing to look for, under a
// thread cap that passes its check, is searched sequentially; any other
// goes to the library, which refuses a negative cap (handed no element
// where there is nothing to look for).  In a build without the parallel
// search, a call stops the compile.
template <asking asked, typename T, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t answer_of(
    [[maybe_unused]] parallel_policy policy, [[maybe_unused]] list_elements<T> list,
    [[maybe_unused]] const Question& question) {
#if SEQ_SEARCH_PARALLEL
  const bool depends = question.all == answer_for_all::depends;
  if (policy.max_threads >= 0 &&
      (!depends || list.count < static_cast<std::size_t>(parallel_list_length))) {
    return answer_of<asked>(list, question);
  }
  const std::size_t found = ask_in_parallel<asked>(policy, as_lanes(list.elements),
                                                   depends ? list.count : 0, question.question);
  return depends ? found : answer_of<asked>(list_elements<T>{nullptr, list.count}, question);
#else
  refuse_parallel_search<T>();
  return 0;
#endif
}

// find's, find_last's and count's answer for `value`, in parallel when a
// policy is given.
template <asking asked, typename List, typename Value, typename... Policy>
[[nodiscard, gnu::always_inline]] constexpr std::size_t answer_for_value(const List& list,
                                                                         Value value,
                                                                         Policy... policy) {
  return answer_of<asked>(policy..., elements_of(list),
                          elements_equal_to<std::ranges::range_value_t<List>>(value));
}

}  // namespace SEQ_SEARCH_TARGET
}  // namespace seq_search::inline v1::detail

// The inline finds, in the target namespace (target.hpp says why).
namespace seq_search::inline v1::inline SEQ_SEARCH_TARGET {

// The offset (from 0) of the first element of `list` equal to `value`, or
// the list's size when there is none: std::find's answer, as an offset.
// `list` is any contiguous range of integers of 8 to 64 bits (character
// types too), floats or doubles: a std::vector, std::array, std::span or C
// array.  The comparison is C++'s `element == value`, so 300 is never found
// among std::uint8_t, -1 finds 4294967295 among std::uint32_t, NaN is
// never found and -0.0 finds 0.0.  An integer list with a floating-point
// value too narrow for its integers (an int64_t list and a double) is
// refused at compile time.  The list may start at any address, even one
// that is not a multiple of its elements' alignment.
//
// In constant evaluation, a plain loop.  At run time, lists of up to four
// of the caller's vector reads are compared inline, and of longer ones the
// first read, the rest by the library's vector scans.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find(const List& list,
                                                             Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::first>(list, value);
}

// The same, searched in parallel when the list is long (parallel.hpp says
// how).  Raises seq_search::constraint_error ("range check failed") for a
// negative policy.max_threads, before any element is read.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t find(parallel_policy policy, const List& list,
                                                          Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::first>(list, value, policy);
}

}  // namespace seq_search::inline v1::inline SEQ_SEARCH_TARGET

#endif  // C++20
