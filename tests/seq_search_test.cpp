// SPDX-License-Identifier: MIT
// Uses the library as any client would: this file includes only the
// library's public header and its target links only `seq_search`.
#include "seq_search/seq_search.hpp"

#include <gtest/gtest.h>

#include "case_name.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

struct search_case {
  const char* name;
  std::vector<std::int32_t> storage;  // elements first .. last; empty means no storage at all
  std::int32_t first;
  std::int32_t last;
  std::int32_t value;
  std::optional<std::int32_t> expected;  // none: the range check must fail
};
PRINT_CASE_BY_NAME(search_case)

// An empty `storage` hands the search a null pointer, so any element read
// of an empty list would crash the test instead of passing unnoticed.
seq_search::integer_array view_of(const search_case& c) {
  return {c.storage.empty() ? nullptr : c.storage.data(), c.first, c.last};
}

const search_case search_cases[] = {
    {"empty_list", {}, 1, 0, 7, 0},
    {"found_in_middle", {4, 7, 9}, 1, 3, 7, 2},
    {"found_at_end", {4, 7, 9}, 1, 3, 9, 3},
    {"found_at_start", {4, 7, 9}, 1, 3, 4, 1},
    {"not_found", {4, 7, 9}, 1, 3, 5, 0},
    {"single_element", {7}, 1, 1, 7, 1},
    {"index_not_offset", {1, 2, 3}, 5, 7, 2, 6},
    {"duplicates_give_lowest_index", {7, 7, 7}, 1, 3, 7, 1},
    {"duplicates_after_a_miss", {1, 7, 7}, 4, 6, 7, 5},
    {"negative_values", {5, -3, -3}, 1, 3, -3, 2},
    {"extreme_values",
     {std::numeric_limits<std::int32_t>::min(), int32_max},
     1,
     2,
     std::numeric_limits<std::int32_t>::min(),
     1},
    {"empty_above_one", {}, 5, 4, 7, 0},
    {"top_of_range_no_match", {1, 2, 3}, int32_max - 2, int32_max, 9, 0},
    {"top_of_range_last_matches", {1, 2, 3}, int32_max - 2, int32_max, 3, int32_max},
    {"single_at_top", {3}, int32_max, int32_max, 3, int32_max},
    {"lower_bound_zero_even_if_first_matches", {7, 8}, 0, 1, 7, std::nullopt},
    {"negative_lower_bound", {7, 8}, -1, 0, 7, std::nullopt},
    {"negative_upper_bound_though_empty", {}, 1, -1, 7, std::nullopt},
    {"lowest_bounds",
     {},
     std::numeric_limits<std::int32_t>::min(),
     std::numeric_limits<std::int32_t>::min(),
     0,
     std::nullopt},
};

class sequential_search_table : public testing::TestWithParam<search_case> {};

TEST_P(sequential_search_table, returns_lowest_matching_index_or_fails_range_check) {
  const search_case& c = GetParam();
  if (c.expected) {
    EXPECT_EQ(seq_search::sequential_search(view_of(c), c.value), *c.expected);
  } else {
    EXPECT_THROW((void)seq_search::sequential_search(view_of(c), c.value),
                 seq_search::constraint_error);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, sequential_search_table, testing::ValuesIn(search_cases),
                         case_name{});

TEST(as_integer_array, views_a_span_with_bounds_one_to_its_size) {
  const std::vector<std::int32_t> elements = {4, 7, 9, 7};
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  EXPECT_EQ(list.elements, elements.data());
  EXPECT_EQ(list.first, 1);
  EXPECT_EQ(list.last, 4);
  EXPECT_EQ(seq_search::sequential_search(list, 7), 2);

  const seq_search::integer_array empty = seq_search::as_integer_array({});
  EXPECT_EQ(empty.first, 1);
  EXPECT_EQ(empty.last, 0);
  EXPECT_EQ(seq_search::sequential_search(empty, 7), 0);
}

// Whether as_integer_array accepts an argument of type T (an rvalue for a
// plain type, an lvalue for a reference type).
template <typename T>
concept viewable = requires(T&& elements) {
  seq_search::as_integer_array(std::forward<T>(elements));
};

// A temporary container would leave the view dangling: refused at compile time.
static_assert(!viewable<std::vector<std::int32_t>>);
static_assert(!viewable<std::array<std::int32_t, 3>>);
// Containers that outlive the call, and views, are accepted.
static_assert(viewable<std::vector<std::int32_t>&>);
static_assert(viewable<const std::vector<std::int32_t>&>);
static_assert(viewable<const std::array<std::int32_t, 3>&>);
static_assert(viewable<std::int32_t (&)[3]>);
static_assert(viewable<std::span<const std::int32_t>>);
static_assert(viewable<std::span<std::int32_t>>);

std::string failure_message(std::int32_t first, std::int32_t last) {
  try {
    (void)seq_search::sequential_search({nullptr, first, last}, 0);
  } catch (const seq_search::constraint_error& error) {
    return error.what();
  }
  ADD_FAILURE() << "no constraint_error for bounds " << first << " to " << last;
  return {};
}

TEST(sequential_search_checks, name_the_library_source_and_a_line) {
  const std::regex pattern{"seq_search\\.cpp:[1-9][0-9]* range check failed"};
  EXPECT_TRUE(std::regex_match(failure_message(1, -1), pattern)) << failure_message(1, -1);
  EXPECT_TRUE(std::regex_match(failure_message(0, 5), pattern)) << failure_message(0, 5);
}

// The lines the README and the examples quote: the upper bound's check
// at line 46, the lower bound's at 47.
TEST(sequential_search_checks, name_the_lines_users_are_shown) {
  EXPECT_EQ(failure_message(1, -1), "seq_search.cpp:46 range check failed");
  EXPECT_EQ(failure_message(0, 5), "seq_search.cpp:47 range check failed");
}

// The empty lists that fail a check go through it even though they have
// no element to read: an upper bound two or more below the lower.
TEST(sequential_search_checks, apply_to_empty_lists_too) {
  EXPECT_EQ(failure_message(5, -2), "seq_search.cpp:46 range check failed");
  EXPECT_EQ(failure_message(0, -1), "seq_search.cpp:46 range check failed");
  EXPECT_EQ(failure_message(-3, -5), "seq_search.cpp:46 range check failed");
  const std::int32_t element = 7;
  EXPECT_EQ(seq_search::sequential_search({&element, 5, 3}, 7), 0);
  EXPECT_EQ(seq_search::detail::sequential_search_in_library(&element, 5, 3, 7), 0);
  EXPECT_EQ(seq_search::detail::sequential_search_in_library(&element, 5, 4, 7), 0);
}

// The library's version, as the headers and the build give it.
TEST(library, says_its_version) {
  EXPECT_STREQ(seq_search::version(), SEQ_SEARCH_VERSION_STRING);
  EXPECT_EQ(std::string(seq_search::version()), std::to_string(SEQ_SEARCH_VERSION_MAJOR) + "." +
                                                    std::to_string(SEQ_SEARCH_VERSION_MINOR) + "." +
                                                    std::to_string(SEQ_SEARCH_VERSION_PATCH));
  EXPECT_STREQ(seq_search::version(), PROJECT_VERSION);
}

TEST(sequential_search_checks, upper_bound_is_checked_before_lower_bound) {
  const std::string upper_bound_failure = failure_message(1, -1);
  const std::string lower_bound_failure = failure_message(0, 5);
  ASSERT_NE(upper_bound_failure, lower_bound_failure);  // two distinct check sites
  EXPECT_EQ(failure_message(0, -1), upper_bound_failure);
}

}  // namespace
