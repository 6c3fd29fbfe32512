// SPDX-License-Identifier: MIT
// A search made from a host's constructor, before main and perhaps before
// the C runtime has detected the processor (its own constructor, of the
// same priority, runs after this file's when the runtime is linked after
// it): the library must still choose the widest scans this processor
// runs, for that search and every later one.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "processor_here.hpp"
#include "seq_search/seq_search.hpp"

namespace {

std::size_t found_before_main = 0;
const char* set_before_main = "";

[[gnu::constructor(101)]] void search_before_main() {
  std::vector<std::uint32_t> list(1000, 1);
  list.back() = 2;
  found_before_main = seq_search::find(list, 2U);
  set_before_main = seq_search::instruction_set();
}

// The widest set, asked of the processor here, in main's time.
std::string widest_set() {
#if defined(__x86_64__)
  if (test_support::runs_avx512_scans()) {
    return "AVX-512";
  }
  return __builtin_cpu_supports("avx2") ? "AVX2" : "SSE2";
#elif defined(__aarch64__)
  return "NEON";
#else
  return "portable";
#endif
}

TEST(early_search, uses_the_widest_scans_from_before_main_on) {
  EXPECT_EQ(found_before_main, 999U);
  EXPECT_EQ(std::string(set_before_main), widest_set());
  EXPECT_EQ(seq_search::instruction_set(), widest_set());
}

}  // namespace
