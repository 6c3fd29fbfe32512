// SPDX-License-Identifier: MIT
#include "support/number_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "case_name.hpp"
#include "string_source.hpp"

namespace {

// The message of a data_error raised while reading `text`.
std::string data_error_message(std::string_view text) {
  // Reading moves the source and may throw, so each call builds its own source and no text affects
  // another. An exception that is not a data_error passes through to the calling test.
  string_source source{text};
  try {
    (void)support::read_integer(source);
  } catch (const support::data_error& error) {
    return error.what();
  }
  // Reached when the text was accepted. This string lacks "text_io", so the check of the messages
  // further down fails if one of its sample texts stops being refused.
  return "(no data_error)";
}

// Numbers are kept to 255 characters; these helpers build texts of an
// exact length around that limit.
std::string zeros(std::size_t count) { return std::string(count, '0'); }

// One text with the value it must give and the unread rest. The exponent is a power of the base:
// "2#1#E3" is 1 * 2 * 2 * 2 = 8, and "-2#1#E31" just reaches the lowest value, while the same text
// without its sign is out of range. In the length rows the count stops before the x: 3 + 250 + 2 =
// 255 characters for "16#", the zeros and "F#".
struct accepted_case {
  const char* name;
  std::string input;
  std::int32_t value;
  std::string left;  // what stays in the input
  // False unless a row sets it. With true, page marks before the number are passed over like line
  // ends; with false, "\f42" is refused.
  bool regular_file = false;
};
PRINT_CASE_BY_NAME(accepted_case)

const accepted_case accepted_cases[] = {
    {"plain", "42", 42, ""},
    {"blanks_and_tabs_first", " \t 42 ", 42, " "},
    {"after_empty_lines", "\n\n42\n", 42, "\n"},
    {"plus_sign", "+42", 42, ""},
    {"minus_zero", "-0", 0, ""},
    {"underscores", "1_000_000", 1000000, ""},
    {"based_upper", "16#FF#", 255, ""},
    {"based_lower", "16#ff#", 255, ""},
    {"based_colons", "16:FF:", 255, ""},
    {"binary", "2#1010#", 10, ""},
    {"based_underscore", "16#7FFF_FFFF#", 2147483647, ""},
    {"base_with_underscore", "1_6#10#", 16, ""},
    {"exponent", "1E3", 1000, ""},
    {"exponent_lower", "1e3", 1000, ""},
    {"exponent_plus", "1E+3", 1000, ""},
    {"exponent_underscore", "1E0_3", 1000, ""},
    {"based_exponent", "2#1#E3", 8, ""},
    {"based_exponent_to_lowest", "-2#1#E31", std::numeric_limits<std::int32_t>::min(), ""},
    {"zero_ignores_exponent", "0E99", 0, ""},
    {"based_zero_ignores_exponent", "16#0#E99", 0, ""},
    {"zero_ignores_huge_exponent", "0E99999999999999999999", 0, ""},
    {"largest", "2147483647", 2147483647, ""},
    {"lowest", "-2147483648", std::numeric_limits<std::int32_t>::min(), ""},
    {"ends_at_letter", "12abc", 12, "abc"},
    {"ends_at_blank", "4 7 9", 4, " 7 9"},
    {"ends_at_second_mark", "16#F#F#", 15, "F#"},
    // 255 characters, sign and marks included, are the most a number may have.
    {"decimal_of_255_characters", zeros(253) + "12x", 12, "x"},
    {"signed_of_255_characters", "-" + zeros(252) + "12x", -12, "x"},
    {"based_of_255_characters", "16#" + zeros(250) + "F#x", 15, "x"},
    {"exponent_of_255_characters", "1E" + zeros(252) + "3x", 1000, "x"},
    {"page_mark_skipped_in_regular_file", "\f\n\f42", 42, "", true},
};

class accepted_numbers : public testing::TestWithParam<accepted_case> {};

TEST_P(accepted_numbers, read_to_their_value_and_leave_the_rest) {
  const accepted_case& c = GetParam();
  string_source source{c.input, c.regular_file};
  // The read has to come before the look at the rest, since it is what moves the source. If it
  // throws, the test fails here and the rest is not compared.
  EXPECT_EQ(support::read_integer(source), c.value);
  EXPECT_EQ(source.remaining(), c.left);
}

INSTANTIATE_TEST_SUITE_P(cases, accepted_numbers, testing::ValuesIn(accepted_cases), case_name{});

// Which of the three messages a refused text must raise. Length takes precedence over range: a
// million ones are overlong, though their value is out of range too. text_after_number covers a
// base or exponent mark already taken with no digit after it, as in "16#" or "1E 5".
enum class failure { conversion, text_after_number, overlong };

// A refused read still consumes input, and `left` fixes how much: "1__000" stops at the second
// underscore and leaves "_000", "12:30" is taken whole because the colon counts as a base mark,
// and "abc" is not touched.
struct rejected_case {
  const char* name;
  std::string input;
  std::string left;
  failure where;
};
PRINT_CASE_BY_NAME(rejected_case)

const rejected_case rejected_cases[] = {
    {"above_range", "2147483648", "", failure::conversion},
    {"below_range", "-2147483649", "", failure::conversion},
    {"far_above_range", "99999999999999999999999", "", failure::conversion},
    {"exponent_beyond_range", "2#1#E31", "", failure::conversion},
    {"huge_exponent", "1E999999999", "", failure::conversion},
    // Each stops scaling once the value saturates, however large the
    // exponent: stepping through it would not end.
    {"saturated_exponent", "2E99999999999999999999", "", failure::conversion},
    {"saturated_value_and_exponent", "99999999999E99999999999999999999", "", failure::conversion},
    {"based_saturated_exponent", "16#F#E99999999999999999999", "", failure::conversion},
    {"huge_based", "16#FFFFFFFFFFFFFFFF#", "", failure::conversion},
    // One character more is refused, though it is still taken whole.
    {"decimal_of_256_characters", zeros(254) + "12x", "x", failure::overlong},
    {"signed_of_256_characters", "-" + zeros(253) + "12x", "x", failure::overlong},
    {"based_of_256_characters", "16#" + zeros(251) + "F#x", "x", failure::overlong},
    {"exponent_of_256_characters", "1E" + zeros(253) + "3x", "x", failure::overlong},
    {"based_of_305_characters", "16#" + zeros(300) + "F#", "", failure::overlong},
    {"million_digits", std::string(1000000, '1') + "\n", "\n", failure::overlong},
    {"doubled_underscore", "1__000", "_000", failure::conversion},
    {"trailing_underscore", "1_\n", "\n", failure::conversion},
    {"digit_not_below_base", "2#102#", "", failure::conversion},
    {"base_one", "1#0#", "", failure::conversion},
    {"base_seventeen", "17#1#", "", failure::conversion},
    {"closing_mark_missing", "16#FF\n", "\n", failure::conversion},
    {"closing_mark_differs", "16#FF:", ":", failure::conversion},
    {"colon_taken_as_mark", "12:30", "", failure::conversion},
    {"letters", "abc", "abc", failure::conversion},
    {"lone_minus", "-", "", failure::conversion},
    {"lone_plus", "+\n", "\n", failure::conversion},
    {"minus_blank_five", "- 5", " 5", failure::conversion},
    {"page_mark_from_pipe", "\f42", "\f42", failure::conversion},
    {"negative_exponent", "1E-3", "", failure::text_after_number},
    {"exponent_mark_then_blank", "1E 5", " 5", failure::text_after_number},
    {"exponent_mark_then_plus", "1E+", "", failure::text_after_number},
    {"exponent_mark_then_letters", "12eabc", "abc", failure::text_after_number},
    {"base_mark_alone", "16#", "", failure::text_after_number},
    {"empty_based_part", "16##", "", failure::text_after_number},
};

class rejected_numbers : public testing::TestWithParam<rejected_case> {};

TEST_P(rejected_numbers, raise_data_error_and_leave_the_rest) {
  const rejected_case& c = GetParam();
  // The expected text comes from the reader itself, through one sample for each kind, so this test
  // compares kinds and not wording. zeros(256) has the value 0, which leaves its length as the
  // sole reason for refusal. That the three messages differ is checked in data_error_messages.
  const std::string expected_message = c.where == failure::conversion ? data_error_message("abc")
                                       : c.where == failure::overlong
                                           ? data_error_message(zeros(256))
                                           : data_error_message("16#");
  // Declared outside the try block because its rest is examined after the exception has been
  // caught.
  string_source source{c.input};
  try {
    (void)support::read_integer(source);
    // Does not end the test, so a text accepted by mistake also has its rest compared below.
    ADD_FAILURE() << "accepted";
  } catch (const support::data_error& error) {
    EXPECT_EQ(error.what(), expected_message);
  }
  EXPECT_EQ(source.remaining(), c.left);
}

INSTANTIATE_TEST_SUITE_P(cases, rejected_numbers, testing::ValuesIn(rejected_cases), case_name{});

TEST(data_error_messages, differ_by_where_the_number_failed) {
  const std::string conversion = data_error_message("abc");
  const std::string text_after_number = data_error_message("16#");
  const std::string overlong = data_error_message(zeros(256));
  // Without these three comparisons the table of rejected numbers would still pass if two kinds
  // shared one message.
  EXPECT_NE(conversion, text_after_number);
  EXPECT_NE(overlong, conversion);
  EXPECT_NE(overlong, text_after_number);
  for (const std::string& message : {conversion, text_after_number, overlong}) {
    EXPECT_NE(message.find("text_io"), std::string::npos) << message;
  }
  // The one message pinned word for word; the other two may be reworded as long as they stay
  // distinct and contain "text_io".
  EXPECT_EQ(overlong, "text_io number field: number longer than 255 characters");
}

TEST(end_of_input, raises_end_error_only_before_a_number_starts) {
  // Blanks, tabs and line ends are skipped in search of a number, so running out among them counts
  // as the end of input and not as bad data.
  for (const std::string_view text : {"", "   ", " \n\t\n "}) {
    string_source source{text};
    EXPECT_THROW((void)support::read_integer(source), support::end_error) << text;
  }
  // The sign is already part of a number, so the same end of input is now a data_error.
  string_source sign_then_end{"-"};
  EXPECT_THROW((void)support::read_integer(sign_then_end), support::data_error);

  // Meeting the end right after a digit completes the number. The end is reported by the next
  // read, and again by the one after it.
  string_source number_then_end{"42"};
  EXPECT_EQ(support::read_integer(number_then_end), 42);
  EXPECT_THROW((void)support::read_integer(number_then_end), support::end_error);
  EXPECT_THROW((void)support::read_character(number_then_end), support::end_error);
}

TEST(successive_reads, take_numbers_separated_by_blanks_and_line_ends) {
  // Separators are skipped before a number, not after it: the first read leaves " 7\n\n 9\n", the
  // second "\n\n 9\n", and the last line end stays unread.
  string_source source{"4 7\n\n 9\n"};
  EXPECT_EQ(support::read_integer(source), 4);
  EXPECT_EQ(support::read_integer(source), 7);
  EXPECT_EQ(support::read_integer(source), 9);
  EXPECT_EQ(source.remaining(), "\n");
}

// Unlike a number read, a character read returns a blank as it is; line ends are still passed
// over.
struct character_case {
  const char* name;
  std::string input;
  // Decides what a page mark is: skipped when true, so "\f\nx" gives 'x', and an ordinary
  // character when false, so "\fx" gives '\f'.
  bool regular_file;
  char expected;
  std::string left;
};
PRINT_CASE_BY_NAME(character_case)

const character_case character_cases[] = {
    {"plain", "ab", false, 'a', "b"},
    {"blank_is_returned", " a", false, ' ', "a"},
    {"line_ends_passed_over", "\n\nx\n", false, 'x', "\n"},
    {"page_mark_passed_over_in_regular_file", "\f\nx", true, 'x', ""},
    {"page_mark_returned_from_pipe", "\fx", false, '\f', "x"},
};

class character_reads : public testing::TestWithParam<character_case> {};

TEST_P(character_reads, pass_over_line_ends_only) {
  const character_case& c = GetParam();
  string_source source{c.input, c.regular_file};
  EXPECT_EQ(support::read_character(source), c.expected);
  EXPECT_EQ(source.remaining(), c.left);
}

// The prefix `cases` keeps these tests in a suite named cases/character_reads, apart from the
// plain TEST below that uses the same first name; gtest does not allow both sorts in one suite.
INSTANTIATE_TEST_SUITE_P(cases, character_reads, testing::ValuesIn(character_cases), case_name{});

TEST(character_reads, after_a_rejected_number_meet_the_character_that_stopped_it) {
  // The failed integer read takes none of the letters, so a caller can go on from the character
  // that stopped it.
  string_source letters{"abc"};
  EXPECT_THROW((void)support::read_integer(letters), support::data_error);
  EXPECT_EQ(support::read_character(letters), 'a');

  // The integer read leaves the line end behind, and the character read passes over it to reach
  // the x.
  string_source number_line{"12\nx"};
  EXPECT_EQ(support::read_integer(number_line), 12);
  EXPECT_EQ(support::read_character(number_line), 'x');
}

}  // namespace
