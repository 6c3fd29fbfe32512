// SPDX-License-Identifier: MIT
// Every scan the library has for this processor, and sequential_search
// itself, against a plain one-element-at-a-time loop: every list length to
// a few hundred, every match position, at the top of the index range and
// between unreadable pages.

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "case_name.hpp"
#include "processor_here.hpp"
#include "search_lists.hpp"
#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace {

using seq_search::detail::scan::index_search_function;
using seq_search::detail::scan::instruction_set;

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

// A 32-bit search under test: one of the library's scans, or
// sequential_search, which also takes the empty list and chooses a scan
// by the list's length.
struct contender {
  std::string name;
  index_search_function scan;  // nullptr: sequential_search
};
PRINT_CASE_BY_NAME(contender)

std::int32_t search(const contender& c, const std::int32_t* elements, std::int32_t first,
                    std::int32_t count, std::int32_t value) {
  const std::int32_t last = first + (count - 1);
  return c.scan != nullptr ? c.scan({elements, first, last}, value)
                           : seq_search::sequential_search({elements, first, last}, value);
}

std::vector<contender> contenders() {
  std::vector<contender> all{{"sequential_search", nullptr}};
  for (const instruction_set set : seq_search::detail::scan::sets_that_run_here()) {
    std::string name{seq_search::detail::scan::name(set)};
    for (char& c : name) {
      c = c == '-' ? '_' : c;
    }
    all.push_back({name, seq_search::detail::scan::scans_for(set)->index_search});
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
    for (const std::int32_t match : {0, count / 4, count / 2, count - 1, count}) {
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

// A lone match at every offset over a long list's first vector and its
// first two blocks, wherever the list starts within a 64-byte line: the
// first aligned block starts where the start's misalignment says, so a
// wrong step there skips elements only at some shifts, and only a lone
// match there shows it.
TEST_P(scans, find_a_lone_match_wherever_the_list_starts) {
  const contender& c = GetParam();
  constexpr std::int32_t line = 16;    // elements in 64 bytes
  constexpr std::int32_t count = 700;  // past the widest scan's first two blocks of 256
  const std::vector<std::int32_t> no_match = list_with_match(count, count, 7);
  std::vector<std::int32_t> storage(static_cast<std::size_t>(count + 2 * line));
  const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
  const auto aligned = static_cast<std::size_t>((64 - address % 64) % 64 / 4);
  for (std::int32_t shift = 0; shift < line; ++shift) {
    std::int32_t* start = storage.data() + aligned + static_cast<std::size_t>(shift);
    std::copy(no_match.begin(), no_match.end(), start);
    for (std::int32_t match = 0; match < 600; ++match) {
      start[match] = 7;
      ASSERT_EQ(search(c, start, 1, count, 7), match + 1)
          << "start " << shift << " past a line, the one match at offset " << match;
      start[match] = no_match[static_cast<std::size_t>(match)];
    }
  }
}

TEST_P(scans, read_nothing_outside_the_list) {
  const contender& c = GetParam();
  guarded_page page;
  ASSERT_GE(page.capacity(), 300U);
  for (std::int32_t count = 1; count <= 300; ++count) {
    // None, last, first, a quarter of the way in and the middle.
    for (const std::int32_t match : {count, count - 1, 0, count / 4, count / 2}) {
      for (const std::int32_t value : {0, 7}) {  // 0: what a masked-out lane reads as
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

TEST(instruction_sets, the_widest_that_runs_here_is_chosen) {
  const auto sets = seq_search::detail::scan::sets_that_run_here();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front(), instruction_set::portable);
  EXPECT_EQ(seq_search::detail::scan::widest_here(), sets.back());
  EXPECT_STREQ(seq_search::instruction_set(), seq_search::detail::scan::name(sets.back()));
  for (const instruction_set set : sets) {
    EXPECT_TRUE(seq_search::detail::scan::runs_here(set));
    EXPECT_NE(seq_search::detail::scan::scans_for(set), nullptr);
  }
  // On an emulated processor, the set its model has.
  if (const char* expected = std::getenv("SEQ_SEARCH_EXPECTED_SCAN")) {
    EXPECT_STREQ(seq_search::instruction_set(), expected);
  }
#if defined(__aarch64__)
  EXPECT_TRUE(seq_search::detail::scan::runs_here(instruction_set::neon));
#endif
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2, and the others as it reports them.
  EXPECT_TRUE(seq_search::detail::scan::runs_here(instruction_set::sse2));
  EXPECT_EQ(seq_search::detail::scan::runs_here(instruction_set::avx2),
            __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(seq_search::detail::scan::runs_here(instruction_set::avx512),
            test_support::runs_avx512_scans());
#endif
}

// Which sets a processor runs follows from its features alone: AVX-512
// needs its foundation, its byte and word instructions, AVX2 and LZCNT;
// AVX2 needs AVX2, not AVX alone (which qemu's SandyBridge plays).
TEST(instruction_sets, each_needs_every_feature_its_scans_use) {
  using seq_search::detail::scan::processor_features;
  using seq_search::detail::scan::processor_runs;
  struct feature_case {
    processor_features features;
    bool avx2;
    bool avx512;
  };
  const feature_case cases[] = {
      {{false, false, false, false}, false, false}, {{true, false, false, true}, true, false},
      {{true, true, false, true}, true, false},     {{true, false, true, true}, true, false},
      {{false, true, true, true}, false, false},    {{true, true, true, false}, true, false},
      {{true, true, true, true}, true, true},
  };
  for (const feature_case& c : cases) {
    const auto& f = c.features;
    const std::string name = std::to_string(f.avx2) + std::to_string(f.avx512f) +
                             std::to_string(f.avx512bw) + std::to_string(f.lzcnt);
    EXPECT_TRUE(processor_runs(instruction_set::portable, f)) << name;
#if defined(__x86_64__)
    EXPECT_TRUE(processor_runs(instruction_set::sse2, f)) << name;
    EXPECT_EQ(processor_runs(instruction_set::avx2, f), c.avx2) << name;
    EXPECT_EQ(processor_runs(instruction_set::avx512, f), c.avx512) << name;
    EXPECT_FALSE(processor_runs(instruction_set::neon, f)) << name;
#elif defined(__aarch64__)
    EXPECT_TRUE(processor_runs(instruction_set::neon, f)) << name;
    EXPECT_FALSE(processor_runs(instruction_set::avx2, f)) << name;
#endif
  }
}

// The set each cap leaves on this processor.
struct cap_case {
  const char* cap;
  const char* expected;
};

std::vector<cap_case> caps_here() {
#if defined(__x86_64__)
  const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  const bool avx512 = test_support::runs_avx512_scans();
  const char* up_to_avx2 = avx2 ? "AVX2" : "SSE2";
  return {{"portable", "portable"},
          {"SSE2", "SSE2"},
          {"NEON", "SSE2"},  // as wide
          {"AVX2", up_to_avx2},
          {"AVX-512", avx512 ? "AVX-512" : up_to_avx2}};
#elif defined(__aarch64__)
  return {{"portable", "portable"},
          {"SSE2", "NEON"},
          {"NEON", "NEON"},
          {"AVX2", "NEON"},
          {"AVX-512", "NEON"}};
#else
  return {{"portable", "portable"},
          {"SSE2", "portable"},
          {"NEON", "portable"},
          {"AVX2", "portable"},
          {"AVX-512", "portable"}};
#endif
}

// Lifts any cap a test left, however it ends.
struct no_cap_after {
  no_cap_after() = default;
  no_cap_after(const no_cap_after&) = delete;
  no_cap_after& operator=(const no_cap_after&) = delete;
  ~no_cap_after() { seq_search::limit_instruction_set("AVX-512"); }
};

TEST(instruction_sets, a_cap_chooses_a_narrower_scan_with_the_same_results) {
  const no_cap_after lift;
  for (const cap_case& c : caps_here()) {
    seq_search::limit_instruction_set(c.cap);
    EXPECT_STREQ(seq_search::instruction_set(), c.expected) << "cap " << c.cap;
    // Long enough for every scan's block loop, with a lone match anywhere.
    const std::vector<std::int32_t> no_match = list_with_match(700, 700, 7);
    std::vector<std::int32_t> elements = no_match;
    const seq_search::integer_array list = seq_search::as_integer_array(elements);
    ASSERT_EQ(seq_search::sequential_search(list, 7), 0) << "cap " << c.cap;
    for (std::size_t at = 0; at < elements.size(); ++at) {
      elements[at] = 7;
      ASSERT_EQ(seq_search::sequential_search(list, 7), static_cast<std::int32_t>(at) + 1)
          << "cap " << c.cap;
      elements[at] = no_match[at];
    }
  }
  seq_search::limit_instruction_set("AVX-512");
  EXPECT_STREQ(seq_search::instruction_set(),
               seq_search::detail::scan::name(seq_search::detail::scan::widest_here()));
}

TEST(instruction_sets, an_unknown_name_is_refused_and_changes_nothing) {
  const no_cap_after lift;
  seq_search::limit_instruction_set("portable");
  for (const char* unknown : {"", "avx2", "AVX512", "SSE4", "AVX-512 ", "portable\n"}) {
    try {
      seq_search::limit_instruction_set(unknown);
      ADD_FAILURE() << "accepted \"" << unknown << '"';
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("seq_search::limit_instruction_set: unknown instruction set \"") +
                    unknown + "\"; the names are AVX-512, AVX2, SSE2, NEON and portable");
    }
    EXPECT_STREQ(seq_search::instruction_set(), "portable");
  }
}

// Caps changed while other threads search: each search uses one scan or
// another, and every result stays right.
TEST(instruction_sets, caps_change_safely_while_others_search) {
  const no_cap_after lift;
  std::vector<std::int32_t> elements = list_with_match(1000, 1000, 7);
  elements[777] = 7;
  const seq_search::integer_array list = seq_search::as_integer_array(elements);
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> searchers;
  searchers.reserve(2);
  for (int i = 0; i < 2; ++i) {
    searchers.emplace_back([&] {
      while (!done.load()) {
        if (seq_search::sequential_search(list, 7) != 778) {
          ++wrong;
        }
      }
    });
  }
  const std::vector<cap_case> caps = caps_here();
  for (int round = 0; round < 2000; ++round) {
    seq_search::limit_instruction_set(caps[static_cast<std::size_t>(round) % caps.size()].cap);
  }
  done.store(true);
  for (std::thread& searcher : searchers) {
    searcher.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
