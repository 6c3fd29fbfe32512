// SPDX-License-Identifier: MIT
#include "sequential_search_test/sequential_search_test.hpp"
#include "support/runtime.hpp"

int main(int argc, char** argv, char** envp) {
  return support::run_program({argc, argv, envp}, sequential_search_test);
}
