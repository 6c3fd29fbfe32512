// SPDX-License-Identifier: MIT
// The program's command line: --help and --version answer and exit, any
// other argument is refused, and neither reads the input nor starts the
// dialogue.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "case_name.hpp"
#include "console_files.hpp"
#include "program_runner.hpp"

namespace {

// The argument is quoted exactly as given, so an empty one still shows, as a pair of quotes with
// nothing between them.
std::string refusal(const std::string& argument) {
  return "sequential_search_test: unrecognized argument '" + argument +
         "'\nTry 'sequential_search_test --help'.\n";
}

// SEQ_SEARCH_VERSION must be a string literal, since it is joined to its neighbours by adjacency.
const std::string version_text = "sequential_search_test (seq_search) " SEQ_SEARCH_VERSION
                                 "\nCopyright (c) 2026 the seq_search authors\nLicense: MIT\n";

struct command_line_case {
  const char* name;
  std::vector<std::string> arguments;
  // 0 for an answer and 2 for a refusal; 1 is left to failures while running, such as output that
  // cannot be written.
  int status;
  // Help is matched by its two ends, so its middle can be reworded freely; the version case gives
  // its full text for both.
  std::string output_start;  // standard output begins with this
  std::string output_end;    // and ends with this
  std::string report;        // all of standard error
};
PRINT_CASE_BY_NAME(command_line_case)

const command_line_case command_line_cases[] = {
    {"help",
     {"--help"},
     0,
     "Usage: sequential_search_test",
     "man -l sequential_search_test/sequential_search_test.1)\n",
     ""},
    {"version", {"--version"}, 0, version_text, version_text, ""},
    {"unknown_option", {"--foo"}, 2, "", "", refusal("--foo")},
    {"short_option", {"-h"}, 2, "", "", refusal("-h")},
    {"operand", {"3"}, 2, "", "", refusal("3")},
    {"empty_argument", {""}, 2, "", "", refusal("")},
    {"help_then_operand", {"--help", "extra"}, 2, "", "", refusal("extra")},
    {"version_then_help", {"--version", "--help"}, 2, "", "", refusal("--help")},
};

class command_line_table : public testing::TestWithParam<command_line_case> {};

TEST_P(command_line_table, answers_or_refuses_without_reading_input) {
  const command_line_case& c = GetParam();
  // A regular file is needed here, because the check below reads the file offset and a pipe has
  // none. The stream must also stay open until lseek has run.
  std::FILE* input = input_stream("3\n4\n7\n9\n7\n", input_kind::regular_file);
  const run_result result = run_program(input, nullptr, c.arguments);
  // The input shares its offset with the program's: still 0, nothing read.
  EXPECT_EQ(::lseek(fileno(input), 0, SEEK_CUR), 0);
  std::fclose(input);

  EXPECT_EQ(result.status, c.status);
  EXPECT_TRUE(result.output.starts_with(c.output_start)) << result.output;
  EXPECT_TRUE(result.output.ends_with(c.output_end)) << result.output;
  // A matching start and end do not rule out other text, so a refusal is also checked to have
  // written nothing to standard output.
  if (c.status != 0) {
    EXPECT_EQ(result.output, "");
  }
  EXPECT_EQ(result.report, c.report);
}

INSTANTIATE_TEST_SUITE_P(arguments, command_line_table, testing::ValuesIn(command_line_cases),
                         case_name{});

// The blanks around each digit make it match as an entry in the list of statuses, not as a digit
// elsewhere, and the newline after the first man command tells it from the longer "man -l" one.
TEST(command_line, help_names_what_a_user_needs) {
  std::FILE* input = input_stream("", input_kind::regular_file);
  const run_result result = run_program(input, nullptr, {"--help"});
  std::fclose(input);
  for (const char* needed :
       {"standard input", "Exit status:", "  0 ", "  1 ", "  2 ", "--version",
        "man sequential_search_test\n", "man -l sequential_search_test/sequential_search_test.1"}) {
    EXPECT_NE(result.output.find(needed), std::string::npos) << needed;
  }
}

// On Linux /dev/full opens normally but every write to it fails for lack of space. The program
// must notice this even if its output is buffered and the error appears only at the flush, and
// must exit with 1, not the 2 of a refusal.
TEST(command_line, help_that_cannot_be_written_fails) {
  std::FILE* input = input_stream("", input_kind::regular_file);
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const run_result result = run_program(input, full, {"--help"});
  std::fclose(full);
  std::fclose(input);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.report, "sequential_search_test: cannot write to standard output\n");
}

}  // namespace
