// SPDX-License-Identifier: MIT
#pragma once

// A predicate of predicates.hpp turned into a question on the elements'
// lanes (kernel.hpp) that each element answers as the predicate does under
// C++'s usual conversions, or into "every element" or "none".  No element
// is read.
//
// An integer comparison becomes a range of the element type's values in
// the comparison's order: numeric, or by their bits where a signed element
// meets an unsigned type at least as wide (-1 is then above every
// non-negative one).  A floating-point one becomes a closed range of the
// element type's values, its bounds rounded outwards to that type.

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "seq_search/kernel.hpp"
#include "seq_search/lanes.hpp"
#include "seq_search/predicates.hpp"
#include "seq_search/target.hpp"

namespace seq_search::inline v1::detail {

// Whether `element == value` compares exactly: not so for an integer list
// and a floating-point value too narrow for its integers, which rounds
// them, so that several can equal it.
template <typename T, typename V>
inline constexpr bool compares_exactly =
    !(std::integral<T> && std::floating_point<V>) ||
    std::numeric_limits<V>::digits >= std::numeric_limits<T>::digits;

// Refuses such a value, saying what to do.
template <typename T, typename V>
inline constexpr bool compares_exactly_or_refused = [] {
  static_assert(compares_exactly<T, V>,
                "seq_search: a floating-point value too narrow for the list's integers "
                "would round them, so that several could equal it; convert the value to the "
                "list's element type, or to a wider floating-point type");
  return true;
}();

// A question as the library's scans take it: the values of an
// equal_to_any (1 to 4), or the bounds of a within or an outside.
enum class question_kind : std::uint8_t { equal_to_any, within, outside };

template <typename Lane>
struct lane_question {
  question_kind kind;
  std::uint8_t values;  // of an equal_to_any
  Lane value[4];
};

// Whether an element answers every question, none, or as its value says.
enum class answer_for_all : std::uint8_t { depends, none, every };

namespace SEQ_SEARCH_TARGET {

// The element to look for, when there is one.
template <typename T>
struct wanted_element {
  T element;
  bool exists;
};

// The element e such that `x == value` exactly when `x == e`, for every
// element x, under C++'s usual conversions; none when no element can
// equal value.  The search then compares elements of one type.
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr wanted_element<T> element_equal_to(V value) noexcept {
  if constexpr (std::is_same_v<T, std::byte>) {
    return {value, true};  // a std::byte, the only value a std::byte equals
  } else if constexpr (std::integral<T> && std::integral<V>) {
    // Both are promoted, then converted to their common type, which holds
    // every T exactly: value is the image of one T or of none.  A signed
    // char's sign is kept on purpose, as std::find's comparison keeps it.
    using common = std::common_type_t<decltype(+value), decltype(+T{})>;
    // NOLINTBEGIN(bugprone-signed-char-misuse)
    const auto element = static_cast<T>(value);
    return {element, static_cast<common>(element) == static_cast<common>(value)};
    // NOLINTEND(bugprone-signed-char-misuse)
  } else if constexpr (std::floating_point<T> && std::integral<V>) {
    return {static_cast<T>(value), true};  // the value is converted to the element's type
  } else if constexpr (std::floating_point<T>) {
    if constexpr (std::numeric_limits<V>::max_exponent > std::numeric_limits<T>::max_exponent) {
      // Outside T's range (NaN too) no element equals it, and converting
      // it would be undefined; an infinity converts exactly.
      constexpr V largest = std::numeric_limits<T>::max();
      constexpr V infinity = std::numeric_limits<V>::infinity();
      if (!(value >= -largest && value <= largest)) {
        const bool infinite = value == infinity || value == -infinity;
        return {infinite ? static_cast<T>(value) : T{}, infinite};
      }
    }
    using common = std::common_type_t<T, V>;
    const auto element = static_cast<T>(value);
    // NaN equals nothing, so it finds nothing.
    return {element, static_cast<common>(element) == static_cast<common>(value)};
  } else {
    // A floating-point value that holds every integer element exactly.
    constexpr V lowest = static_cast<V>(std::numeric_limits<T>::min());
    constexpr V highest = static_cast<V>(std::numeric_limits<T>::max());
    if (!(value >= lowest && value <= highest)) {
      return {T{}, false};
    }
    const auto element = static_cast<T>(value);
    return {element, static_cast<V>(element) == value};
  }
}

// A predicate as the lanes are asked it: `question`, where `all` is
// depends.
template <typename Question>
struct asked {
  answer_for_all all;
  Question question;
};

// The same question for the library.
template <typename Lane, std::size_t n>
[[nodiscard, gnu::always_inline]] constexpr lane_question<Lane> for_library(
    const equal_to_any<Lane, n>& question) noexcept {
  lane_question<Lane> made{question_kind::equal_to_any, n, {}};
  for (std::size_t i = 0; i < n; ++i) {
    made.value[i] = question.value[i];
  }
  return made;
}
template <typename Lane, bool inside>
[[nodiscard, gnu::always_inline]] constexpr lane_question<Lane> for_library(
    const bounds_question<Lane, inside>& question) noexcept {
  return {inside ? question_kind::within : question_kind::outside,
          0,
          {question.low, question.high, Lane{}, Lane{}}};
}
// The bounds that a question of one comparison stands for.
template <typename Lane, one_comparison kind, bool inside>
[[nodiscard, gnu::always_inline]] constexpr bounds_question<Lane, inside> as_bounds(
    const one_bound_question<Lane, kind, inside>& question) noexcept {
  if constexpr (kind == one_comparison::equal) {
    return {question.bound, question.bound};
  } else {
    constexpr Lane infinity = std::numeric_limits<Lane>::infinity();
    return kind == one_comparison::at_least
               ? bounds_question<Lane, inside>{question.bound, infinity}
               : bounds_question<Lane, inside>{-infinity, question.bound};
  }
}
template <typename Lane, one_comparison kind, bool inside>
[[nodiscard, gnu::always_inline]] constexpr lane_question<Lane> for_library(
    const one_bound_question<Lane, kind, inside>& question) noexcept {
  return for_library(as_bounds(question));
}

// The type an element is compared as: std::byte as unsigned char.
template <typename T>
using compared_as = std::conditional_t<std::is_same_v<T, std::byte>, unsigned char, T>;
template <typename T>
[[nodiscard, gnu::always_inline]] constexpr compared_as<T> comparable(T value) noexcept {
  return static_cast<compared_as<T>>(value);
}

// The order in which comparing an integer T with a V sees T's values: that
// of `order`, of T's width, each standing for the T of the same bits, so
// that their images in the comparison's common type rise with them.
template <typename T, typename V>
struct integer_order {
  using common = std::common_type_t<decltype(+T{}), decltype(+V{})>;
  using order = std::conditional_t<std::is_signed_v<T> && std::is_signed_v<common>,
                                   std::make_signed_t<unsigned_of_width<sizeof(T)>>,
                                   unsigned_of_width<sizeof(T)>>;
};

// The least element whose image is at least a value, or the greatest at
// most it, if any.
template <typename Order>
struct element_bound {
  bool exists;
  Order at;
};

// The value of an order next above x, or next below, of x not at that
// end (nor NaN).  A floating-point zero of either sign steps to the least
// subnormal of either.
//
// Here and below every limit is a constant, never a call: a call of
// std::numeric_limits left unoptimised is a copy the linker shares
// between files built for different processors.
template <typename Order>
[[nodiscard, gnu::always_inline]] constexpr Order step_up(Order x) noexcept {
  if constexpr (std::floating_point<Order>) {
    using bits = unsigned_of_width<sizeof(Order)>;
    constexpr Order least_subnormal = std::numeric_limits<Order>::denorm_min();
    constexpr Order infinity = std::numeric_limits<Order>::infinity();
    if (x == Order{0}) {
      return least_subnormal;
    }
    if (x == infinity) {
      return x;
    }
    const auto b = __builtin_bit_cast(bits, x);
    return __builtin_bit_cast(Order, static_cast<bits>(x > Order{0} ? b + 1 : b - 1));
  } else {
    return static_cast<Order>(x + 1);
  }
}
template <typename Order>
[[nodiscard, gnu::always_inline]] constexpr Order step_down(Order x) noexcept {
  if constexpr (std::floating_point<Order>) {
    return -step_up(-x);
  } else {
    return static_cast<Order>(x - 1);
  }
}

// The least and greatest of the order: infinities for floating point.
template <typename Order>
inline constexpr Order order_lowest = std::floating_point<Order>
                                          ? -std::numeric_limits<Order>::infinity()
                                          : std::numeric_limits<Order>::lowest();
template <typename Order>
inline constexpr Order order_highest = std::floating_point<Order>
                                           ? std::numeric_limits<Order>::infinity()
                                           : std::numeric_limits<Order>::max();

template <typename T, typename V, bool least>
[[nodiscard, gnu::always_inline]] constexpr auto bound_of(V value) noexcept {
  if constexpr (std::integral<T> && std::integral<V>) {
    using order = typename integer_order<T, V>::order;
    using common = typename integer_order<T, V>::common;
    constexpr order lowest = order_lowest<order>;
    constexpr order highest = order_highest<order>;
    // A signed char's sign is kept on purpose: the comparison keeps it.
    // NOLINTBEGIN(bugprone-signed-char-misuse)
    const auto image = [](order o) { return static_cast<common>(static_cast<T>(o)); };
    const auto c = static_cast<common>(value);
    // NOLINTEND(bugprone-signed-char-misuse)
    if (least ? c > image(highest) : c < image(lowest)) {
      return element_bound<order>{false, {}};
    }
    if (least ? c <= image(lowest) : c >= image(highest)) {
      return element_bound<order>{true, least ? lowest : highest};
    }
    if (const auto o = static_cast<order>(c); image(o) == c) {
      return element_bound<order>{true, o};
    }
    // Between the images of T's non-negative values and of its negative
    // ones, which an unsigned common type puts above them.
    constexpr T least_element = std::numeric_limits<T>::min();
    constexpr T greatest_element = std::numeric_limits<T>::max();
    return element_bound<order>{true, static_cast<order>(least ? least_element : greatest_element)};
  } else if constexpr (std::integral<T>) {
    // A floating-point value that holds every T exactly, not NaN.
    constexpr V lowest = static_cast<V>(std::numeric_limits<T>::min());
    constexpr V highest = static_cast<V>(std::numeric_limits<T>::max());
    if (least ? value > highest : value < lowest) {
      return element_bound<T>{false, {}};
    }
    if (least ? value <= lowest : value >= highest) {
      constexpr T least_element = std::numeric_limits<T>::min();
      constexpr T greatest_element = std::numeric_limits<T>::max();
      return element_bound<T>{true, least ? least_element : greatest_element};
    }
    const auto truncated = static_cast<T>(value);  // towards zero, in T's range
    if (least && static_cast<V>(truncated) < value) {
      return element_bound<T>{true, static_cast<T>(truncated + 1)};
    }
    if (!least && static_cast<V>(truncated) > value) {
      return element_bound<T>{true, static_cast<T>(truncated - 1)};
    }
    return element_bound<T>{true, truncated};
  } else if constexpr (std::integral<V> || sizeof(std::common_type_t<T, V>) == sizeof(T)) {
    // Converted to T, exactly or rounded as the comparison rounds it.
    return element_bound<T>{true, static_cast<T>(value)};
  } else {
    // A wider floating-point value, not NaN: rounded outwards to T.
    constexpr T largest_element = std::numeric_limits<T>::max();
    constexpr V largest = largest_element;
    constexpr T infinity = std::numeric_limits<T>::infinity();
    constexpr V value_infinity = std::numeric_limits<V>::infinity();
    // Past T's finite values: an infinity is its own bound.
    if (value > largest) {
      const bool infinite = value == value_infinity;
      return element_bound<T>{true, least || infinite ? infinity : largest_element};
    }
    if (value < -largest) {
      const bool infinite = value == -value_infinity;
      return element_bound<T>{true, least && !infinite ? -largest_element : -infinity};
    }
    const auto rounded = static_cast<T>(value);
    if (least && static_cast<V>(rounded) < value) {
      return element_bound<T>{true, step_up(rounded)};
    }
    if (!least && static_cast<V>(rounded) > value) {
      return element_bound<T>{true, step_down(rounded)};
    }
    return element_bound<T>{true, rounded};
  }
}

// The elements from low to high of the order: every one, none, or those
// within, as lanes.
template <typename T, typename Order>
[[nodiscard, gnu::always_inline]] constexpr asked<within<lane_of<T>>> elements_from(
    Order low, Order high) noexcept {
  if constexpr (std::floating_point<T>) {
    // [-infinity, infinity] is not every element: NaN is outside.
    if (!(low <= high)) {
      return {answer_for_all::none, {}};
    }
    return {answer_for_all::depends, {low, high}};
  } else {
    if (low > high) {
      return {answer_for_all::none, {}};
    }
    if (low == order_lowest<Order> && high == order_highest<Order>) {
      return {answer_for_all::every, {}};
    }
    return {answer_for_all::depends, {as_lane(low), as_lane(high)}};
  }
}

template <typename V>
[[nodiscard, gnu::always_inline]] constexpr bool is_nan(V value) noexcept {
  if constexpr (std::floating_point<V>) {
    return value != value;
  } else {
    return false;
  }
}

// The elements below `value` (`or_equal`: at most it), or, `above`, above
// it (at least it): from the nearest on that side to the order's end.
template <typename T, bool above, bool or_equal, typename V>
[[nodiscard, gnu::always_inline]] constexpr asked<within<lane_of<T>>> elements_beyond(
    V value) noexcept {
  using order = decltype(bound_of<T, V, true>(value).at);
  constexpr order lowest = order_lowest<order>;
  constexpr order highest = order_highest<order>;
  constexpr order end = above ? highest : lowest;
  if (is_nan(value)) {
    return {answer_for_all::none, {}};
  }
  // Or equal: the nearest element on that side, if any.  Else the one
  // past the nearest on the other side, if any.
  element_bound<order> nearest = bound_of<T, V, above == or_equal>(value);
  if (!or_equal) {
    if (!nearest.exists) {
      return elements_from<T>(lowest, highest);
    }
    if (nearest.at == end) {
      return {answer_for_all::none, {}};
    }
    nearest.at = above ? step_up(nearest.at) : step_down(nearest.at);
  } else if (!nearest.exists) {
    return {answer_for_all::none, {}};
  }
  return above ? elements_from<T>(nearest.at, end) : elements_from<T>(end, nearest.at);
}

// The opposite question: outside for within, and the other way round.
[[nodiscard, gnu::always_inline]] constexpr answer_for_all opposite(answer_for_all all) noexcept {
  return all == answer_for_all::none    ? answer_for_all::every
         : all == answer_for_all::every ? answer_for_all::none
                                        : all;
}
template <typename Lane, bool inside>
[[nodiscard, gnu::always_inline]] constexpr asked<bounds_question<Lane, !inside>> opposite(
    const asked<bounds_question<Lane, inside>>& question) noexcept {
  return {opposite(question.all), {question.question.low, question.question.high}};
}
// Equality with a lane's opposite is one comparison, and the other way.
template <typename Lane, one_comparison kind, bool inside>
[[nodiscard, gnu::always_inline]] constexpr auto opposite(
    const asked<one_bound_question<Lane, kind, inside>>& question) noexcept {
  if constexpr (kind == one_comparison::equal && !inside) {
    return asked<Lane>{opposite(question.all), question.question.bound};
  } else {
    return asked<one_bound_question<Lane, kind, !inside>>{opposite(question.all),
                                                          {question.question.bound}};
  }
}
template <typename Lane>
requires std::is_arithmetic_v<Lane>
[[nodiscard, gnu::always_inline]] constexpr auto opposite(const asked<Lane>& question) noexcept {
  return asked<one_bound_question<Lane, one_comparison::equal, false>>{opposite(question.all),
                                                                       {question.question}};
}

// The elements equal to value, asked as equality with one lane (and, by
// its opposite, those not equal: the inequality C++ has for NaN too).
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto elements_equal_to(V value) noexcept {
  static_assert(compares_exactly_or_refused<T, V>);
  const wanted_element<T> wanted = element_equal_to<T>(value);
  return asked<lane_of<T>>{wanted.exists ? answer_for_all::depends : answer_for_all::none,
                           as_lane(wanted.element)};
}

// Floating-point elements from a value up to infinity (`at_least`), or
// from minus infinity up to it: one comparison inline, where the range
// took two and their AND (NaN fails either).  Integers keep their range.
template <typename T, one_comparison kind>
[[nodiscard, gnu::always_inline]] constexpr auto one_sided(
    const asked<within<lane_of<T>>>& question) noexcept {
  if constexpr (std::floating_point<T>) {
    const within<T>& bounds = question.question;
    return asked<one_bound_question<T, kind, true>>{
        question.all, {kind == one_comparison::at_least ? bounds.low : bounds.high}};
  } else {
    return question;
  }
}

// The question a library predicate asks of the lanes of T.
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::equal_to<V>& predicate) noexcept {
  return elements_equal_to<T>(predicate.value);
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::not_equal_to<V>& predicate) noexcept {
  return opposite(elements_equal_to<T>(predicate.value));
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::less_than<V>& predicate) noexcept {
  return one_sided<T, one_comparison::at_most>(
      elements_beyond<compared_as<T>, false, false>(comparable(predicate.value)));
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::less_equal<V>& predicate) noexcept {
  return one_sided<T, one_comparison::at_most>(
      elements_beyond<compared_as<T>, false, true>(comparable(predicate.value)));
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::greater_than<V>& predicate) noexcept {
  return one_sided<T, one_comparison::at_least>(
      elements_beyond<compared_as<T>, true, false>(comparable(predicate.value)));
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::greater_equal<V>& predicate) noexcept {
  return one_sided<T, one_comparison::at_least>(
      elements_beyond<compared_as<T>, true, true>(comparable(predicate.value)));
}
template <typename T, typename V>
[[nodiscard, gnu::always_inline]] constexpr auto question_for(
    const seq_search::in_range<V>& predicate) noexcept {
  using element = compared_as<T>;
  const auto low = comparable(predicate.low);
  const auto high = comparable(predicate.high);
  using order = decltype(bound_of<element, decltype(low), true>(low).at);
  if (is_nan(low) || is_nan(high)) {
    return asked<within<lane_of<T>>>{answer_for_all::none, {}};
  }
  const element_bound<order> least = bound_of<element, decltype(low), true>(low);
  const element_bound<order> greatest = bound_of<element, decltype(high), false>(high);
  if (!least.exists || !greatest.exists) {
    return asked<within<lane_of<T>>>{answer_for_all::none, {}};
  }
  return elements_from<element>(least.at, greatest.at);
}

// The elements equal to any of `n` values: a value no element can equal
// is replaced by one that some can (a repeat asks nothing more); none when
// no element can equal any.
template <typename T, typename V, std::size_t n>
[[nodiscard, gnu::always_inline]] constexpr asked<equal_to_any<lane_of<T>, n>>
elements_equal_to_any(const V (&values)[n]) noexcept {
  // Written out value by value: as a loop, g++ kept the lanes on the
  // stack, and the vector read of them waited for the stores.
  return [&values]<std::size_t... i>(std::index_sequence<i...>) {
    using lane = lane_of<T>;
    const wanted_element<T> wanted[n] = {element_equal_to<T>(values[i])...};
    if (!(wanted[i].exists || ...)) {
      return asked<equal_to_any<lane, n>>{answer_for_all::none, {}};
    }
    // The first value that exists stands in for those that do not.
    lane stand_in{};
    ((wanted[n - 1 - i].exists ? (void)(stand_in = as_lane(wanted[n - 1 - i].element)) : void()),
     ...);
    return asked<equal_to_any<lane, n>>{
        answer_for_all::depends, {{(wanted[i].exists ? as_lane(wanted[i].element) : stand_in)...}}};
  }
  (std::make_index_sequence<n>{});
}

}  // namespace SEQ_SEARCH_TARGET
}  // namespace seq_search::inline v1::detail

#endif  // C++20
