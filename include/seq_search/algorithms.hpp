// SPDX-License-Identifier: MIT
#pragma once

// The questions of the standard library's search algorithms, answered as
// find answers its own: on every list find takes (integers of 8 to 64
// bits, character types, float, double and std::byte, in any contiguous
// sized range), with C++'s comparisons and usual conversions, constexpr
// and noexcept, compared inline for lists of up to four of the caller's
// reads and by the library's vector scans beyond.  Each answers an offset from 0, or the
// list's size for none (so an empty list's answer is always 0).
//
//   find_last(list, value)           the last element equal to value
//   count(list, value)               how many are equal to it (0 when empty)
//   contains(list, value)            whether one is (false when empty)
//   find_if(list, predicate)         the first element the predicate holds
//   find_if_not(list, predicate)     the first it does not hold for
//   find_first_of(list, {a, b, ...}) the first equal to any of 2 to 4 values
//
// The predicates are the library's (predicates.hpp): equal_to,
// not_equal_to, less_than, less_equal, greater_than, greater_equal and
// in_range.  find_if refuses any other callable at compile time (use
// std::ranges::find_if for those).  An integer list with a floating-point
// value too narrow for its integers (an int64_t list and a double) is
// refused at compile time, as by find.
//
// With seq_search::parallel (or a parallel_policy) first, find_last,
// count, find_if and find_if_not search a long list on several threads,
// as find does (parallel.hpp).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstddef>
#include <ranges>
#include <type_traits>

#include "seq_search/config.hpp"
#include "seq_search/export.hpp"
#include "seq_search/find.hpp"
#include "seq_search/kernel.hpp"
#include "seq_search/lanes.hpp"
#include "seq_search/parallel.hpp"
#include "seq_search/predicates.hpp"
#include "seq_search/questions.hpp"
#include "seq_search/target.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

// The library's scans for these questions, on the `count` elements from
// `elements`, one for each lane type: the offset of the first that
// answers `question`, or count; of the last equal to `value`, or count;
// and how many are equal to it.
#define SEQ_SEARCH_DETAIL_DECLARE_QUESTIONS(lane, name)                                       \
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
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_QUESTIONS)
#undef SEQ_SEARCH_DETAIL_DECLARE_QUESTIONS

#if SEQ_SEARCH_PARALLEL

// The same, in parallel; each raises constraint_error for a negative
// max_threads, before any element is read.
#define SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_QUESTIONS(lane, name)                    \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_if_in_library(          \
      parallel_policy policy, const void* elements, std::size_t count,              \
      const lane_question<lane>& question);                                         \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_find_last_in_library(        \
      parallel_policy policy, const void* elements, std::size_t count, lane value); \
  [[nodiscard]] SEQ_SEARCH_EXPORT std::size_t parallel_count_in_library(            \
      parallel_policy policy, const void* elements, std::size_t count, lane value);
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_QUESTIONS)
#undef SEQ_SEARCH_DETAIL_DECLARE_PARALLEL_QUESTIONS

#endif

// Whether P is one of the library's predicates, on a value that elements
// of type T can be compared with.
template <typename P, typename T>
inline constexpr bool is_library_predicate = false;
#define SEQ_SEARCH_DETAIL_PREDICATE(name) \
  template <typename V, typename T>       \
  inline constexpr bool is_library_predicate<seq_search::name<V>, T> = findable_value<V, T>;
SEQ_SEARCH_DETAIL_PREDICATE(equal_to)
SEQ_SEARCH_DETAIL_PREDICATE(not_equal_to)
SEQ_SEARCH_DETAIL_PREDICATE(less_than)
SEQ_SEARCH_DETAIL_PREDICATE(less_equal)
SEQ_SEARCH_DETAIL_PREDICATE(greater_than)
SEQ_SEARCH_DETAIL_PREDICATE(greater_equal)
SEQ_SEARCH_DETAIL_PREDICATE(in_range)
#undef SEQ_SEARCH_DETAIL_PREDICATE

// Whether P asks equality with one value (equal_to), or, `negated`, its
// opposite (not_equal_to): find_if and find_if_not ask those of find,
// which compares the front inline as equality (one value as a range of
// one lane took a subtraction and an unsigned comparison there) and
// calls its scan with the value in a register.
template <typename P, bool negated>
inline constexpr bool is_equality = false;
template <typename V>
inline constexpr bool is_equality<seq_search::equal_to<V>, false> = true;
template <typename V>
inline constexpr bool is_equality<seq_search::not_equal_to<V>, true> = true;

// The value a predicate compares with.
template <template <typename> class P, typename V>
V compared_value(const P<V>&);

// Refuses other callables, and values too narrow for the list's integers,
// with a message that says what to do.
template <typename Predicate, typename T>
[[gnu::always_inline]] constexpr void check_predicate() noexcept {
  static_assert(is_library_predicate<Predicate, T>,
                "seq_search::find_if takes the library's own predicates (seq_search::less_than, "
                "less_equal, greater_than, greater_equal, equal_to, not_equal_to, in_range) on a "
                "value the list's elements compare with; for any other callable, use "
                "std::ranges::find_if");
  if constexpr (is_library_predicate<Predicate, T>) {
    static_assert(
        compares_exactly_or_refused<T, decltype(compared_value(std::declval<Predicate>()))>);
  }
}

namespace SEQ_SEARCH_TARGET {

// The library's scan of the `count` lanes from `elements` for a question,
// its bounds or values passed in registers.  Passed in memory, they were
// written here as this compiler chose and read back one at a time by the
// scan, whose needles waited for the writes (any of three bytes in the
// middle of 100: 4.5 ns, or 17 ns where the bytes were written twice).
// Values past the n given repeat the first, which asks nothing more.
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

// The first of a list's elements that answers `asked`, or its count.
template <typename T, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_asked(
    list_elements<T> list, const asked<Question>& question) noexcept {
  if (question.all == answer_for_all::none) {
    return list.count;
  }
  if (question.all == answer_for_all::every) {
    return 0;  // the first element, or none in an empty list: both 0
  }
  using lane = lane_of<T>;
  if (__builtin_is_constant_evaluated()) {
    for (std::size_t offset = 0; offset < list.count; ++offset) {
      if (question.question.holds(__builtin_bit_cast(lane, list.elements[offset]))) {
        return offset;
      }
    }
    return list.count;
  }
  const lane* lanes = as_lanes(list.elements);
  if (list.count <= short_find_bytes / sizeof(lane)) {
    return scan_short<asking::first, short_list_ops<lane>>(lanes, list.count, question.question);
  }
  // The front here, as find's: a match there costs no call.
  constexpr std::size_t front = front_lanes<lane>;
  if (const std::size_t found = find_in_front(lanes, question.question); found < front) {
    return found;
  }
  return front + ask_library(lanes + front, list.count - front, question.question);
}

#if SEQ_SEARCH_PARALLEL

// find_asked in parallel.
template <typename T, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t find_asked(parallel_policy policy,
                                                                list_elements<T> list,
                                                                const asked<Question>& question) {
  const bool depends = question.all == answer_for_all::depends;
  if (policy.max_threads >= 0 &&
      (!depends || list.count < static_cast<std::size_t>(parallel_list_length))) {
    return find_asked(list, question);
  }
  const std::size_t found = parallel_find_if_in_library(
      policy, as_lanes(list.elements), depends ? list.count : 0, for_library(question.question));
  return depends ? found : question.all == answer_for_all::none ? list.count : 0;
}

#endif

}  // namespace SEQ_SEARCH_TARGET
}  // namespace detail

inline namespace SEQ_SEARCH_TARGET {

// The offset of the last element of `list` equal to `value`, or the
// list's size when none is (0 for an empty list): std::ranges::find_last's
// answer, as an offset.  Comparisons as find's.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_last(const List& list,
                                                                  Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  if (!request.wanted.exists) {
    return request.count;
  }
  if (__builtin_is_constant_evaluated()) {
    return here::scan_one_by_one<here::asking::last>(request.elements, request.count,
                                                     request.wanted.element);
  }
  const auto* lanes = here::as_lanes(request.elements);
  const auto wanted = here::as_lane(request.wanted.element);
  using lane = std::remove_const_t<decltype(wanted)>;
  if (request.count <= here::short_find_bytes / sizeof wanted) {
    return here::scan_short<here::asking::last, here::short_list_ops<lane>>(lanes, request.count,
                                                                            wanted);
  }
  // The back here, as find compares the front: a match there costs no call.
  // Addressed from the list's end, so the compilers fold the back's offset
  // into the read and the answer: one instruction beside the read, where
  // the offset from the start took a subtraction, a move and an add.
  constexpr std::size_t back = here::front_lanes<lane>;
  const auto* end = lanes + request.count;
  if (const std::size_t found = here::find_last_in_back(end - back, wanted); found < back) {
    return request.count - (back - found);
  }
  // The whole list, its back read again: the library's answer is then the
  // answer, and no register need be kept across the call to make it one
  // (the last of 100 64-bit elements took 1.25-1.31 of find's time on the
  // mirrored list, and 1.00-1.05 so).
  return detail::find_last_in_library(lanes, request.count, wanted);
}

// How many elements of `list` are equal to `value` (0 for an empty list):
// std::ranges::count's answer.  Comparisons as find's.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t count(const List& list,
                                                              Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  if (!request.wanted.exists) {
    return 0;
  }
  if (__builtin_is_constant_evaluated()) {
    return here::scan_one_by_one<here::asking::count>(request.elements, request.count,
                                                      request.wanted.element);
  }
  const auto* lanes = here::as_lanes(request.elements);
  const auto wanted = here::as_lane(request.wanted.element);
  if (request.count <= here::short_find_bytes / sizeof wanted) {
    using lane = std::remove_const_t<decltype(wanted)>;
    return here::scan_short<here::asking::count, here::short_list_ops<lane>>(lanes, request.count,
                                                                             wanted);
  }
  return detail::count_in_library(lanes, request.count, wanted);
}

// Whether an element of `list` is equal to `value` (false for an empty
// list): std::ranges::contains's answer, by find.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr bool contains(const List& list, Value value) noexcept {
  const auto request = detail::SEQ_SEARCH_TARGET::request_for(list, value);
  return request.wanted.exists && find(list, value) != request.count;
}

// The offset of the first element of `list` for which `predicate`, one of
// the library's (predicates.hpp), holds, or the list's size when it holds
// for none (0 for an empty list): std::ranges::find_if's answer, as an
// offset.
template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_if(
    const List& list, const Predicate& predicate) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  detail::check_predicate<Predicate, element>();
  if constexpr (!detail::is_library_predicate<Predicate, element>) {
    return 0;
  } else if constexpr (detail::is_equality<Predicate, false>) {
    return find(list, predicate.value);
  } else {
    return here::find_asked(here::elements_of(list), here::question_for<element>(predicate));
  }
}

// The same for the first element for which it does not hold:
// std::ranges::find_if_not's answer.
template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_if_not(
    const List& list, const Predicate& predicate) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  detail::check_predicate<Predicate, element>();
  if constexpr (!detail::is_library_predicate<Predicate, element>) {
    return 0;
  } else if constexpr (detail::is_equality<Predicate, true>) {
    return find(list, predicate.value);
  } else {
    return here::find_asked(here::elements_of(list),
                            here::opposite(here::question_for<element>(predicate)));
  }
}

// The offset of the first element of `list` equal to any of 2 to 4
// values, given in braces, or the list's size when none is:
// std::ranges::find_first_of's answer with those values, as an offset.
template <typename List, typename Value, std::size_t n>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>> &&(n >= 2 && n <= 4)
        [[nodiscard, gnu::always_inline]] constexpr std::size_t
    find_first_of(const List& list, const Value (&values)[n]) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  static_assert(detail::compares_exactly_or_refused<element, Value>);
  return here::find_asked(here::elements_of(list), here::elements_equal_to_any<element>(values));
}

#if SEQ_SEARCH_PARALLEL

// find_last, count, find_if and find_if_not searched in parallel when the
// list is long (parallel.hpp says how).  Each raises
// seq_search::constraint_error ("range check failed") for a negative
// policy.max_threads, before any element is read.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t find_last(parallel_policy policy,
                                                               const List& list, Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  return here::search_in_parallel(
      policy, request, request.count, [&] { return find_last(list, value); },
      [](auto... arguments) { return detail::parallel_find_last_in_library(arguments...); });
}

template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t count(parallel_policy policy, const List& list,
                                                           Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  const auto request = here::request_for(list, value);
  return here::search_in_parallel(
      policy, request, 0, [&] { return count(list, value); },
      [](auto... arguments) { return detail::parallel_count_in_library(arguments...); });
}

template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] inline std::size_t find_if(parallel_policy policy,
                                                             const List& list,
                                                             const Predicate& predicate) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  detail::check_predicate<Predicate, element>();
  if constexpr (!detail::is_library_predicate<Predicate, element>) {
    return 0;
  } else if constexpr (detail::is_equality<Predicate, false>) {
    return find(policy, list, predicate.value);
  } else {
    return here::find_asked(policy, here::elements_of(list),
                            here::question_for<element>(predicate));
  }
}

template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] inline std::size_t find_if_not(parallel_policy policy,
                                                                 const List& list,
                                                                 const Predicate& predicate) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  detail::check_predicate<Predicate, element>();
  if constexpr (!detail::is_library_predicate<Predicate, element>) {
    return 0;
  } else if constexpr (detail::is_equality<Predicate, true>) {
    return find(policy, list, predicate.value);
  } else {
    return here::find_asked(policy, here::elements_of(list),
                            here::opposite(here::question_for<element>(predicate)));
  }
}

#else

// A call says at compile time that this build has no parallel search.
template <typename Policy, typename List, typename Value>
requires std::same_as<Policy, parallel_policy> std::size_t find_last(Policy, const List&, Value) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}
template <typename Policy, typename List, typename Value>
requires std::same_as<Policy, parallel_policy> std::size_t count(Policy, const List&, Value) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}
template <typename Policy, typename List, typename Predicate>
requires std::same_as<Policy, parallel_policy> std::size_t find_if(Policy, const List&,
                                                                   const Predicate&) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}
template <typename Policy, typename List, typename Predicate>
requires std::same_as<Policy, parallel_policy> std::size_t find_if_not(Policy, const List&,
                                                                       const Predicate&) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}

#endif

}  // namespace SEQ_SEARCH_TARGET
}  // namespace v1
}  // namespace seq_search

#endif  // C++20
