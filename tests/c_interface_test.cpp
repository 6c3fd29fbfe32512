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
#include <span>
#include <string>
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
  // Declared without a general definition, so a type in element_types that the header's macro list
  // leaves out fails to build instead of going untested.
  static c_finds<T> finds();
};

// The two pointers have different signatures, so swapping them would not compile. The
// specialisations must also come before the first test that calls finds().
#define SEQ_SEARCH_TEST_C_FINDS(type, name)                             \
  template <>                                                           \
  c_finds<type> c_interface<type>::finds() {                            \
    return {&seq_search_find_##name, &seq_search_parallel_find_##name}; \
  }
// Taking each address as an exact pointer type also checks, at compile time, that the header
// declares every function with the signature c_finds expects.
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
  // Steps by one up to 80, then by 37: 80, 117, 154, 191, 228, 265. The inner loop tries every
  // place, so the work grows with the square of the length and longer lists are only sampled.
  for (std::size_t count = 1; count <= 300; count += count < 80 ? 1 : 37) {
    // match == count leaves the list without a 7, and the expected answer is then count itself, as
    // end() - begin() gives.
    for (std::size_t match = 0; match <= count; ++match) {
      std::vector<T> list(count, T{3});
      if (match < count) {
        list[match] = T{7};
        // With count 5 and match 2 the list is 3 3 7 3 7, and only 2 is right. A search that
        // reported whichever match it met first from the back, or from another thread, would
        // answer 4.
        list[count - 1] = T{7};  // a later match too
      }
      const auto expected =
          static_cast<std::size_t>(std::find(list.begin(), list.end(), T{7}) - list.begin());
      ASSERT_EQ(finds.find(list.data(), count, T{7}), expected) << count << ", " << match;
      // UINT_MAX is the largest cap a caller can pass. Narrowed to an int it would become -1,
      // which the C++ parallel_policy refuses with an exception.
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
  std::vector<T> list(1 << 20, T{3});
  // The only match lies about six sevenths of the way through 1,048,576 elements, so the index
  // must come out exact whichever thread reaches it.
  list[900'000] = T{7};
  for (const unsigned cap : {0U, 1U, 2U, UINT_MAX}) {
    EXPECT_EQ(finds.parallel_find(list.data(), list.size(), T{7}, cap), 900'000U) << cap;
  }
  EXPECT_EQ(finds.find(list.data(), list.size(), T{7}), 900'000U);
}

// Every other question of a type's C functions, against the C++
// library's answer on the same list, which the C++ suites check against
// the standard algorithms: two matches at each place of lists read
// inline and by the scans, the first of values given one to six at a
// time, and each comparison.
template <typename T>
struct c_questions {
  // find_last and count share one signature, so the compiler cannot tell them apart if their order
  // here and in the macro below ever differs.
  std::size_t (*find_last)(const T*, std::size_t, T);
  std::size_t (*count)(const T*, std::size_t, T);
  // An int used as a truth value; the test below holds it to exactly 1 or 0.
  int (*contains)(const T*, std::size_t, T);
  std::size_t (*find_if)(const T*, std::size_t, seq_search_comparison, T);
  std::size_t (*find_in_range)(const T*, std::size_t, T, T);
  std::size_t (*find_first_of)(const T*, std::size_t, const T*, std::size_t);
};

template <typename T>
c_questions<T> questions_of();
#define SEQ_SEARCH_TEST_C_QUESTIONS(type, name)                                  \
  template <>                                                                    \
  c_questions<type> questions_of<type>() {                                       \
    return {&seq_search_find_last_##name,     &seq_search_count_##name,          \
            &seq_search_contains_##name,      &seq_search_find_if_##name,        \
            &seq_search_find_in_range_##name, &seq_search_find_first_of_##name}; \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_C_ELEMENT(SEQ_SEARCH_TEST_C_QUESTIONS)
#undef SEQ_SEARCH_TEST_C_QUESTIONS

TYPED_TEST(c_interface, every_question_agrees_with_the_cpp_library) {
  using T = TypeParam;
  const c_questions<T> c = questions_of<T>();
  EXPECT_EQ(c.find_last(nullptr, 0, T{1}), 0U);
  EXPECT_EQ(c.count(nullptr, 0, T{1}), 0U);
  EXPECT_EQ(c.contains(nullptr, 0, T{1}), 0);
  EXPECT_EQ(c.find_first_of(nullptr, 0, nullptr, 0), 0U);
  // The lists below hold only 3, 5 and 7, so the closing 7 is the one value here that can match.
  const T values[6] = {T{9}, T{8}, T{10}, T{11}, T{12}, T{7}};
  for (std::size_t count = 1; count <= 300; count += count < 80 ? 1 : 37) {
    for (std::size_t match = 0; match < count; ++match) {
      std::vector<T> list(count, T{3});
      list[match] = T{7};
      // Halfway between the 7 and the end: count 10 and match 4 put the 5 at 7. When the 7 is the
      // last element, the midpoint falls on it (match 9 gives 19 / 2 = 9), and the guard keeps the
      // 7 from being overwritten; that list has no 5.
      if (const std::size_t five = (match + count) / 2; five != match) {
        list[five] = T{5};
      }
      const std::span<const T> cpp(list);
      const std::string where = std::to_string(count) + ", " + std::to_string(match);
      ASSERT_EQ(c.find_last(list.data(), count, T{7}), seq_search::find_last(cpp, T{7})) << where;
      ASSERT_EQ(c.count(list.data(), count, T{3}), seq_search::count(cpp, T{3})) << where;
      ASSERT_EQ(c.contains(list.data(), count, T{7}), 1) << where;
      ASSERT_EQ(c.contains(list.data(), count, T{6}), 0) << where;
      // Returns the result for an ASSERT_TRUE outside to judge, because a fatal assertion inside a
      // lambda would leave only the lambda, not the test.
      const auto agree = [&](seq_search_comparison comparison, T value, const auto& predicate) {
        return c.find_if(list.data(), count, comparison, value) ==
               seq_search::find_if(cpp, predicate);
      };
      // For count 10 and match 4 (the 7 at 4, the 5 at 7), the six answers are 7, 4, 10, 0, 4 and
      // 4. Nothing is below 3, so LESS finds none and answers count, while LESS_EQUAL stops at the
      // first 3.
      ASSERT_TRUE(agree(SEQ_SEARCH_EQUAL, T{5}, seq_search::equal_to{T{5}})) << where;
      ASSERT_TRUE(agree(SEQ_SEARCH_NOT_EQUAL, T{3}, seq_search::not_equal_to{T{3}})) << where;
      ASSERT_TRUE(agree(SEQ_SEARCH_LESS, T{3}, seq_search::less_than{T{3}})) << where;
      ASSERT_TRUE(agree(SEQ_SEARCH_LESS_EQUAL, T{3}, seq_search::less_equal{T{3}})) << where;
      ASSERT_TRUE(agree(SEQ_SEARCH_GREATER, T{5}, seq_search::greater_than{T{5}})) << where;
      ASSERT_TRUE(agree(SEQ_SEARCH_GREATER_EQUAL, T{5}, seq_search::greater_equal{T{5}})) << where;
      ASSERT_EQ(c.find_in_range(list.data(), count, T{4}, T{6}),
                seq_search::find_if(cpp, seq_search::in_range{T{4}, T{6}}))
          << where;
      // The 7 is the last of six values, then of two; the 5 first.
      for (std::size_t given = 1; given <= 6; ++given) {
        // Takes the last `given` values, so each set ends in the 7: given 3 is {11, 12, 7}.
        const T* from = values + (6 - given);
        const auto expected = static_cast<std::size_t>(
            std::find_first_of(list.begin(), list.end(), from, values + 6) - list.begin());
        ASSERT_EQ(c.find_first_of(list.data(), count, from, given), expected)
            << where << ", " << given << " values";
      }
    }
  }
  const std::vector<T> list(40, T{3});
  // A comparison outside the named ones must match nothing and answer the length. Every element
  // equals the value asked for, so treating it as equality would answer 0 instead.
  const auto unnamed = static_cast<seq_search_comparison>(6);
  EXPECT_EQ(c.find_if(list.data(), list.size(), unnamed, T{3}), 40U);
}

TEST(c_interface_library, limits_the_instruction_set_or_refuses_a_name) {
  // Copied into a string so that the last check compares text with what was reported before any
  // limit was set.
  const std::string widest = seq_search_instruction_set();
  EXPECT_EQ(seq_search_limit_instruction_set("portable"), 0);
  EXPECT_STREQ(seq_search_instruction_set(), "portable");
  EXPECT_EQ(seq_search_limit_instruction_set("AVX-3"), -1);
  EXPECT_EQ(seq_search_limit_instruction_set(nullptr), -1);
  EXPECT_STREQ(seq_search_instruction_set(), "portable");  // unchanged by a refusal
  // Lifts the portable limit again, since it would otherwise hold for later tests in this process.
  // The name is an upper bound, not a demand: a processor without AVX-512 accepts it and returns
  // to its own widest set. The checks above are EXPECTs, so a failure there still reaches this
  // line.
  EXPECT_EQ(seq_search_limit_instruction_set("AVX-512"), 0);
  EXPECT_EQ(seq_search_instruction_set(), widest);
}

TEST(c_interface_floats, compare_as_c_does) {
  const double nan = std::nan("");
  const std::vector<double> reals = {1.0, nan, -0.0, 2.0};
  // NaN equals nothing, itself included, so the answer is the length, 4; the next check needs 0.0
  // to equal the -0.0 at 2. Comparing bit patterns would get both wrong, answering 1 and 4.
  EXPECT_EQ(seq_search_find_double(reals.data(), reals.size(), nan), 4U);
  EXPECT_EQ(seq_search_find_double(reals.data(), reals.size(), 0.0), 2U);
  const std::vector<float> floats = {std::numeric_limits<float>::infinity(), 0.5F};
  EXPECT_EQ(seq_search_find_float(floats.data(), floats.size(), 0.5F), 1U);
}

TEST(c_interface_library, names_its_version_and_scan) {
  // Compared as text, so the two interfaces need not return the same pointer.
  EXPECT_STREQ(seq_search_version(), seq_search::version());
  EXPECT_STREQ(seq_search_instruction_set(), seq_search::instruction_set());
}

}  // namespace
