// SPDX-License-Identifier: MIT
// The dialogue over streams that fail on demand: whichever write or read
// fails, the run ends with the device error report and status 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

#include "console_files.hpp"
#include "in_process_run.hpp"

namespace {

const std::string typical_input = "3\n4\n7\n9\n7\n";
const std::regex device_error_report{"\nraised TEXT_IO\\.DEVICE_ERROR : text_io [^\n]+\n"};

// Counts the calls that reach the stream and fails call number `fail_at`
// (0: none), or every call from it on.
struct fault_plan {
  int fail_at = 0;
  bool and_every_later_one = false;
  int calls = 0;
  std::string data;  // what was written, or what is there to read
  std::size_t read_position = 0;

  bool next_call_fails() {
    ++calls;
    return calls == fail_at || (and_every_later_one && fail_at != 0 && calls > fail_at);
  }
};

fault_plan failing(int fail_at, bool and_every_later_one) {
  fault_plan plan;
  plan.fail_at = fail_at;
  plan.and_every_later_one = and_every_later_one;
  return plan;
}

fault_plan reading(std::string text, fault_plan plan = {}) {
  plan.data = std::move(text);
  return plan;
}

ssize_t write_with_faults(void* cookie, const char* buffer, std::size_t size) {
  fault_plan& plan = *static_cast<fault_plan*>(cookie);
  if (plan.next_call_fails()) {
    return -1;
  }
  plan.data.append(buffer, size);
  return static_cast<ssize_t>(size);
}

ssize_t read_with_faults(void* cookie, char* buffer, std::size_t size) {
  fault_plan& plan = *static_cast<fault_plan*>(cookie);
  if (plan.next_call_fails()) {
    return -1;
  }
  const std::size_t count = std::min(size, plan.data.size() - plan.read_position);
  plan.data.copy(buffer, count, plan.read_position);
  plan.read_position += count;
  return static_cast<ssize_t>(count);
}

struct outcome {
  int status;
  std::string report;
};

// Runs the dialogue with the plans on standard output and standard input.
// Input is unbuffered, so every character read is one call.
outcome run_with_faults(fault_plan& output_plan, fault_plan& input_plan) {
  std::FILE* output =
      fopencookie(&output_plan, "w", {nullptr, write_with_faults, nullptr, nullptr});
  std::FILE* input = fopencookie(&input_plan, "r", {read_with_faults, nullptr, nullptr, nullptr});
  std::FILE* report = std::tmpfile();
  std::setvbuf(input, nullptr, _IONBF, 0);
  const int status = run_in_process(input, output, report);
  outcome result{status, contents(report)};
  std::fclose(input);
  std::fclose(output);
  std::fclose(report);
  return result;
}

// Calls made by an undisturbed run, which must end normally.
std::pair<int, int> calls_of_a_normal_run() {
  fault_plan output_plan;
  fault_plan input_plan = reading(typical_input);
  const outcome result = run_with_faults(output_plan, input_plan);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.report, "");
  EXPECT_EQ(output_plan.data,
            "Enter number of test elements (0-10): "
            "Enter the test elements in order, one per line.\n"
            "Input value for which to search: Search value found at location:  2\n\n");
  return {output_plan.calls, input_plan.calls};
}

TEST(fault_injection, every_failing_write_ends_with_the_device_error_report) {
  const int writes = calls_of_a_normal_run().first;
  ASSERT_GT(writes, 5);
  for (int n = 1; n <= writes; ++n) {
    for (const bool and_later : {false, true}) {
      fault_plan output_plan = failing(n, and_later);
      fault_plan input_plan = reading(typical_input);
      const outcome result = run_with_faults(output_plan, input_plan);
      EXPECT_EQ(result.status, 1) << "write " << n << (and_later ? " and later" : "");
      EXPECT_TRUE(std::regex_match(result.report, device_error_report))
          << "write " << n << ": " << result.report;
    }
  }
}

TEST(fault_injection, every_failing_read_ends_with_the_device_error_report) {
  const int reads = calls_of_a_normal_run().second;
  ASSERT_GE(reads, static_cast<int>(typical_input.size()));
  for (int n = 1; n <= reads; ++n) {
    fault_plan output_plan;
    fault_plan input_plan = reading(typical_input, failing(n, false));
    const outcome result = run_with_faults(output_plan, input_plan);
    EXPECT_EQ(result.status, 1) << "read " << n;
    EXPECT_TRUE(std::regex_match(result.report, device_error_report))
        << "read " << n << ": " << result.report;
  }
}

}  // namespace
