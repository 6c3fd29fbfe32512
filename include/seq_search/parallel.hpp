// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstdint>

namespace seq_search::inline v1 {

// The searches spread over the processor's cores, for long lists: pass
// seq_search::parallel (or a parallel_policy with a cap on the threads) as
// the first argument of sequential_search or find.  The same result, the
// same checks with the same messages, and nothing read outside the list,
// as the sequential search; the first thread to find a match stops those
// searching higher indices.
//
// Threads: those of OpenMP's runtime (GCC's libgomp in Debian's packages).
// A static library is linked with it.  A shared libseq_search loads none
// itself: the first search that wants a team loads libseq_search_parallel
// (the one the program already loaded, else the one beside libseq_search,
// else the one the dynamic linker finds), and with it the runtime; where
// there is none, parallel searches run on the calling thread alone.
// - How many: at most what OpenMP allows the calling thread (the
//   OMP_NUM_THREADS environment variable, or omp_set_num_threads in the
//   caller), and at most max_threads when that is above 0.  Lists under
//   detail::parallel_list_length elements, and the front of longer ones,
//   are searched by the calling thread alone.
// - The runtime keeps its threads after a search, waiting for the next
//   one; each thread of the host that searches in parallel may keep such a
//   pool of its own.
// - Inside an active OpenMP parallel region of the host (any thread of
//   one), the search runs on the calling thread alone: it never nests
//   teams.
// - In a child process made by fork() after the parent searched in
//   parallel, the runtime cannot start threads; the child's searches run
//   on its calling thread alone, with the same results.
// - Nothing the search raises escapes from inside a thread: the checks
//   are made, and raise, on the calling thread.
// - A negative max_threads is refused before any element is read: the
//   search raises seq_search::constraint_error ("range check failed").
struct parallel_policy {
  int max_threads = 0;  // 0: as many as OpenMP allows
};
inline constexpr parallel_policy parallel{};

namespace detail {

// Lists shorter than this are searched sequentially: starting threads
// would cost more than they save.
inline constexpr std::int64_t parallel_list_length = 1 << 18;

// What a parallel overload of a build without the parallel search calls:
// the compile stops with this message (the assertion depends on the
// call's policy type, so it fires only where such a call is made).
template <typename Policy>
constexpr void refuse_parallel_search() {
  static_assert(!std::same_as<Policy, Policy>,
                "this seq_search was built without the parallel search "
                "(SEQ_SEARCH_PARALLEL=OFF, for a platform without OpenMP)");
}

}  // namespace detail

}  // namespace seq_search::inline v1

#endif  // C++20
