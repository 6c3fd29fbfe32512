// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <exception>

#include "sequential_search_test/sequential_search_test.hpp"
#include "support/runtime.hpp"

// The program's life as run_program leads it, over the given streams and
// without leaving the process: the report goes to `report` and the exit
// status is returned.
inline int run_in_process(std::FILE* input, std::FILE* output, std::FILE* report) {
  support::start_up({}, input, output, report);
  try {
    sequential_search_test();
    support::shut_down();
  } catch (...) {
    support::report_termination(std::current_exception(), report);
    return 1;
  }
  return 0;
}
