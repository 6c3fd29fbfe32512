// SPDX-License-Identifier: MIT
// A person at the console: each answer is typed only once its prompt is on
// the screen, so a prompt held back in a buffer makes the run time out.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "program_runner.hpp"

namespace {

using connection = interactive_run::connection;

// The text as it arrives at the other end: unchanged on pipes, while a
// terminal shows each line end as CR LF.
std::string as_seen(std::string_view text, connection kind) {
  std::string screen;
  for (const char c : text) {
    screen += c == '\n' && kind == connection::terminal ? std::string("\r\n") : std::string(1, c);
  }
  return screen;
}

void type_typical_run(interactive_run& run, connection kind) {
  ASSERT_TRUE(run.wait_until_shown("Enter number of test elements (0-10): ")) << run.transcript();
  run.type("3\n");
  ASSERT_TRUE(
      run.wait_until_shown(as_seen("Enter the test elements in order, one per line.\n", kind)))
      << run.transcript();
  run.type("4\n7\n9\n");
  ASSERT_TRUE(run.wait_until_shown("Input value for which to search: ")) << run.transcript();
  run.type("7\n");
}

TEST(interactive, on_pipes_every_prompt_shows_before_its_answer) {
  interactive_run run{connection::pipes};
  type_typical_run(run, connection::pipes);
  EXPECT_EQ(run.finish(), 0);
  EXPECT_EQ(run.transcript(),
            "Enter number of test elements (0-10): "
            "Enter the test elements in order, one per line.\n"
            "Input value for which to search: "
            "Search value found at location:  2\n\n");
}

TEST(interactive, on_a_terminal_the_screen_shows_the_dialogue) {
  interactive_run run{connection::terminal};
  type_typical_run(run, connection::terminal);
  EXPECT_EQ(run.finish(), 0);
  // The terminal also echoes what is typed.
  EXPECT_EQ(run.transcript(), as_seen("Enter number of test elements (0-10): 3\n"
                                      "Enter the test elements in order, one per line.\n"
                                      "4\n7\n9\n"
                                      "Input value for which to search: 7\n"
                                      "Search value found at location:  2\n\n",
                                      connection::terminal));
}

}  // namespace
