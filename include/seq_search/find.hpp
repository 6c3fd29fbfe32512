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

namespace seq_search {
inline namespace v1 {
namespace detail {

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

// The finds of the library, on the `count` elements from `elements`: the
// offset of the first equal to `value`, or count; one for each lane type.
#define SEQ_SEARCH_DETAIL_DECLARE_FIND(lane, name)             \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library( \
      const void* elements, std::size_t count, lane value) noexcept;
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_FIND)
#undef SEQ_SEARCH_DETAIL_DECLARE_FIND

#if SEQ_SEARCH_PARALLEL

// The same, in parallel; raises constraint_error for a negative
// max_threads, before any element is read.
#define SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_FIND(lane, name)             \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library( \
      parallel_policy policy, const void* elements, std::size_t count, lane value);
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_FIND)
#undef SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_FIND

#endif

// Everything below that is compiled into the caller's code sits in the
// namespace of the caller's instruction sets and is always inlined
// (target.hpp says why), and calls no function of the standard library's
// templates, whose copies the linker would share between such files.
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
  // Through the list's own members where it has them (the standard
  // containers, spans and strings), as an array where it is one, and
  // through the standard's customisation points only for other ranges.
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

// A list as find takes it apart: its elements, how many, and the element
// to look for.
template <typename T>
struct find_request {
  const T* elements;
  std::size_t count;
  wanted_element<T> wanted;
};

template <typename List, typename Value>
[[nodiscard, gnu::always_inline]] constexpr auto request_for(const List& list,
                                                             Value value) noexcept {
  using element = std::ranges::range_value_t<List>;
  static_assert(compares_exactly_or_refused<element, Value>);
  const list_elements<element> elements = elements_of(list);
  return find_request<element>{elements.elements, elements.count, element_equal_to<element>(value)};
}

// The lane an element is compared as, and a list's storage as lanes: an
// integer as the unsigned integer of its width, which the library's scans
// read through a copy.
template <typename T>
[[nodiscard, gnu::always_inline]] inline lane_of<T> as_lane(T element) noexcept {
  return __builtin_bit_cast(lane_of<T>, element);
}
template <typename T>
[[nodiscard, gnu::always_inline]] inline const lane_of<T>* as_lanes(const T* elements) noexcept {
  return reinterpret_cast<const lane_of<T>*>(elements);
}

// The search of a list longer than the inline short-list code takes:
// its first read compared here, in the caller's code (a match there
// costs no call), and the rest by the library.  The offset of the first
// element equal to `value`, or count.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_past_inline_length(const Lane* elements,
                                                                             std::size_t count,
                                                                             Lane value) noexcept {
  constexpr std::size_t front = front_lanes<Lane>;
  if (const std::size_t found = find_in_front(elements, value); found < front) {
    return found;
  }
  return front + find_in_library(elements + front, count - front, value);
}

#if SEQ_SEARCH_PARALLEL

// The parallel overloads' one path, for a request whose answer is `none`
// when no element can be equal: a short list, or nothing to look for,
// asked of `sequential` (whose own overload then raises nothing); a long
// list, or a cap the library refuses, of the library's parallel scan
// `in_library`, which is handed no element when there is nothing to look
// for.
template <typename Element, typename Sequential, typename InLibrary>
[[nodiscard, gnu::always_inline]] inline std::size_t search_in_parallel(
    parallel_policy policy, const find_request<Element>& request, std::size_t none,
    Sequential sequential, InLibrary in_library) {
  const bool wanted = request.wanted.exists;
  if (policy.max_threads >= 0 &&
      (!wanted || request.count < static_cast<std::size_t>(parallel_list_length))) {
    return sequential();
  }
  const std::size_t found = in_library(policy, request.elements, wanted ? request.count : 0,
                                       as_lane(request.wanted.element));
  return wanted ? found : none;
}

#endif

}  // namespace SEQ_SEARCH_TARGET
}  // namespace detail

// The inline finds, compiled in the caller's code: in the namespace of the
// caller's instruction sets, and always inlined (target.hpp says why).
inline namespace SEQ_SEARCH_TARGET {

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
// reads of the caller's vectors are compared here (kernel.hpp); of longer
// ones, the first read here and the rest by the library's vector scans.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find(const List& list,
                                                             Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  if (!request.wanted.exists) {
    return request.count;
  }
  if (__builtin_is_constant_evaluated()) {
    return here::scan_one_by_one<here::asking::first>(request.elements, request.count,
                                                      request.wanted.element);
  }
  const auto* lanes = here::as_lanes(request.elements);
  const auto wanted = here::as_lane(request.wanted.element);
  if (request.count <= here::short_find_bytes / sizeof wanted) {
    using lane = std::remove_const_t<decltype(wanted)>;
    return here::scan_short<here::asking::first, here::short_list_ops<lane>>(lanes, request.count,
                                                                             wanted);
  }
  return here::find_past_inline_length(lanes, request.count, wanted);
}

#if SEQ_SEARCH_PARALLEL

// The same, searched in parallel when the list is long (parallel.hpp says
// how).  Raises seq_search::constraint_error ("range check failed") for a
// negative policy.max_threads, before any element is read.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t find(parallel_policy policy, const List& list,
                                                          Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  return here::search_in_parallel(
      policy, request, request.count, [&] { return find(list, value); },
      [](auto... arguments) { return detail::parallel_find_in_library(arguments...); });
}

#else

// A call says at compile time that this build has no parallel search.
template <typename Policy, typename List, typename Value>
requires std::same_as<Policy, parallel_policy> std::size_t find(Policy, const List&, Value) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}

#endif

}  // namespace SEQ_SEARCH_TARGET

}  // namespace v1
}  // namespace seq_search

#endif  // C++20
