// SPDX-License-Identifier: MIT
// The C interface against std::find, for every element type: lists of
// every length to past the inline ones, each place of the match and none,
// sequential and parallel with any thread cap, and an empty list at NULL.

#include "seq_search/seq_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "seq_search/seq_search.hpp"

namespace {

// A type's two C functions.
template <typename T>
struct c_finds {
  std::size_t (*find)(const T*, std::size_t, T);
  std::size_t (*parallel_find)(const T*, std::size_t, T, unsigned);
};

template <typename T>
class c_interface : public testing::Test {
 protected:
  // Declared without a body: the macro below defines it for each type in its list, so a type added
  // to element_types but absent from that list fails to link.
  static c_finds<T> finds();
};

// These are explicit specializations, so they must come before the typed tests that use them. For
// the name double, pasting gives seq_search_find_double and seq_search_parallel_find_double.
#define SEQ_SEARCH_TEST_C_FINDS(type, name)                             \
  template <>                                                           \
  c_finds<type> c_interface<type>::finds() {                            \
    return {&seq_search_find_##name, &seq_search_parallel_find_##name}; \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_TEST_C_FINDS)
#undef SEQ_SEARCH_TEST_C_FINDS

using element_types =
    testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                   std::uint32_t, std::int64_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(c_interface, element_types);

TYPED_TEST(c_interface, agrees_with_std_find) {
  using T = TypeParam;
  const c_finds<T> finds = TestFixture::finds();
  EXPECT_EQ(finds.find(nullptr, 0, T{1}), 0U);
  EXPECT_EQ(finds.parallel_find(nullptr, 0, T{1}, 0), 0U);
  // Lengths rise by one up to 80, then by 37: 117, 154, 191, 228 and 265; the next, 302, ends the
  // loop. At match == count no 7 is placed, so std::find returns the end and the expected result
  // is count itself.
  for (std::size_t count = 1; count <= 300; count += count < 80 ? 1 : 37) {
    for (std::size_t match = 0; match <= count; ++match) {
      std::vector<T> list(count, T{3});
      if (match < count) {
        list[match] = T{7};
        list[count - 1] = T{7};  // a later match too
      }
      const auto expected =
          static_cast<std::size_t>(std::find(list.begin(), list.end(), T{7}) - list.begin());
      ASSERT_EQ(finds.find(list.data(), count, T{7}), expected) << count << ", " << match;
      // The cap must not affect the answer: with two matches in the list, a thread that reaches
      // the later one first must not win.
      for (const unsigned cap : {0U, 1U, 2U, UINT_MAX}) {
        ASSERT_EQ(finds.parallel_find(list.data(), count, T{7}, cap), expected)
            << count << ", " << match << ", cap " << cap;
      }
    }
  }
}

TYPED_TEST(c_interface, searches_long_lists_in_parallel) {
  using T = TypeParam;
  const c_finds<T> finds = TestFixture::finds();
  // 1 << 20 is 1,048,576 elements, so the single 7 lies about six sevenths of the way in.
  std::vector<T> list(1 << 20, T{3});
  list[900'000] = T{7};
  for (const unsigned cap : {0U, 1U, 2U, UINT_MAX}) {
    EXPECT_EQ(finds.parallel_find(list.data(), list.size(), T{7}, cap), 900'000U) << cap;
  }
  EXPECT_EQ(finds.find(list.data(), list.size(), T{7}), 900'000U);
}

// Equality is that of ==, not of bytes: NaN differs even from itself, so the result is the count,
// 4, while 0.0 equals the -0.0 at index 2.
TEST(c_interface_floats, compare_as_c_does) {
  const double nan = std::nan("");
  const std::vector<double> reals = {1.0, nan, -0.0, 2.0};
  EXPECT_EQ(seq_search_find_double(reals.data(), reals.size(), nan), 4U);
  EXPECT_EQ(seq_search_find_double(reals.data(), reals.size(), 0.0), 2U);
  const std::vector<float> floats = {std::numeric_limits<float>::infinity(), 0.5F};
  EXPECT_EQ(seq_search_find_float(floats.data(), floats.size(), 0.5F), 1U);
}

TEST(c_interface_library, names_its_version_and_scan) {
  EXPECT_STREQ(seq_search_version(), seq_search::version());
  EXPECT_STREQ(seq_search_instruction_set(), seq_search::instruction_set());
}

}  // namespace
