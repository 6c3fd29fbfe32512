// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstdint>

namespace seq_search::inline v1 {

// The searches spread over the processor's cores, for long lists: pass
// seq_search::parallel (or a parallel_policy with a cap on the threads)
// first.  The same result, checks and messages as the sequential search,
// and nothing read outside the list; a thread's match stops those
// searching farther.
//
// Threads: OpenMP's runtime (GCC's libgomp in Debian's packages), linked
// into a static library.  A shared libseq_search loads none itself: the
// first search that wants a team loads libseq_search_parallel (the one
// already loaded, else the one beside libseq_search, else the dynamic
// linker's), and with it the runtime; without one, searches run on the
// calling thread alone.
// - At most as many as OpenMP allows the calling thread (OMP_NUM_THREADS,
//   omp_set_num_threads), and at most max_threads when that is above 0.
//   Lists under detail::parallel_list_length, and the front of longer
//   ones, are searched by the calling thread alone.
// - The runtime keeps its threads for the next search: a pool for each
//   host thread that searches in parallel.
// - Inside an active OpenMP parallel region of the host, and in a child
//   forked after the parent searched in parallel, the search runs on the
//   calling thread alone: teams never nest, and such a child cannot start
//   threads.
// - The checks are made, and raise, on the calling thread: a negative
//   max_threads raises seq_search::constraint_error ("range check
//   failed") before any element is read.
struct parallel_policy {
  int max_threads = 0;  // 0: as many as OpenMP allows
};
inline constexpr parallel_policy parallel{};

namespace detail {

// Shorter lists are searched sequentially: threads would cost more.
inline constexpr std::int64_t parallel_list_length = 1 << 18;

// What a parallel overload calls in a build without the parallel search:
// the assertion depends on the call's type, so only a call stops the
// compile.
template <typename Policy>
constexpr void refuse_parallel_search() {
  static_assert(!std::same_as<Policy, Policy>,
                "this seq_search was built without the parallel search "
                "(SEQ_SEARCH_PARALLEL=OFF, for a platform without OpenMP)");
}

}  // namespace detail

}  // namespace seq_search::inline v1

#endif  // C++20
