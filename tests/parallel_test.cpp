// SPDX-License-Identifier: MIT
// The parallel search against the sequential one: the same result for every
// list, value and bounds, the same range checks, nothing read outside the
// list, whatever the number of threads (the suite runs with OMP_NUM_THREADS
// at 1, 2 and more than there are processors) and however the list is cut
// into chunks.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "search_lists.hpp"
#include "seq_search/parallel_search.hpp"
#include "seq_search/seq_search.hpp"

namespace {

namespace parallel_search = seq_search::parallel_search;

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Every list is searched in parallel however short, in chunks of these
// sizes, with these caps on the threads (0: OpenMP's count, which the
// suite sets; 1: the calling thread alone).
constexpr std::int32_t chunk_sizes[] = {1, 7, 64, 1000};
constexpr int thread_caps[] = {0, 1};

std::int32_t in_parallel(const seq_search::integer_array& list, std::int32_t value, int threads,
                         std::int32_t chunk) {
  return parallel_search::search(list, value, threads, {0, chunk, chunk, 1, 64});
}

TEST(parallel_search, agrees_with_the_sequential_search) {
  for (std::int32_t count = 0; count <= 2100; count += count < 40 ? 1 : 263) {
    for (const std::int32_t match : {0, 1, count / 2, count - 1, count}) {  // count: none
      const std::vector<std::int32_t> elements = list_with_match(count, match, 7);
      const std::int32_t top = count == 0 ? int32_max : int32_max - (count - 1);
      for (const std::int32_t first : {1, top}) {
        const seq_search::integer_array list{elements.data(), first, first + (count - 1)};
        const std::int32_t expected = seq_search::sequential_search(list, 7);
        for (const std::int32_t chunk : chunk_sizes) {
          for (const int threads : thread_caps) {
            ASSERT_EQ(in_parallel(list, 7, threads, chunk), expected)
                << count << " elements from " << first << ", first match at " << match
                << ", chunks of " << chunk << ", " << threads << " threads";
          }
        }
      }
    }
  }
}

// Matches in many chunks at once, found by several threads: the lowest
// index wins, however the threads are scheduled.
TEST(parallel_search, the_lowest_of_many_matches_wins) {
  std::vector<std::int32_t> elements(5000, 1);
  for (std::size_t i = 4999; i >= 100; i -= 37) {
    elements[i] = 9;
  }
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  const std::int32_t expected = seq_search::sequential_search(list, 9);
  for (int round = 0; round < 50; ++round) {
    for (const std::int32_t chunk : chunk_sizes) {
      ASSERT_EQ(in_parallel(list, 9, 0, chunk), expected) << "chunks of " << chunk;
    }
  }
  std::vector<std::int32_t> all_equal(3000, 5);
  EXPECT_EQ(in_parallel(seq_search::as_integer_array(all_equal), 5, 0, 7), 1);
}

TEST(parallel_search, raises_what_the_sequential_search_raises) {
  const std::int32_t storage[] = {7, 8};
  const struct {
    std::int32_t first;
    std::int32_t last;
  } refused[] = {{0, 1}, {-1, 0}, {1, -1}, {0, -1}, {std::numeric_limits<std::int32_t>::min(), 5}};
  for (const auto bounds : refused) {
    const seq_search::integer_array list{storage, bounds.first, bounds.last};
    std::string sequential;
    std::string parallel;
    try {
      (void)seq_search::sequential_search(list, 7);
    } catch (const seq_search::constraint_error& error) {
      sequential = error.what();
    }
    try {
      (void)seq_search::sequential_search(seq_search::parallel, list, 7);
    } catch (const seq_search::constraint_error& error) {
      parallel = error.what();
    }
    EXPECT_FALSE(sequential.empty()) << bounds.first << " .. " << bounds.last;
    EXPECT_EQ(parallel, sequential) << bounds.first << " .. " << bounds.last;
  }
}

TEST(parallel_search, reads_nothing_outside_the_list) {
  guarded_page page;
  for (std::int32_t count = 1; count <= 300; count += 13) {
    for (const std::int32_t match : {count, count - 1, 0}) {
      const std::vector<std::int32_t> elements = list_with_match(count, match, 0);
      const std::int32_t expected = reference(elements, 1, 0);
      for (const std::int32_t chunk : chunk_sizes) {
        const std::int32_t* after = page.after_lower_guard(elements);
        EXPECT_EQ(in_parallel({after, 1, count}, 0, 0, chunk), expected) << count;
        const std::int32_t* before = page.before_upper_guard(elements);
        EXPECT_EQ(in_parallel({before, 1, count}, 0, 0, chunk), expected) << count;
      }
    }
  }
}

// Through the public entry, with the sizes it uses: a list long enough to
// be searched by several threads, with its match near either end.
TEST(parallel_search, public_entry_on_a_long_list) {
  std::vector<std::int32_t> elements(3'000'000, 1);
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  EXPECT_EQ(seq_search::sequential_search(seq_search::parallel, list, 2), 0);
  for (const std::size_t at : {std::size_t{0}, std::size_t{70'000}, elements.size() - 1}) {
    elements[at] = 2;
    EXPECT_EQ(seq_search::sequential_search(seq_search::parallel, list, 2),
              static_cast<std::int32_t>(at) + 1);
    EXPECT_EQ(seq_search::sequential_search(seq_search::parallel_policy{2}, list, 2),
              static_cast<std::int32_t>(at) + 1);
    elements[at] = 1;
  }
}

}  // namespace
