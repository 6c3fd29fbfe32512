// SPDX-License-Identifier: MIT
#include "sequential_search_test/command_line.hpp"
#include "sequential_search_test/sequential_search_test.hpp"
#include "support/runtime.hpp"

// Classifies the arguments before any start-up, so help, version and refusals return their status
// directly and only the dialogue enters support::run_program.
int main(int argc, char** argv, char** envp) {
  const command_line_reading reading = read_command_line(argc, argv);
  if (reading.request != command_line_request::dialogue) {
    return answer_command_line(reading, stdout, stderr);
  }
  return support::run_program({argc, argv, envp}, sequential_search_test);
}
