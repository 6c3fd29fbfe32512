// SPDX-License-Identifier: MIT
// The static library's threads: OpenMP's runtime, linked in.

#include "seq_search/thread_team.hpp"

namespace seq_search::inline v1::detail {

const thread_runtime& team_runtime() noexcept { return *seq_search_openmp_runtime_1(); }

}  // namespace seq_search::inline v1::detail
