// SPDX-License-Identifier: MIT
// The parallel search's teams on OpenMP's runtime: the whole of
// libseq_search_parallel, and part of the static library.

#include <omp.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "seq_search/export.hpp"
#include "seq_search/thread_team.hpp"

namespace seq_search::inline v1::detail {
namespace {

// Set in a child process made by fork() once this runtime may have
// started OpenMP's threads: GCC's runtime cannot start threads there again
// (the child would wait for threads that did not survive the fork).
std::atomic<bool> forked_after_threads{false};

void note_fork_in_child() noexcept { forked_after_threads.store(true, std::memory_order_relaxed); }

// Whether this thread may start a team: not inside an active parallel
// region of the host (teams never nest), and not in a child forked after
// teams were started.  The fork handler is registered before the first
// team starts; if it cannot be, no team ever starts.  (glibc drops the
// handler when a shared library that registered it is unloaded; the
// library that loads this one never unloads it.)
bool may_start_a_team() noexcept {
  static const bool fork_handler_registered =
      pthread_atfork(nullptr, nullptr, note_fork_in_child) == 0;
  return fork_handler_registered && !forked_after_threads.load(std::memory_order_relaxed) &&
         omp_in_parallel() == 0;
}

int openmp_team_limit(std::size_t wanted) noexcept {
  if (!may_start_a_team()) {
    return 1;
  }
  const auto allowed = static_cast<std::size_t>(std::max(omp_get_max_threads(), 1));
  return static_cast<int>(std::clamp<std::size_t>(wanted, 1, allowed));
}

int openmp_run_team(int threads, team_work work, void* context) noexcept {
  int team = 1;
#pragma omp parallel num_threads(threads) default(none) shared(team, work, context)
  {
    if (omp_get_thread_num() == 0) {
      team = omp_get_num_threads();
    }
    work(context);
  }
  return team;
}

constexpr thread_runtime openmp{openmp_team_limit, openmp_run_team};

}  // namespace
}  // namespace seq_search::inline v1::detail

extern "C" SEQ_SEARCH_EXPORT const seq_search::detail::thread_runtime*
seq_search_openmp_runtime_1() noexcept {
  return &seq_search::detail::openmp;
}
