// SPDX-License-Identifier: MIT
// find_last, count, contains, find_if, find_if_not and find_first_of as a
// client sees them: the standard algorithm's answer for every element
// type, every predicate and value type at the edges of the conversions,
// every length to past the vector scans' blocks, every place of a match,
// at every instruction set this processor runs, and nothing read outside
// the list.  Includes only the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "search_lists.hpp"
#include "seq_search/seq_search.hpp"

namespace {

// Values at the edges of some type's range, of its conversions, and
// around them; each kept in the value types that hold it.
template <typename V>
std::vector<V> edges_of_type() {
  std::vector<V> values;
  const long double wanted[] = {0,
                                1,
                                -1,
                                2,
                                37,
                                126,
                                127,
                                128,
                                -128,
                                -129,
                                254,
                                255,
                                256,
                                300,
                                32767,
                                32768,
                                -32768,
                                -32769,
                                65535,
                                65536,
                                2147483647.0L,
                                2147483648.0L,
                                -2147483648.0L,
                                4294967295.0L,
                                4294967296.0L,
                                9007199254740993.0L,
                                9223372036854775807.0L,
                                18446744073709551615.0L,
                                0.5,
                                -0.5,
                                2.5,
                                127.5,
                                255.5,
                                -128.5,
                                16777217,
                                1e30L};
  for (const long double w : wanted) {
    if constexpr (std::is_integral_v<V>) {
      if (w == std::floor(w) && w >= static_cast<long double>(std::numeric_limits<V>::min()) &&
          w <= static_cast<long double>(std::numeric_limits<V>::max())) {
        values.push_back(static_cast<V>(w));
      }
    } else if (std::fabs(w) <= static_cast<long double>(std::numeric_limits<V>::max())) {
      values.push_back(static_cast<V>(w));
    }
  }
  if constexpr (std::is_integral_v<V>) {
    values.push_back(std::numeric_limits<V>::min());
    values.push_back(std::numeric_limits<V>::max());
  } else {
    for (const V v : {static_cast<V>(-0.0), std::numeric_limits<V>::quiet_NaN(),
                      std::numeric_limits<V>::infinity(), -std::numeric_limits<V>::infinity(),
                      std::numeric_limits<V>::max(), std::numeric_limits<V>::lowest(),
                      std::numeric_limits<V>::denorm_min(), -std::numeric_limits<V>::denorm_min(),
                      std::nextafter(V{1}, V{2}), std::nextafter(V{1}, V{0})}) {
      values.push_back(v);
    }
  }
  return values;
}

// a + b, wrapping round for integers as the lanes do, so that the edges'
// neighbours need no signed overflow.
template <typename T>
T wrapping_sum(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
  } else {
    return a + b;
  }
}

// The elements a test tries: every one of an 8-bit type; the edges and
// their neighbours of a wider one, and the edges of float and double that
// it holds (a float element must meet the double next to it).
template <typename T>
std::vector<T> elements_to_try() {
  std::vector<T> elements;
  if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
    for (int bits = 0; bits < 256; ++bits) {
      elements.push_back(static_cast<T>(bits));
    }
  } else {
    for (const T edge : edges_of_type<T>()) {
      elements.push_back(edge);
      if constexpr (std::is_integral_v<T>) {
        elements.push_back(wrapping_sum(edge, T{1}));
        elements.push_back(wrapping_sum(edge, static_cast<T>(-1)));
      } else {
        elements.push_back(std::nextafter(edge, std::numeric_limits<T>::infinity()));
        elements.push_back(std::nextafter(edge, -std::numeric_limits<T>::infinity()));
      }
    }
  }
  return elements;
}

// The element types with a lane and an order of their own: a character
// type is read and compared as the integer type of its width and
// signedness (on_character_lists checks that it is).
using element_types =
    testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                   std::uint32_t, std::int64_t, std::uint64_t, float, double>;

// Whether the question a predicate becomes holds for an element, and its
// opposite: the answer for all, or the lane question's own.
template <typename T, typename Asked>
bool holds_for(const Asked& asked, T element) {
  using seq_search::detail::answer_for_all;
  if (asked.all != answer_for_all::depends) {
    return asked.all == answer_for_all::every;
  }
  return seq_search::detail::SEQ_SEARCH_TARGET::answers(element, asked.question);
}

// The first element to try for which the question `predicate` becomes,
// or its opposite, disagrees with the predicate's own C++ comparison; ""
// when none does.
template <typename T, typename Predicate>
std::string disagreement(const Predicate& predicate, const std::vector<T>& elements) {
  namespace here = seq_search::detail::SEQ_SEARCH_TARGET;
  const auto asked = here::question_for<T>(predicate);
  const auto opposite = here::opposite(asked);
  for (const T element : elements) {
    const bool holds = predicate(element);
    if (holds_for<T>(asked, element) != holds || holds_for<T>(opposite, element) == holds) {
      return "element " + std::to_string(+element);
    }
  }
  return "";
}

// Every predicate, with a value of every type and at every edge, on each
// element to try: the question it becomes, and its opposite, hold exactly
// where the predicate's own C++ comparison does.  (The lane questions on
// lists are tested below, on every kind of question.)  The value types
// are those a comparison can convert to: a narrower integer is promoted
// to int first, and its edges are among int's.
template <typename T>
class question_agrees_with_cpp : public testing::Test {};
TYPED_TEST_SUITE(question_agrees_with_cpp, element_types);

// Whether long double arithmetic has, at run time, the precision its type
// claims: valgrind's emulation of the x87 unit computes it as a double,
// so that a long double no longer holds every 64-bit integer exactly.
bool long_double_is_exact() {
  volatile long double big = 9223372036854775808.0L;  // 2^63
  volatile long double one = 1;
  return big + one != big || std::numeric_limits<long double>::digits < 64;
}

using arithmetic_value_types =
    std::tuple<int, unsigned, long long, unsigned long long, float, double, long double>;

TYPED_TEST(question_agrees_with_cpp, for_every_predicate_value_type_and_value) {
  using T = TypeParam;
  const std::vector<T> elements = elements_to_try<T>();
  std::apply(
      [&elements](auto... type_tags) {
        (
            [&elements](auto tag) {
              using V = decltype(tag);
              if (std::is_same_v<V, long double> && !long_double_is_exact()) {
                return;
              }
              if constexpr (seq_search::detail::compares_exactly<T, V>) {
                for (const V value : edges_of_type<V>()) {
                  const V half = static_cast<V>(value / 2);
                  const V more = wrapping_sum(value, static_cast<V>(value / 2));
                  const std::string found[] = {
                      disagreement(seq_search::equal_to{value}, elements),
                      disagreement(seq_search::not_equal_to{value}, elements),
                      disagreement(seq_search::less_than{value}, elements),
                      disagreement(seq_search::less_equal{value}, elements),
                      disagreement(seq_search::greater_than{value}, elements),
                      disagreement(seq_search::greater_equal{value}, elements),
                      disagreement(seq_search::in_range{value, more}, elements),
                      disagreement(seq_search::in_range{half, value}, elements)};
                  for (std::size_t i = 0; i < std::size(found); ++i) {
                    ASSERT_EQ(found[i], "") << "predicate " << i << ", value " << +value;
                  }
                }
              }
            }(type_tags),
            ...);
      },
      arithmetic_value_types{});
}

// Each kind of question on lists, through find_if and find_if_not: the
// lanes of the edge elements against a value among them, alone and among
// 40 (inline vectors) and 300 (the library's scans).
template <typename T>
class each_kind_of_question : public testing::Test {};
TYPED_TEST_SUITE(each_kind_of_question, element_types);

TYPED_TEST(each_kind_of_question, on_lists_through_find_if_and_find_if_not) {
  using T = TypeParam;
  const std::vector<T> elements = elements_to_try<T>();
  for (const T value : edges_of_type<T>()) {
    const auto check = [&](const auto& predicate) {
      // An element that answers `holds`, if there is one.
      const auto answering = [&](bool holds) -> std::optional<T> {
        for (const T element : elements) {
          if (predicate(element) == holds) {
            return element;
          }
        }
        return std::nullopt;
      };
      for (const T element : elements) {
        const bool holds = predicate(element);
        for (const std::size_t size : {std::size_t{1}, std::size_t{40}, std::size_t{300}}) {
          const std::vector<T> list(size, element);
          ASSERT_EQ(seq_search::find_if(list, predicate), holds ? 0U : size)
              << +value << " " << +element;
          ASSERT_EQ(seq_search::find_if_not(list, predicate), holds ? size : 0U)
              << +value << " " << +element;
        }
        // The element last, after elements that answer the other way: its
        // answer comes from the scans past the front compared inline.
        if (const std::optional<T> other = answering(!holds)) {
          for (const std::size_t size : {std::size_t{40}, std::size_t{300}}) {
            std::vector<T> list(size, *other);
            list.back() = element;
            ASSERT_EQ(seq_search::find_if(list, predicate), holds ? size - 1 : 0U)
                << +value << " " << +element << " after " << +*other;
            ASSERT_EQ(seq_search::find_if_not(list, predicate), holds ? 0U : size - 1)
                << +value << " " << +element << " after " << +*other;
          }
        }
      }
    };
    check(seq_search::less_than{value});                            // within
    check(seq_search::greater_equal{value});                        // within, from below
    check(seq_search::equal_to{value});                             // find, and its opposite
    check(seq_search::not_equal_to{value});                         // outside
    check(seq_search::in_range{static_cast<T>(value / 2), value});  // within, both ends
    const T any[] = {value, static_cast<T>(value / 2), T{37}};
    for (const T element : elements) {
      const std::vector<T> list(40, element);
      const bool holds = element == any[0] || element == any[1] || element == any[2];
      ASSERT_EQ(seq_search::find_first_of(list, any), holds ? 0U : 40U)
          << +value << " " << +element;
    }
  }
}

// Lists with `value` at the given places, the other elements different
// from it and the filler below or above it for the comparisons.
template <typename T>
std::vector<T> list_with(std::size_t count, std::initializer_list<std::size_t> places, T filler,
                         T value) {
  std::vector<T> list(count, filler);
  for (const std::size_t place : places) {
    if (place < count) {
      list[place] = value;
    }
  }
  return list;
}

// Every operation against the standard algorithm on one list.
template <typename T>
void expect_standard_answers(std::span<const T> list, T value, const std::string& where) {
  const auto size = list.size();
  const auto offset = [&list](auto it) { return static_cast<std::size_t>(it - list.begin()); };
  const auto last = std::find(list.rbegin(), list.rend(), value);
  ASSERT_EQ(seq_search::find_last(list, value),
            last == list.rend() ? size : offset(last.base()) - 1)
      << where;
  ASSERT_EQ(seq_search::count(list, value),
            static_cast<std::size_t>(std::count(list.begin(), list.end(), value)))
      << where;
  ASSERT_EQ(seq_search::contains(list, value),
            std::find(list.begin(), list.end(), value) != list.end())
      << where;
  const auto check_if = [&](const auto& predicate) {
    ASSERT_EQ(seq_search::find_if(list, predicate), offset(std::ranges::find_if(list, predicate)))
        << where;
    ASSERT_EQ(seq_search::find_if_not(list, predicate),
              offset(std::ranges::find_if_not(list, predicate)))
        << where;
  };
  check_if(seq_search::equal_to{value});
  check_if(seq_search::not_equal_to{T{3}});
  check_if(seq_search::greater_than{T{5}});
  check_if(seq_search::less_equal{T{5}});
  check_if(seq_search::in_range{T{6}, T{8}});
  const T others[] = {T{11}, value, T{12}};
  ASSERT_EQ(
      seq_search::find_first_of(list, others),
      offset(std::find_first_of(list.begin(), list.end(), std::begin(others), std::end(others))))
      << where;
}

template <typename T>
class operations_agree_with_std : public testing::Test {};
TYPED_TEST_SUITE(operations_agree_with_std, element_types);

// Lengths to 300 elements and, sparser, to past two of the widest scan's
// blocks and what is left after them; a match (7, among 3s) at none, the
// first, every place (to 80, then some), the last; at every instruction
// set this processor runs.
TYPED_TEST(operations_agree_with_std, at_every_length_and_place_of_a_match) {
  using T = TypeParam;
  const std::string set_here = seq_search::instruction_set();
  std::vector<std::size_t> counts;
  for (std::size_t count = 0; count <= 300; ++count) {
    counts.push_back(count);
  }
  for (std::size_t count = 301; count <= 3300 / sizeof(T); count += 37) {
    counts.push_back(count);
  }
  std::vector<std::string> sets_done;
  for (const char* cap : {"portable", "SSE2", "NEON", "AVX2", "AVX-512"}) {
    seq_search::limit_instruction_set(cap);
    const std::string set = seq_search::instruction_set();
    if (std::ranges::find(sets_done, set) != sets_done.end()) {
      continue;  // the widest within this cap was done already
    }
    sets_done.push_back(set);
    for (const std::size_t count : counts) {
      std::vector<std::size_t> places;
      for (std::size_t place = 0; place <= count; ++place) {  // count: none
        if (count <= 80 || place < 3 || place + 3 > count || place % 29 == 0) {
          places.push_back(place);
        }
      }
      for (const std::size_t place : places) {
        const std::vector<T> list = list_with<T>(count, {place}, T{3}, T{7});
        ASSERT_NO_FATAL_FAILURE(expect_standard_answers<T>(
            list, T{7}, set + " " + std::to_string(count) + " at " + std::to_string(place)));
      }
      // Several: at the front, the back, every third place.
      std::vector<T> several(count, T{3});
      for (std::size_t place = count % 5; place < count; place += 3) {
        several[place] = T{7};
      }
      ASSERT_NO_FATAL_FAILURE(expect_standard_answers<T>(
          several, T{7}, set + " " + std::to_string(count) + " several"));
    }
  }
  seq_search::limit_instruction_set("AVX-512");
  EXPECT_EQ(seq_search::instruction_set(), set_here);
}

// The last of two matches, anywhere in a list read inline and a little
// past; and their count.
TYPED_TEST(operations_agree_with_std, finds_the_last_of_two_matches_anywhere) {
  using T = TypeParam;
  for (std::size_t count = 2; count <= 96 / sizeof(T); ++count) {
    for (std::size_t first = 0; first < count; ++first) {
      for (std::size_t second = first + 1; second < count; ++second) {
        const std::vector<T> list = list_with<T>(count, {first, second}, T{3}, T{7});
        ASSERT_EQ(seq_search::find_last(list, T{7}), second)
            << count << ": " << first << ", " << second;
        ASSERT_EQ(seq_search::count(list, T{7}), 2U) << count << ": " << first << ", " << second;
        ASSERT_EQ(seq_search::find_if(list, seq_search::greater_than{T{5}}), first);
      }
    }
  }
}

// Every one of two to four values is looked for, inline and in the
// library's scans: the list's one match is each of them in turn.
TYPED_TEST(operations_agree_with_std, find_first_of_looks_for_every_value) {
  using T = TypeParam;
  const T values[] = {T{11}, T{12}, T{13}, T{14}};
  for (const std::size_t count : {std::size_t{3}, std::size_t{40}, std::size_t{300}}) {
    for (const std::size_t match : {std::size_t{0}, count / 2, count - 1}) {
      for (std::size_t which = 0; which < 4; ++which) {
        const std::vector<T> list = list_with<T>(count, {match}, T{3}, values[which]);
        const auto found_among = [&](std::size_t given) { return which < given ? match : count; };
        ASSERT_EQ(seq_search::find_first_of(list, {values[0], values[1]}), found_among(2))
            << count << " " << match << " " << which;
        ASSERT_EQ(seq_search::find_first_of(list, {values[0], values[1], values[2]}),
                  found_among(3))
            << count << " " << match << " " << which;
        ASSERT_EQ(seq_search::find_first_of(list, values), match)
            << count << " " << match << " " << which;
      }
    }
  }
}

// A lone match at every place of every length to 160 bytes, the list
// against either of two unreadable pages and starting at every byte
// within its elements' alignment.
TYPED_TEST(operations_agree_with_std, reading_nothing_outside_the_list) {
  using T = TypeParam;
  guarded_page page;
  for (std::size_t count = 0; count <= 160 / sizeof(T); ++count) {
    for (std::size_t match = 0; match <= count; ++match) {  // count: none
      const std::vector<T> list = list_with<T>(count, {match}, T{3}, T{7});
      for (std::size_t shift = 0; shift < sizeof(T); ++shift) {
        for (const T* placed :
             {page.after_lower_guard(list, shift), page.before_upper_guard(list, shift)}) {
          const std::span<const T> span(placed, count);
          const std::size_t expected = match < count ? match : count;
          ASSERT_EQ(seq_search::find_last(span, T{7}), expected) << count << " " << shift;
          ASSERT_EQ(seq_search::count(span, T{7}), match < count ? 1U : 0U)
              << count << " " << shift;
          ASSERT_EQ(seq_search::find_if(span, seq_search::greater_than{T{5}}), expected)
              << count << " " << shift;
          const T any[] = {T{9}, T{7}, T{8}};
          ASSERT_EQ(seq_search::find_first_of(span, any), expected) << count << " " << shift;
        }
      }
    }
  }
}

// More elements than a byte counter holds: the count adds its counters
// up before they wrap, whether they count matches or misses.  From every
// byte of a line, so that the lanes before the first aligned vector are
// counted once, whatever their number.  Every element matches 1 (and 9),
// none matches 2 (and 8), and a third match 3 (and 7).
TEST(count, of_more_matches_than_a_lane_counter_holds) {
  for (const std::size_t size : {std::size_t{255 * 128 + 77}, std::size_t{70000}}) {
    const std::vector<std::uint8_t> bytes(size + 64, 1);
    const std::vector<std::uint16_t> halves(size * 2 + 32, 9);
    std::vector<std::uint8_t> byte_thirds(size + 64, 1);
    std::vector<std::uint16_t> half_thirds(size * 2 + 32, 9);
    for (std::size_t at = 0; at < byte_thirds.size(); at += 3) {
      byte_thirds[at] = 3;
    }
    for (std::size_t at = 0; at < half_thirds.size(); at += 3) {
      half_thirds[at] = 7;
    }
    for (std::size_t start = 0; start < 64; ++start) {
      const auto some_bytes = std::span(bytes).subspan(start, size);
      const auto some_halves = std::span(halves).subspan(start / 2, size * 2);
      EXPECT_EQ(seq_search::count(some_bytes, 1), size) << start;
      EXPECT_EQ(seq_search::count(some_bytes, 2), 0U) << start;
      EXPECT_EQ(seq_search::count(some_halves, 9), size * 2) << start;
      EXPECT_EQ(seq_search::count(some_halves, 8), 0U) << start;
      const auto third_bytes = std::span(byte_thirds).subspan(start, size);
      const auto third_halves = std::span(half_thirds).subspan(start / 2, size * 2);
      EXPECT_EQ(seq_search::count(third_bytes, 3), std::ranges::count(third_bytes, 3)) << start;
      EXPECT_EQ(seq_search::count(third_halves, 7), std::ranges::count(third_halves, 7)) << start;
    }
  }
}

// Character lists, as their integer types: the sign of a plain char is
// the platform's, and the comparisons follow it as C++ does.
TEST(operations, on_character_lists) {
  const std::string text = "a needle in a haystack\xff";
  EXPECT_EQ(seq_search::find_last(text, 'a'), 19U);
  EXPECT_EQ(seq_search::count(text, 'e'), 3U);
  EXPECT_EQ(seq_search::find_if(text, seq_search::greater_than{'s'}), 16U);  // 'y'
  EXPECT_EQ(seq_search::find_if(text, seq_search::less_than{'\0'}),
            std::is_signed_v<char> ? text.size() - 1 : text.size());
  const std::u16string wide = u"find \u20ac and \u00e9";
  EXPECT_EQ(seq_search::find_if(wide, seq_search::greater_than{u'z'}), 5U);
  EXPECT_EQ(seq_search::find_first_of(wide, {u'\u00e9', u'd'}), 3U);
  const std::wstring wtext = L"one two three";
  EXPECT_EQ(seq_search::find_if_not(wtext, seq_search::in_range{L'a', L'z'}), 3U);
  const std::u32string utf32 = U"\U0001F600 smile";
  EXPECT_EQ(seq_search::find_last(utf32, U'\U0001F600'), 0U);
  const std::u8string utf8 = u8"caf\u00e9";
  EXPECT_EQ(seq_search::find_if(utf8, seq_search::greater_equal{char8_t{0x80}}), 3U);
}

TEST(operations, on_std_bytes) {
  std::vector<std::byte> bytes(100, std::byte{0x10});
  bytes[20] = std::byte{0xF0};
  bytes[70] = std::byte{0xF0};
  EXPECT_EQ(seq_search::find(bytes, std::byte{0xF0}), 20U);
  EXPECT_EQ(seq_search::find_last(bytes, std::byte{0xF0}), 70U);
  EXPECT_EQ(seq_search::count(bytes, std::byte{0xF0}), 2U);
  EXPECT_TRUE(seq_search::contains(bytes, std::byte{0x10}));
  EXPECT_FALSE(seq_search::contains(bytes, std::byte{0x11}));
  EXPECT_EQ(seq_search::find_if(bytes, seq_search::greater_than{std::byte{0x7F}}), 20U);
  EXPECT_EQ(seq_search::find_if_not(bytes, seq_search::less_than{std::byte{0x11}}), 20U);
  const std::byte any[] = {std::byte{1}, std::byte{0xF0}};
  EXPECT_EQ(seq_search::find_first_of(bytes, any), 20U);
}

// C++'s conversions, as the header says.
TEST(operations, examples_of_the_usual_conversions) {
  const std::vector<std::uint8_t> bytes{0, 5, 200, 255};
  EXPECT_EQ(seq_search::find_if(bytes, seq_search::less_than{-1}), 4U);
  EXPECT_EQ(seq_search::find_if(bytes, seq_search::greater_than{254.5}), 3U);
  const std::vector<std::uint32_t> words{4294967295U, 1};
  EXPECT_EQ(seq_search::find_if(words, seq_search::less_than{-1}), 1U);  // -1 is 4294967295
  const std::vector<std::int8_t> signed_bytes{5, -1, 7};
  EXPECT_EQ(seq_search::find_if(signed_bytes, seq_search::greater_than{200U}), 1U);  // -1 wraps up
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> reals{1.0, nan, -0.0};
  EXPECT_EQ(seq_search::find_if(reals, seq_search::not_equal_to{1.0}), 1U);
  EXPECT_EQ(seq_search::find_if_not(reals, seq_search::less_than{5.0}), 1U);
  EXPECT_EQ(seq_search::find_if(reals, seq_search::less_than{nan}), 3U);
  EXPECT_EQ(seq_search::find_if(reals, seq_search::not_equal_to{nan}), 0U);
  EXPECT_EQ(seq_search::find_last(reals, 0.0), 2U);
  // A range with a NaN bound holds nothing, whichever bound it is.
  EXPECT_EQ(seq_search::find_if(reals, seq_search::in_range{nan, 5.0}), 3U);
  EXPECT_EQ(seq_search::find_if(reals, seq_search::in_range{-5.0, nan}), 3U);
  EXPECT_EQ(seq_search::find_if_not(reals, seq_search::in_range{nan, 5.0}), 0U);
  const std::vector<std::int32_t> integers{0, 1, 2};
  EXPECT_EQ(seq_search::find_if(integers, seq_search::in_range{nan, 5.0}), 3U);
  EXPECT_EQ(seq_search::find_if(integers, seq_search::in_range{-5.0, nan}), 3U);
  // 300 is no std::uint8_t, so it finds nothing, not the 44 it would
  // wrap to, whichever place it has among the values.
  const std::vector<std::uint8_t> small{44, 7, 5};
  EXPECT_EQ(seq_search::find_first_of(small, {5, 300}), 2U);
  EXPECT_EQ(seq_search::find_first_of(small, {300, 5}), 2U);
  EXPECT_EQ(seq_search::find_first_of(small, {300, 556, 5}), 2U);
  EXPECT_EQ(seq_search::count(reals, nan), 0U);
  const std::vector<float> floats{1.0F, 16777216.0F};
  EXPECT_EQ(seq_search::find_if(floats, seq_search::greater_than{16777216.5}), 2U);
  EXPECT_EQ(seq_search::find_if(floats, seq_search::greater_than{16777215.5}), 1U);
}

TEST(operations, answer_the_same_in_constant_evaluation) {
  static constexpr std::array<int, 6> list{4, 8, 15, 16, 23, 8};
  static_assert(seq_search::find_last(list, 8) == 5);
  static_assert(seq_search::count(list, 8) == 2);
  static_assert(seq_search::contains(list, 23) && !seq_search::contains(list, 42));
  static_assert(seq_search::find_if(list, seq_search::greater_than{15}) == 3);
  static_assert(seq_search::find_if_not(list, seq_search::in_range{0, 10}) == 2);
  static_assert(seq_search::find_first_of(list, {42, 16}) == 3);
  static constexpr std::array<std::byte, 2> bytes{std::byte{1}, std::byte{2}};
  static_assert(seq_search::find_if(bytes, seq_search::greater_equal{std::byte{2}}) == 1);
  SUCCEED();
}

TEST(operations, in_parallel_give_the_same_answers) {
  const std::size_t size = 3 * (std::size_t{1} << 18) + 11;
  std::vector<std::int32_t> list(size, 3);
  for (const std::size_t place : {std::size_t{5}, size / 3, size / 2 + 1, size - 2}) {
    list[place] = 7;
  }
  for (const int cap : {0, 1, 2}) {
    const seq_search::parallel_policy policy{cap};
    EXPECT_EQ(seq_search::find_last(policy, list, 7), size - 2) << cap;
    EXPECT_EQ(seq_search::count(policy, list, 7), 4U) << cap;
    EXPECT_EQ(seq_search::find_if(policy, list, seq_search::greater_than{5}), 5U) << cap;
    EXPECT_EQ(seq_search::find_if_not(policy, list, seq_search::less_than{5}), 5U) << cap;
    EXPECT_EQ(seq_search::find_last(policy, list, 8), size) << cap;
    EXPECT_EQ(seq_search::find_if(policy, list, seq_search::greater_than{7}), size) << cap;
  }
  list[5] = 3;
  list[size - 2] = 3;
  EXPECT_EQ(seq_search::find_last(seq_search::parallel, list, 7), size / 2 + 1);
  EXPECT_EQ(seq_search::find_if(seq_search::parallel, list, seq_search::equal_to{7}), size / 3);
  // A lone match at the very start: the last of the chunks, which is
  // shorter than the others (the list is no whole number of them), and
  // offset 0 of it.
  list[size / 2 + 1] = 3;
  list[size / 3] = 3;
  for (const std::size_t place : {std::size_t{0}, std::size_t{100}}) {
    list[place] = 7;
    for (const int cap : {0, 2}) {
      const seq_search::parallel_policy policy{cap};
      EXPECT_EQ(seq_search::find_last(policy, list, 7), place) << cap;
      EXPECT_EQ(seq_search::count(policy, list, 7), 1U) << cap;
    }
    list[place] = 3;
  }
  EXPECT_THROW((void)seq_search::count(seq_search::parallel_policy{-1}, list, 7),
               seq_search::constraint_error);
  EXPECT_THROW(
      (void)seq_search::find_if(seq_search::parallel_policy{-1}, list, seq_search::less_than{1}),
      seq_search::constraint_error);
}

}  // namespace
