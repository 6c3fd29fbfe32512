// SPDX-License-Identifier: MIT
#pragma once

// The parallel search with its sizes given, so that the tests can spread
// short lists over many chunks, and with what it did reported.  Internal to
// the library.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "seq_search/seq_search.hpp"

namespace seq_search::inline v1::detail::parallel_search {

struct tuning {
  std::int64_t minimum_elements;  // shorter lists: the calling thread alone
  std::int32_t smallest_chunk;    // what a thread takes at a time: the
  std::int32_t largest_chunk;     // list's share of chunks_per_list, within
  std::int32_t chunks_per_list;   // these bounds (elements)
  std::int32_t lead_in_divisor;   // the calling thread first searches this
                                  // fraction of the list alone (at least a
                                  // chunk), where starting the threads
                                  // would cost more than it saves
  // For the tests alone: called by a thread just before (after: false)
  // and just after (true) it reports the match it found in `chunk` (the
  // chunks are counted from 0 after the lead-in), so that a test can set
  // the order in which the threads report.
  void (*around_report)(std::size_t chunk, bool after) = nullptr;
};

// The sizes the public entry uses, measured on the machine of the README:
// small chunks balance a million elements between the threads, large
// ones stream a hundred million from memory faster.
inline constexpr tuning measured{parallel_list_length, 1 << 15, 1 << 18, 32, 64};

// What a search found, and the size of the team that searched after the
// lead-in (0: none was started).
struct find_outcome {
  std::size_t offset;  // of the first match, or the list's count
  int threads;
};
struct outcome {
  std::int32_t index;  // of the first match, or 0
  int threads;
};

// find(policy, the `count` elements from `elements`, value) with `sizes`,
// for each lane type of the scans.
template <typename Lane>
[[nodiscard]] find_outcome find(parallel_policy policy, const Lane* elements, std::size_t count,
                                Lane value, tuning sizes);

// sequential_search(policy, list, value) with `sizes`.
[[nodiscard]] outcome search(parallel_policy policy, const integer_array& list, std::int32_t value,
                             tuning sizes);

// Lowers `best` to `offset` unless it is lower already: how the threads
// keep the lowest offset of a match that any of them found.
void lower_to(std::atomic<std::size_t>& best, std::size_t offset) noexcept;

}  // namespace seq_search::inline v1::detail::parallel_search
