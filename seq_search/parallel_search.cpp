// SPDX-License-Identifier: MIT
// The parallel search, on the threads of thread_team.hpp's runtime.  The
// calling thread checks the thread cap (and the 32-bit search's bounds),
// then searches the list's front alone: a match there is found as fast as
// by the sequential search, without starting threads.  The rest is cut
// into chunks, sized to the list, that the threads take in turn from a
// shared counter, sharing the nearest match found so far too.  A thread
// stops when its next chunk lies past that match (every chunk nearer a
// match is still searched whole, so the nearest wins), and after a match
// of its own (its later chunks lie farther).  A count has no front and
// adds up its chunks.  Nothing inside the threads raises.

#include "seq_search/parallel_search.hpp"

#include <algorithm>
#include <limits>

#include "seq_search/algorithms.hpp"
#include "seq_search/checked_search.hpp"
#include "seq_search/dispatch.hpp"
#include "seq_search/thread_team.hpp"
#include "support/checks.hpp"

namespace seq_search::inline v1::detail {

namespace {

using SEQ_SEARCH_TARGET::asking;

constexpr std::size_t no_match = std::numeric_limits<std::size_t>::max();

// A scan of `count` elements from `elements` for `Value` (a lane, or a
// question): find's, find_if's, find_last's or count's.
template <typename Lane, typename Value>
using scan_for = std::size_t (*)(const Lane* elements, std::size_t count, Value value) noexcept;

// What the threads share.  For the last, the chunks are taken from the
// top down and a match placed by its distance from the list's end, so
// that, as for the first, the lowest place is the answer.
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
  std::atomic<std::size_t> answer{no_match};  // the nearest match's place, or the count so far
};

// One thread's part: chunks in turn, from the lead-in away, until none is
// left or a match lies nearer than the next; a count adds up its own.
template <asking asked, typename Lane, typename Value>
void search_chunks(shared_search<Lane, Value>& search) noexcept {
  constexpr bool last = asked == asking::last;
  std::size_t counted = 0;
  for (;;) {
    const std::size_t chunk = search.next_chunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= search.chunks) {
      break;
    }
    // chunk < chunks, so the chunk holds an element.
    const std::size_t from = chunk * search.chunk_elements;
    const std::size_t end =
        last ? search.rest - from
             : std::min(search.rest + from + search.chunk_elements, search.count);
    const std::size_t start =
        last ? (end > search.chunk_elements ? end - search.chunk_elements : 0) : search.rest + from;
    // The place of the chunk's nearest element.
    if (asked != asking::count &&
        (last ? search.count - end : start) >= search.answer.load(std::memory_order_relaxed)) {
      return;
    }
    const std::size_t found = search.scan(search.elements + start, end - start, search.value);
    if (asked == asking::count) {
      counted += found;
    } else if (found < end - start) {
      if (search.around_report != nullptr) [[unlikely]] {
        search.around_report(chunk, false);
      }
      const std::size_t offset = start + found;
      parallel_search::lower_to(search.answer, last ? search.count - 1 - offset : offset);
      if (search.around_report != nullptr) [[unlikely]] {
        search.around_report(chunk, true);
      }
      return;
    }
  }
  if (asked == asking::count) {
    search.answer.fetch_add(counted, std::memory_order_relaxed);
  }
}

// The elements each chunk of a list of `count` holds.
std::size_t chunk_elements_for(std::size_t count, const parallel_search::tuning& sizes) {
  return std::clamp<std::size_t>(count / static_cast<std::size_t>(sizes.chunks_per_list),
                                 static_cast<std::size_t>(sizes.smallest_chunk),
                                 static_cast<std::size_t>(sizes.largest_chunk));
}

// Runs part(context) on a team of at most `size` threads: the team's size.
template <typename Context, void (*part)(Context&) noexcept>
int run_team(int size, Context& context) noexcept {
  return team_runtime().run_team(
      size, [](void* shared) noexcept { part(*static_cast<Context*>(shared)); }, &context);
}

// The parallel search for `asked`, once the thread cap passed its check.
// The calling thread searches the lead-in alone, at the list's front (its
// back for the last; a count has none); the threads take the rest's
// chunks from the lead-in away.
template <asking asked, typename Lane, typename Value>
parallel_search::find_outcome search_with_cap(scan_for<Lane, Value> scan, const Lane* elements,
                                              std::size_t count, Value value, int thread_cap,
                                              parallel_search::tuning sizes) {
  constexpr bool last = asked == asking::last;
  const std::size_t chunk_elements = chunk_elements_for(count, sizes);
  const std::size_t lead_in =
      asked == asking::count
          ? 0
          : std::max(chunk_elements, count / static_cast<std::size_t>(sizes.lead_in_divisor));
  // A short list, or one that is all lead-in: the calling thread alone,
  // before OpenMP is asked anything.
  if (count < static_cast<std::size_t>(sizes.minimum_elements) || lead_in >= count) {
    return {scan(elements, count, value), 0};
  }
  const std::size_t rest = count - lead_in;
  const std::size_t lead_start = last ? rest : 0;
  if constexpr (asked != asking::count) {
    if (const std::size_t found = scan(elements + lead_start, lead_in, value); found < lead_in) {
      return {lead_start + found, 0};
    }
  }
  const std::size_t chunks = (rest + chunk_elements - 1) / chunk_elements;
  int threads = team_runtime().team_limit(chunks);
  if (thread_cap > 0) {
    threads = std::min(threads, thread_cap);
  }
  const std::size_t rest_start = last ? 0 : lead_in;
  if (threads <= 1) {
    const std::size_t found = scan(elements + rest_start, rest, value);
    return {asked == asking::count || found < rest ? rest_start + found : count, 0};
  }
  shared_search<Lane, Value> search{scan,   elements,       count, last ? rest : lead_in,
                                    chunks, chunk_elements, value, sizes.around_report};
  search.answer.store(asked == asking::count ? 0 : no_match, std::memory_order_relaxed);
  const int team =
      run_team<shared_search<Lane, Value>, search_chunks<asked, Lane, Value>>(threads, search);
  const std::size_t place = search.answer.load(std::memory_order_relaxed);
  if (asked == asking::count) {
    return {place, team};
  }
  return {place == no_match ? count : last ? count - 1 - place : place, team};
}

// The same for the library's entries, the cap checked first.
template <asking asked, typename Lane, typename Value>
std::size_t search_in_parallel(parallel_policy policy, scan_for<Lane, Value> scan,
                               const void* elements, std::size_t count, Value value) {
  const int thread_cap = range_check(policy.max_threads, natural_range);
  return search_with_cap<asked, Lane, Value>(scan, static_cast<const Lane*>(elements), count, value,
                                             thread_cap, parallel_search::measured)
      .offset;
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
  return search_with_cap<asking::first>(scan::scans_for_lane<Lane>(current_scans()).find, elements,
                                        count, value, thread_cap, sizes);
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
      search_with_cap<asking::first>(scan::scans_for_lane<std::uint32_t>(current_scans()).find,
                                     reinterpret_cast<const std::uint32_t*>(list.elements), count,
                                     static_cast<std::uint32_t>(value), thread_cap, sizes);
  return {SEQ_SEARCH_TARGET::index_at(bounds.first, found.offset, count), found.threads};
}

std::int32_t parallel_search_in_library(parallel_policy policy, const integer_array& list,
                                        std::int32_t value) {
  return parallel_search::search(policy, list, value, parallel_search::measured).index;
}

// The exported scans.
#define SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS(lane, name)                                      \
  std::size_t parallel_find_in_library(parallel_policy policy, const void* elements,             \
                                       std::size_t count, lane value) {                          \
    return search_in_parallel<asking::first>(                                                    \
        policy, scan::scans_for_lane<lane>(current_scans()).find, elements, count, value);       \
  }                                                                                              \
  std::size_t parallel_find_if_in_library(parallel_policy policy, const void* elements,          \
                                          std::size_t count,                                     \
                                          const lane_question<lane>& question) {                 \
    return search_in_parallel<asking::first, lane, const lane_question<lane>&>(                  \
        policy, scan::scans_for_lane<lane>(current_scans()).find_if, elements, count, question); \
  }                                                                                              \
  std::size_t parallel_find_last_in_library(parallel_policy policy, const void* elements,        \
                                            std::size_t count, lane value) {                     \
    return search_in_parallel<asking::last>(                                                     \
        policy, scan::scans_for_lane<lane>(current_scans()).find_last, elements, count, value);  \
  }                                                                                              \
  std::size_t parallel_count_in_library(parallel_policy policy, const void* elements,            \
                                        std::size_t count, lane value) {                         \
    return search_in_parallel<asking::count>(                                                    \
        policy, scan::scans_for_lane<lane>(current_scans()).count, elements, count, value);      \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS)
#undef SEQ_SEARCH_DETAIL_DEFINE_PARALLEL_SCANS

}  // namespace seq_search::inline v1::detail
