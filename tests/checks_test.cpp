// SPDX-License-Identifier: MIT
#include "support/checks.hpp"

#include <gtest/gtest.h>

#include "case_name.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "support/errors.hpp"

namespace {

using support::check_kind;

// The expected text is the whole message: the file name without its directories, a colon and the
// line, then a blank and the check's text, all held to 200 characters.
struct message_case {
  const char* name;
  std::string file_name;
  std::uint_least32_t line;
  check_kind kind;
  std::string expected;
};
PRINT_CASE_BY_NAME(message_case)

const std::string name_190(190, 'n');
// The lengths are chosen around the limit: the name plus a colon and the digits comes to just
// under 200, exactly 200 or just over.
const std::string name_194(194, 'n');
const std::string name_195(195, 'n');
const std::string name_197(197, 'n');
const std::string name_198(198, 'n');
const std::string name_199(199, 'n');
const std::string name_250(250, 'n');

// The three parts are cut by different rules. A name is cut at 200, a line number goes in whole or
// not at all, and the check text is cut wherever the room ends. A blank is not written without a
// letter after it: at 199 characters the message stops, though one more would fit.
const message_case message_cases[] = {
    {"range", "seq_search.cpp", 17, check_kind::range, "seq_search.cpp:17 range check failed"},
    {"index", "main.cpp", 1, check_kind::index, "main.cpp:1 index check failed"},
    {"directories_dropped", "/home/x/src/get_list.cpp", 304, check_kind::index,
     "get_list.cpp:304 index check failed"},
    {"largest_line", "a.cpp", 4294967295U, check_kind::range,
     "a.cpp:4294967295 range check failed"},
    // 190 + ":12345" = 196 characters; the blank and "ran" fill the 200.
    {"check_text_cut", name_190, 12345, check_kind::range, name_190 + ":12345 ran"},
    // 195 + ":123" = 199 characters: no room is left for the check text.
    {"line_fits_text_does_not", name_195, 123, check_kind::range, name_195 + ":123"},
    // ":1234" would need 202: the line is left out whole, the text still starts.
    {"line_does_not_fit_text_does", name_197, 1234, check_kind::index, name_197 + " in"},
    // 194 + ":123" = 198 characters: the blank and "r" still fit.
    {"check_text_starts_at_198", name_194, 123, check_kind::range, name_194 + ":123 r"},
    {"line_fills_exactly", name_198, 1, check_kind::range, name_198 + ":1"},
    {"nothing_fits_after_name", name_199, 1, check_kind::range, name_199},
    {"name_cut_at_limit", name_250, 1, check_kind::range, name_250.substr(0, 200)},
};

class check_message_table : public testing::TestWithParam<message_case> {};

// Equality pins the exact cut; the size check ties the result to the library's own constant, not
// to the 200 written into the table.
TEST_P(check_message_table, is_built_within_the_limit) {
  const message_case& c = GetParam();
  const seq_search::detail::bounded_text message =
      support::check_message(c.file_name, c.line, c.kind);
  EXPECT_EQ(message.view(), c.expected);
  EXPECT_LE(message.size(), seq_search::error::max_message_length);
}

INSTANTIATE_TEST_SUITE_P(cases, check_message_table, testing::ValuesIn(message_cases), case_name{});

// Runs the check and returns its message as a string, copied before the exception is destroyed. If
// nothing is thrown, the placeholder text makes the caller's comparison fail. An exception of
// another type is not caught here and fails the test.
template <typename Check>
std::string message_of(Check check) {
  try {
    check();
  } catch (const seq_search::constraint_error& error) {
    EXPECT_STREQ(error.full_name(), "CONSTRAINT_ERROR");
    return error.what();
  }
  return "(no constraint_error)";
}

TEST(checks, name_the_call_site) {
  // Each check is on the line after its recorded line number.
  const auto range_line = __LINE__ + 1;
  const auto range = [] { (void)support::range_check(-1, support::natural_range); };
  // As above, the lambda must stay on the very next line: even a comment put between the two would
  // make the expected number one too small.
  const auto index_line = __LINE__ + 1;
  const auto index = [] { support::index_check(11, 1, 10); };
  // The checks run here, inside message_of, yet the message must give the line where each lambda's
  // body calls the check.
  EXPECT_EQ(message_of(range),
            "checks_test.cpp:" + std::to_string(range_line) + " range check failed");
  EXPECT_EQ(message_of(index),
            "checks_test.cpp:" + std::to_string(index_line) + " index check failed");
}

// A passing value is returned unchanged. Zero separates the two subranges, being natural but not
// positive, and 2147483648 is one past the largest 32-bit integer, so it has to reach the check in
// a wider type.
TEST(checks, range_check_passes_values_within_the_subrange) {
  EXPECT_EQ(support::range_check(0, support::natural_range), 0);
  EXPECT_EQ(support::range_check(2147483647, support::positive_range), 2147483647);
  EXPECT_THROW((void)support::range_check(0, support::positive_range),
               seq_search::constraint_error);
  EXPECT_THROW((void)support::range_check(2147483648, support::natural_range),
               seq_search::constraint_error);
}

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// An index passes when first <= index <= last. The extreme rows rule out shortcuts by subtraction:
// for first 5 and last 4, an unsigned index - first <= last - first would compare 0 with
// 4294967295 and let index 5 into an empty array.
struct index_case {
  const char* name;
  std::int32_t index;
  std::int32_t first;
  std::int32_t last;
  bool passes;
};
PRINT_CASE_BY_NAME(index_case)

const index_case index_cases[] = {
    {"lower_bound", 1, 1, 10, true},
    {"upper_bound", 10, 1, 10, true},
    {"below", 0, 1, 10, false},
    {"above", 11, 1, 10, false},
    {"far_below_wraps_nowhere", int32_min, 1, 10, false},
    {"far_above", int32_max, 1, 10, false},
    {"whole_range_low", int32_min, int32_min, int32_max, true},
    {"whole_range_high", int32_max, int32_min, int32_max, true},
    {"single_lowest", int32_min, int32_min, int32_min, true},
    {"single_highest", int32_max, int32_max, int32_max, true},
    {"just_above_near_top", int32_max, 0, int32_max - 1, false},
    {"empty_array", 5, 5, 4, false},
    {"empty_array_extreme", 0, int32_max, int32_min, false},
};

class index_check_table : public testing::TestWithParam<index_case> {};

TEST_P(index_check_table, passes_exactly_the_indexes_within_the_bounds) {
  const index_case& c = GetParam();
  // The predicate and the throwing check are held to the same table, so they cannot drift apart.
  EXPECT_EQ(support::within(c.index, c.first, c.last), c.passes);
  if (c.passes) {
    EXPECT_NO_THROW(support::index_check(c.index, c.first, c.last));
  } else {
    EXPECT_THROW(support::index_check(c.index, c.first, c.last), seq_search::constraint_error);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, index_check_table, testing::ValuesIn(index_cases), case_name{});

// The limit belongs to the error type as well as to check_message: 300 characters given straight
// to the constructor come back as the first 200.
TEST(errors, keep_at_most_200_characters_of_a_message) {
  const std::string long_text(300, 'x');
  const support::data_error error{long_text};
  EXPECT_EQ(std::string(error.what()), long_text.substr(0, 200));
  EXPECT_STREQ(error.full_name(), "TEXT_IO.DATA_ERROR");
}

}  // namespace
