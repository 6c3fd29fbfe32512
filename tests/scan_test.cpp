// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, and sequential_search
// itself, against a plain one-element-at-a-time loop: every list length to
// a few hundred, every match position, at the top of the index range and
// between unreadable pages.

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "search_lists.hpp"
#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using seq_search::scan::instruction_set;
using seq_search::scan::scan_function;

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

// A scan under test: one of the library's, or sequential_search, which
// also takes the empty list and chooses a scan by the list's length.
struct contender {
  std::string name;
  scan_function scan;  // nullptr: sequential_search
};
PRINT_CASE_BY_NAME(contender)

std::int32_t search(const contender& c, const std::int32_t* elements, std::int32_t first,
                    std::int32_t count, std::int32_t value) {
  const std::int32_t last = first + (count - 1);
  return c.scan != nullptr ? c.scan(elements, first, last, value)
                           : seq_search::sequential_search({elements, first, last}, value);
}

std::vector<contender> contenders() {
  std::vector<contender> all{{"sequential_search", nullptr}};
  for (const instruction_set set : seq_search::scan::sets_that_run_here()) {
    std::string name{seq_search::scan::name(set)};
    for (char& c : name) {
      c = c == '-' ? '_' : c;
    }
    all.push_back({name, seq_search::scan::scan_for(set)});
  }
  return all;
}

class scans : public testing::TestWithParam<contender> {
 protected:
  [[nodiscard]] bool empty_lists_allowed() const { return GetParam().scan == nullptr; }
};

TEST_P(scans, agree_with_the_reference_for_every_length_and_match_position) {
  const contender& c = GetParam();
  for (const std::int32_t value : {7, 0, -1, int32_min, int32_max}) {
    // Every length to 300, then some to 600: past a long list's blocks, up
    // to sixteen vectors are left, each read with every match position.
    for (std::int32_t count = empty_lists_allowed() ? 0 : 1; count <= 600;
         count += count < 300 ? 1 : 13) {
      for (std::int32_t match = 0; match <= count; ++match) {  // count: no match
        const std::vector<std::int32_t> elements = list_with_match(count, match, value);
        // The top bounds end at the largest index (empty: int32_max .. int32_max - 1).
        const std::int32_t top = count == 0 ? int32_max : int32_max - (count - 1);
        for (const std::int32_t first : {1, 1000, top}) {
          ASSERT_EQ(search(c, elements.data(), first, count, value),
                    reference(elements, first, value))
              << "value " << value << ", " << count << " elements from " << first
              << ", first match at " << match;
        }
      }
    }
  }
}

// A lone match, which only one read of the list sees: a read left out of
// the test for a match is caught here, where a list with repeated matches
// would hide it.
TEST_P(scans, find_a_lone_match_wherever_it_is) {
  const contender& c = GetParam();
  for (std::int32_t count = 1; count <= 300; ++count) {
    const std::vector<std::int32_t> no_match = list_with_match(count, count, 7);
    std::vector<std::int32_t> elements = no_match;
    for (std::int32_t match = 0; match < count; ++match) {
      const auto at = static_cast<std::size_t>(match);
      elements[at] = 7;
      ASSERT_EQ(search(c, elements.data(), 1, count, 7), match + 1)
          << count << " elements, the one match at offset " << match;
      elements[at] = no_match[at];
    }
  }
}

// The scans read long lists in blocks aligned to their vectors, so where
// the list starts within a 64-byte line decides where the blocks fall.
TEST_P(scans, agree_wherever_the_list_starts) {
  const contender& c = GetParam();
  constexpr std::int32_t line = 16;  // elements in 64 bytes
  for (std::int32_t count = 1; count <= 600; count += count < 300 ? 1 : 7) {
    for (const std::int32_t match : {0, count / 3, count / 2, count - 1, count}) {
      const std::vector<std::int32_t> elements = list_with_match(count, match, 7);
      std::vector<std::int32_t> storage(static_cast<std::size_t>(count + 2 * line));
      for (std::int32_t shift = 0; shift < line; ++shift) {
        // 64-byte aligned storage plus `shift` elements.
        const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
        const auto aligned = static_cast<std::size_t>((64 - address % 64) % 64 / 4);
        std::int32_t* start = storage.data() + aligned + static_cast<std::size_t>(shift);
        std::copy(elements.begin(), elements.end(), start);
        ASSERT_EQ(search(c, start, 1, count, 7), reference(elements, 1, 7))
            << count << " elements " << shift << " past a line, first match at " << match;
      }
    }
  }
}

TEST_P(scans, read_nothing_outside_the_list) {
  const contender& c = GetParam();
  guarded_page page;
  ASSERT_GE(page.capacity(), 300U);
  for (std::int32_t count = 1; count <= 300; ++count) {
    for (const std::int32_t match : {count, count - 1, 0}) {  // none, last, first
      for (const std::int32_t value : {0, 7}) {               // 0: what a masked-out lane reads as
        const std::vector<std::int32_t> elements = list_with_match(count, match, value);
        const std::int32_t expected = reference(elements, 1, value);
        EXPECT_EQ(search(c, page.after_lower_guard(elements), 1, count, value), expected)
            << count << " elements after the guard";
        EXPECT_EQ(search(c, page.before_upper_guard(elements), 1, count, value), expected)
            << count << " elements before the guard";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(here, scans, testing::ValuesIn(contenders()), case_name{});

TEST(instruction_sets, the_widest_that_runs_here_is_selected) {
  const auto sets = seq_search::scan::sets_that_run_here();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front(), instruction_set::portable);
  EXPECT_EQ(seq_search::scan::selected(), sets.back());
  for (const instruction_set set : sets) {
    EXPECT_TRUE(seq_search::scan::runs_here(set));
    EXPECT_NE(seq_search::scan::scan_for(set), nullptr);
  }
  // On an emulated processor, the set its model has.
  if (const char* expected = std::getenv("SEQ_SEARCH_EXPECTED_SCAN")) {
    EXPECT_EQ(seq_search::scan::name(seq_search::scan::selected()), expected);
  }
#if defined(__aarch64__)
  EXPECT_TRUE(seq_search::scan::runs_here(instruction_set::neon));
#endif
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2, and the others as it reports them.
  EXPECT_TRUE(seq_search::scan::runs_here(instruction_set::sse2));
  EXPECT_EQ(seq_search::scan::runs_here(instruction_set::avx2),
            __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(seq_search::scan::runs_here(instruction_set::avx512),
            __builtin_cpu_supports("avx512f") != 0);
#endif
}

}  // namespace
