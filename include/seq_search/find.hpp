// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>

#include "seq_search/config.hpp"
#include "seq_search/export.hpp"
#include "seq_search/parallel.hpp"
#include "seq_search/short_list.hpp"
#include "seq_search/target.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

// The elements find searches: integers of 8 to 64 bits, signed or not,
// character types included (bool is not), float and double.
template <typename T>
concept findable_element = (std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= 8) ||
                           std::same_as<T, float> || std::same_as<T, double>;

// The values it looks for: the same, and long double.
template <typename V>
concept findable_value = findable_element<V> || std::same_as<V, long double>;

// A list of such elements, in contiguous storage that is not volatile.
template <typename List>
concept findable_list = std::ranges::contiguous_range<List> && std::ranges::sized_range<List> &&
    findable_element<std::ranges::range_value_t<List>> &&
    std::same_as<std::remove_cvref_t<std::ranges::range_reference_t<List>>,
                 std::ranges::range_value_t<List>> &&
    !std::is_volatile_v<std::remove_reference_t<std::ranges::range_reference_t<List>>>;

// Whether `element == value` is the comparison of two numbers that each
// have one exact image in the other's type.  Not so for an integer list
// and a floating-point value too narrow for its integers: the elements
// are then rounded to the value's type, and several can equal it.
template <typename T, typename V>
inline constexpr bool compares_exactly =
    !(std::integral<T> && std::floating_point<V>) ||
    std::numeric_limits<V>::digits >= std::numeric_limits<T>::digits;

// The element e of type T such that, for every element x, `x == value`
// holds exactly when `x == e` does, under C++'s usual conversions; none
// when no element can equal value.  So the search compares elements of
// one type, and its answer is std::find's.
template <typename T, typename V>
[[nodiscard]] constexpr std::optional<T> element_equal_to(V value) {
  if constexpr (std::integral<T> && std::integral<V>) {
    // Both promoted, then converted to their common type, which holds
    // every T exactly: value is then the image of one T or of none.  A
    // signed char's sign is kept on purpose: std::find's comparison does.
    using common = std::common_type_t<decltype(+value), decltype(+T{})>;
    // NOLINTBEGIN(bugprone-signed-char-misuse)
    const auto element = static_cast<T>(value);
    const bool exact = static_cast<common>(element) == static_cast<common>(value);
    // NOLINTEND(bugprone-signed-char-misuse)
    return exact ? std::optional<T>{element} : std::nullopt;
  } else if constexpr (std::floating_point<T> && std::integral<V>) {
    return static_cast<T>(value);  // the value is converted to the element's type
  } else if constexpr (std::floating_point<T>) {
    if constexpr (std::numeric_limits<V>::max_exponent > std::numeric_limits<T>::max_exponent) {
      // Outside T's range (NaN too) no element equals it, and converting
      // it would be undefined; an infinity converts exactly.
      constexpr V largest = std::numeric_limits<T>::max();
      if (!(value >= -largest && value <= largest)) {
        return value == std::numeric_limits<V>::infinity() ||
                       value == -std::numeric_limits<V>::infinity()
                   ? std::optional<T>{static_cast<T>(value)}
                   : std::nullopt;
      }
    }
    using common = std::common_type_t<T, V>;
    const auto element = static_cast<T>(value);
    // NaN equals nothing, so it finds nothing.
    return static_cast<common>(element) == static_cast<common>(value) ? std::optional<T>{element}
                                                                      : std::nullopt;
  } else {
    // An integer list and a floating-point value that holds each of its
    // elements exactly: the value must be one of them.
    if (!(value >= static_cast<V>(std::numeric_limits<T>::min()) &&
          value <= static_cast<V>(std::numeric_limits<T>::max()))) {
      return std::nullopt;
    }
    const auto element = static_cast<T>(value);
    return static_cast<V>(element) == value ? std::optional<T>{element} : std::nullopt;
  }
}

// What the library compares an element as: integers as the unsigned
// integers of their width, bit for bit; floating-point numbers as
// themselves.
template <std::size_t bytes>
struct unsigned_of_width;
template <>
struct unsigned_of_width<1> {
  using type = std::uint8_t;
};
template <>
struct unsigned_of_width<2> {
  using type = std::uint16_t;
};
template <>
struct unsigned_of_width<4> {
  using type = std::uint32_t;
};
template <>
struct unsigned_of_width<8> {
  using type = std::uint64_t;
};
template <typename T>
using lane_of =
    std::conditional_t<std::floating_point<T>, T, typename unsigned_of_width<sizeof(T)>::type>;

// The finds of the library, on the `count` elements from `elements`: the
// offset of the first equal to `value`, or count.
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            std::uint8_t value) noexcept;
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            std::uint16_t value) noexcept;
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            std::uint32_t value) noexcept;
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            std::uint64_t value) noexcept;
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            float value) noexcept;
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t find_in_library(const void* elements, std::size_t count,
                                                            double value) noexcept;

// The search of a list longer than the inline short-list code takes:
// its first 16 bytes compared here, in the caller's code (a match there
// costs no call), and the rest by the library.  The offset of the first
// element equal to `value`, or count.
namespace SEQ_SEARCH_TARGET {
template <typename T>
[[nodiscard, gnu::always_inline]] inline std::size_t find_past_inline_length(const T* elements,
                                                                             std::size_t count,
                                                                             T value) {
  constexpr std::size_t front = front_lanes<T>;
  if (const std::size_t found = find_in_front(elements, value); found < front) {
    return found;
  }
  return front + find_in_library(elements + front, count - front, std::bit_cast<lane_of<T>>(value));
}
}  // namespace SEQ_SEARCH_TARGET

#if SEQ_SEARCH_PARALLEL

// The same, in parallel; raises constraint_error for a negative
// max_threads, before any element is read.
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     std::uint8_t value);
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     std::uint16_t value);
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     std::uint32_t value);
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     std::uint64_t value);
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     float value);
[[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_in_library(parallel_policy policy,
                                                                     const void* elements,
                                                                     std::size_t count,
                                                                     double value);

#endif

// A list as find takes it apart: its elements, how many, and the element
// to look for (none when no element can equal the value).
template <typename T>
struct find_request {
  const T* elements;
  std::size_t count;
  std::optional<T> wanted;
};

template <typename List, typename Value>
[[nodiscard, gnu::always_inline]] constexpr auto request_for(const List& list, Value value) {
  using element = std::ranges::range_value_t<List>;
  static_assert(compares_exactly<element, Value>,
                "seq_search::find: a floating-point value too narrow for the list's integers "
                "would round them, so that several could equal it; convert the value to the "
                "list's element type, or to a wider floating-point type");
  return find_request<element>{std::ranges::data(list),
                               static_cast<std::size_t>(std::ranges::size(list)),
                               element_equal_to<element>(value)};
}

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
// refused at compile time.
//
// In constant evaluation, a plain loop.  At run time, lists of up to 64
// bytes are compared here (short_list.hpp); of longer ones, the first 16
// bytes are compared here and the rest by the library's vector scans.
template <typename List, typename Value>
requires detail::findable_list<List> && detail::findable_value<Value>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find(const List& list,
                                                             Value value) noexcept {
  const auto request = detail::request_for(list, value);
  if (!request.wanted) {
    return request.count;
  }
  const auto wanted = *request.wanted;
  namespace short_list = detail::SEQ_SEARCH_TARGET;
  if (std::is_constant_evaluated()) {
    return short_list::find_one_by_one(request.elements, request.count, wanted);
  }
  if (request.count <= short_list::short_find_bytes / sizeof wanted) {
    return short_list::find_short(request.elements, request.count, wanted);
  }
  return short_list::find_past_inline_length(request.elements, request.count, wanted);
}

#if SEQ_SEARCH_PARALLEL

// The same, searched in parallel when the list is long (parallel.hpp says
// how).  Raises seq_search::constraint_error ("range check failed") for a
// negative policy.max_threads, before any element is read.
template <typename List, typename Value>
requires detail::findable_list<List> && detail::findable_value<Value>
[[nodiscard, gnu::always_inline]] inline std::size_t find(parallel_policy policy, const List& list,
                                                          Value value) {
  const auto request = detail::request_for(list, value);
  if (policy.max_threads >= 0 &&
      (!request.wanted || request.count < static_cast<std::size_t>(detail::parallel_list_length))) {
    return find(list, value);
  }
  // A long list, or a cap the library refuses: with nothing to look for,
  // it is handed no element.
  using element = std::ranges::range_value_t<List>;
  using lane = detail::lane_of<element>;
  const std::size_t found =
      detail::parallel_find_in_library(policy, request.elements, request.wanted ? request.count : 0,
                                       std::bit_cast<lane>(request.wanted.value_or(element{})));
  return request.wanted ? found : request.count;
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
