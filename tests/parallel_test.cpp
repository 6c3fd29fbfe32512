// SPDX-License-Identifier: MIT
// The parallel search against the sequential one: the same result for every
// list, value and bounds, the same range checks, nothing read outside the
// list, whatever the number of threads (the suite runs with OMP_NUM_THREADS
// at 1, 2 and more than there are processors) and however the list is cut
// into chunks.

#include <omp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "search_lists.hpp"
#include "seq_search/parallel_search.hpp"
#include "seq_search/seq_search.hpp"

namespace {

namespace parallel_search = seq_search::detail::parallel_search;

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Every list is searched in parallel however short, in chunks of these
// sizes, with these caps on the threads (0: OpenMP's count, which the
// suite sets; 1: the calling thread alone).
constexpr std::int32_t chunk_sizes[] = {1, 7, 64, 1000};
constexpr int thread_caps[] = {0, 1};

parallel_search::outcome search_with_team(const seq_search::integer_array& list, std::int32_t value,
                                          int threads, std::int32_t chunk) {
  return parallel_search::search({threads}, list, value, {0, chunk, chunk, 1, 64});
}

std::int32_t in_parallel(const seq_search::integer_array& list, std::int32_t value, int threads,
                         std::int32_t chunk) {
  return search_with_team(list, value, threads, chunk).index;
}

// Whether OpenMP lets this suite start a team at all (OMP_NUM_THREADS=1
// does not).
bool teams_allowed() { return omp_get_max_threads() > 1; }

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

// The merge of the threads' matches keeps the lowest offset, whichever
// thread reports first.
TEST(parallel_search, the_merge_keeps_the_lowest_offset_in_any_order) {
  std::atomic<std::size_t> best{std::numeric_limits<std::size_t>::max()};
  parallel_search::lower_to(best, 500);
  EXPECT_EQ(best.load(), 500U);
  parallel_search::lower_to(best, 900);  // a later, higher match
  EXPECT_EQ(best.load(), 500U);
  parallel_search::lower_to(best, 20);
  EXPECT_EQ(best.load(), 20U);
  parallel_search::lower_to(best, 20);
  EXPECT_EQ(best.load(), 20U);
}

// Matches in many chunks at once, all past the part the calling thread
// searches first, found by several threads: the lowest index wins,
// however the threads are scheduled.
TEST(parallel_search, the_lowest_of_many_matches_wins) {
  std::vector<std::int32_t> elements(5000, 1);
  for (std::size_t i = 4999; i >= 1100; i -= 37) {
    elements[i] = 9;
  }
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  const std::int32_t expected = seq_search::sequential_search(list, 9);
  for (int round = 0; round < 50; ++round) {
    for (const std::int32_t chunk : chunk_sizes) {
      const parallel_search::outcome found = search_with_team(list, 9, 0, chunk);
      ASSERT_EQ(found.index, expected) << "chunks of " << chunk;
      if (teams_allowed() && chunk < 1000) {  // 1000: the lead-in reaches the matches
        ASSERT_GT(found.threads, 1) << "chunks of " << chunk;
      }
      // More chunks than threads: the team is as large as OpenMP allows,
      // never larger.
      ASSERT_LE(found.threads, omp_get_max_threads()) << "chunks of " << chunk;
    }
  }
  std::vector<std::int32_t> all_equal(3000, 5);
  EXPECT_EQ(in_parallel(seq_search::as_integer_array(all_equal), 5, 0, 7), 1);
}

// A match just past the lead-in, in the middle or last, found by the team.
TEST(parallel_search, finds_matches_past_the_lead_in_with_a_team) {
  constexpr std::int32_t count = 64 * 1000;  // lead-in: 1000 elements
  for (const std::int32_t match : {1000, 1001, 31'999, count - 1}) {
    std::vector<std::int32_t> elements(count, 1);
    elements[static_cast<std::size_t>(match)] = 2;
    const seq_search::integer_array list = seq_search::as_integer_array(elements);
    const parallel_search::outcome found = search_with_team(list, 2, 0, 100);
    EXPECT_EQ(found.index, match + 1);
    if (teams_allowed()) {
      EXPECT_GT(found.threads, 1) << "match at " << match;
    }
  }
}

// Chunk 1's match reported only after chunk 0's lower one, though chunk
// 1 was searched before that report (so its thread did not stop early):
// the merge keeps the lower, as it must whichever thread reports last.
// The order is set by the threads themselves, through the tuning's test
// hook, so the test needs no luck: chunk 0's thread waits until chunk 1's
// has found its match, and chunk 1's then waits until chunk 0's report is
// made (each up to a minute).
std::atomic<bool> chunk_one_found{false};
std::atomic<bool> chunk_zero_reported{false};

void wait_for(const std::atomic<bool>& flag) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!flag.load() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void chunk_one_reports_last(std::size_t chunk, bool after) {
  if (chunk == 0 && !after) {
    wait_for(chunk_one_found);
  } else if (chunk == 0 && after) {
    chunk_zero_reported.store(true);
  } else if (chunk == 1 && !after) {
    chunk_one_found.store(true);
    wait_for(chunk_zero_reported);
  }
}

TEST(parallel_search, a_higher_match_reported_last_leaves_the_lower) {
  if (!teams_allowed()) {
    GTEST_SKIP() << "OpenMP allows one thread";
  }
  // 64,000 elements in chunks of 1,000: the lead-in is the first 1,000,
  // chunk 0 the next 1,000 and chunk 1 the 1,000 after; a match at the
  // start of each chunk.
  std::vector<std::int32_t> elements(64'000, 1);
  elements[1000] = 9;
  elements[2000] = 9;
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  chunk_one_found.store(false);
  chunk_zero_reported.store(false);
  const parallel_search::outcome found =
      parallel_search::search({2}, list, 9, {0, 1000, 1000, 1, 64, &chunk_one_reports_last});
  EXPECT_TRUE(chunk_one_found.load());
  EXPECT_TRUE(chunk_zero_reported.load());
  EXPECT_EQ(found.index, 1001);
  EXPECT_EQ(found.threads, 2);
}

// A cap on the threads bounds the team the search starts, whatever
// OpenMP would allow (the suite runs with up to 16).
TEST(parallel_search, a_cap_bounds_the_team) {
  constexpr std::int32_t count = 64 * 1000;
  std::vector<std::int32_t> elements(count, 1);
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  for (const int cap : {1, 2, 3}) {
    const parallel_search::outcome found = search_with_team(list, 2, cap, 100);
    EXPECT_EQ(found.index, 0);
    EXPECT_LE(found.threads, cap) << "a cap of " << cap;
    if (teams_allowed() && cap > 1) {
      EXPECT_GT(found.threads, 1) << "a cap of " << cap;
    }
  }
}

// Inside an active parallel region of its caller, with nesting allowed,
// each search runs on its calling thread and still finds the match.
TEST(parallel_search, never_nests_a_team_inside_an_active_region) {
  std::vector<std::int32_t> elements(std::size_t{64} * 1000, 1);
  elements[40'000] = 2;
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  const int levels = omp_get_max_active_levels();
  omp_set_max_active_levels(4);
  std::atomic<int> in_active_region{0};
  std::atomic<int> teams_started{0};
  std::atomic<int> wrong{0};
#pragma omp parallel num_threads(2) default(none) \
    shared(list, in_active_region, teams_started, wrong)
  {
    in_active_region += omp_in_parallel();
    const parallel_search::outcome found = search_with_team(list, 2, 0, 100);
    teams_started += found.threads > 0 ? 1 : 0;
    wrong += found.index != 40'001 ? 1 : 0;
  }
  omp_set_max_active_levels(levels);
  ASSERT_EQ(in_active_region.load(), 2);
  EXPECT_EQ(teams_started.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
}

// A child forked after the parent searched with a team searches on its
// calling thread, with the right result, and returns: it is killed if it
// takes more than 20 seconds.
TEST(parallel_search, a_child_forked_after_a_team_still_searches) {
  std::vector<std::int32_t> elements(std::size_t{1} << 18, 1);  // for the public entry too
  elements[50'000] = 2;
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  const parallel_search::outcome in_parent = search_with_team(list, 2, 0, 100);
  ASSERT_EQ(in_parent.index, 50'001);
  if (teams_allowed()) {
    ASSERT_GT(in_parent.threads, 1);
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    alarm(20);
    const parallel_search::outcome in_child = search_with_team(list, 2, 0, 100);
    const bool public_entry_agrees =
        seq_search::sequential_search(seq_search::parallel, list, 2) == 50'001;
    _exit(in_child.index == 50'001 && in_child.threads == 0 && public_entry_agrees ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(parallel_search, raises_what_the_sequential_search_raises) {
  const std::vector<std::int32_t> storage(16, 7);  // no check passes: nothing is read
  const struct {
    std::int32_t first;
    std::int32_t last;
  } refused[] = {{0, 1},
                 {-1, 0},
                 {1, -1},
                 {0, -1},
                 {std::numeric_limits<std::int32_t>::min(), 5},
                 // Long enough for the library's parallel search
                 {0, 1 << 20},
                 {-5, 1 << 20},
                 {std::numeric_limits<std::int32_t>::min(), -1},
                 {-(1 << 20), -1}};
  for (const auto bounds : refused) {
    const seq_search::integer_array list{storage.data(), bounds.first, bounds.last};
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

// A negative thread cap is refused before any element is read: the list
// here has no storage at all.
TEST(parallel_search, refuses_a_negative_thread_cap) {
  for (const std::int32_t last : {3, 1 << 20}) {
    try {
      (void)seq_search::sequential_search(seq_search::parallel_policy{-1}, {nullptr, 1, last}, 7);
      ADD_FAILURE() << "no constraint_error for 1 .. " << last;
    } catch (const seq_search::constraint_error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("parallel_search.cpp:")) << error.what();
      EXPECT_TRUE(std::string(error.what()).ends_with(" range check failed")) << error.what();
    }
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
