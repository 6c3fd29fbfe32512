// SPDX-License-Identifier: MIT
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "seq_search/seq_search.hpp"

// Built with a later standard than C++20, the consumer checks that it was.
#if defined(SEQ_SEARCH_EXPECT_AFTER_CXX20)
static_assert(__cplusplus > 202002L, "not compiled with the standard asked for");
#endif

// The threads this process has now (Linux lists them in /proc).
std::size_t threads_now() {
  std::size_t threads = 0;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)thread;
    ++threads;
  }
  return threads;
}

// Exits 0 only when the installed library searches and checks as documented.
int main() {
  const std::array<std::int32_t, 3> elements = {4, 7, 9};
  const seq_search::integer_array list{elements.data(), 1, 3};
  const bool found = seq_search::sequential_search(list, 7) == 2 &&
                     seq_search::sequential_search(seq_search::as_integer_array(elements), 9) == 3;
  bool checked = false;
  try {
    (void)seq_search::sequential_search({elements.data(), 0, 2}, 4);
  } catch (const seq_search::constraint_error& error) {
    checked = true;
    std::printf("%s\n", error.what());
  }
  std::printf("instruction set: %s\n", seq_search::instruction_set());
  // find, on a list long enough for the library's scans.
  std::vector<double> reals(1000, 0.5);
  reals[777] = -0.0;
  const bool find_found = seq_search::find(reals, 0) == 777 && seq_search::find(reals, 2.5) == 1000;
#if SEQ_SEARCH_PARALLEL
  // The parallel search links, with whatever OpenMP needs, and agrees, on a
  // list long enough for its threads, with the match far past the part
  // the calling thread searches first.
  std::vector<std::int32_t> long_list(1 << 20, 1);
  long_list[900'000] = 9;
  const std::size_t threads_before = threads_now();
  const bool parallel_found =
      seq_search::sequential_search(seq_search::parallel, list, 9) == 3 &&
      seq_search::sequential_search(seq_search::parallel, seq_search::as_integer_array(long_list),
                                    9) == 900'001 &&
      seq_search::find(seq_search::parallel, long_list, 9) == 900'000;
  // OpenMP keeps a team's threads once it has started them.
  std::printf("parallel search: %s\n",
              threads_now() > threads_before ? "a team of threads" : "the calling thread alone");
#else
  const bool parallel_found = true;
#endif
  return found && checked && find_found && parallel_found ? 0 : 1;
}
