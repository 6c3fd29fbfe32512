// SPDX-License-Identifier: MIT
// The whole program, run as a process on scripted standard input.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "case_name.hpp"
#include "program_runner.hpp"

namespace {

const std::string count_prompt = "Enter number of test elements (0-10): ";
const std::string heading = "Enter the test elements in order, one per line.\n";
const std::string search_prompt = "Input value for which to search: ";
// The location follows in a field two characters wide, so cases append " 2" or "10".
const std::string found = "Search value found at location: ";
const std::string not_found = "Search value not found in list.";

// There is no newline at the end, so several rejections in a row run on along one line of output.
std::string rejection(char shown) {
  return std::string(" value '") + shown + "' that you entered was not valid \n please re-enter ";
}

// Reports; the check site's line is matched by pattern.
const std::string no_report;
// The report strings are regular expressions, hence the escaped dots. The line number may be any
// without a leading zero, so edits to the program do not break the tests.
const std::string index_check_report =
    "\nraised CONSTRAINT_ERROR : sequential_search_test\\.cpp:[1-9][0-9]* index check failed\n";
// A count of -1 fails this check before the heading is printed. A count of 11 gets past it, prints
// the heading and then fails the index check instead.
const std::string count_range_report =
    "\nraised CONSTRAINT_ERROR : sequential_search_test\\.cpp:[1-9][0-9]* range check failed\n";
// The wording after "text_io" is left open, but it must be present and stay on one line.
const std::string data_error_report = "\nraised TEXT_IO\\.DATA_ERROR : text_io [^\n]+\n";
const std::string end_error_report = "\nraised TEXT_IO\\.END_ERROR : text_io [^\n]+\n";

// Bad input is treated differently by place: a malformed element is rejected and asked for again,
// while a malformed count or search value ends the program with DATA_ERROR. Running out of input
// gives END_ERROR anywhere.
struct dialogue_case {
  const char* name;
  // Characters left after a number go to the next read. In "2\n12x\n7\n7\n", 12 is stored, x is
  // rejected as the second element, 7 takes its place and the search finds it at 2. With a count
  // of 1 the x reaches the search value and ends the run. An element may have 255 characters (253
  // zeros and "12"); with one more it is rejected, and the character shown is the one after it.
  std::string input;
  // When an error stops the run after a prompt, a newline closes that line. After the heading,
  // which already ends in one, nothing is added.
  std::string output;
  int status;
  std::string report;  // a pattern for all of standard error
};
PRINT_CASE_BY_NAME(dialogue_case)

const dialogue_case dialogue_cases[] = {
    {"typical_run", "3\n4\n7\n9\n7\n", count_prompt + heading + search_prompt + found + " 2\n\n", 0,
     no_report},
    {"not_found", "3\n4\n7\n9\n5\n", count_prompt + heading + search_prompt + not_found + "\n\n", 0,
     no_report},
    {"count_zero", "0\n5\n", count_prompt + heading + search_prompt + not_found + "\n\n", 0,
     no_report},
    {"ten_elements_last_matches", "10\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n10\n",
     count_prompt + heading + search_prompt + found + "10\n\n", 0, no_report},
    {"numbers_on_one_line", "3 4 7 9 9", count_prompt + heading + search_prompt + found + " 3\n\n",
     0, no_report},
    {"duplicates_give_first", "4\n1\n5\n5\n5\n5\n",
     count_prompt + heading + search_prompt + found + " 2\n\n", 0, no_report},
    {"negative_and_based_numbers", "2\n-3\n16#FF#\n255\n",
     count_prompt + heading + search_prompt + found + " 2\n\n", 0, no_report},
    {"count_of_eleven", "11\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", count_prompt + heading, 1,
     index_check_report},
    {"count_of_minus_one", "-1\n", count_prompt + "\n", 1, count_range_report},
    {"malformed_count", "abc\n", count_prompt + "\n", 1, data_error_report},
    {"empty_input", "", count_prompt + "\n", 1, end_error_report},
    {"malformed_search_value", "1\n5\nabc\n", count_prompt + heading + search_prompt + "\n", 1,
     data_error_report},
    {"search_value_out_of_range", "1\n5\n2147483648\n",
     count_prompt + heading + search_prompt + "\n", 1, data_error_report},
    {"letters_rejected_one_by_one", "1\nabc\n5\n5\n",
     count_prompt + heading + rejection('a') + rejection('b') + rejection('c') + search_prompt +
         found + " 1\n\n",
     0, no_report},
    {"rest_of_number_rejected_at_next_position", "2\n12x\n7\n7\n",
     count_prompt + heading + rejection('x') + search_prompt + found + " 2\n\n", 0, no_report},
    {"rest_of_last_element_fails_search_value", "1\n12x\n",
     count_prompt + heading + search_prompt + "\n", 1, data_error_report},
    {"minus_blank_five", "1\n- 5\n5\n",
     count_prompt + heading + rejection(' ') + search_prompt + found + " 1\n\n", 0, no_report},
    {"exponent_mark_then_next_line", "1\n1E\n5\n8\n8\n",
     count_prompt + heading + rejection('5') + search_prompt + found + " 1\n\n", 0, no_report},
    {"element_of_255_characters", "1\n" + std::string(253, '0') + "12\n12\n",
     count_prompt + heading + search_prompt + found + " 1\n\n", 0, no_report},
    {"element_of_256_characters_rejected", "1\n" + std::string(254, '0') + "12;7\n7\n",
     count_prompt + heading + rejection(';') + search_prompt + found + " 1\n\n", 0, no_report},
    {"end_of_input_awaiting_element", "2\n4\n", count_prompt + heading, 1, end_error_report},
    {"end_of_input_in_rejection", "1\n-", count_prompt + heading, 1, end_error_report},
    {"end_of_input_awaiting_search_value", "1\n4\n", count_prompt + heading + search_prompt + "\n",
     1, end_error_report},
};

class dialogues : public testing::TestWithParam<dialogue_case> {};

// regex_match has to cover all of standard error, so an extra line before or after the report
// fails the case.
void expect_run(const dialogue_case& c, input_kind kind) {
  const run_result result = run_program(c.input, kind);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(result.status, c.status);
  EXPECT_TRUE(std::regex_match(result.report, std::regex(c.report))) << "standard error:\n"
                                                                     << result.report;
}

// Each case runs from both kinds of input because the program tells them apart, as the page mark
// test below shows; ordinary text must give the same dialogue either way.
TEST_P(dialogues, from_a_pipe) { expect_run(GetParam(), input_kind::pipe); }
TEST_P(dialogues, from_a_regular_file) { expect_run(GetParam(), input_kind::regular_file); }

INSTANTIATE_TEST_SUITE_P(cases, dialogues, testing::ValuesIn(dialogue_cases), case_name{});

// From a file the form feeds act as line ends, so the count is 2, the elements are 4 and 7, and 7
// is found at 2. From a pipe the first form feed is an ordinary character where a number should
// start, so the count is malformed and the run ends there.
TEST(page_marks, end_a_line_only_in_a_regular_file) {
  const std::string input = "\f2\f\n4\n7\n7\n";
  const run_result from_file = run_program(input, input_kind::regular_file);
  EXPECT_EQ(from_file.output, count_prompt + heading + search_prompt + found + " 2\n\n");
  EXPECT_EQ(from_file.status, 0);

  const run_result from_pipe = run_program(input, input_kind::pipe);
  EXPECT_EQ(from_pipe.output, count_prompt + "\n");
  EXPECT_EQ(from_pipe.status, 1);
  EXPECT_TRUE(std::regex_match(from_pipe.report, std::regex(data_error_report)));
}

// Every byte from 0x80 to 0xff, where `char` is signed on some processors
// and unsigned on others: none can start or continue a number, and a
// rejection shows the very byte.  Each run feeds all of them in turn.
struct high_byte_case {
  const char* name;
  std::string before_each;  // what comes before each byte on the element's line
  // Ends just where the high bytes begin: in "2\n12" the first of them ends the number 12, which
  // is stored, and all of them are rejected for the second element.
  std::string count_and_first_elements;
  std::string last_element_and_search_value;
  std::string result;
};

// With "16#F" before each byte, the unfinished number is dropped along with the byte that broke
// it, and the rejection shows just that byte. Every case makes 128 rejections, after which the 7
// is accepted and the search value is found at 1.
TEST(high_bytes, are_rejected_and_shown_as_they_are) {
  const high_byte_case cases[] = {
      {"as_an_element", "", "1\n", "\n7\n7\n", " 1"},
      {"after_a_number", "", "2\n12", "\n7\n12\n", " 1"},
      {"inside_a_based_number", "16#F", "1\n", "\n7\n7\n", " 1"},
  };
  for (const high_byte_case& c : cases) {
    std::string input = c.count_and_first_elements;
    std::string rejections;
    // The counter is an int because a signed char cannot hold 0x80 to 0xff, and an unsigned one
    // would wrap to 0 after 0xff and never end the loop.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
      const char shown = static_cast<char>(byte);
      input += c.before_each + shown;
      rejections += rejection(shown);
    }
    input += c.last_element_and_search_value;
    std::string output = count_prompt;
    for (const std::string& part : {heading, rejections, search_prompt, found}) {
      output += part;
    }
    output += c.result;
    output += "\n\n";
    for (const input_kind kind : {input_kind::pipe, input_kind::regular_file}) {
      const run_result result = run_program(input, kind);
      EXPECT_EQ(result.output, output) << c.name;
      EXPECT_EQ(result.status, 0) << c.name;
      EXPECT_EQ(result.report, "") << c.name;
    }
  }
}

const std::string device_error_report = "\nraised TEXT_IO\\.DEVICE_ERROR : text_io [^\n]+\n";

// The input is that of the typical run, so the output device is the sole cause of failure.
// Standard output is lost here, which leaves the status and the report to check.
TEST(device_errors, a_full_output_device_ends_with_a_report) {
  std::FILE* input = input_stream("3\n4\n7\n9\n7\n", input_kind::pipe);
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const run_result result = run_program(input, full);
  std::fclose(input);
  std::fclose(full);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(std::regex_match(result.report, std::regex(device_error_report))) << result.report;
}

// On Linux a directory can be opened for reading, but reading from it fails. The prompt is
// therefore already out when the first read fails, and the failure must be reported as a device
// error, not as the end of input.
TEST(device_errors, a_directory_as_input_ends_with_a_report) {
  std::FILE* directory = std::fopen("/", "r");
  ASSERT_NE(directory, nullptr);
  const run_result result = run_program(directory);
  std::fclose(directory);
  EXPECT_EQ(result.output, count_prompt + "\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(std::regex_match(result.report, std::regex(device_error_report))) << result.report;
}

}  // namespace
