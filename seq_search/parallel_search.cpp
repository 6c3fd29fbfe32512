// SPDX-License-Identifier: MIT
// The parallel search, on OpenMP's threads.  The calling thread first
// searches the list's front alone (a match there is found as fast as by
// the sequential search, without the threads' start-up); the rest is cut
// into chunks, sized to the list, that the threads take in ascending
// order from a shared counter; the lowest offset of a match found so far
// is shared too.  A thread stops when its next chunk starts at or past
// that offset (every chunk before a match is still searched whole, so the
// lowest match wins), and after it finds a match of its own (its later
// chunks lie higher).  Each chunk is index-checked at both ends against
// the list, then searched as the sequential search does, block by checked
// block.

#include "seq_search/parallel_search.hpp"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "seq_search/checked_search.hpp"
#include "support/checks.hpp"

namespace seq_search {

namespace {

constexpr std::int32_t no_match = std::numeric_limits<std::int32_t>::max();

// Lowers `best` to `offset` unless it is lower already.
void lower_to(std::atomic<std::int32_t>& best, std::int32_t offset) {
  std::int32_t seen = best.load(std::memory_order_relaxed);
  while (offset < seen && !best.compare_exchange_weak(seen, offset, std::memory_order_relaxed)) {
  }
}

}  // namespace

std::int32_t parallel_search::search(const integer_array& list, std::int32_t value, int max_threads,
                                     tuning sizes) {
  const checked_bounds bounds = check_bounds(list.first, list.last);
  const std::int32_t first = bounds.first;
  const std::int32_t last = bounds.last;
  const std::int64_t count = std::int64_t{last} - first + 1;  // first >= 1: exact
  const std::int64_t chunk_elements = std::clamp<std::int64_t>(
      count / sizes.chunks_per_list, sizes.smallest_chunk, sizes.largest_chunk);
  const std::int64_t lead_in =
      std::max<std::int64_t>(chunk_elements, count / sizes.lead_in_divisor);
  // A short list, or one that is all lead-in: the calling thread alone,
  // before OpenMP is asked anything.
  if (count < sizes.minimum_elements || lead_in >= count) {
    return search_checked(list.elements, first, last, value);
  }
  // lead_in < count: list(first .. lead_end) is a part, searched before
  // OpenMP is asked anything.
  const auto lead_end = static_cast<std::int32_t>(first + (lead_in - 1));
  support::index_check(lead_end, first, last);
  if (const std::int32_t found = search_checked(list.elements, first, lead_end, value);
      found != 0) {
    return found;
  }
  const std::int64_t chunks = (count - lead_in + chunk_elements - 1) / chunk_elements;
  int threads = static_cast<int>(std::min<std::int64_t>(omp_get_max_threads(), chunks));
  if (max_threads > 0) {
    threads = std::min(threads, max_threads);
  }
  if (threads <= 1) {
    support::index_check(lead_end + 1, first, last);  // lead_end < last
    return search_checked(list.elements + lead_in, lead_end + 1, last, value);
  }
  const std::int32_t* const elements = list.elements;
  const std::int32_t last_offset = last - first;
  const auto rest = static_cast<std::int32_t>(lead_in);  // the offset the chunks start at
  std::atomic<std::int64_t> next_chunk{0};
  std::atomic<std::int32_t> best{no_match};
#pragma omp parallel num_threads(threads) default(none) shared( \
    elements, first, last, last_offset, rest, value, chunks, chunk_elements, next_chunk, best)
  for (;;) {
    const std::int64_t chunk = next_chunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= chunks) {
      break;
    }
    // chunk < chunks, so start <= last_offset and both fit 32 bits.
    const auto start = static_cast<std::int32_t>(rest + chunk * chunk_elements);
    if (start >= best.load(std::memory_order_relaxed)) {
      break;
    }
    const auto end = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{start} + (chunk_elements - 1), last_offset));
    support::index_check(first + start, first, last);
    support::index_check(first + end, first, last);
    const std::int32_t found = search_checked(elements + start, first + start, first + end, value);
    if (found != 0) {  // an index, so at least first >= 1
      lower_to(best, found - first);
      break;
    }
  }
  const std::int32_t offset = best.load(std::memory_order_relaxed);
  return offset == no_match ? 0 : first + offset;
}

std::int32_t detail::parallel_search_in_library(parallel_policy policy, const integer_array& list,
                                                std::int32_t value) {
  return parallel_search::search(list, value, policy.max_threads, parallel_search::measured);
}

}  // namespace seq_search
