// SPDX-License-Identifier: MIT
#pragma once

// The questions of the standard library's search algorithms, answered as
// find answers its own: on every list find takes, with C++'s comparisons
// and usual conversions, constexpr and noexcept.  Each answers an offset
// from 0, or the list's size for none (so always 0 for an empty list).
//
//   find_last(list, value)           the last element equal to value
//   count(list, value)               how many are equal to it (0 when empty)
//   contains(list, value)            whether one is (false when empty)
//   find_if(list, predicate)         the first element the predicate holds
//   find_if_not(list, predicate)     the first it does not hold for
//   find_first_of(list, {a, b, ...}) the first equal to any of 2 to 4 values
//
// The predicates are the library's (predicates.hpp); find_if refuses any
// other callable at compile time (use std::ranges::find_if for those).  A
// floating-point value too narrow for the list's integers is refused at
// compile time, as by find.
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

namespace seq_search::inline v1::detail {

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

// The value a predicate compares with.
template <template <typename> class P, typename V>
V compared_value(const P<V>&);

// Refuses other callables, and values too narrow for the list's integers,
// saying what to do.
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

// find_if's answer for one of the library's predicates, or, `negated`,
// find_if_not's; in parallel when a policy is given.
template <bool negated, typename List, typename Predicate, typename... Policy>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_by(const Predicate& predicate,
                                                                const List& list,
                                                                Policy... policy) {
  using element = std::ranges::range_value_t<List>;
  check_predicate<Predicate, element>();
  if constexpr (!is_library_predicate<Predicate, element>) {
    return 0;
  } else if constexpr (negated) {
    return answer_of<asking::first>(policy..., elements_of(list),
                                    opposite(question_for<element>(predicate)));
  } else {
    return answer_of<asking::first>(policy..., elements_of(list), question_for<element>(predicate));
  }
}

}  // namespace SEQ_SEARCH_TARGET
}  // namespace seq_search::inline v1::detail

namespace seq_search::inline v1::inline SEQ_SEARCH_TARGET {

// The offset of the last element of `list` equal to `value`, or the
// list's size: std::ranges::find_last's answer as an offset.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_last(const List& list,
                                                                  Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::last>(list, value);
}

// How many elements of `list` are equal to `value`: std::ranges::count's
// answer.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr std::size_t count(const List& list,
                                                              Value value) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::count>(list, value);
}

// Whether an element of `list` is equal to `value`:
// std::ranges::contains's answer.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] constexpr bool contains(const List& list, Value value) noexcept {
  return find(list, value) != detail::SEQ_SEARCH_TARGET::elements_of(list).count;
}

// The offset of the first element of `list` for which `predicate` holds,
// or the list's size: std::ranges::find_if's answer as an offset.
template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_if(
    const List& list, const Predicate& predicate) noexcept {
  return detail::SEQ_SEARCH_TARGET::find_by<false>(predicate, list);
}

// The same for the first for which it does not: std::ranges::find_if_not.
template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_if_not(
    const List& list, const Predicate& predicate) noexcept {
  return detail::SEQ_SEARCH_TARGET::find_by<true>(predicate, list);
}

// The offset of the first element of `list` equal to any of 2 to 4
// values, given in braces, or the list's size: std::ranges::find_first_of's
// answer with those values as an offset.
template <typename List, typename Value, std::size_t n>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>> &&(n >= 2 && n <= 4)
        [[nodiscard, gnu::always_inline]] constexpr std::size_t
    find_first_of(const List& list, const Value (&values)[n]) noexcept {
  namespace here = detail::SEQ_SEARCH_TARGET;
  using element = std::ranges::range_value_t<List>;
  static_assert(detail::compares_exactly_or_refused<element, Value>);
  return here::answer_of<here::asking::first>(here::elements_of(list),
                                              here::elements_equal_to_any<element>(values));
}

// find_last, count, find_if and find_if_not in parallel when the list is
// long (parallel.hpp), each raising seq_search::constraint_error ("range
// check failed") for a negative policy.max_threads before any read.
template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t find_last(parallel_policy policy,
                                                               const List& list, Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::last>(list, value, policy);
}

template <typename List, typename Value>
requires detail::findable_list<List> &&
    detail::findable_value<Value, std::ranges::range_value_t<List>>
[[nodiscard, gnu::always_inline]] inline std::size_t count(parallel_policy policy, const List& list,
                                                           Value value) {
  namespace here = detail::SEQ_SEARCH_TARGET;
  return here::answer_for_value<here::asking::count>(list, value, policy);
}

template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] inline std::size_t find_if(parallel_policy policy,
                                                             const List& list,
                                                             const Predicate& predicate) {
  return detail::SEQ_SEARCH_TARGET::find_by<false>(predicate, list, policy);
}

template <typename List, typename Predicate>
requires detail::findable_list<List>
[[nodiscard, gnu::always_inline]] inline std::size_t find_if_not(parallel_policy policy,
                                                                 const List& list,
                                                                 const Predicate& predicate) {
  return detail::SEQ_SEARCH_TARGET::find_by<true>(predicate, list, policy);
}

}  // namespace seq_search::inline v1::inline SEQ_SEARCH_TARGET

#endif  // C++20
