// SPDX-License-Identifier: MIT
#include "support/runtime.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "case_name.hpp"
#include "console_files.hpp"
#include "support/errors.hpp"
#include "support/text_io.hpp"

namespace {

// Starts up over temporary files, writes `unfinished_line` to standard
// output, and reports `error`; gives back standard output and the report.
std::pair<std::string, std::string> report_after(const std::exception_ptr& error,
                                                 std::string_view unfinished_line) {
  std::FILE* input = input_stream("", input_kind::regular_file);
  std::FILE* output = std::tmpfile();
  std::FILE* report = std::tmpfile();
  support::start_up({}, input, output, report);
  // Text without a newline leaves standard output in the middle of a line, which
  // report_termination then has to end.
  text_io::put(unfinished_line);
  support::report_termination(error, report);
  support::shut_down();  // already done: writes nothing more
  // Both files are read before the loop below closes them, because a std::tmpfile is deleted on
  // closing.
  std::pair<std::string, std::string> result{contents(output), contents(report)};
  for (std::FILE* stream : {input, output, report}) {
    std::fclose(stream);
  }
  return result;
}

struct report_case {
  const char* name;
  // An exception_ptr can carry a thrown value that is no std::exception, such as the int 42, or
  // nothing, so the table covers both.
  std::exception_ptr error;
  // The whole report, compared exactly: a leading newline, the error's name, " : " with the
  // message unless that is empty, and a final newline.
  std::string expected;
};
PRINT_CASE_BY_NAME(report_case)

const report_case report_cases[] = {
    {"constraint_error",
     std::make_exception_ptr(seq_search::constraint_error("main.cpp:3 range check failed")),
     "\nraised CONSTRAINT_ERROR : main.cpp:3 range check failed\n"},
    {"empty_message_has_no_separator", std::make_exception_ptr(support::end_error("")),
     "\nraised TEXT_IO.END_ERROR\n"},
    {"carriage_returns_left_out", std::make_exception_ptr(support::data_error("bad\r\nnumber\r")),
     "\nraised TEXT_IO.DATA_ERROR : bad\nnumber\n"},
    {"other_std_exception", std::make_exception_ptr(std::runtime_error("out of luck")),
     "\nraised UNEXPECTED_EXCEPTION : out of luck\n"},
    {"not_a_std_exception", std::make_exception_ptr(42), "\nraised UNEXPECTED_EXCEPTION\n"},
    {"empty_exception_pointer", std::exception_ptr{}, "\nraised UNEXPECTED_EXCEPTION\n"},
};

// Its tests register as cases/termination_reports, so the plain TESTs below can use the same name
// as a separate suite.
class termination_reports : public testing::TestWithParam<report_case> {};

TEST_P(termination_reports, name_the_error_and_its_message) {
  EXPECT_EQ(report_after(GetParam().error, "").second, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(cases, termination_reports, testing::ValuesIn(report_cases), case_name{});

TEST(termination_reports, follow_the_end_of_an_unfinished_output_line) {
  const auto [output, report] =
      report_after(std::make_exception_ptr(support::end_error("x")), "Enter: ");
  // Exactly one newline follows the prompt, although shut_down also ran after the report.
  EXPECT_EQ(output, "Enter: \n");
  EXPECT_EQ(report, "\nraised TEXT_IO.END_ERROR : x\n");
}

TEST(termination_reports, are_written_when_the_shutdown_itself_fails) {
  std::FILE* input = input_stream("", input_kind::pipe);
  // On Linux /dev/full opens normally but fails each write with "no space left", so the failure
  // comes from output, not from opening.
  std::FILE* full = std::fopen("/dev/full", "w");
  std::FILE* report = std::tmpfile();
  ASSERT_NE(full, nullptr);
  support::start_up({}, input, full, report);
  EXPECT_THROW(text_io::put("x"), support::device_error);
  // A column other than 0 makes the report's attempt to end the line write to the full device
  // again.
  text_io::standard_output().col = 5;  // as after a partly written line
  support::report_termination(std::make_exception_ptr(support::device_error("put")), report);
  // Only the error passed in is reported: the second failure neither replaces it nor adds a line.
  EXPECT_EQ(contents(report), "\nraised TEXT_IO.DEVICE_ERROR : put\n");
  for (std::FILE* stream : {input, full, report}) {
    std::fclose(stream);
  }
}

}  // namespace
