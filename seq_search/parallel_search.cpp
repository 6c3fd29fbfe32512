// SPDX-License-Identifier: MIT
// The parallel search, on the threads of thread_team.hpp's runtime (OpenMP's,
// linked or loaded).  The calling thread first
// checks the thread cap (and the 32-bit search's bounds), then searches
// the list's front alone (a match there is found as fast as by the
// sequential search, without the threads' start-up); the rest is cut into
// chunks, sized to the list, that the threads take in ascending order from
// a shared counter; the lowest offset of a match found so far is shared
// too.  A thread stops when its next chunk starts at or past that offset
// (every chunk before a match is still searched whole, so the lowest match
// wins), and after it finds a match of its own (its later chunks lie
// higher).  Nothing inside the threads raises.

#include "seq_search/parallel_search.hpp"

#include <algorithm>
#include <limits>

#include "seq_search/algorithms.hpp"
#include "seq_search/checked_search.hpp"
#include "seq_search/dispatch.hpp"
#include "seq_search/thread_team.hpp"
#include "support/checks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

namespace {

constexpr std::size_t no_match = std::numeric_limits<std::size_t>::max();

// A scan of `count` elements from `elements` for `Value` (a lane, or a
// question): find's, find_if's, find_last's or count's.
template <typename Lane, typename Value>
using scan_for = std::size_t (*)(const Lane* elements, std::size_t count, Value value) noexcept;

// What the threads share.  With `last`, the chunks are taken from the
// top down, and a match's place is counted from the list's end, so that
// the lowest such place is the answer as for the first match.
template <typename Lane, typename Value>
struct shared_search {
  scan_for<Lane, Value> scan;
  const Lane* elements;
  std::size_t count;
  std::size_t rest;  // where the chunks start: past the lead-in, or below it
  std::size_t chunks;
  std::size_t chunk_elements;
  Value value;
  void (*around_report)(std::size_t chunk, bool after);
  std::atomic<std::size_t> next_chunk{0};
  std::atomic<std::size_t> best{no_match};  // the nearest match's place
};

// One thread's part: chunks in turn, from the lead-in away, until none is
// left or a match lies nearer than the next.
template <bool last, typename Lane, typename Value>
void search_chunks(shared_search<Lane, Value>& search) noexcept {
  for (;;) {
    const std::size_t chunk = search.next_chunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= search.chunks) {
      return;
    }
    // chunk < chunks, so the chunk holds an element.
    const std::size_t from = chunk * search.chunk_elements;
    const std::size_t end =
        last ? search.rest - from
             : std::min(search.rest + from + search.chunk_elements, search.count);
    const std::size_t start =
        last ? (end > search.chunk_elements ? end - search.chunk_elements : 0) : search.rest + from;
    // The place of the chunk's nearest element.
    if ((last ? search.count - end : start) >= search.best.load(std::memory_order_relaxed)) {
      return;
    }
    const std::size_t found = search.scan(search.elements + start, end - start, search.value);
    if (found < end - start) {
      if (search.around_report != nullptr) [[unlikely]] {
        search.around_report(chunk, false);
      }
      const std::size_t offset = start + found;
      parallel_search::lower_to(search.best, last ? search.count - 1 - offset : offset);
      if (search.around_report != nullptr) [[unlikely]] {
        search.around_report(chunk, true);
      }
      return;
    }
  }
}

// The elements each chunk of a list of `count` holds.
std::size_t chunk_elements_for(std::size_t count, const parallel_search::tuning& sizes) {
  return std::clamp<std::size_t>(count / static_cast<std::size_t>(sizes.chunks_per_list),
                                 static_cast<std::size_t>(sizes.smallest_chunk),
                                 static_cast<std::size_t>(sizes.largest_chunk));
}

// The threads a team for `chunks` chunks would have: 1 for none.
int team_size(std::size_t chunks, int thread_cap) {
  int threads_allowed = team_runtime().team_limit(chunks);
  if (thread_cap > 0) {
    threads_allowed = std::min(threads_allowed, thread_cap);
  }
  return threads_allowed;
}

// Runs part(context) on a team of at most `size` threads: the team's size.
template <typename Context, void (*part)(Context&) noexcept>
int run_team(int size, Context& context) noexcept {
  return team_runtime().run_team(
      size, [](void* shared) noexcept { part(*static_cast<Context*>(shared)); }, &context);
}

// The parallel find of the first match, or the `last`, once the thread
// cap passed its check.  The calling thread searches the lead-in alone,
// at the list's front (its back for the last); the rest is cut into
// chunks that the threads take from the lead-in away.
template <bool last, typename Lane, typename Value>
parallel_search::find_outcome find_with_cap(scan_for<Lane, Value> scan, const Lane* elements,
                                            std::size_t count, Value value, int thread_cap,
                                            parallel_search::tuning sizes) {
  const std::size_t chunk_elements = chunk_elements_for(count, sizes);
  const std::size_t lead_in =
      std::max(chunk_elements, count / static_cast<std::size_t>(sizes.lead_in_divisor));
  // A short list, or one that is all lead-in: the calling thread alone,
  // before OpenMP is asked anything.
  if (count < static_cast<std::size_t>(sizes.minimum_elements) || lead_in >= count) {
    return {scan(elements, count, value), 0};
  }
  const std::size_t rest = count - lead_in;
  const std::size_t lead_start = last ? rest : 0;
  if (const std::size_t found = scan(elements + lead_start, lead_in, value); found < lead_in) {
    return {lead_start + found, 0};
  }
  const std::size_t chunks = (rest + chunk_elements - 1) / chunk_elements;
  const int threads = team_size(chunks, thread_cap);
  const std::size_t rest_start = last ? 0 : lead_in;
  if (threads <= 1) {
    const std::size_t found = scan(elements + rest_start, rest, value);
    return {found < rest ? rest_start + found : count, 0};
  }
  shared_search<Lane, Value> search{scan,   elements,       count, last ? rest : lead_in,
                                    chunks, chunk_elements, value, sizes.around_report};
  const int team =
      run_team<shared_search<Lane, Value>, search_chunks<last, Lane, Value>>(threads, search);
  const std::size_t place = search.best.load(std::memory_order_relaxed);
  return {place == no_match ? count : last ? count - 1 - place : place, team};
}

// What the threads of a count share.
template <typename Lane>
struct shared_count {
  scan::find_function<Lane> scan;
  const Lane* elements;
  std::size_t count;
  std::size_t chunks;
  std::size_t chunk_elements;
  Lane value;
  std::atomic<std::size_t> next_chunk{0};
  std::atomic<std::size_t> total{0};
};

// One thread's part of a count: chunks in turn, counted, then its count
// added to the total.
template <typename Lane>
void count_chunks(shared_count<Lane>& search) noexcept {
  std::size_t mine = 0;
  for (;;) {
    const std::size_t chunk = search.next_chunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= search.chunks) {
      break;
    }
    const std::size_t start = chunk * search.chunk_elements;
    mine += search.scan(search.elements + start,
                        std::min(search.chunk_elements, search.count - start), search.value);
  }
  search.total.fetch_add(mine, std::memory_order_relaxed);
}

// The parallel count, its thread cap checked first: chunks taken in
// turn, each counted, the counts added.
template <typename Lane>
std::size_t count_in_parallel(parallel_policy policy, const Lane* elements, std::size_t count,
                              Lane value) {
  const parallel_search::tuning& sizes = parallel_search::measured;
  const int thread_cap = range_check(policy.max_threads, natural_range);
  const std::size_t chunk_elements = chunk_elements_for(count, sizes);
  const std::size_t chunks = (count + chunk_elements - 1) / chunk_elements;
  const int threads =
      count < static_cast<std::size_t>(sizes.minimum_elements) ? 1 : team_size(chunks, thread_cap);
  const scan::find_function<Lane> scan = scan::scans_for_lane<Lane>(current_scans()).count;
  if (threads <= 1) {
    return scan(elements, count, value);
  }
  shared_count<Lane> search{scan, elements, count, chunks, chunk_elements, value};
  run_team<shared_count<Lane>, count_chunks<Lane>>(threads, search);
  return search.total.load(std::memory_order_relaxed);
}

}  // namespace

void parallel_search::lower_to(std::atomic<std::size_t>& best, std::size_t offset) noexcept {
  std::size_t seen = best.load(std::memory_order_relaxed);
  while (offset < seen && !best.compare_exchange_weak(seen, offset, std::memory_order_relaxed)) {
  }
}

template <typename Lane>
parallel_search::find_outcome parallel_search::find(parallel_policy policy, const Lane* elements,
                                                    std::size_t count, Lane value, tuning sizes) {
  const int thread_cap = range_check(policy.max_threads, natural_range);
  return find_with_cap<false>(scan::find_in<Lane>(current_scans()), elements, count, value,
                              thread_cap, sizes);
}

#define SEQ_SEARCH_DETAIL_INSTANTIATE_FIND(lane, name)                                       \
  template parallel_search::find_outcome parallel_search::find(parallel_policy, const lane*, \
                                                               std::size_t, lane, tuning);
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_INSTANTIATE_FIND)
#undef SEQ_SEARCH_DETAIL_INSTANTIATE_FIND

parallel_search::outcome parallel_search::search(parallel_policy policy, const integer_array& list,
                                                 std::int32_t value, tuning sizes) {
  const int thread_cap = range_check(policy.max_threads, natural_range);
  const checked_bounds bounds = check_bounds(list.first, list.last);
  if (bounds.first > bounds.last) {
    return {0, 0};  // empty: no element is read
  }
  const auto count = static_cast<std::size_t>(std::int64_t{bounds.last} - bounds.first) + 1;
  // An int32_t may be read through its unsigned type.
  const find_outcome found =
      find_with_cap<false>(scan::find_in<std::uint32_t>(current_scans()),
                           reinterpret_cast<const std::uint32_t*>(list.elements), count,
                           static_cast<std::uint32_t>(value), thread_cap, sizes);
  return {SEQ_SEARCH_TARGET::index_at(bounds.first, found.offset, count), found.threads};
}

std::int32_t parallel_search_in_library(parallel_policy policy, const integer_array& list,
                                        std::int32_t value) {
  return parallel_search::search(policy, list, value, parallel_search::measured).index;
}

// The exported scans.
#define SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS(lane, name)                                  \
  std::size_t parallel_find_last_in_library(parallel_policy policy, const void* elements,    \
                                            std::size_t count, lane value) {                 \
    const int thread_cap = range_check(policy.max_threads, natural_range);                   \
    return find_with_cap<true>(scan::scans_for_lane<lane>(current_scans()).find_last,        \
                               static_cast<const lane*>(elements), count, value, thread_cap, \
                               parallel_search::measured)                                    \
        .offset;                                                                             \
  }                                                                                          \
  std::size_t parallel_find_if_in_library(parallel_policy policy, const void* elements,      \
                                          std::size_t count,                                 \
                                          const lane_question<lane>& question) {             \
    const int thread_cap = range_check(policy.max_threads, natural_range);                   \
    return find_with_cap<false, lane, const lane_question<lane>&>(                           \
               scan::scans_for_lane<lane>(current_scans()).find_if,                          \
               static_cast<const lane*>(elements), count, question, thread_cap,              \
               parallel_search::measured)                                                    \
        .offset;                                                                             \
  }                                                                                          \
  std::size_t parallel_count_in_library(parallel_policy policy, const void* elements,        \
                                        std::size_t count, lane value) {                     \
    return count_in_parallel(policy, static_cast<const lane*>(elements), count, value);      \
  }                                                                                          \
  std::size_t parallel_find_in_library(parallel_policy policy, const void* elements,         \
                                       std::size_t count, lane value) {                      \
    return parallel_search::find(policy, static_cast<const lane*>(elements), count, value,   \
                                 parallel_search::measured)                                  \
        .offset;                                                                             \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS)
#undef SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
