// SPDX-License-Identifier: MIT
// Times whole runs of two programs on the same standard input, A and B in
// turn, and prints the median wall time of each and the median of the
// pair-by-pair ratios A/B.  Standard output goes to /dev/null.
//
//   startup_bench PROGRAM_A PROGRAM_B INPUT_FILE [PAIRS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Wall time of one run in microseconds; exits when the run fails.
double time_run(const char* program, const char* input_file) {
  const int input = open(input_file, O_RDONLY);
  const int output = open("/dev/null", O_WRONLY);
  if (input < 0 || output < 0) {
    std::perror("open");
    std::exit(2);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  char* const arguments[] = {const_cast<char*>(program), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, program, &actions, nullptr, arguments, environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not run to a normal end\n", program);
    std::exit(2);
  }
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;

  posix_spawn_file_actions_destroy(&actions);
  close(input);
  close(output);
  return elapsed.count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PROGRAM_A PROGRAM_B INPUT_FILE [PAIRS]\n", argv[0]);
    return 2;
  }
  const int pairs = argc > 4 ? std::atoi(argv[4]) : 500;
  for (int warm_up = 0; warm_up < 10; ++warm_up) {
    time_run(argv[1], argv[3]);
    time_run(argv[2], argv[3]);
  }
  std::vector<double> a_times;
  std::vector<double> b_times;
  std::vector<double> ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    a_times.push_back(time_run(argv[1], argv[3]));
    b_times.push_back(time_run(argv[2], argv[3]));
    ratios.push_back(a_times.back() / b_times.back());
  }
  std::printf("A %s: median %.1f us\n", argv[1], median(a_times));
  std::printf("B %s: median %.1f us\n", argv[2], median(b_times));
  std::printf("median ratio A/B over %d pairs: %.3f\n", pairs, median(ratios));
  return 0;
}
