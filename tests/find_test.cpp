// SPDX-License-Identifier: MIT
// seq_search::find as a client sees it: std::find's answer for every
// element type, value type and value, in every kind of contiguous range,
// in constant evaluation too.  Includes only the public header.
#include "seq_search/seq_search.hpp"

#include <gtest/gtest.h>

#include "search_lists.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Values that sit on the edges of some type: each is converted to every
// value type that holds it (so that no conversion is undefined), then
// looked for in lists of every element type.
template <typename V>
std::vector<V> values_of_type() {
  std::vector<V> values;
  const long double wanted[] = {0,
                                1,
                                -1,
                                37,
                                44,  // 300 cut to 8 bits
                                127,
                                128,
                                -128,
                                -129,
                                255,
                                256,
                                300,
                                32767,
                                -32768,
                                65535,
                                65536,
                                2147483647.0L,
                                -2147483648.0L,
                                4294967295.0L,
                                4294967296.0L,
                                9007199254740993.0L,  // 2^53 + 1
                                9223372036854775807.0L,
                                18446744073709551615.0L,
                                0.5,
                                0.1,
                                16777217};  // 2^24 + 1
  for (const long double w : wanted) {
    if constexpr (std::is_integral_v<V>) {
      if (w == std::floor(w) && w >= static_cast<long double>(std::numeric_limits<V>::min()) &&
          w <= static_cast<long double>(std::numeric_limits<V>::max())) {
        values.push_back(static_cast<V>(w));
      }
    } else {
      if (std::fabs(w) <= static_cast<long double>(std::numeric_limits<V>::max())) {
        values.push_back(static_cast<V>(w));
      }
    }
  }
  if constexpr (std::is_integral_v<V>) {
    values.push_back(std::numeric_limits<V>::min());
    values.push_back(std::numeric_limits<V>::max());
  } else {
    values.push_back(static_cast<V>(-0.0));
    values.push_back(std::numeric_limits<V>::quiet_NaN());
    values.push_back(std::numeric_limits<V>::infinity());
    values.push_back(-std::numeric_limits<V>::infinity());
    values.push_back(std::numeric_limits<V>::max());
    values.push_back(std::numeric_limits<V>::lowest());
    values.push_back(std::numeric_limits<V>::denorm_min());
    values.push_back(static_cast<V>(
        1e300L > static_cast<long double>(std::numeric_limits<V>::max()) ? 1 : 1e300L));
  }
  return values;
}

using value_types =
    std::tuple<signed char, unsigned char, char, short, unsigned short, int, unsigned, long long,
               unsigned long long, char16_t, wchar_t, float, double, long double>;

// Lists of element type T: a filler (37) around one of each edge value T
// holds, so that each value's first occurrence is somewhere else; long
// enough for the library's vector scans, and short enough to stay inline.
template <typename T>
std::vector<std::vector<T>> lists_of() {
  std::vector<T> edges = values_of_type<T>();
  std::vector<T> spread(200, T{37});
  for (std::size_t i = 0; i < edges.size(); ++i) {
    spread[3 + 5 * i] = edges[i];
  }
  std::vector<T> reversed = spread;
  std::reverse(reversed.begin(), reversed.end());
  const std::vector<T> short_list(edges.begin(), edges.begin() + 3);
  return {spread, reversed, short_list, {}};
}

template <typename T>
class find_agrees_with_std_find : public testing::Test {};

using element_types = testing::Types<std::int8_t, std::uint8_t, char, char8_t, std::int16_t,
                                     std::uint16_t, char16_t, std::int32_t, std::uint32_t, wchar_t,
                                     char32_t, std::int64_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(find_agrees_with_std_find, element_types);

TYPED_TEST(find_agrees_with_std_find, for_every_value_type_and_value) {
  using T = TypeParam;
  for (const std::vector<T>& list : lists_of<T>()) {
    std::apply(
        [&list](auto... type_tags) {
          (
              [&list](auto tag) {
                using V = decltype(tag);
                if constexpr (seq_search::detail::compares_exactly<T, V>) {
                  for (const V value : values_of_type<V>()) {
                    const auto expected = static_cast<std::size_t>(
                        std::find(list.begin(), list.end(), value) - list.begin());
                    ASSERT_EQ(seq_search::find(list, value), expected)
                        << list.size() << " elements, value " << +value;
                  }
                }
              }(type_tags),
              ...);
        },
        value_types{});
  }
}

// Lists of up to 64 bytes are compared inline, in four overlapping reads
// from 16 bytes on and two of 8 or 4 bytes below; of longer ones, the
// first 16 bytes are compared inline and the rest by the library: a lone
// match at every offset of every length to 160 bytes, against either of
// two unreadable pages, the list starting at every byte within its
// elements' alignment.
TYPED_TEST(find_agrees_with_std_find, on_lists_read_inline_reading_nothing_outside) {
  using T = TypeParam;
  guarded_page page;
  // 0: what the bytes past a read of fewer than 16 read as.
  for (const T value : {T{9}, T{0}}) {
    for (std::size_t count = 0; count <= 160 / sizeof(T); ++count) {
      for (std::size_t match = 0; match <= count; ++match) {  // count: none
        std::vector<T> list(count, T{3});
        if (match < count) {
          list[match] = value;
        }
        for (std::size_t shift = 0; shift < sizeof(T); ++shift) {
          for (const T* placed :
               {page.after_lower_guard(list, shift), page.before_upper_guard(list, shift)}) {
            ASSERT_EQ(seq_search::find(std::span<const T>(placed, count), value), match)
                << count << " elements " << shift << " bytes past their alignment, match at "
                << match << ", value " << +value;
          }
        }
      }
    }
  }
}

// Two matches, at every pair of places of every list read inline and a
// little past: the first wins, whichever reads see them (the front read
// and the back one of two, any two of four).
TYPED_TEST(find_agrees_with_std_find, finds_the_first_of_two_matches_anywhere) {
  using T = TypeParam;
  for (std::size_t count = 2; count <= 96 / sizeof(T); ++count) {
    std::vector<T> list(count, T{3});
    for (std::size_t first = 0; first < count; ++first) {
      for (std::size_t second = first + 1; second < count; ++second) {
        list[first] = T{7};
        list[second] = T{7};
        ASSERT_EQ(seq_search::find(list, T{7}), first)
            << count << " elements, matches at " << first << " and " << second;
        list[first] = T{3};
        list[second] = T{3};
      }
    }
  }
}

// The edges of the conversions: the largest finite float given as a
// double is a float and is found, the next double past it is not, an
// infinity is; a long double as wide as a uint64_t finds its largest.
TEST(find, values_at_the_edges_of_the_element_type) {
  constexpr float largest = std::numeric_limits<float>::max();
  std::vector<float> floats(40, 1.0F);
  floats[20] = largest;
  floats[30] = -largest;
  floats[35] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(seq_search::find(floats, double{largest}), 20U);
  EXPECT_EQ(seq_search::find(floats, -double{largest}), 30U);
  EXPECT_EQ(seq_search::find(floats, std::nextafter(double{largest}, 1e300)), 40U);
  EXPECT_EQ(seq_search::find(floats, std::numeric_limits<double>::infinity()), 35U);
  EXPECT_EQ(seq_search::find(floats, std::numeric_limits<long double>::infinity()), 35U);
  static_assert(std::numeric_limits<long double>::digits < 64 ||
                seq_search::detail::compares_exactly<std::uint64_t, long double>);
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    std::vector<std::uint64_t> words(40, 1);
    words[25] = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(seq_search::find(words, static_cast<long double>(words[25])), 25U);
    EXPECT_EQ(seq_search::find(words, static_cast<long double>(words[25]) + 1.0L), 40U);
  }
}

TEST(find, examples_of_the_usual_conversions) {
  const std::vector<std::uint8_t> bytes(100, 44);
  EXPECT_EQ(seq_search::find(bytes, 300), 100U);  // 300 is never a uint8_t
  EXPECT_EQ(seq_search::find(bytes, 44), 0U);
  std::vector<std::uint32_t> words(100, 5);
  words[70] = 4294967295U;
  EXPECT_EQ(seq_search::find(words, -1), 70U);  // -1 converts to 4294967295
  std::vector<double> reals(100, 2.5);
  reals[30] = std::nan("");
  reals[60] = 0.0;
  EXPECT_EQ(seq_search::find(reals, std::nan("")), 100U);
  EXPECT_EQ(seq_search::find(reals, -0.0), 60U);
  reals[10] = -0.0;
  EXPECT_EQ(seq_search::find(reals, 0.0), 10U);
  const std::vector<float> floats(100, 0.1F);
  EXPECT_EQ(seq_search::find(floats, 0.1), 100U);  // 0.1F is not 0.1
  EXPECT_EQ(seq_search::find(floats, 0.1F), 0U);
  const std::vector<std::int32_t> ints(100, 3);
  EXPECT_EQ(seq_search::find(ints, 3.0), 0U);
  EXPECT_EQ(seq_search::find(ints, 3.5), 100U);
}

// Every kind of contiguous range, each long enough for the library.
TEST(find, takes_any_contiguous_range) {
  std::array<std::int16_t, 64> array{};
  array[40] = 9;
  EXPECT_EQ(seq_search::find(array, 9), 40U);
  EXPECT_EQ(seq_search::find(std::span<const std::int16_t>(array).subspan(41), 9), 23U);
  std::int64_t c_array[40] = {};
  c_array[39] = -7;
  EXPECT_EQ(seq_search::find(c_array, -7), 39U);
  const std::string text = "a needle in a haystack of characters, found by its offset";
  EXPECT_EQ(seq_search::find(text, 'h'), text.find('h'));
  const std::u16string wide = u"the same in sixteen-bit characters, further along";
  EXPECT_EQ(seq_search::find(wide, u'x'), wide.find(u'x'));
  EXPECT_EQ(seq_search::find(std::vector<float>{}, 1.0F), 0U);
}

// In constant evaluation, with the same answers.
constexpr std::size_t find_in_constant_vector() {
  std::vector<std::uint64_t> list(50, 1);
  list[33] = 18446744073709551615ULL;
  return seq_search::find(list, -1);
}
static_assert(find_in_constant_vector() == 33);
static_assert(seq_search::find(std::array{1.0, -0.0, 2.0}, 0.0) == 1);
static_assert(seq_search::find(std::array<std::uint8_t, 3>{1, 2, 44}, 300) == 3);
static_assert(noexcept(seq_search::find(std::array{1, 2}, 2)));

TEST(find, answers_the_same_in_constant_evaluation) {
  constexpr std::size_t at_compile_time = find_in_constant_vector();
  std::vector<std::uint64_t> list(50, 1);
  list[33] = 18446744073709551615ULL;
  EXPECT_EQ(seq_search::find(list, -1), at_compile_time);
}

#if SEQ_SEARCH_PARALLEL

// The parallel overload: the same answers, long lists searched by the
// library, and a negative thread cap refused even with nothing to find.
TEST(find, in_parallel_gives_the_same_answers) {
  std::vector<std::uint16_t> list(std::size_t{1} << 20, 3);
  EXPECT_EQ(seq_search::find(seq_search::parallel, list, 7), list.size());
  for (const std::size_t at : {std::size_t{0}, std::size_t{300'000}, list.size() - 1}) {
    list[at] = 7;
    EXPECT_EQ(seq_search::find(seq_search::parallel, list, 7), at);
    EXPECT_EQ(seq_search::find(seq_search::parallel_policy{2}, list, 7), at);
    list[at] = 3;
  }
  EXPECT_EQ(seq_search::find(seq_search::parallel, list, 70000), list.size());
  const std::vector<double> reals(1000, 1.5);
  EXPECT_EQ(seq_search::find(seq_search::parallel, reals, 1.5), 0U);
  for (const std::size_t count : {std::size_t{10}, list.size()}) {
    const std::span<const std::uint16_t> part(list.data(), count);
    for (const int value : {7, 70000}) {  // 70000: nothing to find
      EXPECT_THROW((void)seq_search::find(seq_search::parallel_policy{-1}, part, value),
                   seq_search::constraint_error);
    }
  }
}

#endif

}  // namespace
