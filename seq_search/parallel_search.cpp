// SPDX-License-Identifier: MIT
// The parallel search, on OpenMP's threads.  The calling thread first
// checks the thread cap and the bounds, then searches the list's front
// alone (a match there is found as fast as by the sequential search,
// without the threads' start-up); the rest is cut into chunks, sized to
// the list, that the threads take in ascending order from a shared
// counter; the lowest offset of a match found so far is shared too.  A
// thread stops when its next chunk starts at or past that offset (every
// chunk before a match is still searched whole, so the lowest match wins),
// and after it finds a match of its own (its later chunks lie higher).
// Inside the threads nothing raises: a failed index check is recorded,
// and raised by the calling thread once they are done.

#include "seq_search/parallel_search.hpp"

#include <omp.h>
#include <pthread.h>

#include <algorithm>
#include <limits>

#include "seq_search/checked_search.hpp"
#include "support/checks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

namespace {

constexpr std::int32_t no_match = std::numeric_limits<std::int32_t>::max();

// Set in a child process made by fork() once the library may have
// started OpenMP's threads: GCC's runtime cannot start threads there again
// (the child would wait for threads that did not survive the fork).
std::atomic<bool> forked_after_threads{false};

void note_fork_in_child() noexcept { forked_after_threads.store(true, std::memory_order_relaxed); }

// Whether this thread may start a team: not inside an active parallel
// region of the host (teams never nest), and not in a child forked after
// teams were started.  The fork handler is registered before the first
// team starts; if it cannot be, no team ever starts.  (glibc drops the
// handler when a shared library that registered it is unloaded.)
bool may_start_a_team() {
  static const bool fork_handler_registered =
      pthread_atfork(nullptr, nullptr, note_fork_in_child) == 0;
  return fork_handler_registered && !forked_after_threads.load(std::memory_order_relaxed) &&
         omp_in_parallel() == 0;
}

// What the threads share.
struct shared_search {
  scan::scan_function scan;
  const std::int32_t* elements;
  std::int32_t first;
  std::int32_t last_offset;  // last - first
  std::int32_t rest;         // the offset the chunks start at
  std::int64_t chunks;
  std::int64_t chunk_elements;
  std::int32_t value;
  std::atomic<std::int64_t> next_chunk{0};
  std::atomic<std::int32_t> best{no_match};
  std::atomic<bool> check_failed{false};
};

// One thread's part: chunks in ascending order until none is left or a
// match lies below the next.  Never raises.
void search_chunks(shared_search& search) noexcept {
  for (;;) {
    const std::int64_t chunk = search.next_chunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= search.chunks) {
      return;
    }
    // chunk < chunks, so start <= last_offset and both fit 32 bits.
    const auto start = static_cast<std::int32_t>(search.rest + chunk * search.chunk_elements);
    if (start >= search.best.load(std::memory_order_relaxed)) {
      return;
    }
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{start} + (search.chunk_elements - 1), search.last_offset));
    const std::int32_t found = search.scan(search.elements + start, search.first + start,
                                           search.first + end, search.value);
    if (found == scan::check_failed) [[unlikely]] {
      search.check_failed.store(true, std::memory_order_relaxed);
      return;
    }
    if (found != 0) {  // an index, so at least first >= 1
      parallel_search::lower_to(search.best, found - search.first);
      return;
    }
  }
}

}  // namespace

void parallel_search::lower_to(std::atomic<std::int32_t>& best, std::int32_t offset) noexcept {
  std::int32_t seen = best.load(std::memory_order_relaxed);
  while (offset < seen && !best.compare_exchange_weak(seen, offset, std::memory_order_relaxed)) {
  }
}

parallel_search::outcome parallel_search::search(const integer_array& list, std::int32_t value,
                                                 int max_threads, tuning sizes) {
  const int thread_cap = range_check(max_threads, natural_range);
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
    return {search_checked(list.elements, first, last, value), 0};
  }
  // lead_in < count: list(first .. lead_end) is a part, searched before
  // OpenMP is asked anything, and the rest starts right after it.
  const auto lead_end = static_cast<std::int32_t>(first + (lead_in - 1));
  index_check(lead_end + 1, first, last);
  if (const std::int32_t found = search_checked(list.elements, first, lead_end, value);
      found != 0) {
    return {found, 0};
  }
  const std::int64_t chunks = (count - lead_in + chunk_elements - 1) / chunk_elements;
  int threads = 1;
  if (may_start_a_team()) {
    threads = static_cast<int>(std::min<std::int64_t>(omp_get_max_threads(), chunks));
    if (thread_cap > 0) {
      threads = std::min(threads, thread_cap);
    }
  }
  if (threads <= 1) {
    return {search_checked(list.elements + lead_in, lead_end + 1, last, value), 0};
  }
  shared_search search{
      current_scan(), list.elements,  first, last - first, static_cast<std::int32_t>(lead_in),
      chunks,         chunk_elements, value};
  int team = 0;
#pragma omp parallel num_threads(threads) default(none) shared(search, team)
  {
    if (omp_get_thread_num() == 0) {
      team = omp_get_num_threads();
    }
    search_chunks(search);
  }
  if (search.check_failed.load(std::memory_order_relaxed)) [[unlikely]] {
    raise_index_check_failure();
  }
  const std::int32_t offset = search.best.load(std::memory_order_relaxed);
  return {offset == no_match ? 0 : first + offset, team};
}

std::int32_t parallel_search_in_library(parallel_policy policy, const integer_array& list,
                                        std::int32_t value) {
  return parallel_search::search(list, value, policy.max_threads, parallel_search::measured).index;
}

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
