// SPDX-License-Identifier: MIT
#pragma once

// The threads the parallel search runs on: a team started by a threading
// runtime, reached through a table of two functions.  The static library
// links OpenMP's (openmp_team.cpp); the shared one loads it on the first
// search that wants a team, from libseq_search_parallel, so that a
// program that never searches in parallel never loads a threading
// runtime (threads_loaded.cpp).  Internal to the library.

#include <cstddef>

namespace seq_search::inline v1::detail {

// What each thread of a team runs, the calling thread among them.
using team_work = void (*)(void* context) noexcept;

struct thread_runtime {
  // The threads a team started now may have, at most `wanted` (at least
  // 1): 1 where none may be started (inside an active parallel region of
  // the host, or in a child process forked after teams ran).
  int (*team_limit)(std::size_t wanted) noexcept;
  // Runs work(context) on each thread of a team of at most `threads`, the
  // calling thread among them, and returns once all have: the team's size.
  int (*run_team)(int threads, team_work work, void* context) noexcept;
};

// The runtime of this library; where none can be loaded, one whose teams
// are the calling thread alone.
[[nodiscard]] const thread_runtime& team_runtime() noexcept;

}  // namespace seq_search::inline v1::detail

// OpenMP's runtime, in libseq_search_parallel (or the static library): a
// C name, so that the shared library finds it by dlsym.  Its table never
// changes in place: a new layout comes with a new name.
extern "C" const seq_search::detail::thread_runtime* seq_search_openmp_runtime_1() noexcept;
